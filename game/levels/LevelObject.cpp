/*
 * Keeps the placed state of a level object and answers whether and where it can be selected. Awake
 * fills in the parts that were not authored, and the selection methods then prefer the collider
 * over the transform. SetPlaced changes the state, raises the matching event and can pass the
 * state on to the dependencies, which AreDependenciesPlaced reads back.
 */
#include "game/levels/LevelObject.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/Helpers.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(LevelObject)

void LevelObject::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("placed", placed);
  v("preventSelection", preventSelection);
  v("allowSelectFromWithin", allowSelectFromWithin);
  v("allowSelectPlaced", allowSelectPlaced);
  v("grabbable", grabbable);
  v("selectionPoint", selectionPoint);
  v("dependencies", dependencies);
  v("dependenciesPlacedFirst", dependenciesPlacedFirst);
  v("dependenciesMirrorPlaced", dependenciesMirrorPlaced);
  v("keepAlive", keepAlive);
  v("renderer", renderer);
  v("subrenderers", subrenderers);
  v("subrendererSortDirection", subrendererSortDirection);
  v("sortSubrenderersOnlyOnPlaced", sortSubrenderersOnlyOnPlaced);
  v("collider", collider);
}

void LevelObject::Awake() {
  // An authored renderer or collider is kept, and may sit on another object; the rigidbody is
  // taken from this object.
  if (!renderer) renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!collider) collider = gameObject().GetComponent<engine::Collider2D>();
  rigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
  // Matched by type name, so this code needs no declaration of the sound component.
  for (auto& c : gameObject().components())
    if (std::string(c->TypeName()) == "ObjectSFX") {
      objectSFX = c.get();
      break;
    }
}

bool LevelObject::PreventSelection() const {
  if (preventSelection) return true;
  engine::Vector2 point =
      collider ? engine::Vector2(collider->bounds().center) : engine::Vector2(transform().localPosition());
  return Helpers::PointIsOffscreen(engine::Vector3(point), false);
}

engine::Vector2 LevelObject::SelectionPoint() const {
  // An authored point wins over the collider's centre, and the transform is the last resort.
  if (selectionPoint) return selectionPoint->position();
  if (collider) return collider->bounds().center;
  return transform().localPosition();
}

bool LevelObject::AreDependenciesPlaced() const {
  // A dependency whose reference is empty counts as not placed, so it holds the answer at false.
  for (const auto& d : dependencies)
    if (!d || !d->placed) return false;
  return true;
}

void LevelObject::SetPlaced(bool isPlaced, const GameEventData* overrideData, bool bypassEventCalls) {
  if (placed != isPlaced) {
    // Stored before the events are raised, so a listener that asks Placed() gets the new state.
    placed = isPlaced;
    if (!bypassEventCalls) {
      if (placed) {
        if (overrideData)
          GameEventManager::AddGameEvent<GameEvent_ObjectPlaced>(*overrideData);
        else
          GameEventManager::AddGameEvent<GameEvent_ObjectPlaced>(GameEvent_ObjectPlaced::EventData(this, 0));
      } else {
        if (overrideData)
          GameEventManager::AddGameEvent<GameEvent_ObjectUnplaced>(*overrideData);
        else
          GameEventManager::AddGameEvent<GameEvent_ObjectUnplaced>(
              LevelObject_GameEvent::EventData(engine::Ref<LevelObject>(this)));
      }
    }
  }
  // Runs even when the state did not change, which brings dependencies that drifted back into
  // line. They raise their own events although this call may have bypassed its own. The calls
  // recurse, so mirroring links must not form a loop.
  if (dependenciesMirrorPlaced) {
    // A copy, so the loop stays valid if a listener changes the list.
    std::vector<engine::Ref<LevelObject>> deps = dependencies;
    for (auto& d : deps)
      if (d) d->SetPlaced(placed, nullptr, false);
  }
}

}  // namespace neatly
