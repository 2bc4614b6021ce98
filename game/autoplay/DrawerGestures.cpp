#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/autoplay/AutoplayMechanics.h"
#include "game/drag/DragObjectBase.h"
#include "game/drawers/Drawer.h"

namespace neatly {

namespace {

// Frames a hand takes to pull or push a drawer along its run.
constexpr int SLIDE_FRAMES = 24;
// Spots on a drawer's floor the player chooses between, as columns and rows, kept this far off its edges.
constexpr int SPOT_COLUMNS = 3;
constexpr int SPOT_ROWS = 2;
constexpr float SPOT_MARGIN = 0.3f;
// How far inside the handle's outer edge the finger takes it.
constexpr float HANDLE_INSET = 0.12f;

engine::Vector2 Flat(engine::Vector3 v) {
  return {v.x, v.y};
}

std::string Quoted(const engine::Component& c) {
  return "\"" + c.gameObject().GetName() + "\"";
}

// Drags the drawer by its handle until it stands at the marker. The finger takes the handle at its outer
// end, where a hand pulls and where nothing lying in the drawer covers it.
AutoplayGesture Slide(Drawer& drawer, const engine::Transform& marker, const std::string& what) {
  AutoplayGesture gesture = AutoplayGesture::Carry(drawer, Flat(marker.position()), what, SLIDE_FRAMES);
  const engine::Vector2 run =
      Flat(drawer.FullyOpenPosition->position()) - Flat(drawer.FullyClosedPosition->position());
  if (run.sqrMagnitude() > 0.0f) {
    const engine::Vector2 out = run.normalized();
    const engine::Bounds b = drawer.Handle()->bounds();
    const float reach = std::fabs(out.x) * b.extents.x + std::fabs(out.y) * b.extents.y;
    gesture.press = Flat(b.center) + out * std::max(0.0f, reach - HANDLE_INSET);
  }
  return gesture;
}

// The spot of the drawer's floor farthest from what already lies in it, among those it takes.
bool FreeSpot(const Drawer& drawer, const LevelObject& object, engine::Vector2& spot) {
  const engine::Bounds b = drawer.FloorCollider->bounds();
  const float w = std::max(0.0f, b.size().x - 2 * SPOT_MARGIN);
  const float h = std::max(0.0f, b.size().y - 2 * SPOT_MARGIN);
  float best = -1.0f;
  for (int row = 0; row < SPOT_ROWS; row++)
    for (int col = 0; col < SPOT_COLUMNS; col++) {
      const engine::Vector2 p{b.min().x + SPOT_MARGIN + w * (col + 0.5f) / SPOT_COLUMNS,
                              b.min().y + SPOT_MARGIN + h * (row + 0.5f) / SPOT_ROWS};
      if (!drawer.TakesObjectAt(p)) continue;
      float nearest = std::numeric_limits<float>::max();
      for (const auto& content : drawer.ContainedObjects)
        if (content && content.Get() != &object)
          nearest = std::min(nearest, (Flat(content->transform().position()) - p).sqrMagnitude());
      if (nearest > best) {
        best = nearest;
        spot = p;
      }
    }
  return best >= 0.0f;
}

}  // namespace

bool AutoplayMechanics::OpenDrawer(Drawer& drawer, AutoplayGesture& gesture, std::string& whyNot) {
  if (drawer.Open() && !drawer.IsTransitioning()) return false;
  if (drawer.IsMoving()) {
    whyNot = "waiting for " + Quoted(drawer) + " to come to rest";
    return false;
  }
  // A drawer inside a shut one is reached by opening the outer one first.
  if (Drawer* parent = drawer.ParentDrawer.Get(); parent && parent->IsSlidingDrawer() && !parent->Open())
    return OpenDrawer(*parent, gesture, whyNot);
  switch (drawer.CurrentState()) {
    case Drawer::DrawerState::Locked:
      whyNot = Quoted(drawer) + " is locked";
      return false;
    case Drawer::DrawerState::Inaccessible:
    case Drawer::DrawerState::None:
      whyNot = Quoted(drawer) + " cannot be opened";
      return false;
    default:
      break;
  }
  if (!drawer.IsSlidingDrawer() || !drawer.Handle() || !drawer.grabbable) {
    whyNot = Quoted(drawer) + " has no handle to pull it open by";
    return false;
  }
  gesture = Slide(drawer, *drawer.FullyOpenPosition, "pull " + Quoted(drawer) + " open");
  return true;
}

bool AutoplayMechanics::CloseDrawer(Drawer& drawer, AutoplayGesture& gesture, std::string& whyNot) {
  if (drawer.IsMoving()) {
    whyNot = "waiting for " + Quoted(drawer) + " to come to rest";
    return false;
  }
  if (!drawer.Open()) return false;
  // An open subdrawer sliding the other way would stop it: that one goes in first.
  if (std::optional<Drawer::Obstruction> in = drawer.GetObstruction())
    for (LevelObject* o : in->obstructingObjects)
      if (auto* sub = dynamic_cast<Drawer*>(o)) return CloseDrawer(*sub, gesture, whyNot);
  if (!drawer.IsSlidingDrawer() || !drawer.Handle() || !drawer.grabbable) {
    whyNot = Quoted(drawer) + " has no handle to push it shut by";
    return false;
  }
  gesture = Slide(drawer, *drawer.FullyClosedPosition, "push " + Quoted(drawer) + " shut");
  return true;
}

bool AutoplayMechanics::PutInDrawer(LevelObject& object, Drawer& drawer, AutoplayGesture& gesture,
                                    std::string& whyNot) {
  auto* drag = dynamic_cast<DragObjectBase*>(&object);
  if (!drag) {
    whyNot = "\"" + object.gameObject().GetName() + "\" cannot be picked up";
    return false;
  }
  if (!drawer.Open() || drawer.IsTransitioning()) return OpenDrawer(drawer, gesture, whyNot);
  engine::Vector2 spot;
  if (!drawer.FloorCollider || !FreeSpot(drawer, object, spot)) {
    whyNot = "no free spot in " + Quoted(drawer) + " for \"" + object.gameObject().GetName() + "\"";
    return false;
  }
  gesture = AutoplayGesture::Carry(*drag, spot,
                                   "put \"" + object.gameObject().GetName() + "\" in " + Quoted(drawer));
  return true;
}

}  // namespace neatly
