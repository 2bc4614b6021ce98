#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/TestSdkOverlay.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/drag/DragObjectBase.h"
#include "game/drag/DragTargetObject.h"
#include "game/levels/LevelObject.h"
#include "game/services/ZentrixADManager.h"
#include "game/ui/BasePanel.h"
#include "game/ui/BoxProgressPanel.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/HintPanel.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/MenuWorld.h"
#include "game/ui/PanelManager.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/SetingPanel.h"
#include "game/ui/UnlockLevelPanel.h"
#include "game/ui/UnlockTipPanel.h"

using namespace neatly;

namespace {

// The screen shapes players have: a tall phone, a common phone, the reference, a tablet, a desktop window.
struct Shape {
  const char* name;
  int width, height;
};
const Shape SHAPES[] = {{"9:21", 450, 1050},
                        {"9:19.5", 480, 1040},
                        {"9:16", 540, 960},
                        {"3:4", 720, 960},
                        {"landscape", 1000, 600}};

engine::Rect ScreenBox(const engine::Camera& camera, const engine::Bounds& world) {
  engine::Vector3 a = camera.WorldToScreenPoint(world.min()), b = camera.WorldToScreenPoint(world.max());
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// What the player sees of a level and where the interface leaves room for it, in screen pixels.
struct PlayArea {
  float left = 0, right = 0;
  float bottom = 0;  // the banner's top edge (0 with no banner)
  float top = 0;     // the lowest edge of the in-level interface
};

PlayArea Measure(MenuWorld& game) {
  PlayArea area;
  area.right = static_cast<float>(engine::Screen::width);
  area.bottom = ZentrixSDK::ZentrixADManager::instance->BottomBannerFraction() * engine::Screen::height;
  area.top = static_cast<float>(engine::Screen::height);
  for (const char* bar : {"GameCanvas/TopBar", "GameCanvas/ActionBar"})
    if (engine::GameObject* go = game.Find(bar))
      area.top = std::min(area.top, engine::RectTransform::Of(*go)->screenRect().y);
  return area;
}

// Every draggable object and every target of the active level, as the player sees them at the start.
std::vector<std::pair<std::string, engine::Bounds>> LevelContent(MenuWorld& game) {
  std::vector<std::pair<std::string, engine::Bounds>> content;
  Level* level = game.Levels().ActiveLevelInterface->Level.Get();
  for (LevelObject* lo : level->gameObject().GetComponentsInChildren<LevelObject>())
    if (lo->renderer && lo->renderer->isActiveAndEnabled() && lo->renderer->sprite())
      content.emplace_back(lo->gameObject().GetName(), lo->renderer->bounds());
  for (DragTargetObject* t : level->gameObject().GetComponentsInChildren<DragTargetObject>())
    if (auto* c = t->gameObject().GetComponent<engine::Collider2D>(); c && c->isActiveAndEnabled())
      content.emplace_back(t->gameObject().GetName() + " (target)", c->bounds());
  return content;
}

// Every level of the game, at every shape, with and without a banner: each object and each target lies
// inside the column, above the banner and below the interface; the area the levels are authored in shows
// whole; the first level's tip stays on screen.
TEST(ScreenFitTest, EveryLevelFitsBetweenTheInterfaceAndTheBannerAtEveryShape) {
  for (const Shape& shape : SHAPES)
    for (bool banners : {false, true}) {
      SCOPED_TRACE(std::string(shape.name) + (banners ? " with a banner" : " without banners"));
      MenuWorld game(shape.width, shape.height);
      game.sdk->SetDrawBanners(banners);
      game.Launch(200);
      engine::Camera& camera = *engine::Camera::main();
      EXPECT_EQ(ZentrixSDK::ZentrixADManager::instance->BottomBannerFraction() > 0.0f, banners);

      engine::RectTransform* tip = engine::RectTransform::Of(*game.Find("PanelCanvas/GuidePanel/Tip"));
      engine::Rect t = tip->screenRect();
      EXPECT_GE(t.x, 0.0f);
      EXPECT_LE(t.x + t.width, engine::Screen::width + 0.5f);

      const int levels = static_cast<int>(game.Levels().AllLevelInterfaces().size());
      for (int n = 1; n <= levels; n++) {
        SCOPED_TRACE("level " + std::to_string(n));
        if (n > 1) {
          auto task = game.Levels().StartLevel(n, false, 1);
          game.world.Frames(3);
        }
        ASSERT_TRUE(game.Levels().ActiveLevelInterface && game.Levels().ActiveLevelInterface->Level);
        PlayArea area = Measure(game);
        // The authored 5.625 x 10 units, centred on the level's origin, all show above the banner.
        engine::Rect authored = ScreenBox(camera, engine::Bounds({0, 0, 0}, {5.625f, 10.0f, 0}));
        EXPECT_GE(authored.x, area.left - 0.5f);
        EXPECT_LE(authored.x + authored.width, area.right + 0.5f);
        EXPECT_GE(authored.y, area.bottom - 0.5f);
        EXPECT_LE(authored.y + authored.height, engine::Screen::height + 0.5f);
        for (const auto& [name, bounds] : LevelContent(game)) {
          engine::Rect r = ScreenBox(camera, bounds);
          EXPECT_GE(r.x, area.left) << name;
          EXPECT_LE(r.x + r.width, area.right) << name;
          EXPECT_GE(r.y, area.bottom) << name << " is under the banner";
          EXPECT_LE(r.y + r.height, area.top) << name << " is under the interface";
        }
      }
    }
}

// The menu's bottom bar sits on the banner's top edge while one shows and on the screen's edge when none
// does (a desktop run), at every shape.
TEST(ScreenFitTest, TheMenusBottomBarKeepsClearOfTheBannerAndNoMore) {
  for (const Shape& shape : SHAPES)
    for (bool banners : {false, true}) {
      SCOPED_TRACE(std::string(shape.name) + (banners ? " with a banner" : " without banners"));
      MenuWorld game(shape.width, shape.height);
      game.Launch(2);
      game.Relaunch(2);
      game.sdk->SetDrawBanners(banners);
      game.world.Frames(3);
      ASSERT_TRUE(game.MenuShown());
      float banner = banners ? engine::TestSdkOverlay::COLLAPSIBLE_HEIGHT * engine::Screen::height : 0.0f;
      engine::Rect bar = engine::RectTransform::Of(*game.Find("BottomCanvas/Bar"))->screenRect();
      EXPECT_NEAR(bar.y, banners ? banner : 0.0f, 1.0f);
      EXPECT_GE(bar.x, -0.5f);
      EXPECT_LE(bar.x + bar.width, engine::Screen::width + 0.5f);
    }
}

// Every pop-up card, opened at every shape, lies inside the screen with its close button.
TEST(ScreenFitTest, EveryPanelFitsTheScreenAtEveryShape) {
  for (const Shape& shape : SHAPES) {
    SCOPED_TRACE(shape.name);
    MenuWorld game(shape.width, shape.height);
    game.Launch(200);
    PanelManager& panels = *PanelManager::Instance;
    for (BasePanel* panel : {static_cast<BasePanel*>(panels.completed_panel.Get()),
                             static_cast<BasePanel*>(panels.boxProgress_panel.Get()),
                             static_cast<BasePanel*>(panels.setting_panel.Get()),
                             static_cast<BasePanel*>(panels.rateUs_panel.Get()),
                             static_cast<BasePanel*>(panels.unlockTip_panel.Get()),
                             static_cast<BasePanel*>(panels.hint_panel.Get()),
                             static_cast<BasePanel*>(panels.unlockLevel_panel.Get())}) {
      ASSERT_TRUE(panel && panel->panelUi);
      SCOPED_TRACE(panel->gameObject().GetName());
      panel->UIAdaptation();
      game.world.Frames(2);
      std::vector<engine::RectTransform*> parts{engine::RectTransform::Of(panel->panelUi->gameObject())};
      if (panel->backButton) parts.push_back(engine::RectTransform::Of(panel->backButton->gameObject()));
      for (engine::RectTransform* part : parts) {
        engine::Rect r = part->screenRect();
        EXPECT_GE(r.x, -0.5f) << part->gameObject().GetName();
        EXPECT_GE(r.y, -0.5f) << part->gameObject().GetName();
        EXPECT_LE(r.x + r.width, engine::Screen::width + 0.5f) << part->gameObject().GetName();
        EXPECT_LE(r.y + r.height, engine::Screen::height + 0.5f) << part->gameObject().GetName();
      }
    }
  }
}

// A window resized during a level lays out again at once and moves nothing in the world: objects keep
// their places, and the pointer still lands on them where they are drawn.
TEST(ScreenFitTest, ResizingDuringALevelKeepsObjectsWhereTheyAreInTheWorld) {
  MenuWorld game(540, 960);
  game.sdk->SetDrawBanners(false);
  game.Launch(200);
  Level* level = game.Levels().ActiveLevelInterface->Level.Get();
  std::vector<std::pair<engine::Transform*, engine::Vector3>> before;
  for (LevelObject* lo : level->gameObject().GetComponentsInChildren<LevelObject>())
    before.emplace_back(&lo->transform(), lo->transform().position());
  ASSERT_FALSE(before.empty());

  engine::Camera& camera = *engine::Camera::main();
  for (const Shape& shape : {SHAPES[4], SHAPES[0], SHAPES[3], SHAPES[2]}) {
    SCOPED_TRACE(shape.name);
    game.Resize(shape.width, shape.height);
    game.world.Frames(2);
    for (const auto& [t, p] : before)
      EXPECT_LT((t->position() - p).sqrMagnitude(), 1e-8f) << t->gameObject().GetName();
    float aspect = static_cast<float>(engine::Screen::width) / engine::Screen::height;
    EXPECT_NEAR(camera.orthographicSize(), 5.0f / std::min(aspect / 0.5625f, 1.0f), 1e-4f);
    EXPECT_LE(engine::Screen::width, engine::Screen::height * engine::Screen::MAX_ASPECT + 1.0f);
  }

  // After all that, the cup is picked up where it is drawn and follows the pointer.
  auto* cup = level->transform().Find("Cup")->gameObject().GetComponent<DragObjectBase>();
  ASSERT_TRUE(cup);
  game.Resize(1000, 600);
  game.world.Frames(2);
  engine::Vector3 at = camera.WorldToScreenPoint(cup->transform().position());
  game.input->Press({at.x, at.y});
  game.world.Frames(2);
  EXPECT_TRUE(cup->isBeingHeld);
  game.input->Release({at.x, at.y});
  game.world.Frames(60);
}

// The loading screen of a first run covers level 1 while it loads behind it: presses there move nothing.
TEST(ScreenFitTest, TheLoadingScreenTakesThePointer) {
  MenuWorld game;
  game.Launch(30);
  ASSERT_TRUE(PanelManager::LoadingShown());
  Level* level = game.Levels().ActiveLevelInterface->Level.Get();
  auto* cup = level->transform().Find("Cup")->gameObject().GetComponent<DragObjectBase>();
  engine::Camera& camera = *engine::Camera::main();
  auto pressCup = [&] {
    engine::Vector3 at = camera.WorldToScreenPoint(cup->transform().position());
    game.input->Press({at.x, at.y});
    game.world.Frames(3);
    bool held = cup->isBeingHeld;
    game.input->Release({at.x, at.y});
    game.world.Frames(30);
    return held;
  };
  EXPECT_FALSE(pressCup());
  game.Seconds(3.0f);
  ASSERT_FALSE(PanelManager::LoadingShown());
  EXPECT_TRUE(pressCup());
}

}  // namespace
