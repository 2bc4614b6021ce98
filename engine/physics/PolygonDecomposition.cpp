/*
 * Cuts a polygon outline into convex pieces by ear clipping followed by greedy merging. The path
 * is cleaned and turned counter-clockwise, then kept whole if convex, split into triangles if not,
 * or replaced by its hull when that fails. Pieces are lists of indices into the working path until
 * the very end, which lets TryMerge recognise a shared edge by comparing integers.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Path = std::vector<Vector2>;

// Positive when b lies to the left of the line from o to a, and zero when the three are in line:
// (0, 0), (1, 0), (0, 1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, whose sign tells the winding: a unit square gives 2 counter-clockwise and -2
// clockwise.
float TwiceArea(const Path& p) {
  float sum = 0.0f;
  for (size_t i = 0; i < p.size(); i++) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % p.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// Drops points that repeat their neighbour or lie on the line through their neighbours.
Path Clean(const Path& in) {
  Path p;
  for (const Vector2& v : in)
    if (p.empty() || (v - p.back()).sqrMagnitude() > 1e-12f) p.push_back(v);
  while (p.size() > 1 && (p.front() - p.back()).sqrMagnitude() <= 1e-12f) p.pop_back();
  bool changed = true;
  // Dropping one corner can put its neighbours in line, so passes repeat until one removes
  // nothing.
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; i++) {
      const Vector2& prev = p[(i + p.size() - 1) % p.size()];
      const Vector2& next = p[(i + 1) % p.size()];
      float scale = (next - prev).sqrMagnitude();
      // The tolerance grows with the squared gap between the neighbours, so it works at any scale:
      // for neighbours (0, 0) and (2, 0) the point goes when it is within 2e-7 of their line.
      if (std::fabs(Cross(prev, p[i], next)) <= 1e-7f * scale) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
      }
    }
  }
  return p;
}

// Expects counter-clockwise order: a single right turn fails the test, while straight corners
// pass.
bool IsConvex(const Path& p) {
  for (size_t i = 0; i < p.size(); i++)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0.0f) return false;
  return true;
}

// True when two edges that do not share a corner cross or touch.
bool SelfIntersects(const Path& p) {
  size_t n = p.size();
  auto crosses = [](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
  };
  for (size_t i = 0; i < n; i++)
    for (size_t j = i + 2; j < n; j++) {
      // The first and last edges share corner 0.
      if (i == 0 && j == n - 1) continue;
      if (crosses(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

// For a counter-clockwise triangle; a point on the border counts as inside, so it blocks an ear
// too.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Monotone chain: the lower side is built from left to right over the sorted points, then the
// upper side on the way back. Points in line with their neighbours are popped.
Path Hull(Path p) {
  std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  Path h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); i++) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0.0f) k--;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0.0f) k--;
    h[k++] = p[i];
  }
  // The upper side ends on the starting point, so the repeated last entry is cut off.
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

// Ear clipping; false when no ear can be found (the outline crosses itself).
bool Triangulate(const Path& p, std::vector<std::vector<int>>& triangles) {
  // Indices of the corners not yet clipped. Each ear removes one, so n corners end as n - 2
  // triangles.
  std::vector<int> ring(p.size());
  for (size_t i = 0; i < p.size(); i++) ring[i] = static_cast<int>(i);
  while (ring.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); i++) {
      int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
      // A reflex or flat corner cannot be an ear.
      if (Cross(p[ia], p[ib], p[ic]) <= 0.0f) continue;
      bool blocked = false;
      for (int other : ring) {
        if (other == ia || other == ib || other == ic) continue;
        if (InTriangle(p[other], p[ia], p[ib], p[ic])) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      triangles.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) return false;
  }
  if (Cross(p[ring[0]], p[ring[1]], p[ring[2]]) <= 0.0f) return false;
  triangles.push_back(ring);
  return true;
}

// Joins two convex pieces along a shared edge when the result stays convex and small enough.
bool TryMerge(const Path& p, const std::vector<int>& a, const std::vector<int>& b, int maxVertices,
              std::vector<int>& merged) {
  // Both pieces list the two shared corners, so two triangles join into 3 + 3 - 2 = 4 corners.
  if (static_cast<int>(a.size() + b.size()) - 2 > maxVertices) return false;
  for (size_t i = 0; i < a.size(); i++) {
    int u = a[i], v = a[(i + 1) % a.size()];
    for (size_t j = 0; j < b.size(); j++) {
      // Both pieces run counter-clockwise, so a shared edge appears in opposite directions.
      if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
      // a runs ... u v ..., b runs ... v u ...: walk a from v round to u, then b from u round to v.
      merged.clear();
      // With a = {0, 1, 2} and b = {0, 2, 3}, the shared edge has u = 2 and v = 0, and the result
      // is {0, 1, 2, 3}. The caller may use merged only when true is returned.
      for (size_t k = 0; k < a.size(); k++) merged.push_back(a[(i + 1 + k) % a.size()]);
      for (size_t k = 2; k < b.size(); k++) merged.push_back(b[(j + k) % b.size()]);
      Path poly;
      for (int index : merged) poly.push_back(p[index]);
      return IsConvex(poly);
    }
  }
  return false;
}

}  // namespace

std::vector<std::vector<Vector2>> DecomposeConvex(const std::vector<Vector2>& path, int maxVertices,
                                                  std::string& problem) {
  problem.clear();
  Path p = Clean(path);
  if (p.size() < 3 || std::fabs(TwiceArea(p)) <= 1e-12f) {
    problem = "has fewer than 3 distinct corners";
    return {};
  }
  if (TwiceArea(p) < 0.0f) std::reverse(p.begin(), p.end());
  std::vector<std::vector<int>> pieces;
  if (IsConvex(p)) {
    std::vector<int> all(p.size());
    for (size_t i = 0; i < p.size(); i++) all[i] = static_cast<int>(i);
    pieces.push_back(all);
  } else if (SelfIntersects(p) || !Triangulate(p, pieces)) {
    // Triangulate may have added some triangles before giving up. From here on the indices refer
    // to the hull, which replaces p.
    pieces.clear();
    problem = "crosses itself; its convex hull is used instead";
    p = Hull(p);
    pieces.assign(1, {});
    for (size_t i = 0; i < p.size(); i++) pieces[0].push_back(static_cast<int>(i));
  }
  // A convex outline with too many corners is cut into fans first, then merged back up to the limit.
  if (pieces.size() == 1 && static_cast<int>(pieces[0].size()) > maxVertices) {
    std::vector<int> fan = pieces[0];
    pieces.clear();
    // Ten corners give 8 triangles; at a limit of 8, the first six merge into an 8-corner piece
    // and the other two into a 4-corner one.
    for (size_t i = 1; i + 1 < fan.size(); i++) pieces.push_back({fan[0], fan[i], fan[i + 1]});
  }
  bool merged = true;
  std::vector<int> joined;
  // Each merge shifts the list, so the search starts over; it ends because every merge leaves one
  // piece fewer.
  while (merged) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; i++)
      for (size_t j = i + 1; j < pieces.size() && !merged; j++)
        if (TryMerge(p, pieces[i], pieces[j], maxVertices, joined)) {
          pieces[i] = joined;
          pieces.erase(pieces.begin() + static_cast<long>(j));
          merged = true;
        }
  }
  std::vector<std::vector<Vector2>> out;
  for (const auto& piece : pieces) {
    std::vector<Vector2> poly;
    for (int index : piece) poly.push_back(p[index]);
    out.push_back(std::move(poly));
  }
  return out;
}

}  // namespace engine
