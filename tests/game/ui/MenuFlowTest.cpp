/*
 * Plays the game's screens from start to finish: first run, win, skip, replay, unlock, hints,
 * skins, settings and the rating prompt. Tests click buttons by their path in the scene, let game
 * time pass, then compare panels and labels with the values in Storage and PlayerPrefs. Several
 * also read the data files, so that what is shown, what is held in memory and what is on disk must
 * agree. Waits matter, since panels, coin counts and videos take time to finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveSystem.h"
#include "game/ui/MenuWorld.h"

using namespace neatly;

namespace {

constexpr const char* COMPLETED = "PanelCanvas/CompletedPanel/PanelUi/";
constexpr const char* BOX = "PanelCanvas/BoxProgressPanel/PanelUi/";

// After the loading screen (3 s) on a fresh data folder.
class MenuFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { game.Launch(200); }
  MenuWorld game;
};

TEST_F(MenuFlowTest, FirstRunDropsIntoLevelOneAndLaterRunsStayInTheMenu) {
  ASSERT_TRUE(game.Levels().Active());
  EXPECT_EQ(game.Levels().ActiveLevelInterface->LevelId(), "Level1");
  EXPECT_TRUE(game.GameShown());
  EXPECT_FALSE(game.MenuShown());
  EXPECT_EQ(game.TextAt("GameCanvas/TopBar/LevelLabel"), "LEVEL 1");
  EXPECT_EQ(engine::PlayerPrefs::GetString("FirstEnter"), "true");

  // The relaunch finds the FirstEnter preference stored by the first run, and this time the game
  // stays in the menu.
  game.Relaunch(200);
  EXPECT_FALSE(game.Levels().Active());
  EXPECT_TRUE(game.MenuShown());
  EXPECT_FALSE(game.GameShown());
}

TEST_F(MenuFlowTest, AWinIsPaidAndStoredAtOnceAndNextOnlyCountsItThenBoxProgressAndTheNextLevel) {
  game.WinLevel();
  // Both files hold the win before any frame passes: a kill now loses nothing and they agree.
  int earned = game.Storage().coins;
  EXPECT_GE(earned, 80);
  EXPECT_LT(earned, 150);
  // The finished list and the coins are matched as one piece of text, so this also fixes their
  // order in the file: a win paying 95 needs "LevelHasFinished":[1],"coins":95.
  EXPECT_EQ(
      game.world.data()
              .Read("storageGameData")
              .find("\"LevelHasFinished\":[1],\"coins\":" + std::to_string(earned)) != std::string::npos,
      true)
      << game.world.data().Read("storageGameData");
  EXPECT_NE(
      game.world.data().Read("save.json").find("\"levelId\":\"Level1\",\"numSolutions\":1,\"solutions\":[{"),
      std::string::npos);

  game.Seconds(0.6f);
  ASSERT_TRUE(game.PanelOpen("CompletedPanel"));
  EXPECT_EQ(game.TextAt(std::string(COMPLETED) + "Earned/Amount"), std::to_string(earned));
  // Storage already holds the pay here, but the panel's counter still shows the old balance. The
  // two differ until the count has run.
  EXPECT_EQ(game.TextAt(std::string(COMPLETED) + "CoinBar/Coins"), "0") << "the count starts before the win";

  game.Click(std::string(COMPLETED) + "NextButton");
  game.Seconds(3.5f);
  EXPECT_EQ(game.Storage().coins, earned) << "taking the coins never pays them twice";
  EXPECT_NE(game.world.data().Read("storageGameData").find("\"coins\":" + std::to_string(earned)),
            std::string::npos);
  EXPECT_EQ(game.TextAt(std::string(COMPLETED) + "CoinBar/Coins"), std::to_string(earned));

  // Together with the 3.5 seconds above, the box panel gets five seconds after the click to
  // appear.
  game.Seconds(1.5f);
  ASSERT_TRUE(game.PanelOpen("BoxProgressPanel"));
  EXPECT_EQ(game.TextAt(std::string(BOX) + "Percent"), "25%");
  EXPECT_TRUE(game.Active(std::string(BOX) + "NextButton"));
  // At 25% the box is not full, so the panel offers the way on and not the reward button.
  EXPECT_FALSE(game.Active(std::string(BOX) + "GetButton"));

  game.Click(std::string(BOX) + "NextButton");
  game.Seconds(0.5f);
  ASSERT_TRUE(game.Levels().Active());
  EXPECT_EQ(game.Levels().ActiveLevelInterface->LevelId(), "Level2");
  // The index counts from zero: it was 0 for level 1 and is now 1 for level 2.
  EXPECT_EQ(game.Storage().curLevelIndex, 1);
  EXPECT_TRUE(game.GameShown());
}

TEST_F(MenuFlowTest, SkipCompletesTheLevelAfterItsVideo) {
  game.Click("GameCanvas/ActionBar/SkipButton");
  // Checked between the click and the video, so a skip that completed the level straight away
  // would fail here.
  EXPECT_FALSE(game.Levels().ActiveLevelInterface->Level->Completed()) << "nothing before the video";
  game.WatchVideo();
  EXPECT_TRUE(game.Levels().ActiveLevelInterface->Level->Completed());
  game.Seconds(0.6f);
  EXPECT_TRUE(game.PanelOpen("CompletedPanel"));
  EXPECT_TRUE(game.Storage().LevelHasUnlock(1));
}

// A level whose ending interlude plays on the win (the mobile of level 17) never gets that win from a skip:
// the video still completes it, once, and the interlude's own completion pays nothing more.
TEST_F(MenuFlowTest, SkipCompletesALevelThatEndsWithAnInterlude) {
  game.Click("GameCanvas/TopBar/HomeButton");
  auto task = game.Levels().StartLevel(17, false, -1);
  // The level is started directly and not from a tile, so the test makes this call itself and runs
  // a frame before it uses the game screen's buttons.
  PanelManager::Instance->SetCurrentState(false);
  game.world.Frames(1);
  // Guards the test's premise: if level 17 had no interlude, the rest would pass without covering
  // this case.
  ASSERT_FALSE(game.Levels().ActiveLevelInterface->Level->interludes.empty());
  game.Click("GameCanvas/ActionBar/SkipButton");
  game.WatchVideo();
  EXPECT_TRUE(game.Levels().ActiveLevelInterface->Level->Completed());
  // The balance is taken as soon as the video has ended and compared again three seconds later, so
  // a second payment in between would show.
  int coins = game.Storage().coins;
  EXPECT_GT(coins, 0);
  game.Seconds(3.0f);
  EXPECT_TRUE(game.PanelOpen("CompletedPanel"));
  EXPECT_EQ(game.Storage().coins, coins) << "paid once";
  EXPECT_TRUE(game.Storage().LevelHasUnlock(17));
}

TEST_F(MenuFlowTest, AfterTheLastLevelNextGoesBackToTheMenu) {
  game.Click("GameCanvas/TopBar/HomeButton");
  // The last level of the list, whichever number it has.
  const int last = static_cast<int>(game.Levels().LevelInterfaces.size());
  game.Levels().StartLevel(last, false, -1);
  PanelManager::Instance->SetCurrentState(false);
  game.world.Frames(1);
  // Played from the list, past the box bar: the coins lead straight on.
  game.Storage().curLevelIndex = last;
  game.WinLevel();
  game.Seconds(0.6f);
  game.Click(std::string(COMPLETED) + "NextButton");
  game.Seconds(4.0f);
  EXPECT_FALSE(game.PanelOpen("BoxProgressPanel"));
  EXPECT_FALSE(game.Levels().Active()) << "there is no level after the last";
  EXPECT_TRUE(game.MenuShown()) << "not an empty game screen";
  EXPECT_GT(game.Storage().coins, 0);
}

TEST_F(MenuFlowTest, ReplayAndHomeKeepTheWinsCoinsAndHomeRefreshesTheIcons) {
  game.WinLevel();
  // Read right after the win and before the replay, so the later comparison shows that restarting
  // the level neither takes the pay back nor adds to it.
  int first = game.Storage().coins;
  game.Seconds(0.6f);
  game.Click(std::string(COMPLETED) + "ReplayButton");
  game.Seconds(0.5f);
  EXPECT_FALSE(game.PanelOpen("CompletedPanel"));
  ASSERT_TRUE(game.Levels().Active());
  EXPECT_EQ(game.Levels().ActiveLevelInterface->LevelId(), "Level1");
  // The replay has to give an unfinished level, otherwise the second win below could not happen.
  EXPECT_FALSE(game.Levels().ActiveLevelInterface->Level->Completed());
  EXPECT_GE(first, 80) << "the win was paid when it happened";
  EXPECT_EQ(game.Storage().coins, first);

  game.WinLevel();
  // The balance adds up over both wins, so the second pay is the difference: 90 after the first
  // and 200 after the second gives 110.
  int second = game.Storage().coins - first;
  EXPECT_GE(second, 80) << "every win pays";
  game.Seconds(0.6f);
  game.Click(std::string(COMPLETED) + "HomeButton");
  game.Seconds(0.5f);
  EXPECT_FALSE(game.Levels().Active());
  EXPECT_TRUE(game.MenuShown());
  // The sum equals the balance read before the home button was clicked, so this fails if going
  // home pays or takes coins.
  EXPECT_EQ(game.Storage().coins, first + second);
  EXPECT_TRUE(game.Active("MainCanvas/LevelPage/List/Content/Level1/Finished"));
  EXPECT_FALSE(game.Active("MainCanvas/LevelPage/List/Content/Level1/Lock"));
  // Winning level 1 and going home does not open level 2; here its tile keeps the padlock.
  EXPECT_TRUE(game.Active("MainCanvas/LevelPage/List/Content/Level2/Lock"));
}

TEST_F(MenuFlowTest, ALockedIconUnlocksThroughTheVideoAndStartsItsLevel) {
  game.Click("GameCanvas/TopBar/HomeButton");
  game.Seconds(0.3f);
  ASSERT_TRUE(game.MenuShown());
  game.Click("MainCanvas/LevelPage/List/Content/Level2");
  game.Seconds(0.6f);
  ASSERT_TRUE(game.PanelOpen("UnlockLevelPanel"));
  // A locked tile opens the unlock panel, and the level must not start behind it.
  EXPECT_FALSE(game.Levels().Active());

  game.Click("PanelCanvas/UnlockLevelPanel/PanelUi/WatchButton");
  game.WatchVideo();
  ASSERT_TRUE(game.Levels().Active());
  EXPECT_EQ(game.Levels().ActiveLevelInterface->LevelId(), "Level2");
  EXPECT_TRUE(game.GameShown());
  // The unlocked level is in the save file already, without having been won.
  EXPECT_NE(game.world.data().Read("save.json").find("Level2"), std::string::npos);
}

TEST_F(MenuFlowTest, TheHintButtonSpendsHintsAndAtZeroAsksForAVideo) {
  const std::string hint = "GameCanvas/ActionBar/HintButton";
  // The tip is shown and hidden through its group's opacity, so alpha is checked here and not the
  // active flag.
  EXPECT_TRUE(game.Get<engine::CanvasGroup>("PanelCanvas/GuidePanel")->alpha() > 0.99f)
      << "first level: the tip";
  EXPECT_EQ(game.TextAt(hint + "/Count/Text"), "x3");
  EXPECT_FALSE(game.Active(hint + "/VideoBadge"));
  // A fresh save has three hints, so the label goes x2, x1, x0 while the stored number follows it
  // down.
  for (int spent = 1; spent <= 3; spent++) {
    game.Click(hint);
    game.Seconds(0.2f);
    EXPECT_EQ(game.TextAt(hint + "/Count/Text"), "x" + std::to_string(3 - spent));
    EXPECT_EQ(game.Storage().hints, 3 - spent);
    EXPECT_EQ(game.Get<engine::CanvasGroup>("PanelCanvas/GuidePanel")->alpha(), 0.0f)
        << "a hint ends the tip";
  }
  // The end of the tip is also kept as a preference, apart from the hint count in the storage
  // file.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Storage_GuideStep1"), 1);
  EXPECT_TRUE(game.Active(hint + "/VideoBadge"));
  EXPECT_NE(game.world.data().Read("storageGameData").find("\"hints\":0"), std::string::npos);

  // With no hints left, the same button brings up a rewarded video and spends nothing.
  game.Click(hint);
  EXPECT_EQ(game.sdk->ShowingAd(), engine::TestSdkBridge::AdKind::Rewarded);
  game.WatchVideo();
  EXPECT_EQ(game.TextAt(hint + "/Count/Text"), "x1") << "the video pays a hint; it is not spent yet";
  // The count goes from 0 to 1, so the player has to press the button again to use the hint.
  EXPECT_EQ(game.Storage().hints, 1);
}

TEST_F(MenuFlowTest, TheHintPictureShowsTheTidiedLevel) {
  game.Click("GameCanvas/ActionBar/HintPictureButton");
  game.Seconds(0.5f);
  ASSERT_TRUE(game.PanelOpen("HintPanel"));
  auto* picture = game.Get<engine::Image>("PanelCanvas/HintPanel/PanelUi/Picture");
  ASSERT_TRUE(picture && picture->sprite());
  // The asset path ties the picture to the level being played, so a picture of another level would
  // fail.
  EXPECT_EQ(picture->sprite()->assetPath(), "UI/hints/level1");
  game.Click("PanelCanvas/HintPanel/PanelUi/OkButton");
  game.Seconds(0.3f);
  EXPECT_FALSE(game.PanelOpen("HintPanel"));
  EXPECT_EQ(game.Storage().hints, 3) << "the picture is free";
}

TEST_F(MenuFlowTest, BuyingASkinWithTooFewCoinsShowsTheToastAndStillSaves) {
  game.Click("GameCanvas/TopBar/HomeButton");
  // This sets the balance in memory only. Finding 250 in the file further down therefore shows
  // that a save was made after this line.
  game.Storage().coins = 250;
  game.Click("BottomCanvas/Bar/SkinButton");
  game.Seconds(0.5f);
  auto* page = game.Get<engine::CanvasGroup>("MainCanvas/SkinsPage");
  ASSERT_TRUE(page && page->alpha() == 1.0f);
  // The first background costs 300 coins.
  game.Click("MainCanvas/SkinsPage/BgTab/Content/SkinItem(Clone)/CoinsButton");
  // 250 is less than the price of 300, so the purchase is refused and the balance stays whole.
  EXPECT_EQ(game.Storage().coins, 250);
  EXPECT_TRUE(game.Active("PanelCanvas/Toast"));
  EXPECT_NE(game.world.data().Read("storageGameData").find("\"coins\":250"), std::string::npos);

  game.Storage().coins = 400;
  game.Click("MainCanvas/SkinsPage/BgTab/Content/SkinItem(Clone)/CoinsButton");
  // 400 less the price of 300 leaves 100.
  EXPECT_EQ(game.Storage().coins, 100);
  // The unlock list holds ids counted from zero, so the first background appears as 0.
  EXPECT_EQ(game.Storage().BgHasUnlock, std::vector<int32_t>{0});
  // Selecting is done by clicking the tile itself, while buying went through the coins button on
  // it.
  game.Click("MainCanvas/SkinsPage/BgTab/Content/SkinItem(Clone)");
  EXPECT_EQ(game.Storage().curSelectBgId, 0);
  EXPECT_NE(game.world.data().Read("storageGameData").find("\"curSelectBgId\":0"), std::string::npos);
}

TEST_F(MenuFlowTest, SettingsSwitchesStoreTheirInvertedPreferences) {
  game.Click("GameCanvas/TopBar/SettingButton");
  game.Seconds(0.6f);
  ASSERT_TRUE(game.PanelOpen("SetingPanel"));
  const std::string rows = "PanelCanvas/SetingPanel/PanelUi/";
  struct Case {
    const char* row;
    const char* key;
  };
  // The switches mean "muted", so on stores 1 and off stores 0, although the key names end in
  // "enabled". Each row is clicked twice to check both directions and to leave its channel on for
  // the next case.
  for (const Case& c : {Case{"Music", "music_enabled"}, Case{"Sound", "sound_enabled"},
                        Case{"Vibration", "Vibrator_enabled"}}) {
    auto* toggle = game.Get<engine::Toggle>(rows + c.row + "/Switch");
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isOn()) << c.row << ": a fresh install has every channel on";
    game.Click(rows + c.row + "/Switch");
    EXPECT_TRUE(toggle->isOn()) << c.row;
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key), 1) << c.key << ": a muting switch stores 1";
    game.Click(rows + c.row + "/Switch");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key), 0) << c.key;
  }
  // Sound alone is left muted, so that the reopened panel has a switch that differs from its fresh
  // state.
  game.Click(rows + "Sound/Switch");
  game.Click(rows + "CloseButton");
  game.Seconds(0.4f);
  EXPECT_FALSE(game.PanelOpen("SetingPanel"));
  game.Click("GameCanvas/TopBar/SettingButton");
  game.Seconds(0.6f);
  EXPECT_TRUE(game.Get<engine::Toggle>(rows + "Sound/Switch")->isOn()) << "reopening shows the stored switch";
}

TEST_F(MenuFlowTest, RateUsOpensAfterTheSecondLevelAndStoresRateus) {
  // The prompt goes by this stored index and not by the level on screen: level 1 is still the one
  // being won, but index 1 makes it count as the second.
  game.Storage().curLevelIndex = 1;
  game.WinLevel();
  game.Seconds(0.6f);
  ASSERT_TRUE(game.PanelOpen("RateUsPanel"));
  // A long enough wait makes the missing banner meaningful; an immediate check could pass merely
  // because the banner had not come up yet.
  game.Seconds(1.5f);
  EXPECT_FALSE(game.sdk->IsBannerShown(engine::TestSdkBridge::Banner::Mrec)) << "no banner under the prompt";
  game.Click("PanelCanvas/RateUsPanel/PanelUi/Star2");
  game.Seconds(1.8f);
  EXPECT_FALSE(game.PanelOpen("RateUsPanel"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("rateus"), 1);
  // Once the prompt is gone the banner appears, which shows that it was held back and not dropped.
  EXPECT_TRUE(game.sdk->IsBannerShown(engine::TestSdkBridge::Banner::Mrec));
  // Starting the game again makes the preference come from the stored file. Two frames are enough,
  // as no screen is needed for this check.
  game.Relaunch(2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("rateus"), 1) << "stored to disk";
}

}  // namespace

TEST_F(MenuFlowTest, TheMultipliedRewardPaysOnlyWhatTheMultiplierAddsTheMomentTheVideoEnds) {
  game.WinLevel();
  int earned = game.Storage().coins;
  game.Seconds(0.6f);
  game.Click(std::string(COMPLETED) + "GetButton");
  // The button's label gives the full multiplied amount, base included. With 100 earned and 300 on
  // the label, the video has to add 200.
  int multiplied = std::stoi(game.TextAt(std::string(COMPLETED) + "GetButton/Coins"));
  ASSERT_GE(multiplied, earned);
  game.WatchVideo();
  // The balance equals the label only because the save started with no coins; with earlier savings
  // they would have to be added.
  EXPECT_EQ(game.Storage().coins, multiplied) << "paid when the video ends, not after the count";
  EXPECT_NE(game.world.data().Read("storageGameData").find("\"coins\":" + std::to_string(multiplied)),
            std::string::npos);
  // The counter gets time to run to its end, which must change the number shown and not the stored
  // balance.
  game.Seconds(3.0f);
  EXPECT_EQ(game.Storage().coins, multiplied) << "the base reward is not paid again";
  EXPECT_EQ(game.TextAt(std::string(COMPLETED) + "CoinBar/Coins"), std::to_string(multiplied));
}

TEST_F(MenuFlowTest, ABalanceAtTheLimitStaysThereThroughAWinAndItsCount) {
  // This leaves room for five more coins, while a level 1 win pays at least 80. A plain 32-bit sum
  // would overflow, so the pay has to stop at the limit.
  game.Storage().coins = INT32_MAX - 5;
  game.WinLevel();
  EXPECT_EQ(game.Storage().coins, INT32_MAX);
  game.Seconds(0.6f);
  game.Click(std::string(COMPLETED) + "NextButton");
  // The count animation works with the same numbers, so it is run to its end as well and must stop
  // at the limit without wrapping to a negative value.
  game.Seconds(3.5f);
  EXPECT_EQ(game.Storage().coins, INT32_MAX);
  EXPECT_EQ(game.TextAt(std::string(COMPLETED) + "CoinBar/Coins"), std::to_string(INT32_MAX));
}
