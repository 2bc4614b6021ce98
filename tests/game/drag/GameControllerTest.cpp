/*
 * Stacks colliders at one point, presses there and checks from the events which object the pointer
 * took and when it let go. The fixture listens to the click and release events and writes them
 * into a log, so most tests compare a list of strings. Make needs the level that SetUp starts,
 * because it parents the new objects to that level's root. Pointer input takes effect when a frame
 * runs, so a frame follows a press or a release before anything is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelObject.h"
#include "support/GameWorld.h"

using namespace neatly;

namespace {

// Names of the objects the pointer clicked and released, in order.
struct PointerLog {
  std::vector<std::string> events;
  static std::string NameOf(const GameEventData& d) {
    // A plain collider has no level object, so its name comes from the scene object instead. With
    // neither, "?" shows up in the log and fails the comparison.
    if (d.LevelObject) return d.LevelObject->gameObject().GetName();
    return d.SceneObject ? d.SceneObject->GetName() : "?";
  }
  void OnClicked(const GameEventData& d) { events.push_back("click " + NameOf(d)); }
  void OnReleased(const GameEventData& d) { events.push_back("release " + NameOf(d)); }
};

struct StackedObject {
  // The cases fill these members by position, so their order matters: {"Blocked", "Default", 5, 0,
  // false} sets order 5, z 0 and interactable to false.
  std::string name;
  std::string layer = "Default";
  int order = 0;
  // The camera sits at z -10, so a lower value is nearer to it and wins a tie in layer and order.
  float z = 0.0f;
  bool interactable = true;
  bool grabbable = true;
  // False leaves the object without a LevelObject, and then interactable and grabbable have no
  // effect.
  bool levelObject = true;
};

class GameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameEventManager::AddEventListener<GameEvent_ObjectClicked>(&log, &PointerLog::OnClicked);
    GameEventManager::AddEventListener<GameEvent_ObjectClickReleased>(&log, &PointerLog::OnReleased);
    world.Load("Pointer");
    world.Frames(1);
    input = &engine::ScriptedInput::Install();
    auto start = LevelManager::Instance->StartLevel(1, false, -1);
    world.Frames(1);
  }
  void TearDown() override {
    // The log is a member of the fixture and dies with it, so the event bus must not keep a
    // pointer to it after the test.
    GameEventManager::RemoveEventListener<GameEvent_ObjectClicked>(&log, &PointerLog::OnClicked);
    GameEventManager::RemoveEventListener<GameEvent_ObjectClickReleased>(&log, &PointerLog::OnReleased);
    // Detaches the scripted input so that it does not carry over into the next test.
    engine::Input::SetSource(nullptr);
  }
  engine::GameObject* Make(const StackedObject& s) {
    // Children are added in call order, which makes the object made last the later sibling; the
    // tie case depends on this.
    engine::Transform* root = LevelManager::Instance->ActiveLevelInterface->LevelTransform();
    engine::GameObject* go = engine::GameObject::Create(s.name, root);
    // x and y stay 0 for all objects, so they all lie under the point that Tap presses.
    go->transform().SetLocalPosition({0, 0, s.z});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSortingLayerName(s.layer);
    r->SetSortingOrder(s.order);
    if (s.levelObject) {
      auto* lo = go->AddComponent<LevelObject>();
      lo->SetInteractable(s.interactable);
      lo->grabbable = s.grabbable;
    }
    return go;
  }
  void Tap() {
    input->PressWorld({0, 0});
    // The press needs a frame of its own. Without it, press and release would fall into the same
    // frame.
    world.Frames(1);
    input->ReleaseWorld({0, 0});
    world.Frames(1);
  }
  GameController& Pointer() { return *GameController::Instance; }

  GameWorld world;
  PointerLog log;
  engine::ScriptedInput* input = nullptr;
};

TEST_F(GameControllerTest, TheObjectDrawnOnTopIsClicked) {
  struct Case {
    const char* name;
    std::vector<StackedObject> objects;
    std::string expected;
  };
  // In the first case Back has order 50 against 0 and still loses, so the layer is compared before
  // the order. In the later cases the earlier keys are equal and the next one decides.
  std::vector<Case> cases = {
      {"higher sorting layer wins", {{"Back", "Background", 50}, {"Front", "Foreground", 0}}, "Front"},
      {"then higher order", {{"Low", "Default", 1}, {"High", "Default", 2}}, "High"},
      {"then nearer the camera", {{"Far", "Default", 0, 0.5f}, {"Near", "Default", 0, -0.5f}}, "Near"},
      {"then the later sibling", {{"First"}, {"Second"}}, "Second"},
      {"a plain collider is grabbed as a scene object",
       {{"Plain", "Default", 0, 0, true, true, false}},
       "Plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<engine::GameObject*> made;
    for (const StackedObject& s : c.objects) made.push_back(Make(s));
    // The log keeps growing over the test, so what the previous case wrote has to go before the
    // tap.
    log.events.clear();
    Tap();
    EXPECT_EQ(log.events, (std::vector<std::string>{"click " + c.expected, "release " + c.expected}));
    for (engine::GameObject* g : made) engine::Destroy(g);
    // Lets the destroyed objects leave the scene. The next case stacks its own at the same point
    // and could otherwise hit the old ones.
    world.Frames(1);
  }
}

TEST_F(GameControllerTest, ANonInteractableTopHitIsSkippedButStillAdvancesTheIndex) {
  Make({"Under", "Default", 0});
  Make({"Blocked", "Default", 5, 0, false});
  int before = Pointer().layerIndex;
  Tap();
  EXPECT_EQ(log.events, (std::vector<std::string>{"click Under", "release Under"}));
  // The skipped hit and the clicked one each move the index on by one.
  EXPECT_EQ(Pointer().layerIndex, before + 2);
}

TEST_F(GameControllerTest, ANonGrabbableObjectIsReleasedAQuarterSecondLaterEvenWhileHeld) {
  Make({"Button", "Default", 0, 0, true, false});
  input->PressWorld({0, 0});
  world.Frames(1);
  EXPECT_EQ(log.events, std::vector<std::string>{"click Button"});
  // The pointer stays down. The quarter second has to end after these twelve frames and within the
  // four that follow, so the counts depend on the frame length.
  world.Frames(12);
  EXPECT_EQ(log.events.size(), 1u);
  world.Frames(4);
  EXPECT_EQ(log.events, (std::vector<std::string>{"click Button", "release Button"}));
  input->ReleaseWorld({0, 0});
  world.Frames(1);
  EXPECT_EQ(log.events.size(), 2u) << "pointer-up with nothing held raises nothing";
}

TEST_F(GameControllerTest, PickupIndexWrapsByTheCameraDistance) {
  Make({"Cup"});
  int start = Pointer().layerIndex;
  // One object is under the pointer, so a tap moves the index by one, and ten taps bring it back
  // to where it began.
  for (int i = 0; i < 10; i++) Tap();
  EXPECT_EQ(Pointer().layerIndex, start) << "with the camera at z -10 the index cycles through ten values";
}

TEST_F(GameControllerTest, NothingHappensWhileTheGameScreenIsNotShown) {
  Make({"Cup"});
  Pointer().isGaming = false;
  Tap();
  EXPECT_TRUE(log.events.empty());
  Pointer().isGaming = true;
  // The press happens while the game screen is shown, so the cup is really held when the screen
  // goes away. The release then finds isGaming false and is not acted on.
  input->PressWorld({0, 0});
  world.Frames(1);
  Pointer().isGaming = false;
  input->ReleaseWorld({0, 0});
  world.Frames(1);
  EXPECT_EQ(log.events, std::vector<std::string>{"click Cup"}) << "the release waits for the game screen";
  EXPECT_TRUE(Pointer().isHoldingObject);
}

}  // namespace
