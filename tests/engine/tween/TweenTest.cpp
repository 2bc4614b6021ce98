/*
 * Drives single tweens frame by frame and compares the values they write with results worked out
 * from frame counts. At 1/60 s per frame a one-second tween must still run after 59 frames and be
 * finished after 60, a pattern many tests use to pin the duration. Landing on the target is mostly
 * checked with exact equality, since a blend that stops just short would leave an object slightly
 * off for good. The rest covers rotation direction, delay, repeats, typed values, time scale and
 * the life of ids across scenes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Quaternion;
using engine::Transform;
using engine::Tween;
using engine::TweenId;
using engine::Vector3;
using tween_test::FRAME;

class TweenTest : public tween_test::TweenFixture {};

// Compares without tolerance, one component at a time, so a failure shows which axis is off.
void ExpectExactly(Vector3 actual, Vector3 expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

// One row of the landing table. The start function returns an id, so rows that chain setters on
// the handle and rows that do not look the same to the test.
struct MoveCase {
  const char* name;
  std::function<TweenId(Transform&)> start;
  // The value the tween drives, read back from the transform.
  std::function<Vector3(const Transform&)> read;
  // The full vector, including axes the tween must leave alone: MoveX expects y and z to keep the
  // starting 0.2 and 0.4.
  Vector3 expected;
};

// Values with no exact binary form, so any blend that does not land on the end leaves a residue.
const std::vector<MoveCase> MOVES = {
    {"Move",
     [](Transform& t) {
       return Tween::Move(t, {3.3f, -1.7f, 0.1f}, 1.0f);
     },
     [](const Transform& t) { return t.localPosition(); },
     {3.3f, -1.7f, 0.1f}},
    {"MoveLocal",
     [](Transform& t) {
       return Tween::MoveLocal(t, {0.7f, 0.3f, -0.9f}, 1.0f);
     },
     [](const Transform& t) { return t.localPosition(); },
     {0.7f, 0.3f, -0.9f}},
    {"MoveX",
     [](Transform& t) { return Tween::MoveX(t, 2.9f, 1.0f); },
     [](const Transform& t) { return t.localPosition(); },
     {2.9f, 0.2f, 0.4f}},
    {"MoveY",
     [](Transform& t) { return Tween::MoveY(t, -0.3f, 1.0f).SetEase(Ease::EaseOutBounce); },
     [](const Transform& t) { return t.localPosition(); },
     {0.1f, -0.3f, 0.4f}},
    {"MoveLocalZ",
     [](Transform& t) { return Tween::MoveLocalZ(t, 1.3f, 1.0f).SetEase(Ease::EaseOutBack); },
     [](const Transform& t) { return t.localPosition(); },
     {0.1f, 0.2f, 1.3f}},
    {"Scale",
     [](Transform& t) {
       return Tween::Scale(t, {1.1f, 0.9f, 1.0f}, 1.0f).SetEase(Ease::EaseInSine);
     },
     [](const Transform& t) { return t.localScale(); },
     {1.1f, 0.9f, 1.0f}},
    {"ScaleUniform",
     [](Transform& t) { return Tween::Scale(t, 0.3f, 1.0f).SetEase(Ease::EaseInOutSine); },
     [](const Transform& t) { return t.localScale(); },
     {0.3f, 0.3f, 0.3f}},
};

TEST_F(TweenTest, EveryMoveLandsExactlyOnItsEndAfterItsDurationInFrames) {
  for (const MoveCase& c : MOVES) {
    SCOPED_TRACE(c.name);
    // The rows share one box, so position and scale are put back before each.
    Box().SetLocalPosition({0.1f, 0.2f, 0.4f});
    Box().SetLocalScale(Vector3::one());
    int completions = 0;
    TweenId id = c.start(Box());
    engine::TweenHandle(id).OnComplete([&] { completions++; });
    Frames(59);
    EXPECT_TRUE(Tween::IsTweening(id));
    // One frame early the value must not be there yet, or the duration would be a frame short.
    EXPECT_FALSE(c.read(Box()) == c.expected);
    Frames(1);
    EXPECT_FALSE(Tween::IsTweening(id));
    ExpectExactly(c.read(Box()), c.expected);
    // Extra frames catch a completion that fires twice or a value that is written again after the
    // end.
    Frames(5);
    EXPECT_EQ(completions, 1);
    ExpectExactly(c.read(Box()), c.expected);
  }
}

TEST_F(TweenTest, MovesFollowTheirCurveOnTheWay) {
  Box().SetLocalPosition({0, 0, 0});
  Tween::MoveX(Box(), 2.0f, 1.0f);  // default ease-out-quad
  Tween::MoveY(Box(), 4.0f, 1.0f).SetEase(Ease::Linear);
  // Halfway in time, ease-out-quad gives 1 − 0.5² = 0.75 of the distance in x, while the linear y
  // is at half.
  Frames(30);
  // Moves along different axes of one object combine instead of overwriting each other.
  EXPECT_NEAR(Box().localPosition().x, 2.0f * 0.75f, 1e-4f);
  EXPECT_NEAR(Box().localPosition().y, 2.0f, 1e-4f);
}

TEST_F(TweenTest, WorldMoveOfAChildEndsAtTheWorldPoint) {
  engine::GameObject* parent = engine::GameObject::Create("Shelf");
  parent->transform().SetLocalPosition({1, 1, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  Box().SetParent(&parent->transform(), false);
  Tween::Move(Box(), {3, -1, 0}, 0.5f);
  Frames(30);
  EXPECT_NEAR(Box().position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(Box().position().y, -1.0f, 1e-5f);
  // The parent sits at x = 1 with scale 2, so world x = 3 is (3 − 1) / 2 = 1 in local space.
  EXPECT_NEAR(Box().localPosition().x, 1.0f, 1e-5f);
}

TEST_F(TweenTest, RotateZTakesTheShortWayUnlessToldOtherwise) {
  Box().SetLocalEulerAngles({0, 0, 350});
  TweenId id = Tween::RotateLocalZ(Box(), 10.0f, 1.0f).SetEase(Ease::Linear);
  // The short way from 350 to 10 is +20 degrees, so halfway the angle is at the wrap point.
  Frames(30);
  // The angle may read as just above 0 or just below 360, so the difference is measured around the
  // circle.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(Box().localEulerAngles().z, 0.0f), 0.0f, 1e-3f);
  Frames(30);
  EXPECT_FALSE(Tween::IsTweening(id));
  EXPECT_NEAR(Box().localEulerAngles().z, 10.0f, 1e-3f);

  Box().SetEulerAngles({0, 0, 350});
  Tween::RotateZ(Box(), 10.0f, 1.0f).SetEase(Ease::Linear).SetShortestWay(false);
  Frames(30);
  // Without the short way the angle runs down from 350 to 10, a turn of −340, and passes 180 in
  // the middle.
  EXPECT_NEAR(Box().eulerAngles().z, 180.0f, 1e-2f);
  Frames(30);
  EXPECT_NEAR(Box().eulerAngles().z, 10.0f, 1e-3f);
}

TEST_F(TweenTest, RotateZBackSwingsPastTheTargetAndSettles) {
  Tween::RotateZ(Box(), 20.0f, 1.0f).SetEase(Ease::EaseOutBack).SetOvershoot(2.0f);
  Frames(30);
  // With overshoot 2 the curve is about 1.3004 at its midpoint, so the object stands near 26
  // degrees, past its target of 20.
  EXPECT_NEAR(Box().eulerAngles().z, 20.0f * engine::Evaluate(Ease::EaseOutBack, 0.5f, 2.0f), 1e-3f);
  EXPECT_GT(Box().eulerAngles().z, 20.0f);
  Frames(30);
  EXPECT_NEAR(Box().eulerAngles().z, 20.0f, 1e-4f);
}

TEST_F(TweenTest, LocalRotationTweensReachTheirTarget) {
  Tween::RotateLocalEuler(Box(), {0, 0, 90}, 0.5f);
  Frames(30);
  EXPECT_NEAR(Quaternion::Angle(Box().localRotation(), Quaternion::Euler(0, 0, 90)), 0.0f, 1e-3f);
  Tween::RotateLocal(Box(), Quaternion::identity(), 0.5f).SetEase(Ease::Linear);
  Frames(15);
  // The second tween starts at the 90 degrees left by the first, so half of a linear turn to
  // identity is 45.
  EXPECT_NEAR(Box().localEulerAngles().z, 45.0f, 1e-2f);
  Frames(15);
  Quaternion q = Box().localRotation();
  // Exact comparison: the final rotation must be the target itself, not an interpolated value
  // close to it.
  EXPECT_EQ(q.x, 0.0f);
  EXPECT_EQ(q.z, 0.0f);
  EXPECT_EQ(q.w, 1.0f);
}

TEST_F(TweenTest, ShakeWobblesAboutTheStartAndReturnsToIt) {
  const Quaternion start = Quaternion::Euler(0, 0, 30);
  Box().SetLocalRotation(start);
  float widest = 0.0f;
  TweenId id =
      Tween::RotateAroundLocal(Box(), {0, 0, -1}, 0.5f, 0.2f).SetEase(Ease::Shake).OnUpdate([&](float) {
        // Measured inside the callback because the wobble is gone once the tween ends. The signed
        // difference from 30 degrees is made absolute so that swings to both sides count.
        widest = std::max(widest, std::fabs(engine::Mathf::DeltaAngle(Box().localEulerAngles().z, 30)));
      });
  // 0.2 s is 12 frames, so the samples fall on twelfths of the curve, which include the peaks.
  Frames(12);
  EXPECT_FALSE(Tween::IsTweening(id));
  EXPECT_GT(widest, 0.3f);
  EXPECT_LE(widest, 0.5f + 1e-3f);
  const Quaternion end = Box().localRotation();
  // Compared exactly, so that repeated shakes cannot make the object drift away from its start.
  EXPECT_EQ(end.z, start.z);
  EXPECT_EQ(end.w, start.w);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartWhenItEnds) {
  Box().SetLocalPosition({0, 0, 0});
  int updates = 0;
  TweenId id = Tween::MoveX(Box(), 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&](float) {
    updates++;
  });
  Frames(15);
  EXPECT_TRUE(Tween::IsTweening(id));
  EXPECT_EQ(updates, 0);
  // Moved during the wait: the tween starts from where the object is when it begins.
  Box().SetLocalPosition({-1, 0, 0});
  // 29 of the 30 delay frames have passed, and the box must not have been touched.
  Frames(14);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(Box().localPosition().x, -1.0f);
  // The 30th frame ends the delay exactly, leaving no time for the move: the first update arrives
  // with the start value still in place.
  Frames(1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(Box().localPosition().x, -1.0f);
  // Half of the way from −1 to 1 is 0. Had the start been read when the tween was created, x would
  // be 0.5.
  Frames(15);
  EXPECT_NEAR(Box().localPosition().x, 0.0f, 1e-4f);
  Frames(14);
  EXPECT_TRUE(Tween::IsTweening(id));
  Frames(1);
  EXPECT_FALSE(Tween::IsTweening(id));
  EXPECT_EQ(Box().localPosition().x, 1.0f);
}

TEST_F(TweenTest, RepeatRestartsFromTheStartAndCompletesOnceAtTheEnd) {
  std::vector<float> values;
  int completions = 0;
  TweenId id = Tween::ValueFloat(2.0f, 3.0f, 0.5f, [&](float v) { values.push_back(v); })
                   .SetEase(Ease::Linear)
                   .SetRepeat(3)
                   .OnComplete([&] { completions++; });
  // 0.75 s is the middle of the second of three passes, so the value is back at 2.5 rather than
  // resting at 3.
  Frames(45);
  EXPECT_NEAR(values.back(), 2.5f, 1e-4f);
  EXPECT_EQ(completions, 0);
  // Frame 89 of 90: three passes of 30 frames.
  Frames(44);
  EXPECT_TRUE(Tween::IsTweening(id));
  Frames(1);
  EXPECT_FALSE(Tween::IsTweening(id));
  EXPECT_EQ(values.back(), 3.0f);
  // Runs on past the end so that a second completion would be counted.
  Frames(30);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PingPongRetracesItsPathAndLoops) {
  float value = -1.0f;
  int completions = 0;
  TweenId forever = Tween::ValueFloat(0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
                        .SetEase(Ease::Linear)
                        .SetPingPong()
                        .OnComplete([&] { completions++; });
  Frames(30);
  EXPECT_EQ(value, 1.0f);
  Frames(15);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  Frames(15);
  EXPECT_EQ(value, 0.0f);
  Frames(15);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  // Ping-pong without a repeat count does not end, so the completion stays uncalled even after
  // many cycles.
  Frames(600);
  EXPECT_TRUE(Tween::IsTweening(forever));
  EXPECT_EQ(completions, 0);

  // Two legs: there and back, ending exactly on the start.
  Box().SetLocalPosition({0.3f, 0, 0});
  // The repeat count is in legs, not in round trips: 2 means there and back, 60 frames in all. It
  // is set after SetPingPong to limit the loop.
  TweenId twice = Tween::MoveLocalX(Box(), 1.7f, 0.5f).SetEase(Ease::EaseOutBack).SetPingPong().SetRepeat(2);
  Frames(30);
  // The back curve overshoots on its way, yet each turning point has to be exact.
  EXPECT_EQ(Box().localPosition().x, 1.7f);
  Frames(29);
  EXPECT_TRUE(Tween::IsTweening(twice));
  Frames(1);
  EXPECT_FALSE(Tween::IsTweening(twice));
  EXPECT_EQ(Box().localPosition().x, 0.3f);
}

TEST_F(TweenTest, OnUpdateGetsTheEasedProgressEveryFrameAndCompletionComesLast) {
  std::vector<float> progress;
  std::vector<std::string> order;
  Tween::MoveX(Box(), 5.0f, 0.1f)
      .SetEase(Ease::EaseOutCubic)
      .OnUpdate([&](float p) {
        progress.push_back(p);
        order.push_back("update");
      })
      .OnComplete([&] {
        // The end value is in place when completion runs.
        EXPECT_EQ(Box().localPosition().x, 5.0f);
        order.push_back("complete");
      });
  // Four frames more than the 0.1 s needs, to show that updates stop with the tween.
  Frames(10);
  ASSERT_EQ(progress.size(), 6u);
  // The third of six frames is t = 0.5, and the callback receives the eased 0.875, not the raw
  // time.
  EXPECT_NEAR(progress[2], engine::Evaluate(Ease::EaseOutCubic, 0.5f), 1e-5f);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(order.back(), "complete");
  // Six updates and one completion.
  EXPECT_EQ(order.size(), 7u);
}

TEST_F(TweenTest, ValueTweensHandTypedValuesAndEndExactly) {
  int shown = -1;
  Color colour;
  engine::Vector2 size;
  Vector3 point;
  std::vector<int> counts;
  Tween::ValueInt(0, 75, 1.0f, [&](int v) {
    shown = v;
    // Every delivered integer is kept for the order check at the end.
    counts.push_back(v);
  }).SetEase(Ease::Linear);
  Tween::ValueColor({1, 0, 0, 1}, {0.1f, 0.2f, 0.3f, 0.0f}, 1.0f, [&](Color c) { colour = c; });
  Tween::ValueVector2({20, 64}, {704.3f, 64}, 1.0f, [&](engine::Vector2 v) { size = v; });
  Tween::ValueVector3({0, 0, 0}, {0.1f, 0.7f, 0.9f}, 1.0f, [&](Vector3 v) { point = v; });
  Frames(30);
  EXPECT_EQ(shown, 38);  // 37.5 rounds to nearest
  Frames(30);
  EXPECT_EQ(shown, 75);
  // All four channels must match, including the alpha that falls to 0.
  EXPECT_EQ(colour, (Color{0.1f, 0.2f, 0.3f, 0.0f}));
  EXPECT_EQ(size.x, 704.3f);
  ExpectExactly(point, {0.1f, 0.7f, 0.9f});
  // Rounding must not make a rising counter step back, though it may repeat a value.
  for (size_t i = 1; i < counts.size(); i++) EXPECT_LE(counts[i - 1], counts[i]);
}

// Stands in for a user-interface part with a float property, as a canvas group's alpha.
class Fader : public engine::Component {
 public:
  float alpha() const { return m_alpha; }
  void SetAlpha(float a) {
    m_alpha = a;
    // Counts calls of the setter, so the test can tell how often the tween wrote.
    m_writes++;
  }
  float m_alpha = 0.25f;
  int m_writes = 0;
};

TEST_F(TweenTest, BoundValueReadsItsStartAndWritesThroughTheSetter) {
  Fader* fader = m_box->AddComponent<Fader>();
  // 0.45 s is 27 frames, stepped below as 13 and 14.
  TweenId id = Tween::Value(fader, &Fader::alpha, &Fader::SetAlpha, 1.0f, 0.45f).SetEase(Ease::Linear);
  // Assigned directly to the field, so this change does not add to m_writes.
  fader->m_alpha = 0.1f;  // changed before the first frame: the start is read when the tween begins
  Frames(13);
  EXPECT_GT(fader->alpha(), 0.1f);
  EXPECT_LT(fader->alpha(), 1.0f);
  Frames(14);
  EXPECT_FALSE(Tween::IsTweening(id));
  EXPECT_EQ(fader->alpha(), 1.0f);
  // One write per frame and none at creation; a separate write of the start value would make it
  // 28.
  EXPECT_EQ(fader->m_writes, 27);
  // Registered with its owner: cancelling the owner's object finds it.
  Tween::Value(
      fader, [fader] { return fader->alpha(); }, [fader](float a) { fader->SetAlpha(a); }, 0.0f, 0.25f);
  EXPECT_TRUE(Tween::IsTweening(m_box));
  EXPECT_EQ(Tween::Cancel(m_box), 1);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheFirstFrame) {
  int completions = 0;
  Tween::MoveLocal(Box(), {0.3f, 0.6f, 0}, 0.0f).OnComplete([&] { completions++; });
  // With no duration to wait for, a single frame applies the end value and calls the completion.
  Frames(1);
  ExpectExactly(Box().localPosition(), {0.3f, 0.6f, 0});
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TimeScaleSlowsScaledTweensAndZeroFreezesThem) {
  Box().SetLocalPosition({0, 0, 0});
  engine::GameObject* held = engine::GameObject::Create("Held");
  TweenId scaled = Tween::MoveX(Box(), 1.0f, 1.0f).SetEase(Ease::Linear);
  TweenId real = Tween::MoveX(held->transform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  // The scale is static and would leak into later tests, so the fixture's destructor sets it back
  // to 1.
  engine::Time::timeScale = 0.5f;
  Frames(30);
  // 30 frames are 0.5 s of real time but only 0.25 s of scaled time, so the two linear moves stand
  // at 0.25 and 0.5.
  EXPECT_NEAR(Box().localPosition().x, 0.25f, 1e-4f);
  EXPECT_NEAR(held->transform().localPosition().x, 0.5f, 1e-4f);
  engine::Time::timeScale = 0.0f;
  Frames(30);
  EXPECT_NEAR(Box().localPosition().x, 0.25f, 1e-4f);
  // A scale of 0 freezes the scaled tween without ending it, while the other one uses these frames
  // to finish.
  EXPECT_TRUE(Tween::IsTweening(scaled));
  EXPECT_FALSE(Tween::IsTweening(real));
  EXPECT_EQ(held->transform().localPosition().x, 1.0f);
}

TEST_F(TweenTest, InvalidRepeatCountsAreRefusedWithAWarning) {
  engine::LogCapture log;
  float value = 0.0f;
  // Both counts are rejected: 0 would mean no pass at all, and −1 is the only negative with a
  // meaning. The tween keeps its single pass, as the 30 frames below confirm.
  TweenId id = Tween::ValueFloat(0, 1, 0.5f, [&](float v) { value = v; }).SetRepeat(0).SetRepeat(-3);
  EXPECT_EQ(log.Count("repeat count"), 2);
  Frames(30);
  EXPECT_FALSE(Tween::IsTweening(id));
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, IdsArePositiveUniqueAndNeverReused) {
  std::vector<TweenId> ids;
  ids.push_back(Tween::Move(Box(), {1, 0, 0}, 0.1f));
  ids.push_back(Tween::ValueFloat(0, 1, 0.0f, nullptr));
  ids.push_back(Tween::DelayedCall(0.1f, [] {}));
  // The ids before this point end in different ways, by cancel, by finishing and by CancelAll, and
  // none may return its number to use.
  Tween::Cancel(ids[0]);
  Frames(10);
  ids.push_back(Tween::Sequence().Interval(0.1f));
  ids.push_back(Tween::DelayedCallRealtime(0.1f, [] {}));
  Tween::CancelAll();
  ids.push_back(Tween::Scale(Box(), 2.0f, 0.1f));
  for (size_t i = 0; i < ids.size(); i++) {
    EXPECT_GT(ids[i], 0);
    if (i > 0) {
      // Strictly rising ids are also unique, so no pairwise comparison is needed.
      EXPECT_GT(ids[i], ids[i - 1]);
    }
  }
  // 0 is not handed out, so it can stand for no tween.
  EXPECT_FALSE(Tween::IsTweening(0));
  EXPECT_FALSE(Tween::IsTweening(ids[0]));
  EXPECT_TRUE(Tween::IsTweening(ids.back()));
}

// Built without the fixture because it has to end one scene and open another itself, and so it
// also resets the clock on its own.
TEST(TweenSceneTest, ClosingTheSceneDropsEveryTweenSilentlyAndIdsKeepGrowing) {
  engine::Time::Reset();
  TweenId first;
  int calls = 0;
  {
    engine::Scene scene;
    engine::GameObject* box = engine::GameObject::Create("Box");
    // The callbacks refer to a counter that outlives the inner scene, so a late call would be seen
    // instead of touching a dead variable.
    first = Tween::Move(box->transform(), {1, 0, 0}, 1.0f).OnComplete([&] { calls++; });
    Tween::DelayedCall(0.1f, [&] { calls++; });
    scene.Tick(FRAME);
  }
  // The inner scene has just been destroyed at the end of its block.
  EXPECT_EQ(Tween::RunningCount(), 0u);
  engine::Scene next;
  // Two seconds in a new scene, longer than either tween, so anything carried over would have
  // fired.
  for (int i = 0; i < 120; i++) next.Tick(FRAME);
  EXPECT_EQ(calls, 0);
  EXPECT_GT(Tween::ValueFloat(0, 1, 1, nullptr).id(), first);
}

}  // namespace
