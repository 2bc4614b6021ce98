#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/cleaning/CleanableSurface.h"
#include "game/cleaning/CleanableSurfaceManager.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "support/GameWorld.h"
#include "support/PointerLevelTest.h"

namespace neatly {

// The cleaning fixture levels, numbered as the "CleaningLevels" scene lists them.
enum class CleaningLevel { Stain = 1, Shared = 2 };

// One cleaning fixture level in the real game scene, driven by scripted pointer input in world units.
class CleaningLevelTest : public PointerLevelTest {
 protected:
  void TearDown() override {
    GameEventManager::RemoveEventListener<GameEvent_SurfaceCleaned>(this, &CleaningLevelTest::SurfaceCleaned);
    engine::Input::SetSource(nullptr);
  }

  // Loads the scene and starts the level; objects have run their start by the time it returns.
  void StartLevel(CleaningLevel level) {
    world.Load("CleaningLevels");
    world.Frames(1);
    input = &engine::ScriptedInput::Install();
    engine::Random::InitState(1234);
    auto task = LevelManager::Instance->StartLevel(static_cast<int>(level), false, -1);
    ASSERT_TRUE(task.IsDone());
    world.Frames(1);
    GameEventManager::AddEventListener<GameEvent_SurfaceCleaned>(this, &CleaningLevelTest::SurfaceCleaned);
  }

  engine::GameObject* Find(const std::string& path) {
    engine::Transform* root = LevelManager::Instance->ActiveLevelInterface->LevelTransform();
    engine::Transform* t = root ? root->Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << "no object at " << path;
    return t ? &t->gameObject() : nullptr;
  }
  CleanableSurface* Surface(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go ? go->GetComponent<CleanableSurface>() : nullptr;
  }
  CleanableSurfaceManager* Manager() { return GameManager::Instance->CleanableSurfaceManager.Get(); }

  // Rubs back and forth over a square of half-size half around centre, in rows gap apart.
  void Scrub(engine::Vector2 centre, float half, float gap = 0.4f) {
    bool right = true;
    for (float y = centre.y - half; y <= centre.y + half + 1e-4f; y += gap) {
      MoveTo({centre.x + (right ? -half : half), y}, 4);
      MoveTo({centre.x + (right ? half : -half), y}, 12);
      right = !right;
    }
  }

  void SurfaceCleaned(const GameEventData& d) {
    cleanedEvents.push_back(d.CleanableSurface ? d.CleanableSurface->gameObject().GetName() : "?");
  }
  int CleanedCount(const std::string& name) const {
    return static_cast<int>(std::count(cleanedEvents.begin(), cleanedEvents.end(), name));
  }

  std::vector<std::string> cleanedEvents;

 private:
};

}  // namespace neatly
