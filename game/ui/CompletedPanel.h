#pragma once

#include <cstdint>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/levels/LevelReward.h"
#include "game/ui/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace neatly {

class CoinEffect;
class CountingNumber;
class RevolvingMultiple;

// The level-complete panel: pays coins for the level (more for a faster solve), offers a multiplier for a
// rewarded video, and moves on to the box progress, the next level or the menu.
class CompletedPanel : public BasePanel {
 public:
  // Seconds after opening before the rectangle banner shows.
  static constexpr float STAY_BANNER_SECONDS = 1.5f;
  // Coin ranges by level time (upper bounds excluded): under 30 s, 30 s to under 60 s, 60 s and more.
  static constexpr float FAST_SECONDS = LevelReward::FAST_SECONDS;
  static constexpr float SLOW_SECONDS = LevelReward::SLOW_SECONDS;
  // The level number after which the main path goes back to the menu instead of on.
  static constexpr int32_t LAST_BOX_LEVEL_INDEX = 9;

  engine::Ref<RevolvingMultiple> revolvingMultiple;
  // Seconds the player took; set by the opener.
  float levelTimer = 0.0f;
  // The completed level's picture.
  engine::Ref<engine::Image> m_icon;
  // Confetti bursts.
  engine::Ref<engine::GameObject> Confetti_01;
  engine::Ref<engine::GameObject> Confetti_02;
  // The player's coin total; carries a CountingNumber.
  engine::Ref<engine::Text> m_curCoinsTex;
  // The coin flights when taking the coins, and a second one for the developer key.
  engine::Ref<CoinEffect> getBegin_CoinEffect;
  engine::Ref<CoinEffect> doubleGetBegin_CoinEffect;
  // Seconds since the panel opened, for the delayed banner, while m_StayState is on.
  float m_StayTimer = 0.0f;
  bool m_StayState = false;
  // Coins earned, the multiplier label and the multiplied coins.
  engine::Ref<engine::Text> m_coinsTex;
  engine::Ref<engine::Text> m_getMu;
  engine::Ref<engine::Text> m_getCoinsTex;
  int32_t successCoins = 0;
  // Coins of this win already in the stored total; taking the reward pays only what exceeds it.
  int32_t m_paidCoins = 0;
  // The buttons: back to the menu, replay, next (take the coins), and the multiplier.
  engine::Ref<engine::Button> m_backHomeButton;
  engine::Ref<engine::Button> m_replayButton;
  engine::Ref<engine::Button> m_nextButton;
  engine::Ref<engine::Button> m_getButton;

  const char* TypeName() const override { return "CompletedPanel"; }
  // The back key presses the home button.
  void OnBackKey() override;
  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  // Resets the stay timer, stores the level time and opens the panel for a win whose reward was already
  // credited; the panel animates the count and pays only what a multiplier adds.
  void InitPanel(float levelTime, int32_t creditedReward);
  // The same for a preview (developer key): draws the reward for the time and pays it when taken.
  void InitPanel(float levelTime);
  void Open(Callback callback) override;
  void Close(Callback callback) override;
  // Shows the multiplier and the multiplied coins.
  void RefreshGetUI(int32_t multiple);
  // Back to the menu; the win's coins stay paid.
  void OnClickBack();
  // Plays the level again; the win's coins stay paid.
  void OnClickReplay();
  // Takes the coins: flight, count, then on.
  void OnClickNext();
  // Stops the needle and asks for the multiplier video.
  void OnClickGet();
  void RewardVideoCompleted(RewardType type) override;
  // Coins for a level time (the level reward's rule).
  static int32_t CoinsForTime(float seconds);

 protected:
  void Update() override;

 private:
  engine::Coroutine ConfettiRoutine();
  engine::Coroutine CoinEffectEnd(int32_t amount);
  // Credits what amount adds to the coins already paid for this win, and saves when that is anything.
  void Credit(int32_t amount);
  // The stored total before this win's coins: where the counter starts.
  int32_t CoinsBeforeWin() const;
  CountingNumber* CoinCounter() const;
  static int32_t ShownNumber(const engine::Text* text);
  static bool RateUsPending();
  void StopCatchingClicks();
};

}  // namespace neatly
