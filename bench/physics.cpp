#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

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

constexpr int COLUMNS = 20;
constexpr int ROWS = 5;
constexpr float STEP = 1.0f / 60.0f;
// Long enough for the stacks to settle (and, where allowed, fall asleep).
constexpr int SETTLE_STEPS = 600;

// Where box i of the scene starts: 20 columns of 5, 1.5 apart, above a 40-wide floor at y = 0.
b2Vec2 BoxStart(int i) {
  return {-15.0f + 1.5f * static_cast<float>(i % COLUMNS), 1.0f + 1.05f * static_cast<float>(i / COLUMNS)};
}

// The scene in Box2D alone, with the same settings our layer gives its bodies.
class RawScene {
 public:
  explicit RawScene(bool sleep) : m_world({0.0f, -9.81f}) {
    m_world.SetAllowSleeping(sleep);
    b2BodyDef floorDef;
    b2Body* floor = m_world.CreateBody(&floorDef);
    b2PolygonShape floorShape;
    floorShape.SetAsBox(20.0f, 0.5f);
    b2FixtureDef floorFixture;
    floorFixture.shape = &floorShape;
    floorFixture.friction = 0.4f;
    floor->CreateFixture(&floorFixture);
    for (int i = 0; i < COLUMNS * ROWS; i++) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = BoxStart(i) + b2Vec2(0.0f, 0.5f);
      def.angularDamping = 0.05f;
      b2Body* body = m_world.CreateBody(&def);
      b2PolygonShape shape;
      shape.SetAsBox(0.5f, 0.5f);
      b2FixtureDef fixture;
      fixture.shape = &shape;
      fixture.density = 1.0f;
      fixture.friction = 0.4f;
      body->CreateFixture(&fixture);
    }
    for (int i = 0; i < SETTLE_STEPS; i++) Step();
  }
  void Step() { m_world.Step(STEP, 8, 3); }

 private:
  b2World m_world;
};

// The same scene as scene objects with colliders and bodies, stepped the way the frame steps it.
class OurScene {
 public:
  explicit OurScene(bool sleep) {
    Time::Reset();
    Physics2D::LoadProjectSettings();
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<BoxCollider2D>()->SetSize({40.0f, 1.0f});
    for (int i = 0; i < COLUMNS * ROWS; i++) {
      GameObject* box = GameObject::Create("Box");
      b2Vec2 p = BoxStart(i) + b2Vec2(0.0f, 0.5f);
      box->transform().SetPosition({p.x, p.y});
      box->AddComponent<BoxCollider2D>();
      auto* rb = box->AddComponent<Rigidbody2D>();
      if (!sleep) rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    }
    m_world = &PhysicsWorld2D::For(m_scene);
    for (int i = 0; i < SETTLE_STEPS; i++) Step();
  }
  void Step() { m_world->Step(STEP); }

 private:
  Scene m_scene;
  PhysicsWorld2D* m_world = nullptr;
};

// Arg 1: bodies may sleep (the resting scene); arg 0: every body stays awake.
void BM_RawBox2DStep(benchmark::State& state) {
  RawScene scene(state.range(0) != 0);
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_RawBox2DStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_OurStep(benchmark::State& state) {
  OurScene scene(state.range(0) != 0);
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_OurStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Both scenes stepped alternately in one loop, so the ratio compares like with like.
void BM_OurStepOverRaw(benchmark::State& state) {
  bool sleep = state.range(0) != 0;
  RawScene raw(sleep);
  OurScene ours(sleep);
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
BENCHMARK(BM_OurStepOverRaw)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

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
