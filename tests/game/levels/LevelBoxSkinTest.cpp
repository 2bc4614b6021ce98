#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "support/GameWorld.h"

namespace {

struct BoxCase {
  const char* stored;  // the economy record on disk
  bool shown;
  const char* sprite;  // the picture the box shows, when shown
};

// The box chosen in the skins screen (or granted by the box-progress panel) is drawn in every shipped
// level; "none" and ids past the level's lists hide it.
TEST(LevelBoxSkinTest, TheSelectedBoxIsDrawnInTheShippedLevels) {
  const BoxCase cases[] = {{R"({"curSelectBoxId":1002})", true, "art/skins/box_gingham"},
                           {R"({"curSelectBoxId":1000})", true, "art/skins/box_stripes"},
                           {R"({"curSelectBoxId":-1000})", false, ""},
                           {R"({"curSelectBoxId":1099})", false, ""}};
  for (const BoxCase& c : cases)
    for (int level = 1; level <= 3; level++) {
      SCOPED_TRACE(std::string(c.stored) + " level " + std::to_string(level));
      GameWorld world(NEATLY_ASSETS_DIR);
      world.data().Write("storageGameData", c.stored);
      world.Load("Main");
      world.Frames(2);
      auto task = neatly::LevelManager::Instance->StartLevel(level, true, 1);
      world.Frames(2);
      neatly::Level* lvl = neatly::LevelManager::Instance->ActiveLevelInterface->Level.Get();
      ASSERT_TRUE(lvl);
      ASSERT_TRUE(lvl->m_boxSprite);
      engine::SpriteRenderer& box = *lvl->m_boxSprite;
      EXPECT_EQ(box.gameObject().activeSelf(), c.shown);
      if (c.shown) {
        ASSERT_TRUE(box.sprite());
        EXPECT_EQ(box.sprite()->assetPath(), c.sprite);
      }
    }
}

}  // namespace
