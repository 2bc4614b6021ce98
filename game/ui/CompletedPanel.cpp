/*
 * Shows a win's reward, animates it into the coin total and chooses where play goes next.
 * InitPanel sets successCoins and m_paidCoins before Open, which draws both the total without this
 * win and the reward. Next and the rewarded video then read the amount back from their labels,
 * start the counter and run CoinEffectEnd, which credits, closes and moves on. m_paidCoins ties
 * these paths together: Credit pays only the part of an amount above it, so the same win can pass
 * through Credit twice without being paid twice.
 */
#include "game/ui/CompletedPanel.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelReward.h"
#include "game/persistence/StorageGameData.h"
#include "game/services/ZentrixADManager.h"
#include "game/ui/BoxProgressPanel.h"
#include "game/ui/CoinEffect.h"
#include "game/ui/CountingNumber.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/PanelManager.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/RevolvingMultiple.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(CompletedPanel)

using ZentrixSDK::ZentrixADManager;

void CompletedPanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v("revolvingMultiple", revolvingMultiple);
  v("m_icon", m_icon);
  v("Confetti_01", Confetti_01);
  v("Confetti_02", Confetti_02);
  v("m_curCoinsTex", m_curCoinsTex);
  v("getBegin_CoinEffect", getBegin_CoinEffect);
  v("doubleGetBegin_CoinEffect", doubleGetBegin_CoinEffect);
  v("m_coinsTex", m_coinsTex);
  v("m_getMu", m_getMu);
  v("m_getCoinsTex", m_getCoinsTex);
  v("m_backHomeButton", m_backHomeButton);
  v("m_replayButton", m_replayButton);
  v("m_nextButton", m_nextButton);
  v("m_getButton", m_getButton);
}

void CompletedPanel::OnCreate() {
  BasePanel::OnCreate();
  engine::Ref<CompletedPanel> self(this);
  // A missing button is left unbound. The listener checks its Ref first, so a click arriving after
  // the panel is destroyed does nothing.
  auto bind = [self](engine::Button* button, void (CompletedPanel::*action)()) {
    if (!button) return;
    button->onClick.AddListener([self, action] {
      if (!self) return;
      UIServices::PlaySound("UI_Button");
      (self.Get()->*action)();
    });
  };
  bind(m_backHomeButton.Get(), &CompletedPanel::OnClickBack);
  bind(m_replayButton.Get(), &CompletedPanel::OnClickReplay);
  bind(m_nextButton.Get(), &CompletedPanel::OnClickNext);
  bind(m_getButton.Get(), &CompletedPanel::OnClickGet);
}

int32_t CompletedPanel::CoinsForTime(float seconds) {
  return LevelReward::CoinsForTime(seconds);
}

// True only at level index 1 while the stored rating key is absent or 0; without storage it is
// false. Open uses it to show the rating panel, and Update uses it to hold back the rectangle
// banner.
bool CompletedPanel::RateUsPending() {
  StorageGameData* storage = UIServices::Storage();
  return storage && storage->curLevelIndex == 1 &&
         engine::PlayerPrefs::GetInt(RateUsPanel::RATE_US_KEY, 0) == 0;
}

// These fields must be set before Open, which reads successCoins for the label and m_paidCoins for
// the counter's starting value.
void CompletedPanel::InitPanel(float levelTime, int32_t creditedReward) {
  m_StayTimer = 0.0f;
  m_StayState = true;
  levelTimer = levelTime;
  successCoins = creditedReward;
  m_paidCoins = creditedReward;
  Open(nullptr);
}

void CompletedPanel::InitPanel(float levelTime) {
  InitPanel(levelTime, CoinsForTime(levelTime));
  // A preview's reward is not in the stored total yet, so with 0 paid Credit later pays the full
  // amount.
  m_paidCoins = 0;
}

void CompletedPanel::Open(Callback callback) {
  // The needle's waypoints are read when its sweep starts, so the panel takes its screen scale first.
  UIAdaptation();
  UIServices::ShowCollapsibleBanner();
  UIServices::PlaySound("Level_Success");
  StartCoroutine(ConfettiRoutine());
  if (revolvingMultiple) revolvingMultiple->Init();
  // With 520 coins stored and 20 of them from this win, the counter shows 500 and later counts up
  // from there.
  int coins = CoinsBeforeWin();
  if (m_curCoinsTex) m_curCoinsTex->SetText(std::to_string(coins));
  // The counter counts on from the total it shows now, not from the one it showed last time.
  if (CountingNumber* counter = CoinCounter()) counter->startNum = coins;
  if (m_coinsTex) m_coinsTex->SetText(std::to_string(successCoins));
  LevelManager* levels = LevelManager::Instance.Get();
  if (m_icon && levels && levels->ActiveLevelInterface)
    m_icon->SetSprite(levels->ActiveLevelInterface->m_completeIcon);
  if (RateUsPending() && PanelManager::Instance && PanelManager::Instance->rateUs_panel)
    PanelManager::Instance->rateUs_panel->Open(nullptr);
  BasePanel::Open(std::move(callback));
}

