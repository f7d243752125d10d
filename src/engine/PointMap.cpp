#include "engine/PointMap.h"

#include <Eigen/Dense>
#include <Spectra/SymEigsSolver.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/UnitScale.h"

namespace pxc {

DistanceTriangle::DistanceTriangle(int points)
    : m_points(std::max(points, 0)), m_values(rowStart(m_points), 0.0) {}

void DistanceTriangle::addRow(int i, const double* row) {
    double* own = m_values.data() + rowStart(i);
    // Columns before i: d_ji came with row j and waits here for its mean with d_ij.
    for (int j = 0; j < i; ++j) {
        if (own[j] != row[j]) m_symmetric = false;
        own[j] = (own[j] + row[j]) / 2;
    }
    own[i] = 0.0;
    // Columns after i belong to later rows' triangles; they wait there.
    for (int j = i + 1; j < m_points; ++j) m_values[rowStart(j) + i] = row[j];
}

double DistanceTriangle::at(int i, int j) const {
    if (j > i) std::swap(i, j);
    return m_values[rowStart(i) + j];
}

namespace {

using Eigen::Index;
using Eigen::VectorXd;

// Squares the distances in place: a_ij = -d_ij^2 / 2.
void squareHalfNegative(std::vector<double>& values) {
    for (double& v : values) v = -0.5 * v * v;
}

// The double-centred matrix B = J A J (J = I - 11'/n) times a vector, A held as a
// triangle: centre x, multiply by A, centre the product. B is never formed.
class CentredProduct {
public:
    using Scalar = double;

    CentredProduct(const std::vector<double>& a, int n, double scale, ProgressSink& progress)
        : m_a(a), m_n(n), m_scale(scale), m_progress(progress), m_centred(n) {}

    Index rows() const { return m_n; }
    Index cols() const { return m_n; }

    void perform_op(const double* xIn, double* yOut) const {
        Eigen::Map<const VectorXd> x(xIn, m_n);
        Eigen::Map<VectorXd> y(yOut, m_n);
        m_centred = m_scale * (x.array() - x.mean());
        y.setZero();
        for (int i = 0; i < m_n; ++i) {
            Eigen::Map<const VectorXd> row(m_a.data() + DistanceTriangle::rowStart(i), i);
            const double xi = m_centred[i];
            y[i] += row.dot(m_centred.head(i));
            y.head(i) += xi * row;
        }
        y.array() -= y.mean();
        // Each product moves the gauge a little; a few dozen are usual.
        if (m_products < 35) m_progress.gauge(60 + ++m_products);
    }

private:
    const std::vector<double>& m_a;
    int m_n;
    double m_scale;
    ProgressSink& m_progress;
    mutable VectorXd m_centred;
    mutable int m_products = 0;
};

// Makes the sign of an eigenvector reproducible: its largest entry is positive.
void fixSign(VectorXd& v) {
    Index at = 0;
    v.cwiseAbs().maxCoeff(&at);
    if (v[at] < 0) v = -v;
}

struct LeadingPairs {
    double lambda[2] = {0, 0};
    VectorXd vector[2];
    double positiveSum = 0;
    bool exact = true;
};

// Every eigenpair of the full centred matrix; the sum of the positive eigenvalues is
// then known exactly.
LeadingPairs denseLeadingPairs(const std::vector<double>& a, int n) {
    Eigen::MatrixXd b(n, n);
    for (int i = 0; i < n; ++i) {
        const double* row = a.data() + DistanceTriangle::rowStart(i);
        for (int j = 0; j <= i; ++j) b(i, j) = b(j, i) = row[j];
    }
    const VectorXd rowMeans = b.rowwise().mean();
    const double mean = rowMeans.mean();
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) b(i, j) += mean - rowMeans[i] - rowMeans[j];
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(b);
    if (solver.info() != Eigen::Success) throw std::runtime_error("the eigenvalues could not be computed");
    LeadingPairs pairs;
    const VectorXd& values = solver.eigenvalues();  // increasing
    for (int k = 0; k < 2 && k < n; ++k) {
        pairs.lambda[k] = values[n - 1 - k];
        pairs.vector[k] = solver.eigenvectors().col(n - 1 - k);
    }
    for (Index k = 0; k < values.size(); ++k) pairs.positiveSum += std::max(values[k], 0.0);
    return pairs;
}

// The two leading pairs by a Krylov method; the total is the trace of B.
LeadingPairs krylovLeadingPairs(const std::vector<double>& a, int n, ProgressSink& progress) {
    // trace(J A J) = -(1/n) * sum of all a_ij, the diagonal being 0.
    double offDiagonal = 0;
    for (double v : a) offDiagonal += v;
    const double trace = -2.0 * offDiagonal / n;
    LeadingPairs pairs;
    pairs.exact = false;
    pairs.positiveSum = trace;
    if (!(trace > 0)) {  // all distances 0: every point at the origin
        pairs.vector[0] = pairs.vector[1] = VectorXd::Zero(n);
        return pairs;
    }
    // The solver tells rounding noise from a new direction by an absolute threshold,
    // so the operator is scaled to trace 1 (a matrix of rank 1 or 2 stays exact).
    CentredProduct op(a, n, 1.0 / trace, progress);
    const Index ncv = std::min<Index>(n, 20);
    Spectra::SymEigsSolver<CentredProduct> solver(op, 2, ncv);
    solver.init();
    solver.compute(Spectra::SortRule::LargestAlge, 1000, 1e-11);
    if (solver.info() != Spectra::CompInfo::Successful)
        throw std::runtime_error("the leading eigenvectors did not converge");
    const VectorXd values = solver.eigenvalues();
    const Eigen::MatrixXd vectors = solver.eigenvectors();
    for (int k = 0; k < 2; ++k) {
        pairs.lambda[k] = values[k] * trace;
        pairs.vector[k] = vectors.col(k);
    }
    return pairs;
}

}  // namespace

