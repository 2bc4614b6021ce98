#include <benchmark/benchmark.h>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "game/cleaning/CleanableSurfaceManager.h"
#include "game/cleaning/CleaningShaders.h"

using namespace engine;

namespace {

// A 480 x 480 mask (the plate's size), dirty all over.
std::shared_ptr<RenderTexture> DirtyMask() {
  auto mask = RenderTexture::Create(480, 480, "mask");
  mask->Clear({1, 1, 1, 1});
  return mask;
}

// One frame's stroke on a surface 480 pixels across on screen: the mask is redrawn with a short segment
// erased, as every frame the wiper moves.
void BM_WipeStroke(benchmark::State& state) {
  neatly::CleaningShaders::Register();
  auto a = DirtyMask();
  auto b = RenderTexture::Create(480, 480, "target");
  Material wipe(neatly::CleaningShaders::WIPE);
  wipe.SetFloat("_WipeSize", 100);
  wipe.SetFloat("_WipeStrength", 1);
  wipe.SetVector("_TexRect", {0, 0, 480, 480});
  float x = 0;
  for (auto _ : state) {
    wipe.SetVector("_WipeStart", {x, 240, 0, 0});
    wipe.SetVector("_WipeEnd", {x + 8, 244, 0, 0});
    b->Blit(a.get(), wipe, 0);
    std::swap(a, b);
    x = x > 470 ? 0 : x + 8;
  }
}
BENCHMARK(BM_WipeStroke)->Unit(benchmark::kMicrosecond);

// One whole wiping frame as the manager runs it on a surface 480 pixels square: the stroke, the shrink to
// 64 x 64 and the read-back, and the count of the dirty pixels left.
void BM_WipeFrame(benchmark::State& state) {
  neatly::CleaningShaders::Register();
  auto a = DirtyMask();
  auto b = RenderTexture::Create(480, 480, "target");
  auto small = RenderTexture::Create(64, 64, "DownSample RT");
  Material wipe(neatly::CleaningShaders::WIPE);
  Material down(neatly::CleaningShaders::WIPE_DOWNSAMPLE);
  wipe.SetFloat("_WipeSize", 100);
  wipe.SetFloat("_WipeStrength", 1);
  wipe.SetVector("_TexRect", {0, 0, 480, 480});
  float x = 0;
  for (auto _ : state) {
    wipe.SetVector("_WipeStart", {x, 240, 0, 0});
    wipe.SetVector("_WipeEnd", {x + 8, 244, 0, 0});
    b->Blit(a.get(), wipe, 0);
    std::swap(a, b);
    small->Clear(Color::clear());
    small->Blit(a.get(), down, 0);
    benchmark::DoNotOptimize(
        neatly::CleanableSurfaceManager::SurfaceDetails::GetDirtyPixelsCount(small->ReadPixels()));
    x = x > 470 ? 0 : x + 8;
  }
}
BENCHMARK(BM_WipeFrame)->Unit(benchmark::kMicrosecond);

// Shrinking the mask to the 64 x 64 counting image.
void BM_DownSample(benchmark::State& state) {
  neatly::CleaningShaders::Register();
  auto mask = DirtyMask();
  auto small = RenderTexture::Create(64, 64, "DownSample RT");
  Material down(neatly::CleaningShaders::WIPE_DOWNSAMPLE);
  for (auto _ : state) {
    small->Blit(mask.get(), down, 0);
    benchmark::DoNotOptimize(small->pixels());
  }
}
BENCHMARK(BM_DownSample)->Unit(benchmark::kMicrosecond);

// Showing the sprite through its redrawn mask.
void BM_SpriteMasked(benchmark::State& state) {
  neatly::CleaningShaders::Register();
  auto sprite = DirtyMask();
  auto out = RenderTexture::Create(480, 480, "shown");
  Material masked(neatly::CleaningShaders::SPRITE_MASKED);
  masked.SetTexture("_MaskTex", DirtyMask());
  for (auto _ : state) out->Blit(sprite.get(), masked, 0);
}
BENCHMARK(BM_SpriteMasked)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
