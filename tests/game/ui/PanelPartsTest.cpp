/*
 * Checks the game's panels and their helpers at two levels. The tests before the fixture call
 * coin, curve and aspect functions directly and need no scene. The PanelsTest ones launch the real
 * scene through MenuWorld, change the stored data or a panel, then step time with Seconds, which
 * runs 60 frames per second asked for, so delays here are counts of frames. Several checks come in
 * pairs, one just before a delay ends and one after it, so changing a fade or wait time in the
 * game means changing these numbers too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/BasePanel.h"
#include "game/ui/BoxProgressPanel.h"
#include "game/ui/ChangeType.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/MenuWorld.h"
#include "game/ui/ModifyBlockRaycast.h"
#include "game/ui/UIElementAdapta.h"
#include "game/ui/UIServices.h"
#include "game/ui/UnlockTipPanel.h"

using namespace neatly;

namespace {

// ChangeText returns an offset, so the start value is added before comparing. Halfway in time, the
// 300 between 500 and 800 gives 75 for Easein (a quarter), 150 for Linear and 212 for Easeout
// (about 0.707). The cut is toward zero: 10 to 0 at 0.25 is -2.5, which becomes -2 and shows 8,
// where rounding down would show 7.
TEST(ChangeTypeTest, CurvesGiveTheOffsetFromTheStartTruncated) {
  struct Case {
    ChangeType type;
    int from, to;
    float at;
    int shown;
  };
  for (const Case& c :
       {Case{ChangeType::Easein, 500, 800, 0.5f, 575}, Case{ChangeType::Linear, 500, 800, 0.5f, 650},
        Case{ChangeType::Easeout, 500, 800, 0.5f, 712}, Case{ChangeType::Linear, 10, 0, 0.25f, 8},
        Case{ChangeType::Easein, 7, 7, 0.5f, 7}}) {
    std::unique_ptr<ChangeTypeBase> curve;
    if (c.type == ChangeType::Linear) curve = std::make_unique<LinearType>(c.from, c.to, 1.0f);
    if (c.type == ChangeType::Easein) curve = std::make_unique<EaseinType>(c.from, c.to, 1.0f);
    if (c.type == ChangeType::Easeout) curve = std::make_unique<EaseoutType>(c.from, c.to, 1.0f);
    EXPECT_EQ(c.from + curve->ChangeText(c.at), c.shown)
        << static_cast<int>(c.type) << " " << c.from << "->" << c.to;
  }
}

// The reward varies within its range, so 400 draws are taken for each time and both ends must turn
// up: 10 s has to give 120 at least once and 149 at most. A shifted bound, or a boundary time paid
// from the wrong range, changes one of the two.
TEST(CompletedPanelTest, CoinsFollowTheLevelTime) {
  struct Case {
    float seconds;
    int low, high;  // high excluded
  };
  // Exactly 30 s pays the middle range and exactly 60 s the slow one.
  for (const Case& c : {Case{10, 120, 150}, Case{29.9f, 120, 150}, Case{30, 100, 120}, Case{45, 100, 120},
                        Case{60, 80, 100}, Case{75, 80, 100}}) {
    int least = 1000, most = -1;
    for (int i = 0; i < 400; i++) {
      int coins = CompletedPanel::CoinsForTime(c.seconds);
      least = std::min(least, coins);
      most = std::max(most, coins);
    }
    EXPECT_EQ(least, c.low) << c.seconds << " s";
    EXPECT_EQ(most, c.high - 1) << c.seconds << " s";
  }
}

TEST(UIAdaptationTest, FactorIsTheAspectOverNineBySixteen) {
  struct Case {
    int width, height;
    float factor;
  };
  // 540x1170 has an aspect of 0.4615, and 0.4615 / 0.5625 = 0.8205; 720x960 gives 0.75 / 0.5625 =
  // 1.3333.
  for (const Case& c : {Case{540, 960, 1.0f}, Case{540, 1170, 0.8205f}, Case{720, 960, 1.3333f}}) {
    engine::Screen::width = c.width;
    engine::Screen::height = c.height;
    EXPECT_NEAR(BasePanel::AdaptationFactor(), c.factor, 0.01f) << c.width << "x" << c.height;
  }
  // The screen size is static and outlives this test, so the reference size is put back for
  // whatever runs next in the process.
  engine::Screen::width = 540;
  engine::Screen::height = 960;
}

// The panels of the real scene, on the in-game screen of a first run.
class PanelsTest : public ::testing::Test {
 protected:
  void SetUp() override { game.Launch(200); }
  MenuWorld game;
};

// The level index counts from zero across two boxes: 0 to 3 fill the first in quarters, 4 to 9 the
// second in sixths. Index 4 is therefore one sixth, 16.67 cut to 16%, and index 8 is five sixths,
// cut to 83%.
TEST_F(PanelsTest, BoxProgressShowsItsStepAndGrantsTheBoxWhenFull) {
  struct Case {
    int progressIndex;
    const char* percent;
    bool full;
    int grantedBox;  // 0: none
  };
  const std::string box = "PanelCanvas/BoxProgressPanel/PanelUi/";
  for (const Case& c : {Case{0, "25%", false, 0}, Case{2, "75%", false, 0}, Case{3, "100%", true, 1002},
                        Case{4, "16%", false, 0}, Case{8, "83%", false, 0}, Case{9, "100%", true, 1003}}) {
    game.Storage().curLevelIndex = c.progressIndex;
    // Emptied for each case, so that a box found here later can only come from this opening of the
    // panel.
    game.Storage().BoxHasUnlock.clear();
    PanelManager::Instance->boxProgress_panel->Open(nullptr);
    game.Seconds(0.5f);
    EXPECT_FALSE(game.Active(box + "NextButton") || game.Active(box + "GetButton")) << "buttons wait 0.65 s";
    game.Seconds(0.7f);
    EXPECT_EQ(game.TextAt(box + "Percent"), c.percent) << c.progressIndex;
    EXPECT_EQ(game.Active(box + "GetButton"), c.full) << c.progressIndex;
    EXPECT_EQ(game.Active(box + "NextButton"), !c.full) << c.progressIndex;
    bool granted = !game.Storage().BoxHasUnlock.empty();
    EXPECT_EQ(granted, c.grantedBox != 0) << c.progressIndex;
    if (granted) {
      EXPECT_EQ(game.Storage().BoxHasUnlock.front(), c.grantedBox);
      EXPECT_NE(game.world.data().Read("storageGameData").find(std::to_string(c.grantedBox)),
                std::string::npos)
          << "a granted box is stored at once";
    }
    // The fade-out gets its time before the next case, which then opens a closed panel.
    PanelManager::Instance->boxProgress_panel->Close(nullptr);
    game.Seconds(0.3f);
  }
}

TEST_F(PanelsTest, TheGetButtonSelectsTheBoxAndTheLastBoxLeadsHome) {
  // Index 9 is the last step of the second box, so the panel offers GetButton, and the 1.2 s below
  // let that button appear before the click.
  game.Storage().curLevelIndex = 9;
  PanelManager::Instance->boxProgress_panel->Open(nullptr);
  game.Seconds(1.2f);
  game.Click("PanelCanvas/BoxProgressPanel/PanelUi/GetButton");
  game.Seconds(0.6f);
  EXPECT_EQ(game.Storage().curSelectBoxId, 1003);
  EXPECT_FALSE(game.Levels().Active());
  EXPECT_TRUE(game.MenuShown());
}

TEST_F(PanelsTest, OpeningAnOpenPanelRunsTheWholeFadeAndCallsBack) {
  BasePanel* panel = PanelManager::Instance->unlockTip_panel.Get();
  ASSERT_TRUE(panel);
  // Full alpha makes the panel look open already. Open must still take its usual time, between 0.4
  // and 0.5 s, and not finish early because the alpha has nowhere to go.
  panel->canvasGroup->SetAlpha(1.0f);
  int calls = 0;
  panel->Open([&calls] { calls++; });
  game.Seconds(0.4f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(panel->canvasGroup->blocksRaycasts()) << "an opening panel does not catch clicks yet";
  game.Seconds(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(panel->canvasGroup->blocksRaycasts());
  panel->Close(nullptr);
  game.Seconds(0.3f);
  EXPECT_EQ(panel->canvasGroup->alpha(), 0.0f);
  EXPECT_FALSE(panel->canvasGroup->blocksRaycasts());
}

// False means the blocker ignores that point and the click goes on to what lies beneath; true
// means the blocker takes it. The points one pixel inside and outside the hole pin its edges.
TEST_F(PanelsTest, TheBlockerLetsClicksThroughItsHoleOnly) {
  engine::GameObject* hole = engine::RectTransform::Create("Hole", &game.Find("PanelCanvas")->transform());
  engine::RectTransform& rect = *engine::RectTransform::Of(*hole);
  rect.SetSizeDelta({200, 100});
  rect.SetAnchoredPosition({0, 0});
  engine::GameObject* blocker =
      engine::RectTransform::Create("Blocker", &game.Find("PanelCanvas")->transform());
  blocker->AddComponent<engine::Image>();
  auto* filter = blocker->AddComponent<ModifyBlockRaycast>();
  filter->highLightArea = &rect;
  game.Seconds(0.05f);
  engine::Rect r = rect.screenRect();
  EXPECT_FALSE(filter->IsRaycastLocationValid({r.x + r.width / 2, r.y + r.height / 2}));
  EXPECT_FALSE(filter->IsRaycastLocationValid({r.x + 1, r.y + 1}));
  EXPECT_TRUE(filter->IsRaycastLocationValid({r.x - 1, r.y + r.height / 2}));
  EXPECT_TRUE(filter->IsRaycastLocationValid({r.x + r.width / 2, r.y + r.height + 1}));
}

// At 3:4 the factor is 4/3: the scale becomes 1.333, and the position (90, -300) becomes (120,
// -400), so both axes move by the same factor.
TEST_F(PanelsTest, TheAdapterScalesAndMovesItsPiecesByTheAspect) {
  engine::Screen::width = 720;  // 3:4
  engine::Transform& canvas = game.Find("PanelCanvas")->transform();
  engine::GameObject* scaled = engine::RectTransform::Create("Scaled", &canvas);
  engine::GameObject* moved = engine::RectTransform::Create("Moved", &canvas);
  engine::RectTransform::Of(*moved)->SetAnchoredPosition({90, -300});
  auto* adapter = scaled->AddComponent<UIElementAdapta>();
  adapter->scaleTrans.emplace_back(&scaled->transform());
  adapter->PosTrans.emplace_back(engine::RectTransform::Of(*moved));
  game.world.Frames(1);
  EXPECT_NEAR(scaled->transform().localScale().x, 4.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(engine::RectTransform::Of(*moved)->anchoredPosition().x, 120.0f, 1e-2f);
  EXPECT_NEAR(engine::RectTransform::Of(*moved)->anchoredPosition().y, -400.0f, 1e-2f);
}

}  // namespace