PointMap classicalScaling(DistanceTriangle&& distances, ProgressSink& progress,
                          const PointMapOptions& options) {
    const int n = distances.points();
    PointMap map;
    map.x.assign(n, 0.0);
    map.y.assign(n, 0.0);
    map.share = 1.0;
    if (n < 2) return map;
    progress.gauge(60);
    std::vector<double>& a = distances.values();
    // Squares of distances near the ends of the range of double would overflow or
    // underflow. In units of the largest distance, a power of two, every step below
    // runs on ordinary numbers; the map is scaled back at the end, exactly.
    const int exponent = scaleToUnit(a.data(), a.size()).exponent;
    squareHalfNegative(a);
    // The Krylov solver needs more points than wanted pairs.
    LeadingPairs pairs = n <= std::max(options.denseLimit, 2) ? denseLeadingPairs(a, n)
                                                 : krylovLeadingPairs(a, n, progress);
    // An axis whose eigenvalue is within the rounding noise of the centred matrix (points
    // on a line) has no extent; its noise would otherwise show as a tiny spread.
    const double noise = 1e-12 * std::abs(pairs.lambda[0]);
    for (double& lambda : pairs.lambda)
        if (std::abs(lambda) <= noise) lambda = 0.0;
    map.shareExact = pairs.exact;
    const double held = std::max(pairs.lambda[0], 0.0) + std::max(pairs.lambda[1], 0.0);
    if (pairs.positiveSum > 0) map.share = std::min(1.0, held / pairs.positiveSum);
    map.eigenvalue1 = std::ldexp(pairs.lambda[0], 2 * exponent);
    map.eigenvalue2 = std::ldexp(pairs.lambda[1], 2 * exponent);
    map.positiveSum = std::ldexp(pairs.positiveSum, 2 * exponent);
    std::vector<double>* axes[2] = {&map.x, &map.y};
    for (int k = 0; k < 2; ++k) {
        if (pairs.vector[k].size() != n) continue;
        fixSign(pairs.vector[k]);
        const double scale = std::sqrt(std::max(pairs.lambda[k], 0.0));
        for (int i = 0; i < n; ++i) (*axes[k])[i] = std::ldexp(scale * pairs.vector[k][i], exponent);
    }
    progress.gauge(100);
    return map;
}

}  // namespace pxc
