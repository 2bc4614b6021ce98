#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"

namespace {

using neatly::GameEventData;
using neatly::GameEventManager;

// Each benchmark raises its own type so earlier runs leave no listeners behind in its entry.
class BenchEvent_Raise final : public neatly::LevelObject_GameEvent {};
class BenchEvent_Churn final : public neatly::LevelObject_GameEvent {};

// A listener with just enough work that the call cannot be optimised away.
class Counter {
 public:
  void OnEvent(const GameEventData& data) { m_total += static_cast<uint64_t>(data.StackingIndex) + 1; }
  uint64_t m_total = 0;
};

// One raise delivered to state.range(0) listeners, the shape of a drag event each physics step.
void BM_RaiseToListeners(benchmark::State& state) {
  std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
  for (Counter& counter : counters)
    GameEventManager::AddEventListener<BenchEvent_Raise>(&counter, &Counter::OnEvent);
  const neatly::LevelObject_GameEvent::EventData data{engine::Ref<neatly::LevelObject>()};
  for (auto _ : state) {
    GameEventManager::AddGameEvent<BenchEvent_Raise>(data);
    benchmark::ClobberMemory();
  }
  for (Counter& counter : counters) {
    benchmark::DoNotOptimize(counter.m_total);
    GameEventManager::RemoveEventListener<BenchEvent_Raise>(&counter, &Counter::OnEvent);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaiseToListeners)->Arg(0)->Arg(1)->Arg(10)->Arg(50);

// Register and remove one listener among ten, as components do when they are enabled and disabled.
void BM_AddRemoveListener(benchmark::State& state) {
  std::vector<Counter> counters(10);
  for (Counter& counter : counters)
    GameEventManager::AddEventListener<BenchEvent_Churn>(&counter, &Counter::OnEvent);
  Counter extra;
  for (auto _ : state) {
    GameEventManager::AddEventListener<BenchEvent_Churn>(&extra, &Counter::OnEvent);
    GameEventManager::RemoveEventListener<BenchEvent_Churn>(&extra, &Counter::OnEvent);
  }
  for (Counter& counter : counters)
    GameEventManager::RemoveEventListener<BenchEvent_Churn>(&counter, &Counter::OnEvent);
}
BENCHMARK(BM_AddRemoveListener);

}  // namespace

BENCHMARK_MAIN();
