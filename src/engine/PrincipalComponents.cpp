#include "engine/PrincipalComponents.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/UnitScale.h"

namespace pxc {

PointMap principalComponents(std::vector<double> coordinates, int items, int features) {
    const std::size_t n = static_cast<std::size_t>(std::max(items, 0));
    const std::size_t f = static_cast<std::size_t>(std::max(features, 0));
    PointMap map;
    map.x.assign(n, 0.0);
    map.y.assign(n, 0.0);
    map.share = 1.0;
    if (n < 2 || f < 1) return map;
    // In units of the largest magnitude, a power of two: no square overflows or
    // vanishes; the map is scaled back exactly at the end.
    const int exponent = scaleToUnit(coordinates.data(), coordinates.size()).exponent;
    std::vector<double> means(f, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < f; ++c) means[c] += coordinates[i * f + c];
    for (double& mean : means) mean /= static_cast<double>(n);
    // The scatter matrix X'X of the centred points has the nonzero eigenvalues of the
    // centred matrix XX' of classical scaling, and its eigenvectors v give that
    // scaling's coordinates Xv. The solver reads its lower half only.
    Eigen::MatrixXd scatter = Eigen::MatrixXd::Zero(features, features);
    for (std::size_t i = 0; i < n; ++i) {
        double* point = coordinates.data() + i * f;
        for (std::size_t c = 0; c < f; ++c) point[c] -= means[c];
        for (std::size_t r = 0; r < f; ++r)
            for (std::size_t c = 0; c <= r; ++c) scatter(r, c) += point[r] * point[c];
    }
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(scatter);
    if (solver.info() != Eigen::Success) throw std::runtime_error("the eigenvalues could not be computed");
    const double total = scatter.trace();
    double leading[2] = {0.0, 0.0};  // increasing order in the solver: the last two
    for (std::size_t k = 0; k < 2 && k < f; ++k) leading[k] = std::max(solver.eigenvalues()[features - 1 - k], 0.0);
    // An axis within the rounding noise of the first (points on a line) has no extent.
    if (leading[1] <= 1e-12 * leading[0]) leading[1] = 0.0;
    std::vector<double>* axes[2] = {&map.x, &map.y};
    for (std::size_t k = 0; k < 2 && k < f; ++k) {
        if (leading[k] == 0.0) continue;
        const Eigen::VectorXd direction = solver.eigenvectors().col(features - 1 - k);
        std::vector<double>& axis = *axes[k];
        std::size_t largest = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double along = 0;
            for (std::size_t c = 0; c < f; ++c) along += coordinates[i * f + c] * direction[static_cast<Eigen::Index>(c)];
            axis[i] = along;
            if (std::abs(along) > std::abs(axis[largest])) largest = i;
        }
        // Reproducible signs, classical scaling's rule: the largest coordinate positive.
        const double sign = axis[largest] < 0 ? -1.0 : 1.0;
        for (double& v : axis) v = std::ldexp(sign * v, exponent);
    }
    map.eigenvalue1 = std::ldexp(leading[0], 2 * exponent);
    map.eigenvalue2 = std::ldexp(leading[1], 2 * exponent);
    map.positiveSum = std::ldexp(total, 2 * exponent);
    if (total > 0) map.share = std::min(1.0, (leading[0] + leading[1]) / total);
    return map;
}

}  // namespace pxc
