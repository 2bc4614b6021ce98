#include <gtest/gtest.h>

#include <filesystem>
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

  int expectedNumber = 1;
  for (const auto& path : *list) {
    SCOPED_TRACE(path.get<std::string>());
    auto tpl = engine::Resources::LoadTemplate(path.get<std::string>(), error);
    ASSERT_TRUE(tpl) << error;
    engine::GameObject* go = engine::Instantiate(*tpl, nullptr, &error);
    EXPECT_EQ(error, "");
    auto* li = go->GetComponent<neatly::LevelInterface>();
    ASSERT_NE(li, nullptr);
    EXPECT_EQ(li->LevelIndex, expectedNumber++) << "level numbers start at 1 without gaps";
    auto content =
        engine::Resources::LoadTemplate(neatly::LevelInterface::LEVELS_PATH + li->assetsKey, error);
    ASSERT_TRUE(content) << error;
    engine::GameObject* level = engine::Instantiate(*content, nullptr, &error);
    EXPECT_EQ(error, "");
    EXPECT_NE(level->GetComponent<neatly::Level>(), nullptr);
  }

  for (const auto& entry : std::filesystem::directory_iterator(std::string(NEATLY_ASSETS_DIR) + "/Objects")) {
    std::string name = "Objects/" + entry.path().stem().string();
    SCOPED_TRACE(name);
    auto tpl = engine::Resources::LoadTemplate(name, error);
    ASSERT_TRUE(tpl) << error;
    engine::GameObject* object = engine::Instantiate(*tpl, nullptr, &error);
    EXPECT_EQ(error, "");
    if (object && object->GetComponent<neatly::DragObjectBase>())
      EXPECT_NE(object->GetComponent<neatly::SpriteShadow>(), nullptr)
          << "every draggable object casts a shadow";
  }
}

}  // namespace
