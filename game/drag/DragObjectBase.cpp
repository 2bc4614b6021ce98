/*
 * Sets up a draggable object, routes click and release events to it, and manages its collision
 * layer and physics body. Awake records the renderer's look, then Start runs Init to record the
 * origin pose, layer and body snapshot that later resets draw on. While enabled, the object
 * listens for releases of any object and acts only on its own, ending the hold and restoring the
 * layer before the drop starts. Freezing alters the live body and unfreezing goes back to the
 * snapshot, so a body must exist when Init runs for that to work.
 */
#include "game/drag/DragObjectBase.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(DragObjectBase)

void DragObjectBase::Reflect(engine::FieldVisitor& v) {
  // The base class visits its fields first. Run-time values such as isBeingHeld and the origin
  // pose are left out, because Awake and Init fill them from the scene.
  LevelObject::Reflect(v);
  // Movement limits.
  v("lockAxis", lockAxis);
  v("stackAxis", stackAxis);
  v("overrideRigidbodyMovement", overrideRigidbodyMovement);
  v("dragBounds", dragBounds);
  v("dragBoundConfinement", dragBoundConfinement);
  v("constrainBoundsOnscreen", constrainBoundsOnscreen);
  v("allowOffscreen", allowOffscreen);
  v("rigidbodyResetSpeed", rigidbodyResetSpeed);
  v("offscreenLayer", offscreenLayer);
  // Pickup look and feel.
  v("pickupOffset", pickupOffset);
  v("PickupLayer", PickupLayer);
  v("pickupAngles", pickupAngles);
  v("pickupAngleIndex", pickupAngleIndex);
  v("pickupTiltSpeed", pickupTiltSpeed);
  v("pickupTiltRandom", pickupTiltRandom);
  v("useRendererAsPickupPivot", useRendererAsPickupPivot);
  v("useRendererAsDropPivot", useRendererAsDropPivot);
  v("pickupGrowScale", pickupGrowScale);
  v("liftAmount", liftAmount);
  v("liftSpeed", liftSpeed);
  v("placeInHand", placeInHand);
  // Drop settings.
  v("removeTilt", removeTilt);
  v("dropTiltRandom", dropTiltRandom);
  v("dropTiltSpeed", dropTiltSpeed);
  v("preventObjOverlap", preventObjOverlap);
  v("overlapsSortingGroup", overlapsSortingGroup);
  v("dropType", dropType);
  v("dropSpeed", dropSpeed);
  v("fallEaseType", fallEaseType);
  v("normalizeDrop", normalizeDrop);
  v("bounceAmount", bounceAmount);
  v("floatSpeed", floatSpeed);
  v("floatVariation", floatVariation);
  v("attemptFitInSmallSpace", attemptFitInSmallSpace);
  v("returnToPickupPosOnFailure", returnToPickupPosOnFailure);
  v("fitFailureReturnSpeed", fitFailureReturnSpeed);
  v("freezeRotationOnDrop", freezeRotationOnDrop);
  v("doNotIncludeChildrenInOverlapCheck", doNotIncludeChildrenInOverlapCheck);
  // Zones, masks and sorting.
  v("detectZones", detectZones);
  v("orientationZones", orientationZones);
  v("noCollideZones", noCollideZones);
  v("noCollideZoneTimeout", noCollideZoneTimeout);
  v("maskInsideAreas", maskInsideAreas);
  v("maskWhenPlaced", maskWhenPlaced);
  v("maskableAreas", maskableAreas);
  v("sendToSort", sendToSort);
  v("DontModifySortingOrder", DontModifySortingOrder);
  v("SendBackOnDrop", SendBackOnDrop);
  v("childrenAppearAbove", childrenAppearAbove);
  v("doAntiJitter", doAntiJitter);
}

// ---- Properties ----

bool DragObjectBase::isBeingMoved() const {
  // Both positions are cut down to x and y, so a change of depth alone, as sorting makes, does not
  // count as movement.
  return !(engine::Vector2(objectPos) == engine::Vector2(prevObjectPos));
}

