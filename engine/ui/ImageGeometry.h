#pragma once

#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/core/Math.h"
#include "engine/render/Vector4.h"
#include "engine/ui/UIMesh.h"

namespace engine {

// Which way a filled image grows as its fill amount goes from 0 to 1.
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom,
// 1 right, 2 top, 3 left.
namespace FillOrigin {
constexpr int LEFT = 0, RIGHT = 1;
constexpr int BOTTOM = 0, TOP = 1;
constexpr int RADIAL_BOTTOM = 0, RADIAL_RIGHT = 1, RADIAL_TOP = 2, RADIAL_LEFT = 3;
}  // namespace FillOrigin

// A texture region in texture coordinates, origin top-left.
struct UVRect {
  float left = 0.0f;
  float top = 0.0f;
  float right = 1.0f;
  float bottom = 1.0f;
};

// The quads of images, in local rectangle space (y up). Pure functions, so fills can be checked exactly.
namespace ImageGeometry {
// One quad covering rect.
std::vector<UIQuad> Simple(const Rect& rect, const UVRect& uv);
// Nine quads: corners keep their size, edges stretch one way, the centre both (skipped unless fillCenter).
// border is left, bottom, right, top in local units; uvBorder the same in texture coordinates. Borders
// wider than the rect shrink in proportion.
std::vector<UIQuad> Sliced(const Rect& rect, const UVRect& uv, Vector4 border, Vector4 uvBorder,
                           bool fillCenter);
// The part of rect that a fill of amount (0..1) covers; nothing at 0, the whole rect at 1.
std::vector<UIQuad> Filled(const Rect& rect, const UVRect& uv, FillMethod method, int origin, float amount,
                           bool clockwise);
// Area covered by the quads (for checks).
float Area(const std::vector<UIQuad>& quads);
}  // namespace ImageGeometry

}  // namespace engine

template <>
struct engine::EnumTraits<engine::FillMethod> {
  static constexpr EnumEntry<engine::FillMethod> ENTRIES[] = {{engine::FillMethod::Horizontal, "Horizontal"},
                                                              {engine::FillMethod::Vertical, "Vertical"},
                                                              {engine::FillMethod::Radial360, "Radial360"}};
};
