/*
 * Builds a saved game on a generated set of thirty levels and checks the menu's level list against
 * it. The constructor writes the save files and launches, so the test body starts in the menu. The
 * test then compares tile states and pictures, uses screen rectangles to check scrolling and
 * clipping, and finally drags back to the top and starts a level from its tile.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/LevelIcon.h"
#include "game/ui/LevelListPanel.h"
#include "game/ui/MainMenuManager.h"
#include "support/ManyLevelsAssets.h"

namespace {

constexpr const char* LIST = "MainCanvas/LevelPage/List";

// A returning player who has won levels 1 to 12 and reached 13 opens the menu of a thirty-level game.
class LevelListTest : public ::testing::Test {
 protected:
  LevelListTest() : assets(30), game(540, 960, assets.path()) {
    std::string records, finished;
    // Levels 1 to 13 each get a record, but only 1 to 12 go into the finished list, which leaves
    // 13 reached and not won. The comma goes before each entry but the first, so the joined text
    // stays valid JSON.
    for (int n = 1; n <= 13; n++) {
      records += std::string(n > 1 ? "," : "") + R"({"levelId":"Level)" + std::to_string(n) +
                 R"(","numSolutions":1,"solutions":[{"solutionId":")" + (n < 13 ? "Draggables_0" : "") +
                 R"("}],"hintUsed":false})";
      if (n < 13) finished += std::string(n > 1 ? "," : "") + std::to_string(n);
    }
    const TempDir& data = game.world.data();
    data.Write("save.json", R"({"levelCompletionData":[)" + records + R"(],"lastLevelPlayed":"Level13"})");
    // The index counts from zero, so 12 means level 13.
    data.Write("storageGameData", R"({"curLevelIndex":12,"LevelHasFinished":[)" + finished + "]}");
    data.Write("prefs.json", R"({"FirstEnter":{"string":"true"},"EnterGameNum":{"int":3}})");
    GameWorld::UseDataFolder(data.path());
    // The launch comes last because the files must be in place when the game starts.
    game.Launch(200);
  }
  engine::Rect ScreenRect(const std::string& path) {
    return engine::RectTransform::Of(*game.Find(path))->screenRect();
  }
  // Half a unit of slack on each edge absorbs rounding: an inner edge at 99.6 still passes against
  // an outer edge at 100.
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
  }

  // Must stay declared before game: members are built in this order, and game is given the path of
  // these assets. Destruction runs in reverse, so the assets also outlive the game.
  ManyLevelsAssets assets;
  MenuWorld game;
};

TEST_F(LevelListTest, ThirtyTilesWithTheirPicturesAndStatesScrollToTheLevelToPlay) {
  ASSERT_TRUE(game.MenuShown());
  auto* list = neatly::MainMenuManager::Instance->levelListPanel.Get();
  ASSERT_EQ(list->levelIconList.size(), 30u);
  for (int n = 1; n <= 30; n++) {
    SCOPED_TRACE(n);
    std::string tile = std::string(LIST) + "/Content/Level" + std::to_string(n);
    // Finished levels carry the tick, reached ones are open, the rest wait behind the padlock.
    EXPECT_EQ(game.Active(tile + "/Finished"), n <= 12);
    // Level 13 is the boundary: it has neither the tick nor the padlock.
    EXPECT_EQ(game.Active(tile + "/Lock"), n > 13);
    auto* picture = game.Get<engine::Image>(tile + "/Icon");
    ASSERT_TRUE(picture && picture->sprite());
    // Tiles are numbered from 1 and the list from 0, so tile 13 is compared with entry 12.
    EXPECT_EQ(picture->sprite(), list->levelIconList[n - 1]->m_levelInterface->UnlockedIcon);
  }

  // The tiles overflow the list, which opens scrolled to level 13 and clips what lies outside it.
  engine::Rect view = ScreenRect(LIST);
  EXPECT_GT(ScreenRect(std::string(LIST) + "/Content").height, view.height * 2);
  EXPECT_TRUE(Inside(ScreenRect(std::string(LIST) + "/Content/Level13"), view));
  EXPECT_FALSE(ScreenRect(std::string(LIST) + "/Content/Level1").Overlaps(view));
  // The point lies 40 units above the list's top edge and 20 in from its left, where scrolled-out
  // tiles would be if they were not clipped.
  engine::GameObject* above = engine::EventSystem::Instance().RaycastTop({view.x + 20, view.yMax() + 40});
  ASSERT_TRUE(above);
  EXPECT_FALSE(above->transform().IsChildOf(&game.Find(std::string(LIST) + "/Content")->transform()))
      << "tiles scrolled out above the list are clipped, not pressed";

  // Dragging the list up a long way brings the first row back; its tile then starts its level.
  engine::Vector2 from{view.x + view.width * 0.5f, view.y + view.height * 0.8f};
  game.input->Press(from);
  game.world.Frames(1);
  for (int i = 1; i <= 30; i++) {
    // The pointer's y falls by 100 a frame, 3000 in all, which is far more than the 960-high
    // window.
    game.input->Move(from - engine::Vector2(0, 100.0f * i));
    game.world.Frames(1);
  }
  game.input->Release(from - engine::Vector2(0, 3000.0f));
  // The list gets time to come to rest before the tile positions are measured.
  game.Seconds(1.5f);
  EXPECT_TRUE(Inside(ScreenRect(std::string(LIST) + "/Content/Level1"), view));
  game.Click(std::string(LIST) + "/Content/Level2");
  game.Seconds(0.5f);
  ASSERT_TRUE(game.Levels().Active());
  EXPECT_EQ(game.Levels().ActiveLevelInterface->LevelId(), "Level2");
}

}  // namespace
