/*
 * Drives coroutines through a Scene ticked by hand and checks when each one resumes, how awaited
 * tasks hand back values and exceptions, and what ends a routine early. The routines append a word
 * to g_steps after their waits, and the tests read that list between ticks. SetUp resets both the
 * list and Time, because a test may change the time scale that waits depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

std::vector<std::string> g_steps;

Coroutine WaitFrames() {
  g_steps.push_back("begin");
  co_await WaitForFrame{};
  g_steps.push_back("frame");
  co_await WaitForSeconds{0.5f};
  g_steps.push_back("seconds");
  co_await WaitForSecondsRealtime{0.5f};
  g_steps.push_back("realtime");
}

Task<int> Immediate() {
  co_return 7;
}

Task<int> AfterAFrame() {
  co_await WaitForFrame{};
  co_return 11;
}

// out is written in a later tick than the one that started the routine, so it must outlive the
// wait on AfterAFrame.
Coroutine Parent(int* out) {
  int a = co_await Immediate();  // completes synchronously, costs no frame
  g_steps.push_back("immediate " + std::to_string(a));
  int b = co_await AfterAFrame();
  g_steps.push_back("child " + std::to_string(b));
  *out = a + b;
}

// Throws only after a wait, so the exception arises during a tick, not inside StartCoroutine, and
// has to travel through the parent's co_await.
Task<int> Failing() {
  co_await WaitForFrame{};
  throw std::runtime_error("level routine broke");
  co_return 0;
}

Coroutine CatchesChildFailure(bool* caught) {
  try {
    co_await Failing();
  } catch (const std::runtime_error&) {
    *caught = true;
  }
}

class CoroutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    g_steps.clear();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; i++) scene.Tick(1.0f / 60);
  }
  Scene scene;
  Host* host = nullptr;
};

TEST_F(CoroutineTest, WaitsForFramesGameSecondsAndRealSeconds) {
  host->StartCoroutine(WaitFrames());
  EXPECT_EQ(g_steps, std::vector<std::string>{"begin"}) << "runs to its first wait inside the call";
  Frames(1);
  EXPECT_EQ(g_steps.back(), "frame");
  Time::timeScale = 0.5f;  // half speed: 0.5 s of game time takes a real second
  // 59 frames at half speed make about 0.492 s of game time, just short of 0.5; two more make
  // about 0.508.
  Frames(59);
  EXPECT_EQ(g_steps.back(), "frame");
  Frames(2);
  EXPECT_EQ(g_steps.back(), "seconds");
  Time::timeScale = 0.0f;  // real-time waits ignore the pause
  // 31 frames are about 0.517 s of real time, one frame more than the 30 that 0.5 s needs.
  Frames(31);
  EXPECT_EQ(g_steps.back(), "realtime");
  EXPECT_EQ(scene.RunningCoroutineCount(), 0u);
}

TEST_F(CoroutineTest, AwaitedTasksCompleteSynchronouslyOrResumeTheParent) {
  int sum = 0;
  host->StartCoroutine(Parent(&sum));
  EXPECT_EQ(g_steps, std::vector<std::string>{"immediate 7"});
  // One tick covers both the child's wait and the parent's continuation, which stores 7 + 11.
  Frames(1);
  EXPECT_EQ(g_steps.back(), "child 11");
  EXPECT_EQ(sum, 18);
}

TEST_F(CoroutineTest, FailureInAnAwaitedTaskReachesTheAwaiter) {
  bool caught = false;
  host->StartCoroutine(CatchesChildFailure(&caught));
  Frames(2);
  EXPECT_TRUE(caught);
}

TEST_F(CoroutineTest, StopAllAndDeactivationStopRoutinesButDisablingDoesNot) {
  host->StartCoroutine(WaitFrames());
  host->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(g_steps.back(), "frame");
  host->StopAllCoroutines();
  EXPECT_EQ(scene.RunningCoroutineCount(), 0u);

  host->SetEnabled(true);
  host->StartCoroutine(WaitFrames());
  host->gameObject().SetActive(false);
  EXPECT_EQ(scene.RunningCoroutineCount(), 0u);
}

TEST_F(CoroutineTest, DestroyedOwnerEndsItsRoutines) {
  host->StartCoroutine(WaitFrames());
  Destroy(&host->gameObject());
  Frames(2);
  EXPECT_EQ(scene.RunningCoroutineCount(), 0u);
  EXPECT_EQ(g_steps.size(), 2u);  // "frame" ran in the frame the destruction was queued
}

}  // namespace
