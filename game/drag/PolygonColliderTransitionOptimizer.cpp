/*
 * Switches a rigidbody's simulation on when a level's transition-in completes and off when a
 * transition-out is announced, so the body takes no part in physics while the level moves. Start
 * makes sure there is a body and sets its first state; after that the two event listeners drive
 * ActivateSimulation. The listeners are tied to the enabled state and are added only on objects
 * with a polygon collider.
 */
#include "game/drag/PolygonColliderTransitionOptimizer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(PolygonColliderTransitionOptimizer)

void PolygonColliderTransitionOptimizer::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("rigidbody", rigidbody);
}

bool PolygonColliderTransitionOptimizer::hasPolygonCollider() const {
  return gameObject().GetComponent<engine::PolygonCollider2D>() != nullptr;
}

void PolygonColliderTransitionOptimizer::OnEnable() {
  // The flag prevents a second subscription, which would call the handlers twice per event.
  if (m_subscribed || !hasPolygonCollider()) return;
  GameEventManager::AddEventListener<GameEvent_LevelTransitionInComplete>(
      this, &PolygonColliderTransitionOptimizer::LevelTransitionInComplete);
  GameEventManager::AddEventListener<GameEvent_LevelTransitionOut>(
      this, &PolygonColliderTransitionOptimizer::LevelTransitionOut);
  m_subscribed = true;
}

void PolygonColliderTransitionOptimizer::OnDisable() {
  // Nothing to remove when OnEnable skipped the subscription for lack of a polygon collider.
  if (!m_subscribed) return;
  GameEventManager::RemoveEventListener<GameEvent_LevelTransitionInComplete>(
      this, &PolygonColliderTransitionOptimizer::LevelTransitionInComplete);
  GameEventManager::RemoveEventListener<GameEvent_LevelTransitionOut>(
      this, &PolygonColliderTransitionOptimizer::LevelTransitionOut);
  m_subscribed = false;
}

// Uses the assigned body, then one on the same object, and adds one as a last resort.
void PolygonColliderTransitionOptimizer::Start() {
  if (!rigidbody) rigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
  if (!rigidbody) {
    engine::Rigidbody2D* body = gameObject().AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not moved by gravity or forces, so adding it does not make the object
    // fall.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    rigidbody = body;
  }
  LevelManager* manager = LevelManager::Instance.Get();
  LevelInterface* level = manager ? manager->ActiveLevelInterface.Get() : nullptr;
  // The level may already be running when this object starts, so the state is read here instead of
  // waiting for an event. Without an active level the simulation starts switched off.
  ActivateSimulation(level && level->interactable());
}

void PolygonColliderTransitionOptimizer::ActivateSimulation(bool active) {
  if (engine::Rigidbody2D* body = rigidbody.Get()) body->SetSimulated(active);
}

void PolygonColliderTransitionOptimizer::LevelTransitionInComplete(const GameEventData&) {
  ActivateSimulation(true);
}

void PolygonColliderTransitionOptimizer::LevelTransitionOut(const GameEventData&) {
  ActivateSimulation(false);
}

}  // namespace neatly