// The short wait puts the bursts after the panel's opening calls. A missing burst is skipped
// together with its sound and does not hold up the other one.
engine::Coroutine CompletedPanel::ConfettiRoutine() {
  co_await engine::WaitForSeconds{0.25f};
  for (const engine::Ref<engine::GameObject>& confetti : {Confetti_01, Confetti_02}) {
    if (!confetti) continue;
    confetti->SetActive(true);
    UIServices::PlaySound("pop");
    if (auto* particles = confetti->GetComponent<engine::ParticleSystem>()) particles->Play();
  }
}

// The caller's callback is not used; the base close receives one that switches the confetti off,
// ready for the next opening. Clearing m_StayState first keeps Update from bringing the rectangle
// banner back after it is hidden here.
void CompletedPanel::Close(Callback) {
  m_StayTimer = 0.0f;
  m_StayState = false;
  UIServices::HideMRECBanner();
  engine::Ref<CompletedPanel> self(this);
  BasePanel::Close([self] {
    if (!self) return;
    if (self->Confetti_01) self->Confetti_01->SetActive(false);
    if (self->Confetti_02) self->Confetti_02->SetActive(false);
  });
}

void CompletedPanel::Update() {
  if (m_StayState) {
    m_StayTimer += engine::Time::deltaTime;
    if (m_StayTimer >= STAY_BANNER_SECONDS) {
      if (!RateUsPending()) UIServices::ShowMRECBanner();
      // The timer stops whether or not the banner was shown, so a pending rating skips the banner
      // for this opening instead of delaying it.
      m_StayTimer = 0.0f;
      m_StayState = false;
    }
  }
  if (!engine::App::Options().dev) return;
  if (engine::Input::GetKeyDown(engine::Key::F) && getBegin_CoinEffect)
    getBegin_CoinEffect->CoinEffectShow(nullptr);
  if (engine::Input::GetKeyDown(engine::Key::D) && doubleGetBegin_CoinEffect)
    doubleGetBegin_CoinEffect->CoinEffectShow(nullptr);
}

// The multiplied label is more than display: RewardVideoCompleted reads it back as the amount to
// pay. With 20 coins and a multiple of 3 it holds 60, and a product too large for the type stays
// at its limit.
void CompletedPanel::RefreshGetUI(int32_t multiple) {
  if (m_getMu) m_getMu->SetText("GET x" + std::to_string(multiple));
  if (m_getCoinsTex)
    m_getCoinsTex->SetText(std::to_string(engine::Mathf::SaturatingMul(successCoins, multiple)));
}

// Called before the coins fly or the panel closes, so that another click does not start a second
// payout or exit.
void CompletedPanel::StopCatchingClicks() {
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(false);
}

void CompletedPanel::OnClickBack() {
  StopCatchingClicks();
  Close(nullptr);
  if (MainMenuManager::Instance) MainMenuManager::Instance->OnBackHomeButton();
}

void CompletedPanel::OnClickReplay() {
  StopCatchingClicks();
  Close(nullptr);
  if (LevelManager::Instance) LevelManager::Instance->ResetLevel();
}

void CompletedPanel::OnClickNext() {
  StopCatchingClicks();
  StorageGameData* storage = UIServices::Storage();
  ZentrixADManager* ads = ZentrixADManager::instance.Get();
  if (storage && storage->curLevelIndex != 0 && ads) {
    // Set before the ad is shown so that closing it brings the collapsible banner back. When no ad
    // is ready, or at level index 0, the banner is requested directly instead.
    ads->onInterClose = [] { UIServices::ShowCollapsibleBanner(); };
    if (ads->IsAvailableIntertitial("next"))
      ads->ShowInterstitial("next");
    else
      UIServices::ShowCollapsibleBanner();
  } else {
    UIServices::ShowCollapsibleBanner();
  }
  if (!getBegin_CoinEffect) {
    // Without a coin flight the coins are still counted and paid.
    if (CountingNumber* counter = CoinCounter())
      counter->ChangeTo(engine::Mathf::SaturatingAdd(CoinsBeforeWin(), ShownNumber(m_coinsTex.Get())), 1.0f);
    StartCoroutine(CoinEffectEnd(ShownNumber(m_coinsTex.Get())));
    return;
  }
  engine::Ref<CompletedPanel> self(this);
  getBegin_CoinEffect->CoinEffectShow([self] {
    if (!self) return;
    // The amount is read when the last coin leaves. With 520 stored, 20 already paid and 20
    // earned, the counter's target is 500 + 20 = 520, which matches the stored total.
    int32_t earned = ShownNumber(self->m_coinsTex.Get());
    if (CountingNumber* counter = self->CoinCounter())
      counter->ChangeTo(engine::Mathf::SaturatingAdd(self->CoinsBeforeWin(), earned), 1.0f);
    self->StartCoroutine(self->CoinEffectEnd(earned));
  });
}

