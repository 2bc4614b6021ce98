#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

constexpr int SPRITES = 300;
constexpr int TEXTURES = 8;

// A 200 x 200 disc with soft transparent corners, like the game's household objects at 200 px per unit.
std::shared_ptr<Sprite> DiscSprite(int variant) {
  auto texture = Texture::Create(200, 200);
  for (int y = 0; y < 200; y++)
    for (int x = 0; x < 200; x++) {
      float dx = x - 99.5f, dy = y - 99.5f;
      float d2 = dx * dx + dy * dy;
      uint8_t a = d2 < 90 * 90 ? 255 : d2 < 100 * 100 ? 128 : 0;
      texture->SetPixel(
          x, y, {static_cast<uint8_t>(40 * variant), static_cast<uint8_t>(200 - 20 * variant), 160, a});
    }
  return Sprite::Create(texture);
}

// A level-like frame: sprites of a few shared textures spread over the view, on three sorting layers,
// every tenth one turned (those go down as triangles; the rest as rectangle copies).
struct Frame {
  Scene scene;
  Frame(bool allRotated) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < TEXTURES; i++) sprites.push_back(DiscSprite(i));
    const char* layers[] = {"Background", "Default", "Foreground"};
    for (int i = 0; i < SPRITES; i++) {
      GameObject* g = GameObject::Create("Sprite");
      g->transform().SetPosition({-2.5f + (i * 37 % 50) * 0.1f, -4.5f + (i * 53 % 90) * 0.1f, 0});
      if (allRotated || i % 10 == 0) g->transform().SetEulerAngles({0, 0, static_cast<float>(i * 7 % 360)});
      auto* r = g->AddComponent<SpriteRenderer>();
      r->SetSprite(sprites[i % TEXTURES]);
      r->SetSortingLayerName(layers[i % 3]);
      r->SetSortingOrder(i % 17);
    }
  }
};

// One 540 x 960 software-rendered frame: sort, build the draw list, rasterise.
void BM_Frame300Sprites(benchmark::State& state) {
  RenderPipeline::OpenHeadless(540, 960);
  Frame frame(false);
  RenderPipeline::RenderFrame(frame.scene);  // uploads the textures once
  RenderPipeline::FinishFrame();
  for (auto _ : state) {
    RenderPipeline::RenderFrame(frame.scene);
    RenderPipeline::FinishFrame();
  }
  state.SetItemsProcessed(state.iterations() * SPRITES);
  RenderPipeline::Close();
}
BENCHMARK(BM_Frame300Sprites)->Unit(benchmark::kMillisecond);

// The worst case: every sprite turned, so every quad is rasterised as two triangles.
void BM_Frame300RotatedSprites(benchmark::State& state) {
  RenderPipeline::OpenHeadless(540, 960);
  Frame frame(true);
  RenderPipeline::RenderFrame(frame.scene);
  RenderPipeline::FinishFrame();
  for (auto _ : state) {
    RenderPipeline::RenderFrame(frame.scene);
    RenderPipeline::FinishFrame();
  }
  state.SetItemsProcessed(state.iterations() * SPRITES);
  RenderPipeline::Close();
}
BENCHMARK(BM_Frame300RotatedSprites)->Unit(benchmark::kMillisecond);

// Building and sorting the draw list alone, without a back end.
void BM_DrawList300Sprites(benchmark::State& state) {
  Frame frame(false);
  for (auto _ : state) RenderPipeline::RenderFrame(frame.scene);
  state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(BM_DrawList300Sprites)->Unit(benchmark::kMicrosecond);

// The same in a 1280 x 720 window: the frame is laid out in the 3:4 column and moved to its place.
void BM_DrawList300SpritesInAWideWindow(benchmark::State& state) {
  Screen::SetDrawableSize(1280, 720);
  Frame frame(false);
  for (auto _ : state) RenderPipeline::RenderFrame(frame.scene);
  state.SetItemsProcessed(state.iterations() * SPRITES);
  Screen::SetDrawableSize(540, 960);
}
BENCHMARK(BM_DrawList300SpritesInAWideWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
