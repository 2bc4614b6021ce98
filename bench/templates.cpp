/*
 * Times instantiating a large object tree from a JSON template. MakeTemplate builds the tree once,
 * outside the loop, with components whose type and field keys match what BenchPart registers and
 * reflects. Each iteration then creates the whole tree with the clock running and destroys it with
 * the clock paused.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

// A component with a handful of authored fields, like a typical level object.
class BenchPart : public engine::Behaviour {
 public:
  const char* TypeName() const override { return "BenchPart"; }
  // These keys must match those written in MakeTemplate, or the authored values have no field to
  // go to.
  void Reflect(engine::FieldVisitor& v) override {
    v("speed", speed);
    v("label", label);
    v("offset", offset);
    v("target", target);
  }
  float speed = 1.0f;
  std::string label;
  engine::Vector2 offset;
  engine::Ref<engine::GameObject> target;
};
NEATLY_REGISTER_COMPONENT(BenchPart)

// 200 objects (one root, 199 children in rows of ten), three components each.
engine::Template MakeTemplate() {
  using json = nlohmann::ordered_json;
  // Gives object i three parts with speeds 0, 0.5 and 1. The root targets itself by "."; the
  // others all name the same item by path.
  auto components = [](int i) {
    json list = json::array();
    for (int k = 0; k < 3; k++)
      list.push_back({{"type", "BenchPart"},
                      {"speed", 0.5 * k},
                      {"label", "part" + std::to_string(i)},
                      {"offset", {0.1 * i, 0.2 * k}},
                      {"target", i > 0 ? "Row0/Item0" : "."}});
    return list;
  };
  json root = {{"name", "Big"}, {"components", components(0)}, {"children", json::array()}};
  // Starts at 1 because the root is object 0. Each full row uses ten numbers, itself and nine
  // items, so 19 rows reach 191 and the twentieth stops at eight items, when made is 200.
  int made = 1;
  for (int row = 0; made < 200; row++) {
    json r = {{"name", "Row" + std::to_string(row)},
              {"components", components(made++)},
              {"children", json::array()}};
    for (int k = 0; k < 9 && made < 200; k++)
      r["children"].push_back(
          {{"name", "Item" + std::to_string(k)}, {"position", {k, row}}, {"components", components(made++)}});
    root["children"].push_back(r);
  }
  return engine::Template("bench/Big.json", root);
}

void BM_InstantiateTemplate200Objects(benchmark::State& state) {
  engine::Scene scene;
  engine::Template tpl = MakeTemplate();
  for (auto _ : state) {
    engine::GameObject* go = engine::Instantiate(tpl);
    benchmark::DoNotOptimize(go);
    state.PauseTiming();
    engine::Destroy(go);
    // Flushing here, while the clock is paused, keeps destroyed trees from piling up in the scene
    // across iterations.
    scene.FlushDestroyed();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateTemplate200Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
