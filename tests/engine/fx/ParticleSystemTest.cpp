/*
 * Steps a scene at a fixed sixtieth of a second and checks what a particle system emits, ages,
 * draws and discards. The fixture builds a quiet emitter; a test sets bursts, rates and ranges,
 * calls Play(), advances time with Frames() and reads back the particles or the draw list.
 * Emission, ageing and drawing happen inside Scene::Tick, while a clearing Stop acts at once. The
 * clock, the random generator, the screen size and the assets root are shared static state, so
 * tests set them before relying on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A scene with one emitter that does nothing until told: no steady emission, no play on enable.
class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Random::InitState(1);
    ps = GameObject::Create("Confetti")->AddComponent<ParticleSystem>();
    // The component exists before playOnAwake can be cleared, so it is stopped first and
    // configured afterwards.
    ps->Stop();
    ps->rateOverTime = 0.0f;
    ps->looping = false;
    ps->playOnAwake = false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; i++) scene.Tick(FRAME);
  }

  Scene scene;
  ParticleSystem* ps = nullptr;
};

struct BurstCase {
  // Filled in the order start time, particle count, cycles, seconds between cycles; {0.0f, 5, 3,
  // 0.1f} makes 15 particles in total.
  ParticleSystem::Burst burst;
  int frames;
  int expected;
};

// Frame counts sit to either side of the moment a burst is due. For the 0.5 s burst, 29 frames are
// 0.483 s and 31 are 0.517 s; exactly 30 would leave the result to float rounding.
TEST_F(ParticleSystemTest, BurstsFireTheirCountOnEveryCycle) {
  const BurstCase cases[] = {
      {{0.0f, 12, 1, 0.01f}, 1, 12},  // a burst at the start shows on the first frame
      {{0.0f, 5, 3, 0.1f}, 1, 5},     // later cycles wait for their time
      {{0.0f, 5, 3, 0.1f}, 14, 15},   // cycles at 0, 0.1 and 0.2 s
      {{0.5f, 8, 1, 0.01f}, 29, 0},   // not yet at 0.5 s
      {{0.5f, 8, 1, 0.01f}, 31, 8},
      {{2.0f, 8, 1, 0.01f}, 120, 0},  // past the end of a one-second cycle: never
  };
  for (const BurstCase& c : cases) {
    SCOPED_TRACE("burst at " + std::to_string(c.burst.time) + " x" + std::to_string(c.burst.cycles) + ", " +
                 std::to_string(c.frames) + " frames");
    // One system serves the whole table, so the last case's particles must be cleared; a plain
    // Stop() would leave them in the next count.
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    ps->duration = 1.0f;
    // Ten seconds outlasts the longest case, 120 frames or two seconds, so the count equals what
    // was emitted.
    ps->startLifetime = {10, 10};
    ps->bursts = {c.burst};
    ps->Play();
    Frames(c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected);
  }
}

TEST_F(ParticleSystemTest, ParticlesExpireAfterTheirLifetimeAndTheSystemStops) {
  ps->duration = 0.1f;
  // The lifetime falls between two frames. A particle emitted in frame 1 ends that frame at age 0,
  // so after 30 frames it is 29/60 = 0.483 s old and alive, and after 31 it is 0.5 s old and gone.
  ps->startLifetime = {0.49f, 0.49f};
  ps->bursts = {{0.0f, 20, 1, 0.01f}};
  ps->Play();
  Frames(1);
  ASSERT_EQ(ps->particleCount(), 20);
  Frames(29);
  EXPECT_EQ(ps->particleCount(), 20) << "aged 0.483 s";
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting()) << "the 0.1 s cycle is over";
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying()) << "a finished cycle with no particles left stops";
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, SteadyRateLoopsAndRespectsTheCap) {
  ps->looping = true;
  // The cycle repeats four times in the first 60 frames, so emission that ended with the first
  // cycle would fall far short of 30.
  ps->duration = 0.25f;
  ps->rateOverTime = 30.0f;
  ps->startLifetime = {100, 100};
  ps->Play();
  Frames(60);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  EXPECT_TRUE(ps->isEmitting());
  // Another second at this rate would bring the total to about 60, so a count of 35 shows the cap
  // at work.
  ps->maxParticles = 35;
  Frames(60);
  EXPECT_EQ(ps->particleCount(), 35);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndPlayStartsANewCycle) {
  ps->duration = 1.0f;
  ps->startLifetime = {0.5f, 0.5f};
  ps->bursts = {{0.0f, 4, 1, 0.01f}};
  ps->Play();
  Frames(2);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  Frames(10);
  EXPECT_EQ(ps->particleCount(), 4) << "stopped particles still move and age";
  // Emitted in the first frame and ticked eleven times since, the particle is 11/60 = 0.183 s old.
  EXPECT_GT(ps->particles()[0].age, 0.15f);
  // The first four particles are well inside their 0.5 s lifetime when the new cycle bursts, hence
  // 4 + 4.
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 8) << "a stopped system bursts again";
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 8) << "a system still in its cycle carries on";
  ps->Pause();
  float age = ps->particles()[0].age;
  Frames(5);
  // Compared exactly, because a paused system must leave the age untouched.
  EXPECT_EQ(ps->particles()[0].age, age);
  ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayReachesChildSystemsAndDeactivationClears) {
  auto* child = GameObject::Create("Sparks", &ps->transform())->AddComponent<ParticleSystem>();
  child->playOnAwake = false;
  child->rateOverTime = 0.0f;
  child->bursts = {{0.0f, 3, 1, 0.01f}};
  ps->bursts = {{0.0f, 2, 1, 0.01f}};
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 2);
  EXPECT_EQ(child->particleCount(), 3);
  // Deactivating the parent's object reaches the child system too, and its particles go at once,
  // without a tick.
  ps->gameObject().SetActive(false);
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

// Positions of every particle after a run, for comparing runs.
std::vector<float> RunFirework(Scene& scene, ParticleSystem& ps) {
  ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  ps.Play();
  for (int i = 0; i < 20; i++) scene.Tick(FRAME);
  std::vector<float> out;
  // Three floats per particle, in particle order, so comparing two vectors also compares count and
  // order. The 20 frames last 0.33 s, less than the caller's shortest lifetime of 1 s, so no
  // particle has expired.
  for (const auto& p : ps.particles()) {
    out.push_back(p.position.x);
    out.push_back(p.position.y);
    out.push_back(p.size);
  }
  return out;
}

TEST_F(ParticleSystemTest, RunsRepeatExactlyFromTheSameSeed) {
  ps->startSpeed = {1, 4};
  ps->startSize = {0.1f, 0.3f};
  ps->startLifetime = {1, 2};
  ps->angle = {30, 150};
  ps->radius = 0.5f;
  ps->gravity = {0, -9.81f};
  ps->rateOverTime = 50.0f;
  ps->bursts = {{0.0f, 30, 1, 0.01f}};
  // A run draws from the shared generator, so without reseeding before each one the second would
  // start further along the sequence.
  Random::InitState(42);
  std::vector<float> first = RunFirework(scene, *ps);
  Random::InitState(42);
  std::vector<float> again = RunFirework(scene, *ps);
  Random::InitState(43);
  std::vector<float> other = RunFirework(scene, *ps);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);

  ps->autoRandomSeed = false;
  ps->randomSeed = 7;
  // The generator stands wherever the last run left it here and at seed 99 for the next run, so
  // equal results mean its state had no influence.
  std::vector<float> fixedA = RunFirework(scene, *ps);
  Random::InitState(99);
  EXPECT_EQ(RunFirework(scene, *ps), fixedA) << "a fixed seed ignores the shared generator";
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
  ps->startSpeed = {0, 0};
  ps->startLifetime = {10, 10};
  ps->bursts = {{0.0f, 1, 1, 0.01f}};
  for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    // The previous pass left the emitter at x = 3.
    ps->transform().SetPosition({0, 0, 0});
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    ps->simulationSpace = space;
    ps->Play();
    Frames(1);
    ps->transform().SetPosition({3, 0, 0});
    // Read with no tick after the move: a local particle is carried along to 3, a world one stays
    // where it was emitted.
    Bounds b = ps->bounds();
    EXPECT_NEAR(b.center.x, space == SimulationSpace::World ? 0.0f : 3.0f, 1e-5f);
  }
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleWithSizeAndAlphaOverLife) {
  Screen::width = 540;
  Screen::height = 960;
  GameObject* eye = GameObject::Create("Main Camera");
  eye->transform().SetPosition({0, 0, -10});
  Camera* camera = eye->AddComponent<Camera>();
  ps->startSpeed = {0, 0};
  ps->startSize = {1, 1};
  ps->startLifetime = {1, 1};
  ps->startColor = {1, 0.5f, 0, 1};
  ps->sizeOverLifetime.keys = {{0, 1, ""}, {1, 0, ""}};
  ps->alphaOverLifetime.keys = {{0, 1, ""}, {1, 0, ""}};
  ps->bursts = {{0.0f, 3, 1, 0.01f}};
  ps->Play();
  Frames(1);
  // The first frame leaves the particles at age 0, so this brings them to half of their one-second
  // life, where both curves, falling from 1 to 0, give one half.
  ps->Simulate(0.5f);
  DrawList list;
  RenderContext context(list, *camera, {});
  ps->Draw(context);
  ASSERT_EQ(list.size(), 3u);
  const DrawCommand& quad = list.commands()[0];
  EXPECT_EQ(quad.texture, nullptr) << "no sprite draws a solid square";
  // Half size at half life: 0.5 units, 96 pixels per unit, centred on the screen.
  EXPECT_NEAR(quad.quad[1].position.x - quad.quad[0].position.x, 48.0f, 1e-3f);
  EXPECT_NEAR(quad.quad[0].position.x, 270.0f - 24.0f, 1e-3f);
  EXPECT_NEAR(quad.quad[0].position.y, 480.0f - 24.0f, 1e-3f) << "top-left corner first, y down";
  EXPECT_NEAR(quad.quad[0].color.a, 0.5f, 1e-5f);
  // Green keeps the start colour's own 0.5; the alpha curve must not scale it.
  EXPECT_NEAR(quad.quad[0].color.g, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, TheFrameDrawsParticlesEmittedInIt) {
  ASSERT_TRUE(RenderPipeline::OpenHeadless(540, 960));
  GameObject::Create("Main Camera")->AddComponent<Camera>()->transform().SetPosition({0, 0, -10});
  ps->startSize = {0.2f, 0.2f};
  ps->bursts = {{0.0f, 7, 1, 0.01f}};
  ps->Play();
  Frames(1);
  // Taken before Close(), so the check does not depend on what closing does to the last frame.
  size_t drawn = RenderPipeline::LastFrame().size();
  RenderPipeline::Close();
  EXPECT_EQ(drawn, 7u);
}

TEST_F(ParticleSystemTest, SettingsComeFromTemplates) {
  TempDir assets;
  assets.Write("Fireworks.json", R"({"name": "Fireworks", "components": [{"type": "ParticleSystem",
      "duration": 0.5, "looping": false, "playOnAwake": true, "rateOverTime": 0,
      "startLifetime": [0.8, 1.2], "startSpeed": [3, 6], "angle": [0, 360], "gravity": [0, -4],
      "startColors": ["#FFD24DFF", "#FF6B6BFF"], "simulationSpace": "World",
      "bursts": [{"time": 0, "count": 24}],
      "alphaOverLifetime": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0, "ease": "easeInSine"}]},
      "colorOverLifetime": {"keys": [{"time": 0, "color": "#FFFFFFFF"}]}}]})");
  std::string previous = Resources::AssetsRoot();
  Resources::SetAssetsRoot(assets.path());
  std::string error;
  auto tpl = Resources::LoadTemplate("Fireworks", error);
  ASSERT_TRUE(tpl) << error;
  GameObject* fireworks = Instantiate(*tpl, nullptr, &error);
  // The root is a program-wide setting, put back as soon as the object is built.
  Resources::SetAssetsRoot(previous);
  EXPECT_TRUE(error.empty()) << error;
  auto* loaded = fireworks->GetComponent<ParticleSystem>();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->simulationSpace, SimulationSpace::World);
  EXPECT_EQ(loaded->startColors.size(), 2u);
  // No frame has run yet, so playback must have begun inside Instantiate.
  EXPECT_TRUE(loaded->isPlaying()) << "played on enable";
  Frames(1);
  EXPECT_EQ(loaded->particleCount(), 24);
  for (const auto& p : loaded->particles()) {
    EXPECT_GE(p.lifetime, 0.8f);
    EXPECT_LE(p.lifetime, 1.2f);
  }
}

}  // namespace
