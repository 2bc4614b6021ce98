#include <gtest/gtest.h>

#include <string>

#include "engine/platform/App.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ui/MenuWorld.h"

using namespace neatly;

namespace {

constexpr const char* COMPLETED = "PanelCanvas/CompletedPanel/PanelUi/";

// After the loading screen (3 s) of a first run: level 1 on the game screen.
class BackKeyTest : public ::testing::Test {
 protected:
  void SetUp() override { game.Launch(200); }
  void Back() {
    game.input->TapKey(engine::Key::Escape);
    game.Seconds(0.6f);
  }
  MenuWorld game;
};

// Esc (a phone's back key) closes the top panel first, as its own close button would, then leaves the
// level for the menu; on the menu it does nothing at all.
TEST_F(BackKeyTest, ClosesPanelsTopFirstThenLeavesTheLevelThenDoesNothing) {
  // The second level won on a fresh save opens the rate-us prompt over the level-complete panel.
  game.Storage().curLevelIndex = 1;
  game.WinLevel();
  const int paid = game.Storage().coins;  // a win is paid the moment it happens
  game.Seconds(0.6f);
  ASSERT_TRUE(game.PanelOpen("CompletedPanel"));
  ASSERT_TRUE(game.PanelOpen("RateUsPanel"));

  Back();
  EXPECT_FALSE(game.PanelOpen("RateUsPanel"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("rateus"), 1) << "closed as its close button closes it";
  EXPECT_TRUE(game.PanelOpen("CompletedPanel"));
  EXPECT_TRUE(game.GameShown());

  Back();
  EXPECT_FALSE(game.PanelOpen("CompletedPanel"));
  EXPECT_TRUE(game.MenuShown()) << "the level-complete card's way out is its home button";
  EXPECT_EQ(game.Storage().coins, paid) << "as the home button: nothing more than the win paid";

  Back();
  Back();
  EXPECT_TRUE(game.MenuShown());
  EXPECT_FALSE(engine::App::QuitRequested());
}

TEST_F(BackKeyTest, ClosesSettingsThenLeavesTheLevel) {
  game.Click("GameCanvas/TopBar/SettingButton");
  game.Seconds(0.6f);
  ASSERT_TRUE(game.PanelOpen("SetingPanel"));
  Back();
  EXPECT_FALSE(game.PanelOpen("SetingPanel"));
  EXPECT_TRUE(game.GameShown());
  ASSERT_TRUE(game.Levels().Active());
  Back();
  EXPECT_TRUE(game.MenuShown());
  EXPECT_FALSE(game.Levels().Active());
}

// While the test ad covers the screen no key acts, and none is held over to act after it.
TEST_F(BackKeyTest, KeysDoNothingWhileTheAdOverlayShows) {
  game.Storage().hints = 0;
  game.Click("GameCanvas/ActionBar/HintButton");
  game.world.Frames(2);
  ASSERT_NE(game.sdk->ShowingAd(), engine::TestSdkBridge::AdKind::None);
  game.input->TapKey(engine::Key::Escape);
  game.world.Frames(2);
  EXPECT_NE(game.sdk->ShowingAd(), engine::TestSdkBridge::AdKind::None);
  game.Seconds(1.0f);
  EXPECT_EQ(game.sdk->ShowingAd(), engine::TestSdkBridge::AdKind::None);
  EXPECT_TRUE(game.GameShown());
  EXPECT_TRUE(game.Levels().Active());
  EXPECT_EQ(game.Storage().hints, 1) << "the video still paid its hint";
}

// Every coin counter shows the economy's total whatever changed it: a level's pay, a test top-up.
TEST_F(BackKeyTest, TheCoinCounterFollowsTheTotalIntoTheNextLevel) {
  game.WinLevel();
  game.Seconds(0.6f);
  int earned = std::stoi(game.TextAt(std::string(COMPLETED) + "Earned/Amount"));
  game.Click(std::string(COMPLETED) + "NextButton");
  game.Seconds(5.0f);
  game.Click("PanelCanvas/BoxProgressPanel/PanelUi/NextButton");
  game.Seconds(0.5f);
  ASSERT_EQ(game.Levels().ActiveLevelInterface->LevelId(), "Level2");
  EXPECT_EQ(game.Storage().coins, earned);
  EXPECT_EQ(game.TextAt("GameCanvas/CoinBar/Coins"), std::to_string(earned));

  game.Storage().EditCoins(1000);
  game.world.Frames(1);
  EXPECT_EQ(game.TextAt("GameCanvas/CoinBar/Coins"), std::to_string(earned + 1000));
  EXPECT_EQ(game.TextAt("MainCanvas/CoinBar/Coins"), std::to_string(earned + 1000));
}

}  // namespace
