#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/GameState.h"

namespace neatly {

class CleanableSurfaceManager;

// Entry point of the game's logic: loads the save file at start and runs the event bus's per-frame pass.
class GameManager : public engine::Behaviour {
 public:
  static inline engine::Ref<GameManager> Instance;

  GameState gameState;
  // Nothing writes it; the pointer's hover test wants it false.
  bool IsTransitioning = false;
  // The level manager, named in the scene by path with ":LevelManager"; held as a component so the core
  // needs no level header (code reaches it through LevelManager::Instance).
  engine::Ref<engine::Component> levelManager;
  engine::Ref<::neatly::CleanableSurfaceManager> CleanableSurfaceManager;
  // Success effect played when an object is placed.
  engine::Ref<engine::Component> m_coolEffect;
  std::vector<GameState> m_gameStateHistory;

  const char* TypeName() const override { return "GameManager"; }
  void Reflect(engine::FieldVisitor& v) override;
  int ExecutionOrder() const override { return ExecutionOrder::GAME_MANAGER; }

  // True while the game is in its playing state.
  bool IsPlayingState() const { return gameState.IsPlayingState; }
  void SetPlayingState(bool playing) { gameState.IsPlayingState = playing; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Init();
};

}  // namespace neatly
