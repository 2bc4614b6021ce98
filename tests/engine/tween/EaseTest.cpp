/*
 * Checks the easing curves as plain functions of time, with no scene or clock involved. One table
 * drives the ends, the midpoint and the clamping of the listed curves, while separate tests cover
 * points where a curve changes piece, the optional overshoot argument, and the name lookup.
 * Expected numbers are written as formulas or literals instead of being read back from the code
 * under test, so a changed constant in a curve shows up as a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::Evaluate;

struct EaseCase {
  Ease ease;
  // Expected value at t = 0.5. For EaseOutCubic that is 1 − 0.5³ = 0.875.
  float atHalf;
};

// Penner's curves at the midpoint, worked out by hand from their formulas.
const EaseCase CURVES[] = {
    {Ease::Linear, 0.5f},
    {Ease::EaseInSine, 1.0f - std::sqrt(0.5f)},
    {Ease::EaseOutQuad, 0.75f},
    {Ease::EaseOutCubic, 0.875f},
    {Ease::EaseOutBack, 1.0f + 2.70158f * -0.125f + 1.70158f * 0.25f},
    {Ease::EaseOutBounce, 0.765625f},
    {Ease::EaseInOutSine, 0.5f},
    {Ease::EaseInOutCubic, 0.5f},
    {Ease::Shake, 0.0f},
};

TEST(EaseTest, EndsAreExactAndMidpointsMatchTheFormulas) {
  for (const EaseCase& c : CURVES) {
    SCOPED_TRACE(engine::EaseName(c.ease));
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    // The shake swings about 0 and settles there, so it alone ends at 0 where the other curves end
    // at 1.
    EXPECT_EQ(Evaluate(c.ease, 1.0f), c.ease == Ease::Shake ? 0.0f : 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-6f);
    // Outside [0, 1] the curve holds its end values.
    EXPECT_EQ(Evaluate(c.ease, -0.3f), Evaluate(c.ease, 0.0f));
    EXPECT_EQ(Evaluate(c.ease, 1.7f), Evaluate(c.ease, 1.0f));
  }
}

TEST(EaseTest, KnownPointsAwayFromTheMiddle) {
  // The curve is 1 − cos(t·π/2), so t = 1/3 gives the angle π/6.
  EXPECT_NEAR(Evaluate(Ease::EaseInSine, 1.0f / 3.0f), 1.0f - std::cos(engine::Mathf::PI / 6.0f), 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::EaseOutQuad, 0.25f), 0.4375f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::EaseOutCubic, 0.25f), 1.0f - 0.421875f, 1e-6f);
  // The first half is 4t³, giving 4 × 0.015625 = 0.0625; the second half mirrors it, so t = 0.75
  // must give 1 − 0.0625.
  EXPECT_NEAR(Evaluate(Ease::EaseInOutCubic, 0.25f), 0.0625f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::EaseInOutCubic, 0.75f), 0.9375f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::EaseInOutSine, 0.25f), (1.0f - std::sqrt(0.5f)) * 0.5f, 1e-6f);
  // Each piece of the bounce: the first fall, then the three rebounds.
  EXPECT_NEAR(Evaluate(Ease::EaseOutBounce, 0.2f), 7.5625f * 0.04f, 1e-6f);
  // At the joint 1/2.75 the first fall just reaches 1, since 7.5625 = 2.75². Either neighbouring
  // piece may be chosen after rounding, and both must agree there.
  EXPECT_NEAR(Evaluate(Ease::EaseOutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
  // 0.8 lies between 2/2.75 ≈ 0.727 and 2.5/2.75 ≈ 0.909, the rebound centred on 2.25/2.75.
  EXPECT_NEAR(Evaluate(Ease::EaseOutBounce, 0.8f), 7.5625f * std::pow(0.8f - 2.25f / 2.75f, 2.0f) + 0.9375f,
              1e-6f);
  EXPECT_NEAR(Evaluate(Ease::EaseOutBounce, 0.95f),
              7.5625f * std::pow(0.95f - 2.625f / 2.75f, 2.0f) + 0.984375f, 1e-6f);
}

TEST(EaseTest, OvershootScalesBackBounceAndShake) {
  // Back: s = 1.70158 × overshoot in 1 + (s + 1)(t − 1)³ + s(t − 1)².
  const float s = 1.70158f * 2.0f;
  EXPECT_NEAR(Evaluate(Ease::EaseOutBack, 0.5f, 2.0f), 1.0f + (s + 1.0f) * -0.125f + s * 0.25f, 1e-6f);
  // With overshoot 0, s is 0 and the formula collapses to 1 + (t − 1)³, which is the cubic
  // ease-out.
  EXPECT_NEAR(Evaluate(Ease::EaseOutBack, 0.5f, 0.0f), Evaluate(Ease::EaseOutCubic, 0.5f), 1e-6f);
  EXPECT_GT(Evaluate(Ease::EaseOutBack, 0.7f), 1.0f);

  // Bounce: the first fall is untouched, the rebounds shrink with the overshoot and vanish at 0.
  EXPECT_EQ(Evaluate(Ease::EaseOutBounce, 0.2f, 0.0f), Evaluate(Ease::EaseOutBounce, 0.2f));
  EXPECT_NEAR(Evaluate(Ease::EaseOutBounce, 0.5f, 0.0f), 1.0f, 1e-6f);
  // The gap below 1 is what scales: 0.234375 at full overshoot becomes 0.1171875 at half.
  EXPECT_NEAR(1.0f - Evaluate(Ease::EaseOutBounce, 0.5f, 0.5f), (1.0f - 0.765625f) * 0.5f, 1e-6f);

  // Shake: swings both ways around 0, scaled by the overshoot.
  const float peak = Evaluate(Ease::Shake, 1.0f / 12.0f);
  EXPECT_GT(peak, 0.5f);
  EXPECT_LT(Evaluate(Ease::Shake, 3.0f / 12.0f), -0.5f);
  EXPECT_NEAR(Evaluate(Ease::Shake, 1.0f / 12.0f, 3.0f), 3.0f * peak, 1e-5f);
  EXPECT_EQ(Evaluate(Ease::Shake, 1.0f, 3.0f), 0.0f);
}

TEST(EaseTest, ParsesAuthoredNames) {
  const Ease all[] = {Ease::Linear,        Ease::EaseInSine,     Ease::EaseOutQuad,
                      Ease::EaseOutCubic,  Ease::EaseOutBack,    Ease::EaseOutBounce,
                      Ease::EaseInOutSine, Ease::EaseInOutCubic, Ease::Shake};
  for (Ease e : all) {
    SCOPED_TRACE(engine::EaseName(e));
    // Asserted before the dereference below, because reading an empty optional would be undefined.
    ASSERT_TRUE(engine::ParseEase(engine::EaseName(e)).has_value());
    EXPECT_EQ(*engine::ParseEase(engine::EaseName(e)), e);
  }
  // The first letter may be either case, but EaseName writes the lower-case form.
  EXPECT_EQ(engine::ParseEase("easeOutBack"), Ease::EaseOutBack);
  EXPECT_EQ(engine::ParseEase("EaseOutBack"), Ease::EaseOutBack);
  EXPECT_EQ(engine::ParseEase("linear"), Ease::Linear);
  EXPECT_EQ(engine::ParseEase("shake"), Ease::Shake);
  EXPECT_EQ(std::string(engine::EaseName(Ease::EaseInOutCubic)), "easeInOutCubic");
  EXPECT_FALSE(engine::ParseEase("easeOutElastic").has_value());
  EXPECT_FALSE(engine::ParseEase("").has_value());
  // The trailing space makes the name unknown: the input is not trimmed.
  EXPECT_FALSE(engine::ParseEase("easeOutBack ").has_value());
}

}  // namespace
