/*
 * Makes a body trail another transform by a recorded offset. The offset in x, y and z angle is
 * taken at start, when an event reports this object as snapped, and on the first followed step
 * after the object leaves the held layer. Each fixed step then adds it to the followed transform's
 * current values and hands the result to the body, with position and rotation switched separately.
 */
#include "game/drag/RelativeRigidbody.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/levels/LevelObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(RelativeRigidbody)

namespace {

// The collision layer a drag object moves to while it is held.
constexpr const char* HELD_LAYER = "IsBeingHeld";

}  // namespace

void RelativeRigidbody::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("rigidbody", rigidbody);
  v("collider", collider);
  v("relative", relative);
  v("relativeTo", relativeTo);
  v("position", position);
  v("rotation", rotation);
}

void RelativeRigidbody::OnEnable() {
  GameEventManager::AddEventListener<GameEvent_ObjectSnapped>(this,
                                                              &RelativeRigidbody::RelativeToObjectMoving);
}

void RelativeRigidbody::OnDisable() {
  GameEventManager::RemoveEventListener<GameEvent_ObjectSnapped>(this,
                                                                 &RelativeRigidbody::RelativeToObjectMoving);
}

void RelativeRigidbody::Start() {
  if (!rigidbody) rigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
  SetRelativeTransforms();
}

void RelativeRigidbody::SetRelativeTransforms() {
  if (!relativeTo) return;
  engine::Vector3 own = transform().position();
  engine::Vector3 other = relativeTo->position();
  relativePos = {own.x - other.x, own.y - other.y};
  // The difference is not wrapped: 10 degrees against 350 is stored as -340, and adding 350 again
  // gives back 10.
  relativeRot = transform().eulerAngles().z - relativeTo->eulerAngles().z;
}

void RelativeRigidbody::RelativeToObjectMoving(const GameEventData& data) {
  if (data.LevelObject && &data.LevelObject->gameObject() == &gameObject()) SetRelativeTransforms();
}

void RelativeRigidbody::FixedUpdate() {
  // A hold that begins and ends while this returns is not noticed, so following resumes with the
  // offset recorded before it.
  if (!relative || !relativeTo) return;
  if (gameObject().layer() == engine::Layers::NameToLayer(HELD_LAYER)) {
    isBeingInteracted = true;
    return;
  }
  // Has to run before the moves below, which would otherwise pull the body back to the offset it
  // had before it was held.
  if (isBeingInteracted) {
    // Keep the offset where the player let the object go.
    SetRelativeTransforms();
    isBeingInteracted = false;
  }
  if (!rigidbody) return;
  if (position) {
    engine::Vector3 target = relativeTo->position();
    rigidbody->MovePosition({target.x + relativePos.x, target.y + relativePos.y});
  }
  if (rotation) rigidbody->MoveRotation(relativeTo->eulerAngles().z + relativeRot);
}

}  // namespace neatly
