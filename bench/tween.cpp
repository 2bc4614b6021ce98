#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

using engine::GameObject;
using engine::Tween;

constexpr float FRAME = 1.0f / 60.0f;

// state.range(0) objects, each with a looping move, the shape of a busy level with everything wobbling.
std::vector<GameObject*> MovingObjects(int count) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < count; i++) {
    GameObject* g = GameObject::Create("Mover");
    g->transform().SetLocalPosition({static_cast<float>(i % 10), static_cast<float>(i / 10), 0});
    Tween::Move(g->transform(), {static_cast<float>(i % 7), 3.0f, 0}, 0.75f)
        .SetEase(engine::Ease::EaseOutBack)
        .SetPingPong();
    objects.push_back(g);
  }
  return objects;
}

// One frame's advance of every running move tween.
void BM_AdvanceMoves(benchmark::State& state) {
  engine::Time::Reset();
  engine::Scene scene;
  MovingObjects(static_cast<int>(state.range(0)));
  for (auto _ : state) Tween::Advance(FRAME, FRAME);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceMoves)->Arg(100)->Arg(1000);

// A whole scene frame with the tweens running in it, to see their share of the frame.
void BM_SceneFrameWithMoves(benchmark::State& state) {
  engine::Time::Reset();
  engine::Scene scene;
  MovingObjects(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.Tick(FRAME);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneFrameWithMoves)->Arg(1000);

// A pickup: cancel everything on the object and start its lift, with state.range(0) other tweens running.
void BM_CancelByObjectAndRestart(benchmark::State& state) {
  engine::Time::Reset();
  engine::Scene scene;
  std::vector<GameObject*> objects = MovingObjects(static_cast<int>(state.range(0)));
  GameObject* held = objects.front();
  for (auto _ : state) {
    Tween::Cancel(held);
    Tween::MoveY(held->transform(), 1.0f, 0.2f);
  }
}
BENCHMARK(BM_CancelByObjectAndRestart)->Arg(1000);

// Id lookups, as every drag object asks whether its tweens still run.
void BM_IsTweeningById(benchmark::State& state) {
  engine::Time::Reset();
  engine::Scene scene;
  MovingObjects(static_cast<int>(state.range(0)));
  const engine::TweenId probe = Tween::DelayedCall(100.0f, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(Tween::IsTweening(probe));
}
BENCHMARK(BM_IsTweeningById)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
