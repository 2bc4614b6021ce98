#include "game/services/BaseReward.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/services/TGAEvent.h"
#include "game/services/ZentrixADManager.h"

namespace neatly {

using ZentrixSDK::ZentrixADManager;

void BaseReward::ShowReward(RewardType type) {
  const std::string name = RewardTypeName(type);
  engine::Log::Info("ShowReward ----- " + name);
  if (onPlaying) return;
  onPlaying = true;

  ZentrixADManager* ads = ZentrixADManager::instance.Get();
  if (ads) {
    // The bridge holds one pair of reward actions, so an earlier request still pending loses its outcome
    // to this one; it goes idle now rather than ignore every later tap for the rest of the run.
    BaseReward* earlier = m_requesterOnBridge.Get();
    if (earlier && earlier != this && earlier->onPlaying) {
      engine::Log::Warning("ShowReward: the pending request of '" + earlier->gameObject().GetName() +
                           "' gives way to " + name + " of '" + gameObject().GetName() + "'");
      earlier->onPlaying = false;
    }
    m_requesterOnBridge = this;
    // The outcome may arrive after this element is gone; then there is no one left to pay, but the
    // music paused for the video still comes back.
    engine::Ref<BaseReward> self(this);
    ads->onRewardClose = [self, type] {
      if (self)
        self->RewardVideoClosed(type);
      else
        ResumeMusic();
    };
    ads->onRewardComplete = [self, type] {
      if (self)
        self->RewardVideoCompleted(type);
      else
        ResumeMusic();
    };
  } else {
    engine::Log::Error("ShowReward: there is no ZentrixADManager in the scene");
  }

  GameEventManager::AddGameEvent<GameEvent_RewardVideoStart>(Nullable_GameEvent::EventData());

  if (ads && ads->IsAvailableRewardVideo(name))
    ads->ShowRewardVideo(name);
  else
    RewardVideoNotAvailable();

  TGAEvent::TrackEvent("ShowAD", EventProperties{{"ad_type", name}});
}

void BaseReward::RewardVideoClosed(RewardType) {
  onPlaying = false;
  ResumeMusic();
}

void BaseReward::RewardVideoCompleted(RewardType type) {
  onPlaying = false;
  TGAEvent::TrackEvent("FinishAD", EventProperties{{"ad_type", std::string(RewardTypeName(type))}});
  TGAEvent::AppsflyerTrackEvent("ad_success", std::nullopt);
  ResumeMusic();
}

void BaseReward::RewardVideoNotAvailable() {
  engine::Log::Info("广告未准备好 ---- ");
  onPlaying = false;
  ResumeMusic();
}

void BaseReward::ResumeMusic() {
  GameEventManager::AddGameEvent<GameEvent_RewardVideoEnd>(Nullable_GameEvent::EventData());
}

}  // namespace neatly
