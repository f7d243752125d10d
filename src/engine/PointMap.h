#pragma once
// A map of the points in the plane from their distances alone (classical scaling):
// the squared distances are double-centred and the two leading eigenvectors, scaled
// by the square roots of their eigenvalues, give every point its x and y. Distances
// between points of a plane come back exactly, up to rotation, reflection and shift.
#include <string>
#include <vector>

#include "engine/ProgressSink.h"

namespace pxc {

// The distances of n points as one triangle (row i holds columns 0 ... i), filled row
// by row from a full matrix. A pair read twice, d_ij and d_ji, keeps their mean; the
// diagonal is taken as 0 (the distance of a point to itself).
class DistanceTriangle {
public:
    explicit DistanceTriangle(int points);

    int points() const { return m_points; }
    // Row `i` of the full matrix (points() values); rows must come in order 0, 1, ...
    void addRow(int i, const double* row);
    // False once some d_ij differed from d_ji.
    bool symmetric() const { return m_symmetric; }
    // The (mean) distance of points i and j, any order.
    double at(int i, int j) const;

    // The stored triangle, row after row; classical scaling works on it in place.
    std::vector<double>& values() { return m_values; }
    const std::vector<double>& values() const { return m_values; }
    static std::size_t rowStart(int i) { return static_cast<std::size_t>(i) * (i + 1) / 2; }

private:
    int m_points;
    bool m_symmetric = true;
    std::vector<double> m_values;
};

struct PointMap {
    std::vector<double> x, y;  // one per point, in matrix row order
    // The two leading eigenvalues of the centred matrix (squares of distances: infinite
    // for distances beyond about 1e154, whose map is still found).
    double eigenvalue1 = 0;
    double eigenvalue2 = 0;
    // The total the share is taken of: the sum of the positive eigenvalues.
    double positiveSum = 0;
    // (eigenvalue1 + eigenvalue2) / positiveSum, between 0 and 1; 1 when all distances
    // are 0. Above denseLimit points the total is the trace of the centred matrix,
    // which is the sum of the positive eigenvalues for distances of points in any
    // space (Euclidean distances) and smaller for other distances, so the share is
    // then an upper bound.
    double share = 0;
    bool shareExact = true;
};

struct PointMapOptions {
    // Up to this many points every eigenvalue is computed (dense solver); above it
    // only the two leading pairs are, by a Krylov method.
    int denseLimit = 1000;
};

// Classical scaling of the distances, which it consumes (the triangle is turned into
// the squared distances in place, so a large matrix is held only once). Progress:
// gauge values 60 to 100 as the eigenpairs are found.
PointMap classicalScaling(DistanceTriangle&& distances, ProgressSink& progress,
                          const PointMapOptions& options = {});

}  // namespace pxc
