/*
 * Starts save loading and drives the event queue. Start marks the root object to survive scene
 * loads, then Init raises the game-start event if something listens for it. Update dispatches
 * pending events on each call.
 */
#include "game/core/GameManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(GameManager)

void GameManager::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("GameState", gameState);
  v("IsTransitioning", IsTransitioning);
  v("levelManager", levelManager);
  v("m_coolEffect", m_coolEffect);
}

void GameManager::Awake() {
  // The first instance to wake keeps the slot; a later one leaves it unchanged.
  if (!Instance) Instance = this;
}

void GameManager::Start() {
  transform().root()->gameObject().SetDontDestroyOnLoad(true);
  Init();
}

// Listeners must be registered before this runs from Start: with a count of zero it logs and
// returns without raising the event.
void GameManager::Init() {
  // The save system (the one that became its Instance) listens and loads the save file at once.
  if (GameEventManager::GetListenerCount<GameEvent_GameStart>() == 0) {
    engine::Log::Error("GameManager: no SaveSystem in the scene; progress will not be saved");
    return;
  }
  GameEventManager::AddGameEvent<GameEvent_GameStart>(Nullable_GameEvent::EventData());
}

void GameManager::Update() {
  GameEventManager::TryDispatchPendingEvents();
}

}  // namespace neatly
