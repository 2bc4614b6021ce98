/*
 * Drives the real menus and level 1 through a MenuWorld and checks by clip name which sounds
 * start. A test hands an action to Heard, which runs it, advances frames and compares successive
 * snapshots from Playing. The result is a set of names that the test queries with count. DragTo
 * supplies the pointer gesture for the drop test, while the other tests click buttons or win the
 * level.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "MenuWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "game/audio/ObjectPool.h"
#include "game/audio/SoundManager.h"

namespace {

using Names = std::multiset<std::string>;

// The real main scene on a fresh data folder, after the loading screen, with level 1 under way.
class ClipsTest : public ::testing::Test {
 protected:
  void SetUp() override { game.Launch(200); }

  // Clip names of the pooled players sounding now.
  Names Playing() {
    // A multiset keeps one entry per sounding player, so two players on the same clip count twice.
    // Without a manager or a pool the result is empty, which reads as silence.
    Names names;
    neatly::SoundManager* sounds = neatly::SoundManager::Instance.Get();
    if (!sounds || !sounds->soundPool) return names;
    for (engine::Transform* child : sounds->soundPool->transform().children()) {
      auto* source = child->gameObject().GetComponent<engine::AudioSource>();
      if (child->gameObject().activeSelf() && source && source->isPlaying() && source->clip())
        names.insert(source->clip()->name());
    }
    return names;
  }
  // Every clip that starts during the action and the frames after it.
  std::set<std::string> Heard(const std::function<void()>& action, int frames) {
    Names before = Playing();
    std::set<std::string> heard;
    auto collect = [&] {
      Names now = Playing();
      // One copy is removed per clip that was already sounding, so an overlap still counts: with
      // one "pop" before and two now, one is left and is heard. Erasing by name instead of by
      // iterator would drop both.
      for (const std::string& name : before)
        if (auto at = now.find(name); at != now.end()) now.erase(at);
      heard.insert(now.begin(), now.end());
      // A fresh snapshot is needed because now has just been reduced to the new clips.
      before = Playing();
    };
    action();
    // Sampling before the first frame catches clips the action started directly.
    collect();
    for (int i = 0; i < frames; i++) {
      game.world.Frames(1);
      collect();
    }
    return heard;
  }
  // Carries a level object to a world point with the pointer and lets go there.
  void DragTo(const std::string& object, engine::Vector2 to) {
    neatly::Level* level = game.Levels().ActiveLevelInterface->Level.Get();
    engine::Transform* found = level->transform().Find(object);
    // A failed ASSERT returns from this helper alone, which is why it returns void; the calling
    // test carries on.
    ASSERT_TRUE(found);
    engine::Vector3 p = found->position();
    engine::Vector2 from{p.x, p.y};
    game.input->PressWorld(from);
    game.world.Frames(2);
    // The pointer covers the way in twenty equal steps with a frame after each: step 10 is halfway
    // and step 20 lies exactly on the target.
    for (int i = 1; i <= 20; i++) {
      game.input->MoveWorld(from + (to - from) * (static_cast<float>(i) / 20.0f));
      game.world.Frames(1);
    }
    game.world.Frames(4);
    game.input->ReleaseWorld(to);
  }

  MenuWorld game;
};

TEST_F(ClipsTest, ARefusedDropSaysWrongAndAPlacedOneDoesNot) {
  neatly::Level* level = game.Levels().ActiveLevelInterface->Level.Get();
  engine::Vector3 plateSpot = level->transform().Find("Spots/Plate Spot")->position();
  engine::Vector3 cupSpot = level->transform().Find("Spots/Cup Spot")->position();
  // The cup let go on the plate's spot is refused; on its own spot it is placed.
  EXPECT_TRUE(Heard([&] { DragTo("Cup", {plateSpot.x, plateSpot.y}); }, 20).count("wrong"));
  // DragTo looks up the cup's position again, so the second drag starts from wherever the refusal
  // and these frames have left it.
  game.world.Frames(60);
  std::set<std::string> placed = Heard([&] { DragTo("Cup", {cupSpot.x, cupSpot.y}); }, 30);
  EXPECT_FALSE(placed.count("wrong"));
  EXPECT_TRUE(placed.count("Object_TakeDownSuccess"));
}

TEST_F(ClipsTest, ScreensWhooshPopUpsPopAndOnlyAFlippedSwitchClicks) {
  EXPECT_TRUE(Heard([&] { game.Click("GameCanvas/TopBar/HomeButton"); }, 10).count("whoosh"));
  ASSERT_TRUE(game.MenuShown());

  // Each step starts on the screen the previous one left, so the asserts in between stop the test
  // before it clicks on the wrong screen.
  EXPECT_TRUE(Heard([&] { game.Click("MainCanvas/LevelPage/List/Content/Level1"); }, 10).count("whoosh"));
  ASSERT_TRUE(game.GameShown());
  std::set<std::string> opened = Heard([&] { game.Click("GameCanvas/TopBar/SettingButton"); }, 40);
  EXPECT_TRUE(opened.count("pop"));
  EXPECT_FALSE(opened.count("toggle")) << "showing the stored switches flips nothing";
  ASSERT_TRUE(game.PanelOpen("SetingPanel"));
  EXPECT_TRUE(Heard([&] { game.Click("PanelCanvas/SetingPanel/PanelUi/Music/Switch"); }, 5).count("toggle"));
}

TEST_F(ClipsTest, TheCoinFlightCascadesAndTheConfettiPops) {
  // The win has to come first, because the button clicked next sits on the completed panel.
  EXPECT_TRUE(Heard([&] { game.WinLevel(); }, 40).count("pop")) << "confetti bursts with the panel";
  std::set<std::string> flight =
      Heard([&] { game.Click("PanelCanvas/CompletedPanel/PanelUi/NextButton"); }, 60);
  EXPECT_TRUE(flight.count("coins"));
}

}  // namespace
