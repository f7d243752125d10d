// Classical scaling: points of a plane come back up to rotation, reflection and shift;
// points of more dimensions give the leading axes of a direct eigen-decomposition.
// Principal components of features: hand-worked cases, and the very map classical
// scaling makes of the points' Euclidean distances.
#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <random>
#include <vector>

#include "engine/PointMap.h"
#include "engine/PrincipalComponents.h"

namespace {

using Eigen::MatrixXd;
using Eigen::VectorXd;
using pxc::DistanceTriangle;
using pxc::PointMap;

// Rows are points.
MatrixXd randomPoints(int n, int dims, unsigned seed, double spread = 10.0) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    MatrixXd p(n, dims);
    for (int i = 0; i < n; ++i)
        for (int d = 0; d < dims; ++d) p(i, d) = normal(gen) * spread / (d + 1) + 100.0 * (i % 3);
    return p;
}

MatrixXd distances(const MatrixXd& p) {
    const int n = static_cast<int>(p.rows());
    MatrixXd d(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) d(i, j) = (p.row(i) - p.row(j)).norm();
    return d;
}

DistanceTriangle triangle(const MatrixXd& d) {
    DistanceTriangle t(static_cast<int>(d.rows()));
    for (int i = 0; i < d.rows(); ++i) {
        const VectorXd row = d.row(i).transpose();
        t.addRow(i, row.data());
    }
    return t;
}

PointMap mapOf(const MatrixXd& d, int denseLimit) {
    pxc::NullProgressSink progress;
    return pxc::classicalScaling(triangle(d), progress, pxc::PointMapOptions{denseLimit});
}

MatrixXd coordinates(const PointMap& map) {
    MatrixXd c(map.x.size(), 2);
    for (std::size_t i = 0; i < map.x.size(); ++i) c.row(i) << map.x[i], map.y[i];
    return c;
}

// What is left of `target` after the best rotation/reflection and shift of `map`,
// relative to the size of the centred target.
double procrustesResidual(const MatrixXd& map, const MatrixXd& target) {
    const MatrixXd a = map.rowwise() - map.colwise().mean();
    const MatrixXd b = target.rowwise() - target.colwise().mean();
    Eigen::JacobiSVD<MatrixXd> svd(a.transpose() * b, Eigen::ComputeFullU | Eigen::ComputeFullV);
    const MatrixXd rotation = svd.matrixU() * svd.matrixV().transpose();
    return (a * rotation - b).norm() / b.norm();
}

struct PlaneCase {
    const char* name;
    int points;
    int denseLimit;  // 0: the Krylov solver
    bool onALine;
};

