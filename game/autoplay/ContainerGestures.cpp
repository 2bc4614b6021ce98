/*
 * Works out the next gesture that brings an object into one of its valid containers, trying them
 * in list order. The first container that can be acted on decides the result: a tap when its lid
 * must come open, otherwise a carry to a point above its mouth. A container that is passed over
 * for lack of room or of a collider leaves its reason in whyNot, where a later one overwrites it.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/autoplay/AutoplayMechanics.h"
#include "game/containers/ContainableObject.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerLid.h"

namespace neatly {

namespace {
// Height above a container's placement collider from which a dropped object falls in.
constexpr float DROP_HEIGHT = 0.8f;
}  // namespace

bool AutoplayMechanics::PutInContainer(ContainableObject& object, AutoplayGesture& gesture,
                                       std::string& whyNot) {
  const std::string name = object.gameObject().GetName();
  for (const auto& ref : object.ValidContainers) {
    Container* container = ref.Get();
    if (!container || !container->gameObject().activeInHierarchy()) continue;
    // A shut lid that opens on a tap is tapped open first, as a person would.
    auto* lid = dynamic_cast<ContainerLid*>(container->LidInterface());
    // The tap is returned alone, so the carry has to come from a later call. A lid without a
    // collider falls through to the room check.
    if (lid && lid->OpensOnTap() && !container->IsFull()) {
      if (engine::Collider2D* hinge = lid->gameObject().GetComponentInChildren<engine::Collider2D>()) {
        const engine::Vector3 at = hinge->bounds().center;
        gesture = AutoplayGesture::Tap({at.x, at.y},
                                       "open the lid of \"" + container->gameObject().GetName() + "\"");
        return true;
      }
    }
    if (!container->Available()) {
      whyNot = "\"" + container->gameObject().GetName() + "\" has no room for \"" + name + "\"" +
               (container->IsClosed() ? " (its lid is shut)" : "");
      continue;
    }
    engine::Collider2D* mouth = container->TargetPlacementCollider.Get();
    if (!mouth) {
      whyNot = "\"" + container->gameObject().GetName() + "\" has no placement collider";
      continue;
    }
    // With the collider's top at y = 2 the object is released at y = 2.8.
    const engine::Bounds b = mouth->bounds();
    gesture = AutoplayGesture::Carry(object, {b.center.x, b.max().y + DROP_HEIGHT},
                                     "put \"" + name + "\" in \"" + container->gameObject().GetName() + "\"");
    return true;
  }
  if (whyNot.empty()) whyNot = "\"" + name + "\" has no valid container to go in";
  return false;
}

}  // namespace neatly
