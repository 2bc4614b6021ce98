#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Splits a simple polygon outline (either winding) into convex counter-clockwise pieces of at most
// maxVertices vertices each. Repeated and collinear points are dropped first. A path with fewer than three
// distinct corners gives no pieces; a path that crosses itself gives its convex hull. Either problem is
// described in problem (left empty when the path is fine).
std::vector<std::vector<Vector2>> DecomposeConvex(const std::vector<Vector2>& path, int maxVertices,
                                                  std::string& problem);

}  // namespace engine
