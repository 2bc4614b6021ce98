#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace ImageGeometry {

namespace {
// A point given as a fraction of rect (y up) with its matching texture coordinate.
struct Corner {
  Vector2 position;
  Vector2 uv;
};

Corner At(const Rect& rect, const UVRect& uv, Vector2 n) {
  return {{rect.x + rect.width * n.x, rect.y + rect.height * n.y},
          {uv.left + (uv.right - uv.left) * n.x, uv.bottom + (uv.top - uv.bottom) * n.y}};
}

UIQuad Quad(const Rect& rect, const UVRect& uv, Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  Corner ca = At(rect, uv, a), cb = At(rect, uv, b), cc = At(rect, uv, c), cd = At(rect, uv, d);
  return {nullptr, {ca.position, cb.position, cc.position, cd.position}, {ca.uv, cb.uv, cc.uv, cd.uv}};
}

// The axis-aligned part of rect between fractions x0..x1 and y0..y1.
UIQuad Box(const Rect& rect, const UVRect& uv, float x0, float y0, float x1, float y1) {
  return Quad(rect, uv, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0});
}

// Where a ray from the centre of the unit square at angle (degrees, y up) leaves the square.
Vector2 EdgePoint(float degrees) {
  float r = degrees * Mathf::DEG2RAD;
  float c = std::cos(r), s = std::sin(r);
  float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * t, 0.5f + s * t};
}
}  // namespace

std::vector<UIQuad> Simple(const Rect& rect, const UVRect& uv) {
  return {Box(rect, uv, 0, 0, 1, 1)};
}

std::vector<UIQuad> Sliced(const Rect& rect, const UVRect& uv, Vector4 border, Vector4 uvBorder,
                           bool fillCenter) {
  // Borders that do not fit shrink together so the corners still meet.
  float sx = border.x + border.z, sy = border.y + border.w;
  if (sx > rect.width && sx > 0.0f) {
    float k = rect.width / sx;
    border.x *= k;
    border.z *= k;
  }
  if (sy > rect.height && sy > 0.0f) {
    float k = rect.height / sy;
    border.y *= k;
    border.w *= k;
  }
  float xs[4] = {rect.xMin(), rect.xMin() + border.x, rect.xMax() - border.z, rect.xMax()};
  float ys[4] = {rect.yMin(), rect.yMin() + border.y, rect.yMax() - border.w, rect.yMax()};
  float us[4] = {uv.left, uv.left + uvBorder.x, uv.right - uvBorder.z, uv.right};
  float vs[4] = {uv.bottom, uv.bottom - uvBorder.y, uv.top + uvBorder.w, uv.top};
  std::vector<UIQuad> out;
  for (int j = 0; j < 3; j++)
    for (int i = 0; i < 3; i++) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      out.push_back({nullptr,
                     {Vector2{xs[i], ys[j + 1]}, Vector2{xs[i + 1], ys[j + 1]}, Vector2{xs[i + 1], ys[j]},
                      Vector2{xs[i], ys[j]}},
                     {Vector2{us[i], vs[j + 1]}, Vector2{us[i + 1], vs[j + 1]}, Vector2{us[i + 1], vs[j]},
                      Vector2{us[i], vs[j]}}});
    }
  return out;
}

std::vector<UIQuad> Filled(const Rect& rect, const UVRect& uv, FillMethod method, int origin, float amount,
                           bool clockwise) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0.0f) return {};
  switch (method) {
    case FillMethod::Horizontal:
      return {origin == FillOrigin::RIGHT ? Box(rect, uv, 1.0f - amount, 0, 1, 1)
                                          : Box(rect, uv, 0, 0, amount, 1)};
    case FillMethod::Vertical:
      return {origin == FillOrigin::TOP ? Box(rect, uv, 0, 1.0f - amount, 1, 1)
                                        : Box(rect, uv, 0, 0, 1, amount)};
    case FillMethod::Radial360:
      break;
  }
  // The sweep runs in the unit square of the rect, starting at the middle of the origin's edge; each
  // quarter of the turn is one quad (a triangle while it has not reached its corner).
  static constexpr float START[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  float start = START[std::clamp(origin, 0, 3)];
  float dir = clockwise ? -1.0f : 1.0f;
  float sweep = amount * 360.0f;
  std::vector<UIQuad> out;
  for (int k = 0; k < 4; k++) {
    float a0 = k * 90.0f;
    if (sweep <= a0) break;
    float aMid = std::min(a0 + 45.0f, sweep), aEnd = std::min(a0 + 90.0f, sweep);
    Vector2 c{0.5f, 0.5f};
    out.push_back(Quad(rect, uv, c, EdgePoint(start + dir * a0), EdgePoint(start + dir * aMid),
                       EdgePoint(start + dir * aEnd)));
  }
  return out;
}

float Area(const std::vector<UIQuad>& quads) {
  float total = 0.0f;
  for (const UIQuad& q : quads) {
    float a = 0.0f;
    for (int i = 0; i < 4; i++) {
      const Vector2& p = q.position[i];
      const Vector2& n = q.position[(i + 1) % 4];
      a += p.x * n.y - n.x * p.y;
    }
    total += std::fabs(a) * 0.5f;
  }
  return total;
}

}  // namespace ImageGeometry

}  // namespace engine
