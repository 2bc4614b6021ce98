#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TestSdkBridge.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/persistence/GameDataManager.h"
#include "game/ui/PanelManager.h"
#include "support/GameWorld.h"

// The real main scene and assets with the test SDK as the Java side and a scripted pointer that clicks
// user-interface elements at the centre of their rectangles, as a finger would.
class MenuWorld {
 public:
  explicit MenuWorld(int screenWidth = 540, int screenHeight = 960,
                     const std::string& assets = NEATLY_ASSETS_DIR)
      : world(assets) {
    engine::Screen::SetDrawableSize(screenWidth, screenHeight);
    auto bridge = std::make_unique<engine::TestSdkBridge>();
    sdk = bridge.get();
    sdk->SetAdSeconds(0.2f);
    engine::JavaBridge::Use(std::move(bridge));
    input = &engine::ScriptedInput::Install();
  }
  ~MenuWorld() {
    world.Quit();
    engine::Input::SetSource(nullptr);
    engine::JavaBridge::Use(nullptr);
    engine::Screen::SetDrawableSize(540, 960);
  }
  // The window takes a new size between frames, as a player dragging its corner does.
  void Resize(int width, int height) { engine::Screen::SetDrawableSize(width, height); }
  // Starts the game as a launch does; frames covers the loading screen when asked.
  void Launch(int frames = 2) {
    world.Load("Main");
    world.Frames(frames);
  }
  // Ends this launch (preferences reach the disk) and starts the next one on the same data folder.
  void Relaunch(int frames = 2) {
    world.Quit();
    engine::JavaBridge::Use(nullptr);
    auto bridge = std::make_unique<engine::TestSdkBridge>();
    sdk = bridge.get();
    sdk->SetAdSeconds(0.2f);
    engine::JavaBridge::Use(std::move(bridge));
    GameWorld::UseDataFolder(world.data().path());
    input = &engine::ScriptedInput::Install();
    Launch(frames);
  }

  // The object at a path from a scene root, inactive ones included.
  engine::GameObject* Find(const std::string& path) {
    size_t slash = path.find('/');
    engine::GameObject* root = world.scene().Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* found = root->transform().Find(path.substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
  }
  // True when the object at path exists and is active itself.
  bool Active(const std::string& path) {
    engine::GameObject* go = Find(path);
    EXPECT_TRUE(go) << "no object at " << path;
    return go && go->activeSelf();
  }
  template <typename T>
  T* Get(const std::string& path) {
    engine::GameObject* go = Find(path);
    EXPECT_TRUE(go) << "no object at " << path;
    return go ? go->GetComponent<T>() : nullptr;
  }
  std::string TextAt(const std::string& path) {
    auto* text = Get<engine::Text>(path);
    return text ? text->text() : "";
  }
  // Presses and releases the pointer at the centre of the element's rectangle.
  void Click(const std::string& path) {
    engine::GameObject* go = Find(path);
    ASSERT_TRUE(go) << "no object at " << path;
    engine::RectTransform* rect = engine::RectTransform::Of(*go);
    ASSERT_TRUE(rect) << path << " is not a user-interface element";
    engine::Rect r = rect->screenRect();
    engine::Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    input->Press(centre);
    world.Frames(1);
    input->Release(centre);
    world.Frames(1);
  }
  // Lets a test video play out to its end (completes it).
  void WatchVideo() {
    world.Frames(30);
    if (sdk->ShowingAd() != engine::TestSdkBridge::AdKind::None) sdk->PressClose();
    world.Frames(5);
  }
  void Seconds(float s) { world.Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  neatly::LevelManager& Levels() { return *neatly::LevelManager::Instance; }
  neatly::StorageGameData& Storage() { return neatly::GameDataManager::Instance->storageGameData; }
  bool MenuShown() {
    auto* group = Get<engine::CanvasGroup>("MainCanvas");
    return group && group->alpha() == 1.0f && group->blocksRaycasts();
  }
  bool GameShown() {
    auto* group = Get<engine::CanvasGroup>("GameCanvas");
    return group && group->alpha() == 1.0f && group->blocksRaycasts();
  }
  bool PanelOpen(const std::string& name) {
    auto* group = Get<engine::CanvasGroup>("PanelCanvas/" + name);
    return group && group->alpha() >= 0.99f && group->blocksRaycasts();
  }
  // Wins the active level through its completion path, as its solved controllers would.
  void WinLevel() {
    neatly::LevelInterface* li = Levels().ActiveLevelInterface.Get();
    ASSERT_TRUE(li && li->Level);
    li->Level->solvedSolutionId = "Draggables_0";
    // Forced past the arrangement, as a skip is: the level's scripted moments do not hold it back.
    li->SkipLevel();
  }

  GameWorld world;
  engine::TestSdkBridge* sdk = nullptr;
  engine::ScriptedInput* input = nullptr;
};