// Works on the transform's world position, whereas isBeingMoved compares objectPos, so the two can
// disagree while the transform lags behind its target.
engine::Vector2 DragObjectBase::positionDelta() const {
  engine::Vector3 d = transform().position() - prevTransformPos;
  return {d.x, d.y};
}

engine::Transform* DragObjectBase::TiltPivotObj() const {
  // A pivot flag without a renderer falls through to the object's own transform, so the result is
  // never null.
  if ((useRendererAsPickupPivot || useRendererAsDropPivot) && renderer) return &renderer->transform();
  return &transform();
}

// ---- Life cycle ----

void DragObjectBase::Awake() {
  LevelObject::Awake();
  if (renderer) {
    initialSprite = renderer->sprite();
    initialSortingLayer = renderer->sortingLayerName();
    initialSortOrder = renderer->sortingOrder();
  }
  // A collider that is already assigned wins; the search covers only this scene object.
  if (!collider) collider = gameObject().GetComponent<engine::Collider2D>();
  if (rigidbody) {
    // Bodies settle into the level before their contacts count; the handle guards a destroyed object.
    engine::Ref<DragObjectBase> self(this);
    m_readyToCollideCall = engine::Tween::DelayedCall(COLLISION_COOLDOWN, [self] {
      if (self) self->m_readyToCollide = true;
    });
  }
}

void DragObjectBase::Start() {
  // Init has no guard of its own. If it already ran, a second run would record the current pose as
  // the origin.
  if (!m_isInitialized) Init();
}

void DragObjectBase::OnEnable() {
  GameEventManager::AddEventListener<GameEvent_ObjectClicked>(this, &DragObjectBase::ObjectClicked);
  GameEventManager::AddEventListener<GameEvent_ObjectClickReleased>(this, &DragObjectBase::ObjectReleased);
}

void DragObjectBase::OnDisable() {
  GameEventManager::RemoveEventListener<GameEvent_ObjectClicked>(this, &DragObjectBase::ObjectClicked);
  GameEventManager::RemoveEventListener<GameEvent_ObjectClickReleased>(this, &DragObjectBase::ObjectReleased);
}

void DragObjectBase::Init() {
  LevelManager* manager = LevelManager::Instance.Get();
  engine::Transform* levelTransform =
      manager && manager->ActiveLevelInterface ? manager->ActiveLevelInterface->LevelTransform() : nullptr;
  // With an active level the position is taken in the level's space, otherwise relative to the
  // parent.
  engine::Vector3 p = levelTransform ? levelTransform->InverseTransformPoint(transform().position())
                                     : transform().localPosition();
  // All three start equal, so isBeingMoved is false until objectPos first changes.
  originObjectPos = prevObjectPos = objectPos = p;
  objectRot = pickupAngles.empty() ? 0.0f : pickupAngles.front();
  if (renderer) {
    originObjectScale = renderer->transform().localScale();
    originRendererPos = renderer->transform().localPosition();
    originRendererRot = renderer->transform().rotation();
    originRendererColor = renderer->color();
  }
  originObjectRot = transform().rotation();
  if (collider) {
    engine::Vector3 size = collider->bounds().size();
    originSize = {size.x, size.y};
  }
  originParent = transform().parent();
  // Kept as a name and looked up again by ResetCollisionLayer; until this line runs, that reset
  // does nothing.
  originLayer = engine::Layers::LayerToName(gameObject().layer());
  initialDropType = dropType;
  if (rigidbody) {
    // The physics world builds a new body's shapes at its next step; the snapshot needs them now, or it
    // records no inertia and restoring it later breaks the body.
    engine::Physics2D::SyncTransforms();
    initialConstraints = rigidbody->constraints();
    initialRigidbodyState = RigidbodyState(*rigidbody);
  }
  SetMaskVisibility();
  DetectZones();
  m_isInitialized = true;
}

// ---- Events ----

void DragObjectBase::ObjectClicked(const GameEventData& data) {
  // The cast gives null for an empty reference or a level object that cannot be dragged.
  OnObjectClicked(dynamic_cast<DragObjectBase*>(data.LevelObject.Get()), true);
}

void DragObjectBase::ObjectReleased(const GameEventData& data) {
  OnObjectReleased(dynamic_cast<DragObjectBase*>(data.LevelObject.Get()), true);
}

