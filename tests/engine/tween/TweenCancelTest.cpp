/*
 * Covers the ways a tween can stop before its natural end: by id, by object, all at once, by the
 * destruction of its target, or from inside a callback while the frame is advancing. The Calls
 * counters are attached to tweens, frames are stepped, and the counts show whether a stopped tween
 * stayed silent. Completion callbacks stay quiet on cancel unless the caller passes true. Tweens
 * advance in the order they were started, which several expected counts rely on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TweenFixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::TweenId;
using engine::Vector3;

// Counts a tween's callbacks so tests can check which ran.
struct Calls {
  int updates = 0;
  int completions = 0;
  // The handle is kept in a member because the chained setters return a reference that must not
  // point at the by-value parameter. The lambdas capture this, so a Calls object must stay in
  // place and outlive the callbacks of the tween it watches.
  engine::TweenHandle& Watch(engine::TweenHandle handle) {
    m_handle = handle;
    return m_handle.OnUpdate([this](float) { updates++; }).OnComplete([this] { completions++; });
  }
  engine::TweenHandle m_handle{0};
};

class TweenCancelTest : public tween_test::TweenFixture {};

TEST_F(TweenCancelTest, CancelByIdStopsWhereItIsWithoutCallbacks) {
  Calls calls;
  TweenId id = calls.Watch(Tween::MoveX(Box(), 1.0f, 1.0f).SetEase(Ease::Linear));
  Frames(30);
  const int updatesBefore = calls.updates;
  EXPECT_TRUE(Tween::Cancel(id));
  EXPECT_FALSE(Tween::IsTweening(id));
  // The id is already dead, so a second cancel reports that it found nothing.
  EXPECT_FALSE(Tween::Cancel(id));
  const float x = Box().localPosition().x;
  Frames(60);
  EXPECT_EQ(Box().localPosition().x, x);
  EXPECT_EQ(calls.updates, updatesBefore);
  EXPECT_EQ(calls.completions, 0);
}

TEST_F(TweenCancelTest, CancelCanAskForTheCompletionCallback) {
  Calls calls;
  TweenId id = calls.Watch(Tween::DelayedCall(1.0f, nullptr));
  Frames(10);
  EXPECT_TRUE(Tween::Cancel(id, true));
  EXPECT_EQ(calls.completions, 1);
  // Well past the original 1 s, which shows that the completion run by the cancel is not repeated
  // when the delay would have ended.
  Frames(120);
  EXPECT_EQ(calls.completions, 1);

  Calls a, b;
  a.Watch(Tween::MoveY(Box(), 1.0f, 1.0f));
  b.Watch(Tween::ValueFloat(0, 1, 1.0f, nullptr));
  Tween::CancelAll(true);
  EXPECT_EQ(a.completions + b.completions, 2);
  EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST_F(TweenCancelTest, CancelByObjectStopsEveryTweenOnItAndLeavesOthers) {
  GameObject* other = GameObject::Create("Other");
  GameObject* child = GameObject::Create("Pivot", &Box());
  auto* part = m_box->AddComponent<engine::Component>();
  Calls onBox, onScale, ownedByPart, delayedOnBox, onOther, onChild;
  onBox.Watch(Tween::Move(Box(), {1, 1, 0}, 1.0f));
  onScale.Watch(Tween::Scale(Box(), 2.0f, 1.0f));
  // The owner is a component, yet cancelling its game object must find this tween too.
  ownedByPart.Watch(Tween::ValueFloat(0, 1, 1.0f, nullptr).SetOwner(part));
  delayedOnBox.Watch(Tween::DelayedCall(0.5f, nullptr).SetOwner(m_box));
  TweenId others = onOther.Watch(Tween::Move(other->transform(), {1, 1, 0}, 1.0f));
  TweenId childs = onChild.Watch(Tween::RotateLocalZ(child->transform(), 45.0f, 1.0f));
  Frames(2);

  EXPECT_TRUE(Tween::IsTweening(m_box));
  // Both transform tweens, the component's tween and the owned delayed call make four.
  EXPECT_EQ(Tween::Cancel(m_box), 4);
  EXPECT_FALSE(Tween::IsTweening(m_box));
  Frames(90);
  for (const Calls* c : {&onBox, &onScale, &ownedByPart, &delayedOnBox}) {
    // Two frames ran before the cancel. The delayed call counts too: it reports progress each
    // frame while it waits.
    EXPECT_EQ(c->updates, 2);
    EXPECT_EQ(c->completions, 0);
  }
  // The child's own tweens belong to the child, not to its parent.
  EXPECT_EQ(onOther.completions, 1);
  EXPECT_EQ(onChild.completions, 1);
  EXPECT_FALSE(Tween::IsTweening(others));
  EXPECT_FALSE(Tween::IsTweening(childs));

  // The transform itself works as the object too.
  TweenId again = Tween::MoveX(Box(), 3.0f, 1.0f);
  EXPECT_TRUE(Tween::IsTweening(&Box()));
  EXPECT_EQ(Tween::Cancel(&Box()), 1);
  EXPECT_FALSE(Tween::IsTweening(again));
  // The cast selects the object overload; a null object matches no tween and returns 0.
  EXPECT_EQ(Tween::Cancel(static_cast<engine::Object*>(nullptr)), 0);
}

TEST_F(TweenCancelTest, DestroyedTargetEndsTheTweenSilently) {
  Calls move, owned, delayed;
  TweenId moveId = move.Watch(Tween::Move(Box(), {1, 0, 0}, 1.0f));
  auto* part = m_box->AddComponent<engine::Component>();
  TweenId ownedId = owned.Watch(Tween::ValueFloat(0, 1, 1.0f, nullptr).SetOwner(part));
  TweenId delayedId = delayed.Watch(Tween::DelayedCall(0.2f, nullptr).SetOwner(m_box));
  Frames(3);
  // Destruction is deferred to the end of the frame, so the tween still gets a fourth update after
  // three full frames.
  engine::Destroy(m_box);
  Frames(1);  // still alive during this frame; gone at its end
  EXPECT_EQ(move.updates, 4);
  // Long enough for the 0.2 s call and the 1 s tweens to have completed had they survived.
  Frames(60);
  EXPECT_EQ(move.updates, 4);
  for (const Calls* c : {&move, &owned, &delayed}) EXPECT_EQ(c->completions, 0);
  for (TweenId id : {moveId, ownedId, delayedId}) EXPECT_FALSE(Tween::IsTweening(id));
  EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST_F(TweenCancelTest, CallbacksMayCancelAndStartTweensDuringTheAdvance) {
  GameObject* other = GameObject::Create("Other");
  Calls victim, self;
  // Started first, so it advances first and cancels one that has not advanced yet this frame.
  TweenId canceller = Tween::ValueFloat(0, 1, 1.0f, nullptr);
  TweenId victimId = victim.Watch(Tween::MoveX(other->transform(), 1.0f, 1.0f));
  // A handle can be rebuilt from an id to attach callbacks later, here because the lambda needs
  // victimId, which did not exist when the canceller was started.
  engine::TweenHandle(canceller).OnUpdate([&](float) { Tween::Cancel(victimId); });
  TweenId selfId = self.Watch(Tween::MoveY(Box(), 1.0f, 1.0f));
  // Replaces the update callback set by Watch, so the counter is raised by hand; if both ran, the
  // count below would be 2. The completion callback from Watch stays.
  engine::TweenHandle(selfId).OnUpdate([&](float) {
    self.updates++;
    Tween::Cancel(selfId);
  });
  Frames(1);
  EXPECT_EQ(victim.updates, 0);
  EXPECT_EQ(other->transform().localPosition().x, 0.0f);
  EXPECT_FALSE(Tween::IsTweening(victimId));
  EXPECT_EQ(self.updates, 1);
  EXPECT_EQ(self.completions, 0);
  EXPECT_FALSE(Tween::IsTweening(selfId));
  Tween::Cancel(canceller);

  // A completion that clears its object and chains the next leg, as an endless drift does.
  int legs = 0;
  std::vector<float> xAtChain;
  // The function refers to itself and to locals by reference, so all of them must outlive the
  // tweens that call it.
  std::function<void()> drift = [&] {
    // A tween no longer counts as running when its own completion is called, so the cancel that
    // follows cannot hit it.
    EXPECT_FALSE(Tween::IsTweening(m_box));
    Tween::Cancel(m_box);
    legs++;
    xAtChain.push_back(Box().localPosition().x);
    Tween::MoveLocalX(Box(), static_cast<float>(legs + 1), 0.1f).SetEase(Ease::Linear).OnComplete(drift);
  };
  Box().SetLocalPosition({0, 0, 0});
  Tween::MoveLocalX(Box(), 1.0f, 0.1f).SetEase(Ease::Linear).OnComplete(drift);
  Frames(6);
  ASSERT_EQ(legs, 1);
  // The chained tween waits for the next frame: the completed end value is still in place.
  EXPECT_EQ(Box().localPosition().x, 1.0f);
  Frames(1);
  // The second leg runs from 1 to 2 in six frames, so its first frame adds 1/6.
  EXPECT_NEAR(Box().localPosition().x, 1.0f + 1.0f / 6.0f, 1e-4f);
  Frames(5);
  EXPECT_EQ(legs, 2);
  EXPECT_EQ(xAtChain[1], 2.0f);
  // Completing the second leg started a third, the only tween left.
  EXPECT_EQ(Tween::RunningCount(), 1u);
}

TEST_F(TweenCancelTest, CancelAllInsideACallbackStopsEverythingIncludingNewTweens) {
  Calls later;
  later.Watch(Tween::MoveX(Box(), 1.0f, 1.0f));
  Tween::DelayedCall(0.0f, [&] {
    // Started in the callback and cancelled right after, so tweens created during the advance must
    // be covered by CancelAll as well.
    Tween::ValueFloat(0, 1, 1.0f, nullptr);
    Tween::CancelAll();
  });
  // Started before the delayed call, so it already advanced this frame before being cancelled.
  Frames(3);
  // Three frames ran but only the first counts: the zero delay fires in that same frame.
  EXPECT_EQ(later.updates, 1);
  EXPECT_EQ(later.completions, 0);
  EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST_F(TweenCancelTest, PauseHoldsATweenAndResumeGoesOn) {
  Box().SetLocalPosition({0, 0, 0});
  TweenId id = Tween::MoveX(Box(), 1.0f, 1.0f).SetEase(Ease::Linear);
  Frames(30);
  Tween::Pause(id);
  EXPECT_TRUE(Tween::IsPaused(id));
  Frames(60);
  // A paused tween still counts as running, so IsTweening alone cannot tell the two apart.
  EXPECT_TRUE(Tween::IsTweening(id));
  EXPECT_NEAR(Box().localPosition().x, 0.5f, 1e-4f);
  Tween::Resume(id);
  EXPECT_FALSE(Tween::IsPaused(id));
  // Only the remaining half second is needed; the 60 paused frames do not count.
  Frames(30);
  EXPECT_FALSE(Tween::IsTweening(id));
  EXPECT_EQ(Box().localPosition().x, 1.0f);
}

}  // namespace
