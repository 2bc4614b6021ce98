#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;

// A menu-sized screen: two canvases, 20 rows under canvas groups, 200 images (a tenth of them buttons),
// a few rotated or hidden from the pointer, so every test of the raycast is exercised.
struct Menu {
  Scene scene;
  std::vector<Vector2> probes;

  Menu() {
    Screen::width = 1080;
    Screen::height = 1920;
    int made = 0;
    for (int c = 0; c < 2; c++) {
      GameObject* root = RectTransform::Create(c == 0 ? "Main" : "Popup");
      root->AddComponent<Canvas>()->SetSortingOrder(c * 10);
      root->AddComponent<CanvasScaler>();
      for (int row = 0; row < 10; row++) {
        GameObject* r = RectTransform::Create("Row", &root->transform());
        RectTransform& rt = RectTransform::Ensure(*r);
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({0, 150});
        rt.SetAnchoredPosition({c * 15.0f, -180.0f * row});
        auto* group = r->AddComponent<CanvasGroup>();
        group->SetBlocksRaycasts(row % 4 != 3);
        for (int i = 0; i < 10; i++, made++) {
          GameObject* cell = RectTransform::Create("Cell", &r->transform());
          RectTransform& ct = RectTransform::Ensure(*cell);
          ct.SetAnchors({0, 0.5f}, {0, 0.5f});
          ct.SetSizeDelta({90, 120});
          ct.SetAnchoredPosition({60.0f + 105.0f * i, 0});
          if (i == 7) ct.SetRotationZ(15);
          auto* image = cell->AddComponent<Image>();
          image->SetRaycastTarget(i != 5);
          if (i % 10 == 0) cell->AddComponent<Button>();
        }
      }
    }
    UISystem::Instance().UpdateCanvases();
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < 8; x++) probes.push_back({40.0f + 130.0f * x, 1900.0f - 230.0f * y});
    benchmark::DoNotOptimize(made);
  }
};

// The hover and click queries: every element under a point, topmost first.
void BM_UIRaycastAll200(benchmark::State& state) {
  Menu menu;
  std::vector<RaycastResult> results;
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    EventSystem::Instance().RaycastAll(menu.probes[i++ % menu.probes.size()], results);
    hits += results.size();
    benchmark::DoNotOptimize(results.data());
  }
  state.counters["hits/probe"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UIRaycastAll200);

// The same after every change to the tree: the flattened element lists are rebuilt first.
void BM_UIRaycastAll200AfterRebuild(benchmark::State& state) {
  Menu menu;
  std::vector<RaycastResult> results;
  size_t i = 0;
  for (auto _ : state) {
    UISystem::Instance().MarkDirty();
    EventSystem::Instance().RaycastAll(menu.probes[i++ % menu.probes.size()], results);
    benchmark::DoNotOptimize(results.data());
  }
}
BENCHMARK(BM_UIRaycastAll200AfterRebuild);

// One frame of canvas upkeep and drawing for the same screen.
void BM_UIDraw200(benchmark::State& state) {
  Menu menu;
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    UISystem::Instance().Draw(list);
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_UIDraw200);

}  // namespace

BENCHMARK_MAIN();
