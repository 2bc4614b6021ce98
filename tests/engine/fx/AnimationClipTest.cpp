/*
 * Checks the arithmetic of curves, gradients and clips on its own, with no scene or ticks. Keys go
 * straight into the public lists, and samples are compared with values worked out by hand,
 * including times outside the keys and lists with no keys.
 */
#include <gtest/gtest.h>

#include "engine/fx/AnimationClip.h"
#include "engine/fx/AnimationCurve.h"
#include "engine/fx/Gradient.h"

using namespace engine;

namespace {

Keyframe Key(float time, float value, const char* ease = "") {
  return Keyframe(time, value, ease);
}

TEST(AnimationCurveTest, SamplesBetweenAndBeyondKeys) {
  AnimationCurve curve;
  // A key's ease shapes the stretch that ends at it, so easeOutQuad governs times 1 to 2. The
  // first stretch is linear: a quarter of the way to 10 is 2.5.
  curve.keys = {Key(0, 0), Key(1, 10), Key(2, 0, "easeOutQuad")};
  const struct {
    float t, expected;
  } cases[] = {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {1, 10}, {1.5f, 2.5f}, {2, 0}, {5, 0}};
  // easeOutQuad at half way has covered three quarters of its stretch: 10 - 7.5 = 2.5.
  for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
  EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f, 1.0f), 1.0f) << "no keys: the fallback";

  // An unknown ease name does not fail: the key falls back to linear, and easeKnown lets a caller
  // notice.
  Keyframe unknown = Key(1, 1, "wobbly");
  EXPECT_FALSE(unknown.easeKnown());
  EXPECT_EQ(unknown.easing(), Ease::Linear);
}

TEST(AnimationCurveTest, GradientBlendsColours) {
  Gradient g;
  g.keys = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
  Color mid = g.Evaluate(0.5f);
  EXPECT_NEAR(mid.g, 0.5f, 1e-6f);
  EXPECT_NEAR(mid.a, 0.5f, 1e-6f);
  EXPECT_EQ(g.Evaluate(2.0f), Color(1, 0, 0, 0));
  EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::white());
}

TEST(AnimationClipTest, WrapModesMapPlayTimeToClipTime) {
  AnimationClip clip;
  clip.length = 2.0f;
  const struct {
    WrapMode mode;
    float expected[4];  // at play times 0.5, 2.5, 3.5, 5
  } cases[] = {
      {WrapMode::Once, {0.5f, 2, 2, 2}},
      {WrapMode::ClampForever, {0.5f, 2, 2, 2}},
      {WrapMode::Loop, {0.5f, 0.5f, 1.5f, 1}},
      {WrapMode::PingPong, {0.5f, 1.5f, 0.5f, 1}},
  };
  // With a length of 2, Loop takes off whole passes, so 3.5 becomes 1.5. PingPong repeats every 4
  // and runs backwards in the second half: 2.5 becomes 4 - 2.5 = 1.5, and 5 becomes 1.
  const float times[4] = {0.5f, 2.5f, 3.5f, 5};
  for (const auto& c : cases) {
    clip.wrapMode = c.mode;
    for (int i = 0; i < 4; i++)
      EXPECT_NEAR(clip.WrapTime(times[i]), c.expected[i], 1e-5f)
          << EnumTraits<WrapMode>::ENTRIES[static_cast<int>(c.mode)].name << " at " << times[i];
  }
}

TEST(AnimationClipTest, LengthDefaultsToTheLastKeyAndActiveTracksStep) {
  AnimationClip clip;
  AnimationTrack active;
  active.property = AnimatedProperty::Active;
  active.curve.keys = {Key(0, 0), Key(0.5f, 1), Key(1.5f, 0)};
  clip.tracks = {active};
  EXPECT_EQ(clip.duration(), 1.5f);
  // Blending would give 0.98 here; an Active track instead holds the last key it has reached.
  EXPECT_EQ(active.Sample(0.49f), 0.0f) << "no half-active in between";
  EXPECT_EQ(active.Sample(0.5f), 1.0f);
  EXPECT_EQ(active.Sample(1.49f), 1.0f);
  EXPECT_EQ(active.Sample(2.0f), 0.0f);
}

}  // namespace
