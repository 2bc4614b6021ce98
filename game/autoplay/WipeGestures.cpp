#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/autoplay/AutoplayMechanics.h"
#include "game/cleaning/CleanableSurface.h"
#include "game/drag/DragObjectBase.h"

namespace neatly {

namespace {
// Distance between the rows the wiper rubs along, about half a stroke's width so the rows overlap.
constexpr float ROW_SPACING = 0.4f;
// Frames for one stroke across the surface, and for carrying the wiper to the first one.
constexpr int STROKE_FRAMES = 12;
constexpr int REACH_FRAMES = 24;
// How far inside the surface's edges the strokes stay, so the wiper never leaves it.
constexpr float EDGE_MARGIN = 0.05f;
}  // namespace

bool AutoplayMechanics::WipeSurface(CleanableSurface& surface, AutoplayGesture& gesture,
                                    std::string& whyNot) {
  const std::string name = "\"" + surface.gameObject().GetName() + "\"";
  engine::GameObject* wiperObject = surface.WipeObject.Get();
  DragObjectBase* wiper = wiperObject ? wiperObject->GetComponent<DragObjectBase>() : nullptr;
  if (!wiper || !wiperObject->activeInHierarchy() || !wiper->Interactable()) {
    whyNot = "nothing to wipe " + name + " with";
    return false;
  }
  const engine::Collider2D* area = surface.m_surfaceCollider.Get();
  if (!area || !surface.SurfaceDetails) {
    whyNot = name + " cannot be wiped";
    return false;
  }
  const engine::Bounds b = area->bounds();
  const float left = b.min().x + EDGE_MARGIN, right = b.max().x - EDGE_MARGIN;
  const float bottom = b.min().y + EDGE_MARGIN, top = b.max().y - EDGE_MARGIN;
  const int rows = std::max(1, static_cast<int>((top - bottom) / ROW_SPACING) + 1);
  gesture = AutoplayGesture{};
  gesture.what = "wipe " + name + " with \"" + wiperObject->GetName() + "\"";
  gesture.press = wiper->SelectionPoint();
  gesture.grabs = wiper;
  // Back and forth from the top row down, as a hand rubs a window.
  for (int row = 0; row < rows; row++) {
    const float y = rows == 1 ? b.center.y : top - (top - bottom) * row / (rows - 1);
    const bool rightwards = row % 2 == 0;
    gesture.path.push_back(
        {{rightwards ? left : right, y}, true, row == 0 ? REACH_FRAMES : STROKE_FRAMES / 2});
    gesture.path.push_back({{rightwards ? right : left, y}, true, STROKE_FRAMES});
  }
  return true;
}

}  // namespace neatly