void DragObjectBase::OnObjectReleased(DragObjectBase* releasedObject, bool playDropSound) {
  // Every enabled object hears each release. A null or foreign object fails the first test, and a
  // repeated release fails the second, so one hold leads to one drop.
  if (releasedObject != this || !isBeingHeld) return;
  isBeingHeld = false;
  // The layer goes back before DropObject, so the drop starts with the object on its own layer and
  // not on the one used while held.
  ResetCollisionLayer();
  DropObject(playDropSound);
}

void DragObjectBase::DependencyIsActive() {
  for (const auto& dependency : dependencies)
    if (dependency)
      GameEventManager::AddGameEvent<GameEvent_ObjectIsMoving>(LevelObject_GameEvent::EventData(dependency));
}

// ---- Layers and bodies ----

void DragObjectBase::SetCollisionLayer(const std::string& layerName) {
  int layer = engine::Layers::NameToLayer(layerName);
  if (layer < 0) {
    engine::Log::Error("DragObjectBase '" + gameObject().GetName() + "': no collision layer named \"" +
                       layerName + "\"");
    return;
  }
  SetCollisionLayer(layer);
}

void DragObjectBase::SetCollisionLayer(int layer) {
  // Out-of-range numbers are ignored without a log entry, and a layer that is already set is not
  // set again.
  if (layer >= 0 && layer < engine::Layers::COUNT && gameObject().layer() != layer)
    gameObject().SetLayer(layer);
}

void DragObjectBase::ResetCollisionLayer() {
  if (!originLayer.empty()) SetCollisionLayer(originLayer);
}

void DragObjectBase::ResetRigidbody() {
  engine::Log::Info("ResetRigidbody >>>>>>>>>>> ");
  // No snapshot exists when the object had no body at Init, so nothing is restored and no body is
  // added.
  if (!initialRigidbodyState) return;
  if (!rigidbody) {
    engine::Rigidbody2D* body = gameObject().GetComponent<engine::Rigidbody2D>();
    rigidbody = body ? body : gameObject().AddComponent<engine::Rigidbody2D>();
  }
  // The body gets its own settings back where it is now: a bumped, unfrozen or picked-up object that
  // jumped back to where the level started would look broken.
  const engine::Vector2 position = rigidbody->position();
  // Read before the snapshot is applied and written back after it: a body now at (3, 2) turned by
  // 30 degrees stays there, whatever pose the snapshot sets.
  const float rotation = rigidbody->rotation();
  initialRigidbodyState->SetRigidbody(*rigidbody);
  rigidbody->SetPosition(position);
  rigidbody->SetRotation(rotation);
}

void DragObjectBase::FreezeRigidbody(bool freeze, bool rotationOnly) {
  if (!freeze) {
    // Unfreezing ignores rotationOnly and returns to the Init snapshot, so body settings changed
    // between Init and the freeze are not brought back.
    ResetRigidbody();
    m_antiJitterActive = false;
    return;
  }
  if (!rigidbody) return;
  rigidbody->SetConstraints(rotationOnly ? engine::RigidbodyConstraints2D::FreezeRotation
                                         : engine::RigidbodyConstraints2D::FreezeAll);
  // Applies to both modes: a body frozen in rotation only can still be pushed, but gravity no
  // longer pulls it down.
  rigidbody->SetGravityScale(0.0f);
}

void DragObjectBase::SetSprite(std::shared_ptr<engine::Sprite> sprite, std::optional<engine::Color> color) {
  if (renderer) {
    renderer->SetSprite(sprite);
    if (color) renderer->SetColor(*color);
  }
  // Recorded even without a renderer. The move comes last because the renderer needs the pointer
  // first.
  initialSprite = std::move(sprite);
}

engine::Color DragObjectBase::OnDrawGizmos() const {
  engine::Color color =
      placed ? engine::Color(0.0f, 1.0f, 0.0f)
             : (Interactable() ? engine::Color(1.0f, 0.922f, 0.016f) : engine::Color(1.0f, 0.0f, 0.0f));
  // Runs after the default choice, in which placed outranks interactable, so a subclass has the
  // final say.
  OverrideGizmosColor(color);
  return color;
}

}  // namespace neatly
