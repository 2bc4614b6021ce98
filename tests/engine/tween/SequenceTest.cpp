/*
 * Plays chains of tween steps through a real scene and checks where the object stands after a
 * known number of frames. Frames last 1/60 s unless a test passes its own length, so a 0.5 s leg
 * takes 30 of them and each expectation can be worked out by counting. Together the tests cover
 * the order of legs, the carry of leftover time from one leg to the next, looping, pausing, and
 * cancelling through the id or an object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::TweenId;
using engine::Vector3;

// Compares x and y only, with a tolerance for time summed over many frames. Tests that need an
// exact landing use EXPECT_EQ on the position instead.
class SequenceTest : public tween_test::TweenFixture {
 protected:
  void ExpectAt(Vector3 expected) {
    Vector3 p = Box().localPosition();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
  }
};

TEST_F(SequenceTest, PingPongWalksThePathForwardsThenBackToTheStartAndLoops) {
  Box().SetLocalPosition({0, 0, 0});
  TweenId id = Tween::Sequence()
                   .Move(Box(), {1, 0, 0}, 0.5f, Ease::Linear)
                   .Move(Box(), {1, 1, 0}, 0.5f, Ease::Linear)
                   .Move(Box(), {0, 1, 0}, 0.5f, Ease::Linear)
                   .SetPingPong();
  Frames(15);
  ExpectAt({0.5f, 0, 0});
  Frames(15);
  ExpectAt({1, 0, 0});
  // Frame 75 is 1.25 s, halfway through the third leg from (1, 1) to (0, 1).
  Frames(45);
  ExpectAt({0.5f, 1, 0});
  Frames(15);
  ExpectAt({0, 1, 0});
  // On the way back each leg runs in reverse to where that leg began.
  Frames(45);
  ExpectAt({1, 0.5f, 0});
  Frames(45);
  ExpectAt({0, 0, 0});
  // A full cycle is 180 frames, so frame 210 has replayed the first leg of the next cycle.
  Frames(30);
  ExpectAt({1, 0, 0});
  Frames(600);
  EXPECT_TRUE(Tween::IsTweening(id));
}

TEST_F(SequenceTest, ALongFrameFinishesEveryWaypointItPasses) {
  Box().SetLocalPosition({0, 0, 0});
  std::vector<float> progress;
  Tween::Sequence()
      .MoveLocal(Box(), {1, 0, 0}, 0.5f, Ease::Linear)
      .MoveLocal(Box(), {1, 1, 0}, 0.5f, Ease::Linear)
      .SetIgnoreTimeScale()
      .OnUpdate([&](float p) { progress.push_back(p); });
  // 0.3 s of a 0.5 s leg is 60% of the way.
  Frames(1, 0.3f);
  ExpectAt({0.6f, 0, 0});
  // At 0.6 s the first leg has been over for 0.1 s, and that remainder goes to the second leg: 0.1
  // / 0.5 = 0.2 in y.
  Frames(1, 0.3f);
  // The second leg starts from where the first one ended exactly, not from where the frame left it.
  EXPECT_EQ(Box().localPosition().x, 1.0f);
  EXPECT_NEAR(Box().localPosition().y, 0.2f, 1e-5f);
  Frames(2, 0.3f);
  EXPECT_EQ(Box().localPosition().x, 1.0f);
  EXPECT_EQ(Box().localPosition().y, 1.0f);
  // One update per frame, even for the frame that crosses from one leg to the next. Progress
  // covers the whole sequence: 0.3 s of 1 s is 0.3.
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_NEAR(progress[0], 0.3f, 1e-5f);
  EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(SequenceTest, ScaleUpAndDownLoopsAndEndsOnCancelOrWithItsObject) {
  Box().SetLocalScale(Vector3::one());
  int completions = 0;
  TweenId pulse = Tween::Sequence()
                      .Scale(Box(), {1.2f, 1.2f, 1}, 0.25f)
                      .Scale(Box(), {1, 1, 1}, 0.25f)
                      .SetRepeat(-1)
                      .OnComplete([&] { completions++; });
  Frames(15);
  EXPECT_EQ(Box().localScale().x, 1.2f);
  Frames(15);
  EXPECT_EQ(Box().localScale().x, 1.0f);
  // Seven frames into the second cycle the scale is rising again, which shows that a repeat of −1
  // loops.
  Frames(7);
  EXPECT_GT(Box().localScale().x, 1.0f);
  EXPECT_TRUE(Tween::IsTweening(pulse));
  EXPECT_TRUE(Tween::IsTweening(m_box));

  EXPECT_TRUE(Tween::Cancel(pulse));
  const float held = Box().localScale().x;
  Frames(30);
  EXPECT_EQ(Box().localScale().x, held);
  EXPECT_EQ(completions, 0);

  // A sequence over several objects is cancelled by any one of them.
  GameObject* needle = GameObject::Create("Needle");
  TweenId both = Tween::Sequence()
                     .Move(needle->transform(), {1, 0, 0}, 0.5f)
                     .Scale(Box(), 2.0f * Vector3::one(), 0.5f)
                     .SetPingPong();
  Frames(5);
  // The sequence counts once, and it goes as a whole although its second step drives another
  // object.
  EXPECT_EQ(Tween::Cancel(needle), 1);
  EXPECT_FALSE(Tween::IsTweening(both));
}

TEST_F(SequenceTest, PausedSequenceHoldsAndResumes) {
  Box().SetLocalPosition({0, 0, 0});
  TweenId id = Tween::Sequence()
                   .Move(Box(), {1, 0, 0}, 0.5f, Ease::Linear)
                   .Interval(0.5f)
                   .Move(Box(), {1, 1, 0}, 0.5f, Ease::Linear)
                   .SetPingPong();
  // 0.75 s is the middle of the interval, so the pause has to keep the elapsed waiting time as
  // well as the position.
  Frames(45);
  ExpectAt({1, 0, 0});
  Tween::Pause(id);
  Frames(120);
  ExpectAt({1, 0, 0});
  Tween::Resume(id);
  // Of these 0.5 s, half finishes the interval and half moves the box, hence y = 0.5.
  Frames(30);
  ExpectAt({1, 0.5f, 0});
}

TEST_F(SequenceTest, FiniteSequenceCompletesOnceOnItsLastValue) {
  std::vector<float> values;
  int completions = 0;
  TweenId id = Tween::Sequence()
                   .ValueFloat(
                       0, 1, 0.25f, [&](float v) { values.push_back(v); }, Ease::EaseOutBack, 2.0f)
                   .ValueFloat(1, 0.5f, 0.25f, [&](float v) { values.push_back(v); })
                   .SetRepeat(2)
                   .OnComplete([&] { completions++; });
  // Two passes of 0.5 s make 60 frames, so the sequence must still run after 59.
  Frames(59);
  EXPECT_TRUE(Tween::IsTweening(id));
  Frames(1);
  EXPECT_FALSE(Tween::IsTweening(id));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(values.back(), 0.5f);
  float peak = 0.0f;
  for (float v : values) peak = std::max(peak, v);
  EXPECT_GT(peak, 1.0f);  // the back curve with its overshoot swings past 1
}

}  // namespace
