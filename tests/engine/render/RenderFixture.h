#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "support/TempDir.h"

// A throw-away assets folder with generated PNGs, a project file with three sorting layers, a scene and
// a camera at z -10 tagged "MainCamera"; the screen is 540 x 960 unless a test resizes it.
class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previousRoot = engine::Resources::AssetsRoot();
    engine::Resources::SetAssetsRoot(m_assets.path());
    WriteFile("project.json", R"({"sortingLayers": ["Background", "Default", "Foreground"]})");
    engine::SortingLayer::SetLayers({});
    ClearCaches();
    engine::Time::Reset();
    engine::Screen::SetDrawableSize(540, 960);
    m_scene = std::make_unique<engine::Scene>();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    engine::RenderPipeline::Close();
    m_scene.reset();
    ClearCaches();
    engine::Resources::SetAssetsRoot(m_previousRoot);
    engine::SortingLayer::SetLayers({});
    engine::Screen::SetDrawableSize(540, 960);
  }
  static void ClearCaches() {
    engine::Sprite::ClearCache();
    engine::Material::ClearCache();
    engine::TextureCache::Clear();
  }

  // Writes a text file under the assets folder, making its folders.
  void WriteFile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(m_assets.File(name)).parent_path());
    m_assets.Write(name, text);
  }
  // Writes assets/<name>.png of w x h pixels, each coloured by paint(x, y) (row 0 at the top).
  template <typename Paint>
  void WritePng(const std::string& name, int w, int h, Paint paint) {
    std::filesystem::create_directories(std::filesystem::path(m_assets.File(name)).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        engine::Color32 c = paint(x, y);
        auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        px[0] = c.r;
        px[1] = c.g;
        px[2] = c.b;
        px[3] = c.a;
      }
    ASSERT_EQ(IMG_SavePNG(s, m_assets.File(name + ".png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  // A PNG of one colour.
  void WriteSolidPng(const std::string& name, int w, int h, engine::Color32 c) {
    WritePng(name, w, h, [c](int, int) { return c; });
  }
  // Loads a sprite asset, failing the test when it does not load.
  std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) {
    std::string error;
    auto sprite = engine::Sprite::LoadAsset(path, error);
    EXPECT_TRUE(sprite) << error;
    return sprite;
  }
  // A new object at position with a sprite renderer showing sprite.
  engine::SpriteRenderer* AddSprite(const std::string& name, engine::Vector3 position,
                                    std::shared_ptr<engine::Sprite> sprite) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform().SetPosition(position);
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    return r;
  }

  TempDir m_assets;
  std::string m_previousRoot;
  std::unique_ptr<engine::Scene> m_scene;
  engine::Camera* camera = nullptr;
};
