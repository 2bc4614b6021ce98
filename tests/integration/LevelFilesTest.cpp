/*
 * Loads the shipped level data through the engine inside the test process and checks that it is
 * complete. The walk goes from the main scene to the level manager's list, from each listed
 * interface to the level content it names, and instantiates both. The box skin catalogue, read
 * beforehand, sets how many skins each level must provide. A second loop loads the entries of the
 * Objects folder in the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/drag/DragObjectBase.h"
#include "game/drag/SpriteShadow.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"

namespace {

// Every shipped template must load without a single problem: a broken level never ships.
TEST(LevelFilesTest, EveryLevelAndObjectTemplateLoadsCleanly) {
  engine::Resources::SetAssetsRoot(NEATLY_ASSETS_DIR);
  engine::ProjectSettings::Reload();
  engine::Scene scene;
  std::string error;
  auto main = engine::Resources::LoadTemplate("scenes/Main", error);
  ASSERT_TRUE(main) << error;
  // The level manager's list, wherever it sits in the scene.
  const nlohmann::ordered_json* list = nullptr;
  // A std::function because the lambda calls itself for children. It stores a pointer into the
  // scene's JSON instead of a copy, so main has to stay alive as long as list is used.
  std::function<void(const nlohmann::ordered_json&)> find = [&](const nlohmann::ordered_json& node) {
    if (node.contains("components"))
      for (const auto& c : node.at("components"))
        if (c.value("type", "") == "LevelManager") list = &c.at("LevelInterfaces");
    if (node.contains("children"))
      for (const auto& child : node.at("children")) find(child);
  };
  for (const auto& root : main->document().at("objects")) find(root);
  ASSERT_NE(list, nullptr) << "the main scene lists the levels";
  ASSERT_GE(list->size(), 2u);

  // Every box skin of the catalogue must have its drawing in every level, or a chosen box vanishes.
  std::ifstream catalogueFile(std::string(NEATLY_ASSETS_DIR) + "/Data/StaticGameData.json");
  auto catalogue = nlohmann::ordered_json::parse(catalogueFile, nullptr, false);
  ASSERT_FALSE(catalogue.is_discarded()) << "Data/StaticGameData.json parses";
  // Skin ids count from 1000 and the level arrays from 0, so the highest id decides the length
  // needed: id 1003 sits at index 3 and asks for 1003 - 1000 + 1 = 4 entries.
  size_t boxPositions = 0;
  for (const auto& box : catalogue.at("boxSkinsDatas"))
    boxPositions = std::max(boxPositions, static_cast<size_t>(box.at("m_id").get<int>() - 1000 + 1));
  ASSERT_GT(boxPositions, 0u);

  int expectedNumber = 1;
  for (const auto& path : *list) {
    SCOPED_TRACE(path.get<std::string>());
    auto tpl = engine::Resources::LoadTemplate(path.get<std::string>(), error);
    ASSERT_TRUE(tpl) << error;
    engine::GameObject* go = engine::Instantiate(*tpl, nullptr, &error);
    EXPECT_EQ(error, "");
    auto* li = go->GetComponent<neatly::LevelInterface>();
    ASSERT_NE(li, nullptr);
    // The counter follows the list's order, so the third path must carry number 3; swapping two
    // entries fails even when no number is missing.
    EXPECT_EQ(li->LevelIndex, expectedNumber++) << "level numbers start at 1 without gaps";
    auto content =
        engine::Resources::LoadTemplate(neatly::LevelInterface::LEVELS_PATH + li->assetsKey, error);
    ASSERT_TRUE(content) << error;
    engine::GameObject* level = engine::Instantiate(*content, nullptr, &error);
    EXPECT_EQ(error, "");
    auto* lvl = level->GetComponent<neatly::Level>();
    ASSERT_NE(lvl, nullptr);
    EXPECT_TRUE(lvl->m_boxSprite) << "the level has a box drawing";
    // The three arrays are parallel, one entry per skin position. Longer ones are accepted, but
    // the loop below still wants a picture in each entry of skinBoxSkins.
    EXPECT_GE(lvl->skinBoxSkins.size(), boxPositions);
    EXPECT_GE(lvl->skinBoxSize.size(), boxPositions);
    EXPECT_GE(lvl->skinBoxPos.size(), boxPositions);
    for (const auto& sprite : lvl->skinBoxSkins) EXPECT_TRUE(sprite) << "every box skin has its picture";
  }

  for (const auto& entry : std::filesystem::directory_iterator(std::string(NEATLY_ASSETS_DIR) + "/Objects")) {
    // The stem drops the extension, as template names carry none: Cup.json is loaded as
    // Objects/Cup.
    std::string name = "Objects/" + entry.path().stem().string();
    SCOPED_TRACE(name);
    auto tpl = engine::Resources::LoadTemplate(name, error);
    ASSERT_TRUE(tpl) << error;
    engine::GameObject* object = engine::Instantiate(*tpl, nullptr, &error);
    EXPECT_EQ(error, "");
    if (object && object->GetComponent<neatly::DragObjectBase>()) {
      EXPECT_NE(object->GetComponent<neatly::SpriteShadow>(), nullptr)
          << "every draggable object casts a shadow";
    }
  }
}

}  // namespace
