#pragma once

#include "engine/core/Component.h"
#include "game/services/RewardType.h"

namespace neatly {

// Base of every screen element that a rewarded video pays for (and of every panel): asks the ads bridge
// for a video, shows it and receives its outcome. A derived component pays its reward by overriding
// RewardVideoCompleted and then calling this base.
class BaseReward : public engine::Behaviour {
 public:
  // A video was requested and its outcome is pending.
  bool onPlaying = false;

  // Requests a rewarded video for type; ignored while one is pending.
  void ShowReward(RewardType type);

  // The video was closed (after completing or early).
  virtual void RewardVideoClosed(RewardType type);
  // The video was watched to the end: overriders pay, then call this.
  virtual void RewardVideoCompleted(RewardType type);
  // No video was ready.
  virtual void RewardVideoNotAvailable();
  // Refreshes what the element shows; empty here.
  virtual void refreshUI() {}

 private:
  // The music paused for the video comes back once its outcome is known, unless the player muted it.
  static void ResumeMusic();

  // The requester whose actions the ads bridge holds now.
  static inline engine::Ref<BaseReward> m_requesterOnBridge;
};

}  // namespace neatly
