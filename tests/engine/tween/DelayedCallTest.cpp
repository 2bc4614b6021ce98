/*
 * Checks when delayed calls fire by stepping whole frames and testing the counters one frame
 * before the due time and on it, where half a second takes 30 frames.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace {

using engine::Tween;
using engine::TweenId;

class DelayedCallTest : public tween_test::TweenFixture {};

TEST_F(DelayedCallTest, GameTimeCallsFollowTheTimeScaleAndRealTimeCallsDoNot) {
  int game = 0, real = 0;
  TweenId gameId = Tween::DelayedCall(0.5f, [&] { game++; });
  TweenId realId = Tween::DelayedCallRealtime(0.5f, [&] { real++; });
  // The scale is changed after both calls were scheduled, so it must act on calls already waiting.
  engine::Time::timeScale = 0.0f;
  Frames(29);
  EXPECT_EQ(real, 0);
  EXPECT_TRUE(Tween::IsTweening(realId));
  Frames(1);
  EXPECT_EQ(real, 1);
  EXPECT_FALSE(Tween::IsTweening(realId));
  Frames(120);
  EXPECT_EQ(game, 0);
  EXPECT_TRUE(Tween::IsTweening(gameId));

  // At half speed the half second of game time takes a full second of frames.
  engine::Time::timeScale = 0.5f;
  Frames(59);
  EXPECT_EQ(game, 0);
  Frames(1);
  EXPECT_EQ(game, 1);
  // A further full wait shows that a call fires once and does not repeat.
  Frames(60);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1);
}

TEST_F(DelayedCallTest, CancelledCallNeverRunsAndAReplacementRestartsTheWait) {
  int releases = 0;
  // A second click inside the wait cancels the first timer and starts a new one.
  TweenId pending = Tween::DelayedCall(0.25f, [&] { releases++; });
  Frames(10);
  Tween::Cancel(pending);
  pending = Tween::DelayedCall(0.25f, [&] { releases++; });
  // A quarter second is 15 frames. The first timer had 5 left, so a failed cancel would show
  // within these 14.
  Frames(14);
  EXPECT_EQ(releases, 0);
  EXPECT_TRUE(Tween::IsTweening(pending));
  Frames(1);
  EXPECT_EQ(releases, 1);
  Frames(30);
  EXPECT_EQ(releases, 1);
}

TEST_F(DelayedCallTest, ZeroDelayRunsOnTheNextAdvanceAndCallsInsideCallsWaitAFrame) {
  int outer = 0, inner = 0;
  Tween::DelayedCall(0.0f, [&] {
    outer++;
    // The inner call is added while calls are being run and must wait for the next advance, even
    // with zero delay.
    Tween::DelayedCall(0.0f, [&] { inner++; });
  });
  EXPECT_EQ(outer, 0);
  Frames(1);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 0);
  Frames(1);
  EXPECT_EQ(inner, 1);
}

TEST_F(DelayedCallTest, StartDelayAddsToTheWait) {
  int calls = 0;
  // The two quarters add up to 30 frames.
  Tween::DelayedCall(0.25f, [&] { calls++; }).SetDelay(0.25f);
  Frames(29);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
