#pragma once
// A map of points in the plane from their features (principal components), for points
// too many for a distance matrix: each point's x and y are its centred coordinates
// along the two directions of largest spread. That is the classical scaling of the
// points' Euclidean distances (PointMap.h), found without the N x N matrix: the work
// grows as points x features^2, the memory as points x features.
#include <vector>

#include "engine/PointMap.h"

namespace pxc {

// `coordinates` (item-major, `features` per item) are consumed: centred in place. The
// map is classicalScaling's for the same points, signs included (each axis turned so
// that its coordinate of largest magnitude is positive); the eigenvalues are those of
// the scatter matrix (the nonzero ones of that scaling's centred matrix), positiveSum
// its trace, the share exact.
PointMap principalComponents(std::vector<double> coordinates, int items, int features);

}  // namespace pxc
