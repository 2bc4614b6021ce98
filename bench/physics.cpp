#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

constexpr int ROWS = 5;
constexpr float STEP = 1.0f / 60.0f;
// Long enough for the stacks to settle (and, where allowed, fall asleep).
constexpr int SETTLE_STEPS = 600;

// Stacks of five boxes side by side, as many as the body count needs.
int Columns(int bodies) {
  return std::max(1, (bodies + ROWS - 1) / ROWS);
}
// Half the width of the floor under the stacks, with room to spare on both sides.
float FloorHalfWidth(int bodies) {
  return 0.75f * static_cast<float>(Columns(bodies)) + 5.0f;
}
// Where box i of the scene starts: columns of 5, 1.5 apart, centred above the floor at y = 0.
b2Vec2 BoxStart(int i, int bodies) {
  int columns = Columns(bodies);
  return {-0.75f * static_cast<float>(columns) + 1.5f * static_cast<float>(i % columns),
          1.0f + 1.05f * static_cast<float>(i / columns)};
}

// The scene in Box2D alone, with the same settings our layer gives its bodies.
class RawScene {
 public:
  RawScene(bool sleep, int bodies) : m_world({0.0f, -9.81f}) {
    m_world.SetAllowSleeping(sleep);
    b2BodyDef floorDef;
    b2Body* floor = m_world.CreateBody(&floorDef);
    b2PolygonShape floorShape;
    floorShape.SetAsBox(FloorHalfWidth(bodies), 0.5f);
    b2FixtureDef floorFixture;
    floorFixture.shape = &floorShape;
    floorFixture.friction = 0.4f;
    floor->CreateFixture(&floorFixture);
    for (int i = 0; i < bodies; i++) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = BoxStart(i, bodies) + b2Vec2(0.0f, 0.5f);
      def.angularDamping = 0.05f;
      b2Body* body = m_world.CreateBody(&def);
      b2PolygonShape shape;
      shape.SetAsBox(0.5f, 0.5f);
      b2FixtureDef fixture;
      fixture.shape = &shape;
      fixture.density = 1.0f;
      fixture.friction = 0.4f;
      body->CreateFixture(&fixture);
      m_boxes.push_back(body);
    }
    m_poses.resize(m_boxes.size());
    for (int i = 0; i < SETTLE_STEPS; i++) StepOnce();
  }
  // Not inlined, so callgrind can count the instructions of one step on each side.
  [[gnu::noinline]] void Step() { StepOnce(); }

 private:
  // A game on Box2D alone still has to copy the poses of the bodies that moved to what it draws; our
  // layer does the same when it writes poses back to transforms.
  void StepOnce() {
    m_world.Step(STEP, 8, 3);
    for (size_t i = 0; i < m_boxes.size(); i++) {
      const b2Body* body = m_boxes[i];
      if (!body->IsAwake()) continue;
      m_poses[i] = {body->GetPosition(), body->GetAngle()};
    }
    benchmark::DoNotOptimize(m_poses.data());
  }

  struct Pose {
    b2Vec2 position;
    float angle;
  };
  b2World m_world;
  std::vector<b2Body*> m_boxes;
  std::vector<Pose> m_poses;
};

// The same scene as scene objects with colliders and bodies, stepped the way the frame steps it.
class OurScene {
 public:
  OurScene(bool sleep, int bodies) {
    Time::Reset();
    Physics2D::LoadProjectSettings();
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<BoxCollider2D>()->SetSize({2.0f * FloorHalfWidth(bodies), 1.0f});
    for (int i = 0; i < bodies; i++) {
      GameObject* box = GameObject::Create("Box");
      b2Vec2 p = BoxStart(i, bodies) + b2Vec2(0.0f, 0.5f);
      box->transform().SetPosition({p.x, p.y});
      box->AddComponent<BoxCollider2D>();
      auto* rb = box->AddComponent<Rigidbody2D>();
      if (!sleep) rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    }
    m_world = &PhysicsWorld2D::For(m_scene);
    for (int i = 0; i < SETTLE_STEPS; i++) m_world->Step(STEP);
  }
  // The barrier keeps the call from becoming a jump, which callgrind would not see return.
  [[gnu::noinline]] void Step() {
    m_world->Step(STEP);
    benchmark::ClobberMemory();
  }

 private:
  Scene m_scene;
  PhysicsWorld2D* m_world = nullptr;
};

// First argument 1: bodies may sleep (the resting scene); 0: every body stays awake. Second: bodies.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int sleep : {1, 0})
    for (int bodies : {10, 100, 1000}) b->Args({sleep, bodies});
}

void BM_RawBox2DStep(benchmark::State& state) {
  RawScene scene(state.range(0) != 0, static_cast<int>(state.range(1)));
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_RawBox2DStep)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

void BM_OurStep(benchmark::State& state) {
  OurScene scene(state.range(0) != 0, static_cast<int>(state.range(1)));
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_OurStep)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// Both scenes stepped alternately in one loop, so the ratio compares like with like. Wall time on a shared
// machine wanders; scripts/profile-physics counts the instructions of the same steps with callgrind.
void BM_OurStepOverRaw(benchmark::State& state) {
  bool sleep = state.range(0) != 0;
  int bodies = static_cast<int>(state.range(1));
  RawScene raw(sleep, bodies);
  OurScene ours(sleep, bodies);
  using Clock = std::chrono::steady_clock;
  Clock::duration rawTime{}, ourTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    raw.Step();
    auto t1 = Clock::now();
    ours.Step();
    auto t2 = Clock::now();
    rawTime += t1 - t0;
    ourTime += t2 - t1;
  }
  double n = static_cast<double>(state.iterations());
  state.counters["raw_us"] = std::chrono::duration<double, std::micro>(rawTime).count() / n;
  state.counters["ours_us"] = std::chrono::duration<double, std::micro>(ourTime).count() / n;
  state.counters["ratio"] =
      std::chrono::duration<double>(ourTime).count() / std::chrono::duration<double>(rawTime).count();
}
BENCHMARK(BM_OurStepOverRaw)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// OverlapPointAll over 200 box colliders scattered over a phone screen, at random points.
void BM_OverlapPointAll(benchmark::State& state) {
  Scene scene;
  Physics2D::LoadProjectSettings();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-2.8f, 2.8f), y(-5.0f, 5.0f), size(0.4f, 1.6f);
  for (int i = 0; i < 200; i++) {
    GameObject* go = GameObject::Create("Collider");
    go->transform().SetPosition({x(rng), y(rng)});
    go->AddComponent<BoxCollider2D>()->SetSize({size(rng), size(rng)});
  }
  std::vector<Vector2> points;
  for (int i = 0; i < 1024; i++) points.push_back({x(rng), y(rng)});
  size_t found = 0, next = 0;
  for (auto _ : state) {
    std::vector<Collider2D*> hits = Physics2D::OverlapPointAll(points[next++ & 1023]);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapPointAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