class PlaneRecovery : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneRecovery, PointsComeBackUpToRotationReflectionAndShift) {
    const PlaneCase& c = GetParam();
    MatrixXd p = randomPoints(c.points, 2, 7u + c.points);
    if (c.onALine) p.col(1) = 0.5 * p.col(0);
    const PointMap map = mapOf(distances(p), c.denseLimit);
    ASSERT_EQ(map.x.size(), static_cast<std::size_t>(c.points));
    EXPECT_LT(procrustesResidual(coordinates(map), p), 1e-9);
    EXPECT_NEAR(map.share, 1.0, 1e-9);
    if (c.onALine) {
        EXPECT_LT(VectorXd::Map(map.y.data(), c.points).norm(), 1e-6 * map.eigenvalue1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaneRecovery,
                         ::testing::Values(PlaneCase{"dense", 60, 1000, false},
                                           PlaneCase{"krylov", 400, 0, false},
                                           PlaneCase{"three", 3, 0, false},
                                           PlaneCase{"lineDense", 50, 1000, true},
                                           PlaneCase{"lineKrylov", 300, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The centred matrix -J D^2 J / 2 and its eigen-decomposition, done directly.
struct Direct {
    VectorXd values;  // increasing
    MatrixXd vectors;
};

Direct directDecomposition(const MatrixXd& d) {
    const int n = static_cast<int>(d.rows());
    const MatrixXd j = MatrixXd::Identity(n, n) - MatrixXd::Constant(n, n, 1.0 / n);
    const MatrixXd b = -0.5 * j * d.cwiseProduct(d) * j;
    Eigen::SelfAdjointEigenSolver<MatrixXd> solver(b);
    return {solver.eigenvalues(), solver.eigenvectors()};
}

TEST(PointMap, HigherDimensionsGiveTheLeadingAxesOfADirectDecomposition) {
    const MatrixXd p = randomPoints(250, 5, 11u);
    const MatrixXd d = distances(p);
    const Direct direct = directDecomposition(d);
    const int n = static_cast<int>(d.rows());
    double positive = 0;
    for (int k = 0; k < n; ++k) positive += std::max(direct.values[k], 0.0);
    for (int denseLimit : {1000, 0}) {
        SCOPED_TRACE(denseLimit);
        const PointMap map = mapOf(d, denseLimit);
        const double lambda[2] = {direct.values[n - 1], direct.values[n - 2]};
        EXPECT_NEAR(map.eigenvalue1, lambda[0], 1e-9 * lambda[0]);
        EXPECT_NEAR(map.eigenvalue2, lambda[1], 1e-9 * lambda[0]);
        const double share = (lambda[0] + lambda[1]) / positive;
        EXPECT_LT(map.share, 0.999);
        EXPECT_NEAR(map.share, share, 1e-9);
        const std::vector<double>* axes[2] = {&map.x, &map.y};
        for (int k = 0; k < 2; ++k) {
            const VectorXd expected = direct.vectors.col(n - 1 - k) * std::sqrt(lambda[k]);
            const VectorXd got = VectorXd::Map(axes[k]->data(), n);
            // The sign of an eigenvector is free.
            const double error = std::min((got - expected).norm(), (got + expected).norm());
            EXPECT_LT(error, 1e-8 * expected.norm()) << "axis " << k;
        }
    }
}

TEST(PointMap, NonEuclideanDistancesKeepTheShareWithinOne) {
    // Distances of points on a circle measured along the circle are not Euclidean:
    // the centred matrix has negative eigenvalues.
    const int n = 120;
    MatrixXd d(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const int steps = std::abs(i - j);
            d(i, j) = std::min(steps, n - steps);
        }
    const Direct direct = directDecomposition(d);
    ASSERT_LT(direct.values[0], -1.0);
    double positive = 0;
    for (int k = 0; k < n; ++k) positive += std::max(direct.values[k], 0.0);
    const PointMap exact = mapOf(d, 1000);
    EXPECT_TRUE(exact.shareExact);
    EXPECT_NEAR(exact.share, (direct.values[n - 1] + direct.values[n - 2]) / positive, 1e-9);
    const PointMap bound = mapOf(d, 0);
    EXPECT_FALSE(bound.shareExact);
    EXPECT_GE(bound.share, exact.share - 1e-9);
    EXPECT_LE(bound.share, 1.0);
}

TEST(PointMap, DegenerateSizesAndEqualPoints) {
    struct Case {
        int points;
        double distance;  // between every two points
        int denseLimit;
    };
    for (const Case c : {Case{0, 0, 1000}, Case{1, 0, 1000}, Case{2, 4, 1000}, Case{40, 0, 0},
                         Case{40, 0, 1000}}) {
        SCOPED_TRACE(c.points);
        MatrixXd d = MatrixXd::Constant(c.points, c.points, c.distance);
        d.diagonal().setZero();
        const PointMap map = mapOf(d, c.denseLimit);
        ASSERT_EQ(map.x.size(), static_cast<std::size_t>(c.points));
        EXPECT_DOUBLE_EQ(map.share, 1.0);
        if (c.points == 2) {
            EXPECT_NEAR(std::abs(map.x[0] - map.x[1]), 4.0, 1e-12);
            EXPECT_NEAR(map.x[0] + map.x[1], 0.0, 1e-12);
        } else {
            for (int i = 0; i < c.points; ++i) EXPECT_EQ(std::hypot(map.x[i], map.y[i]), 0.0);
        }
    }
}

// Distances near either end of the range of double, whose squares would overflow or
// vanish, give the map of ordinary distances scaled by the same factor: exactly so
// when the factor is a power of two.
TEST(PointMap, DistancesOfAnySizeGiveTheMapOfOrdinaryOnesScaled) {
    const MatrixXd d = distances(randomPoints(60, 3, 5u));
    for (int denseLimit : {1000, 0}) {
        const PointMap ordinary = mapOf(d, denseLimit);
        const double size = std::sqrt(ordinary.eigenvalue1);  // of the largest coordinate
        for (const double factor : {0x1p+1000, 0x1p-1000, 1e300, 1e-300}) {
            SCOPED_TRACE(std::to_string(denseLimit) + " " + std::to_string(std::log10(factor)));
            const PointMap map = mapOf(d * factor, denseLimit);
            int exponent = 0;
            const bool exact = std::frexp(factor, &exponent) == 0.5;
            if (exact) {
                EXPECT_EQ(map.share, ordinary.share);
            } else {
                EXPECT_NEAR(map.share, ordinary.share, 1e-12);
            }
            for (std::size_t i = 0; i < map.x.size(); ++i) {
                if (exact) {
                    EXPECT_EQ(map.x[i], ordinary.x[i] * factor);
                    EXPECT_EQ(map.y[i], ordinary.y[i] * factor);
                } else {
                    EXPECT_NEAR(map.x[i] / factor, ordinary.x[i], 1e-12 * size);
                    EXPECT_NEAR(map.y[i] / factor, ordinary.y[i], 1e-12 * size);
                }
            }
        }
    }
}

// Row-major coordinates of the points (rows of p).
std::vector<double> rowMajor(const MatrixXd& p) {
    std::vector<double> values;
    for (int i = 0; i < p.rows(); ++i)
        for (int d = 0; d < p.cols(); ++d) values.push_back(p(i, d));
    return values;
}

TEST(PrincipalComponents, HandWorkedCases) {
    const double r2 = std::sqrt(2.0);
    struct Case {
        const char* name;
        int features;
        std::vector<double> coordinates;  // item-major
        std::vector<double> x, y;
        double eigenvalue1, eigenvalue2;
    };
    const Case cases[] = {
        // Centred (-2,-1,0,3) along (1,1)/sqrt 2; the largest coordinate comes out positive.
        {"on the line y = x", 2, {0, 0, 1, 1, 2, 2, 5, 5}, {-2 * r2, -r2, 0, 3 * r2}, {0, 0, 0, 0}, 28, 0},
        // Centred (-4/3, -1/3, 5/3); one feature has no second axis.
        {"one feature", 1, {1, 2, 4}, {-4.0 / 3, -1.0 / 3, 5.0 / 3}, {0, 0, 0}, 42.0 / 9, 0},
        // Uncorrelated features, spread 36 along the first and 22.5 along the second: the
        // axes are the features, each turned so its largest coordinate is positive.
        {"axis-parallel", 2, {0, -3.5, 0, -0.5, 6, 1, -2, 3}, {-1, -1, 5, -3}, {3.5, 0.5, -1, -3}, 36, 22.5},
        // Every point the same: all at the origin.
        {"one place", 3, {1, 2, 3, 1, 2, 3}, {0, 0}, {0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int items = static_cast<int>(c.coordinates.size()) / c.features;
        const PointMap map = pxc::principalComponents(c.coordinates, items, c.features);
        ASSERT_EQ(map.x.size(), c.x.size());
        for (int i = 0; i < items; ++i) {
            EXPECT_NEAR(map.x[i], c.x[i], 1e-12) << i;
            EXPECT_NEAR(map.y[i], c.y[i], 1e-12) << i;
        }
        EXPECT_NEAR(map.eigenvalue1, c.eigenvalue1, 1e-9);
        EXPECT_NEAR(map.eigenvalue2, c.eigenvalue2, 1e-9);
        EXPECT_NEAR(map.share, 1.0, 1e-12);
        EXPECT_TRUE(map.shareExact);
    }
}

// Points in 4 and in 7 dimensions, and of very large and very small size: the map of
// their features is the classical scaling of their distances, signs and share included.
TEST(PrincipalComponents, AreTheClassicalScalingOfEuclideanDistances) {
    for (const double scale : {1.0, 1e200, 1e-200}) {
        for (const int dims : {4, 7}) {
            SCOPED_TRACE(dims);
            const MatrixXd p = randomPoints(80, dims, 11u + dims) * scale;
            MatrixXd d(80, 80);  // without overflow or underflow at either scale
            for (int i = 0; i < 80; ++i)
                for (int j = 0; j < 80; ++j) d(i, j) = (p.row(i) - p.row(j)).stableNorm();
            const PointMap scaled = mapOf(d, 1000);
            const PointMap components = pxc::principalComponents(rowMajor(p), 80, dims);
            // Compared in units of the map's extent (the eigenvalues, squares, overflow or
            // vanish at the far scales: compared at the ordinary one).
            double size = 0;
            for (double v : scaled.x) size = std::max(size, std::abs(v));
            for (int i = 0; i < 80; ++i) {
                EXPECT_NEAR(components.x[i] / size, scaled.x[i] / size, 1e-9) << i;
                EXPECT_NEAR(components.y[i] / size, scaled.y[i] / size, 1e-9) << i;
            }
            if (scale == 1.0) {
                EXPECT_NEAR(components.eigenvalue1 / scaled.eigenvalue1, 1.0, 1e-9);
                EXPECT_NEAR(components.eigenvalue2 / scaled.eigenvalue2, 1.0, 1e-9);
                EXPECT_NEAR(components.positiveSum / scaled.positiveSum, 1.0, 1e-9);
            }
            EXPECT_NEAR(components.share, scaled.share, 1e-9);
        }
    }
}

TEST(DistanceTriangle, KeepsTheMeanOfBothDirectionsAndNotesAsymmetry) {
    struct Case {
        std::vector<std::vector<double>> rows;
        bool symmetric;
        double d01, d02, d12;
    };
    const Case cases[] = {
        {{{0, 1, 2}, {1, 0, 3}, {2, 3, 0}}, true, 1, 2, 3},
        {{{0, 1, 2}, {3, 0, 3}, {2, 5, 0}}, false, 2, 2, 4},
        {{{7, 1, 2}, {1, 9, 3}, {2, 3, 1}}, true, 1, 2, 3},  // the diagonal plays no part
    };
    for (const Case& c : cases) {
        DistanceTriangle t(3);
        for (int i = 0; i < 3; ++i) t.addRow(i, c.rows[i].data());
        EXPECT_EQ(t.symmetric(), c.symmetric);
        EXPECT_EQ(t.at(0, 1), c.d01);
        EXPECT_EQ(t.at(2, 0), c.d02);
        EXPECT_EQ(t.at(1, 2), c.d12);
        EXPECT_EQ(t.at(1, 1), 0.0);
    }
}

}  // namespace