// No coins are paid here; that happens in RewardVideoCompleted, so a video that does not complete
// leaves the total as it was.
void CompletedPanel::OnClickGet() {
  if (revolvingMultiple) revolvingMultiple->TogglePause();
  ShowReward(RewardType::GetCoins);
}

void CompletedPanel::RewardVideoCompleted(RewardType type) {
  if (type == RewardType::GetCoins) {
    StopCatchingClicks();
    // The label holds the whole multiplied reward, not the extra. With 20 already paid and 60
    // shown, the counter runs from 500 to 560 while Credit adds only 40.
    int32_t earned = ShownNumber(m_getCoinsTex.Get());
    if (CountingNumber* counter = CoinCounter())
      counter->ChangeTo(engine::Mathf::SaturatingAdd(CoinsBeforeWin(), earned), 1.5f);
    // The multiplied reward is the player's the moment the video ends; the count only shows it arriving.
    Credit(earned);
    StartCoroutine(CoinEffectEnd(earned));
  }
  BaseReward::RewardVideoCompleted(type);
}

// The wait covers the counter's run, 1 s after Next and 1.5 s after a video, so the panel does not
// close in the middle of a count.
engine::Coroutine CompletedPanel::CoinEffectEnd(int32_t amount) {
  co_await engine::WaitForSeconds{1.5f};
  // After a video this finds nothing owed, because the same amount was credited when the video
  // ended. In a preview taken with Next, this is where the coins are paid.
  Credit(amount);
  Close(nullptr);
  StorageGameData* storage = UIServices::Storage();
  LevelManager* levels = LevelManager::Instance.Get();
  int32_t progressIndex = storage ? storage->curLevelIndex : 0;
  BoxProgressPanel* box = PanelManager::Instance ? PanelManager::Instance->boxProgress_panel.Get() : nullptr;
  // Once both boxes are earned the box panel would only grant them again (and re-select one over the
  // player's choice) and send the player home after every level, so play simply goes on.
  const bool boxesToEarn = !box || box->HasBoxToGive();
  // This test comes before the one for LAST_BOX_LEVEL_INDEX, so an index of 9 that is still below
  // levelIndex goes to the box panel, not the menu.
  if (levels && progressIndex < levels->levelIndex && boxesToEarn) {
    if (box) box->Open(nullptr);
  } else if (progressIndex == LAST_BOX_LEVEL_INDEX && boxesToEarn) {
    if (MainMenuManager::Instance) MainMenuManager::Instance->OnBackHomeButton();
  } else {
    UIServices::NextLevelOrHome();
  }
}

// The amount is the win's full reward, not an increment: with 20 paid, Credit(60) adds 40 and a
// second Credit(60) adds nothing. The subtraction is done in 64 bits so it cannot overflow.
void CompletedPanel::Credit(int32_t amount) {
  int64_t owed = static_cast<int64_t>(amount) - m_paidCoins;
  if (owed <= 0) return;
  if (StorageGameData* storage = UIServices::Storage()) storage->EditCoins(static_cast<int32_t>(owed));
  m_paidCoins = amount;
  UIServices::SaveGameData();
}

// Credit raises the stored total and m_paidCoins by the same amount, so this result stays put: 520
// - 20 and 560 - 60 both give 500. It is held at zero or above.
int32_t CompletedPanel::CoinsBeforeWin() const {
  return std::max(0, UIServices::Coins() - m_paidCoins);
}

CountingNumber* CompletedPanel::CoinCounter() const {
  return m_curCoinsTex ? m_curCoinsTex->gameObject().GetComponent<CountingNumber>() : nullptr;
}

// Reads leading digits and ignores what follows them. A missing label, text without a leading
// number or a value outside the int range gives 0, so nothing is paid for it.
int32_t CompletedPanel::ShownNumber(const engine::Text* text) {
  if (!text) return 0;
  try {
    return std::stoi(text->text());
  } catch (const std::exception&) {
    return 0;
  }
}

void CompletedPanel::OnBackKey() {
  // The way out of this card is its home button (no close button): back to the menu, as a click would.
  PressButton(m_backHomeButton.Get());
}

}  // namespace neatly
