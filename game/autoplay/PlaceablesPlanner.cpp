/*
 * Picks the next gesture for a Placeables controller, one per call, from the controller's present
 * state, with nothing kept between calls. Unplaced objects come first, then drawers, then
 * surfaces, and the first step that AutoplayMechanics can turn into a gesture ends the call.
 * whyNot gathers the reason for a dead end and also holds back the closing of drawers while an
 * object is stuck, so it has to be empty on entry.
 */
#include "engine/core/GameObject.h"
#include "game/autoplay/AutoplayMechanics.h"
#include "game/autoplay/AutoplayPlanner.h"
#include "game/cleaning/CleanableSurface.h"
#include "game/containers/ContainableObject.h"
#include "game/contents/Placeables.h"
#include "game/drag/DragObjectBase.h"
#include "game/drawers/Drawer.h"

namespace neatly {

namespace {

// Plans for Placeables: each unplaced object into a valid container or one of the drawers, then the
// drawers pushed shut when the controller wants them so, then each dirty surface wiped.
class PlaceablesPlanner : public AutoplayPlanner {
 public:
  bool Handles(const ObjectController& controller) const override {
    return dynamic_cast<const Placeables*>(&controller) != nullptr;
  }

  bool NextGesture(const Level&, const ObjectController& controller, AutoplayGesture& gesture,
                   std::string& whyNot) const override {
    // The cast is unchecked, so Handles must have accepted this controller first.
    const auto& placeables = static_cast<const Placeables&>(controller);
    for (const auto& ref : placeables.objects) {
      LevelObject* object = ref.Get();
      if (!object || object->Placed() || !object->gameObject().activeInHierarchy()) continue;
      // An object in the air gets no new gesture, but the loop goes on to the others.
      if (auto* drag = dynamic_cast<DragObjectBase*>(object);
          drag && (drag->isBeingHeld || drag->isDropping)) {
        whyNot = "waiting for \"" + object->gameObject().GetName() + "\" to land";
        continue;
      }
      std::string reason;
      if (auto* containable = dynamic_cast<ContainableObject*>(object)) {
        if (AutoplayMechanics::PutInContainer(*containable, gesture, reason)) return true;
      } else {
        for (const auto& drawer : placeables.drawers)
          if (drawer && AutoplayMechanics::PutInDrawer(*object, *drawer, gesture, reason)) return true;
        if (placeables.drawers.empty())
          reason = "no drawer to put \"" + object->gameObject().GetName() + "\" in";
      }
      // The first reason is kept. A later object can still give a gesture, so whyNot may be filled
      // when the result is true.
      if (whyNot.empty()) whyNot = reason;
    }
    if (placeables.closeDrawers && whyNot.empty()) {
      for (const auto& drawer : placeables.drawers)
        if (drawer && AutoplayMechanics::CloseDrawer(*drawer, gesture, whyNot)) return true;
    }
    // Surfaces are tried even when whyNot is set, so a stuck object does not hold up the wiping.
    for (const auto& ref : placeables.surfaces) {
      CleanableSurface* surface = ref.Get();
      if (!surface || placeables.IsSurfaceCleaned(surface)) continue;
      std::string reason;
      if (AutoplayMechanics::WipeSurface(*surface, gesture, reason)) return true;
      if (whyNot.empty()) whyNot = reason;
    }
    if (whyNot.empty())
      whyNot = "\"" + placeables.gameObject().GetName() + "\" has nothing left to do, yet it is not solved";
    return false;
  }
};

}  // namespace

NEATLY_REGISTER_AUTOPLAY_PLANNER(PlaceablesPlanner)

}  // namespace neatly
