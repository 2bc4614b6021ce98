/*
 * Shows how far the player is towards the current skin box, grants the box when it is full and
 * leads on to the next level or home. Open hides both buttons and calls InitBookPanel, which picks
 * the box from the saved level index, records a full one, starts the animations and sets the timer
 * that reveals one button. OnClickGetButton selects the box through curUnlockId, set there, and
 * then joins OnClickNextButton, which does the leaving.
 */
#include "game/ui/BoxProgressPanel.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/persistence/StorageGameData.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(BoxProgressPanel)

void BoxProgressPanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v("m_boxIndex3Size", m_boxIndex3Size);
  v("m_boxIndex5Size", m_boxIndex5Size);
  v("m_box3Sprite", m_box3Sprite);
  v("m_box5Sprite", m_box5Sprite);
  v("m_box3SkinId", m_box3SkinId);
  v("m_box5SkinId", m_box5SkinId);
  v("m_boxProgressBg", m_boxProgressBg);
  v("m_boxProgress", m_boxProgress);
  v("BgEffect", BgEffect);
  v("m_progress", m_progress);
  v("m_progressText", m_progressText);
  v("m_nextButton", m_nextButton);
  v("m_getButton", m_getButton);
}

void BoxProgressPanel::OnCreate() {
  // The base call finds the canvas group and wires the back button, so it has to stay.
  BasePanel::OnCreate();
  engine::Ref<BoxProgressPanel> self(this);
  if (m_nextButton)
    m_nextButton->onClick.AddListener([self] {
      if (!self) return;
      UIServices::PlaySound("UI_Button");
      self->OnClickNextButton();
    });
  if (m_getButton)
    m_getButton->onClick.AddListener([self] {
      if (!self) return;
      UIServices::PlaySound("UI_Button");
      self->OnClickGetButton();
    });
}

void BoxProgressPanel::Open(Callback callback) {
  UIServices::PlaySound("Box_Progress");
  BasePanel::Open(std::move(callback));
  // Neither button can be pressed while the progress counts up; the timer in InitBookPanel brings
  // back the one that fits.
  if (m_nextButton) m_nextButton->gameObject().SetActive(false);
  if (m_getButton) m_getButton->gameObject().SetActive(false);
  if (BgEffect) BgEffect->SetActive(true);
  InitBookPanel();
  UIServices::ShowMRECBanner();
}

void BoxProgressPanel::InitBookPanel() {
  StorageGameData* storage = UIServices::Storage();
  int32_t index = storage ? storage->curLevelIndex : 0;
  // Level indexes 4 to 10 count towards the second box. The index is zero-based, and a missing
  // save is treated as index 0, the start of the first box.
  bool second = index >= 4 && index <= 10;
  // The two boxes are known by the level count they take (3 and 5 in the art); the grant is a skin id.
  int32_t box = second ? 5 : 3;
  curUnlockId = second ? m_box5SkinId : m_box3SkinId;

  engine::Vector2 size = box == 3 ? m_boxIndex3Size : m_boxIndex5Size;
  const std::shared_ptr<engine::Sprite>& sprite = box == 3 ? m_box3Sprite : m_box5Sprite;
  if (m_boxProgressBg) {
    m_boxProgressBg->rectTransform().SetSizeDelta(size);
    m_boxProgressBg->SetSprite(sprite);
  }
  if (m_boxProgress) {
    m_boxProgress->rectTransform().SetOffsetMin({0.0f, 0.0f});
    m_boxProgress->rectTransform().SetOffsetMax({0.0f, 0.0f});
    m_boxProgress->SetSprite(sprite);
  }

  // The first box fills in quarters: index 0 gives 0.25 and index 3 gives 1. The second fills in
  // sixths: index 4 gives about 0.17, index 6 gives 0.5 and index 9 gives 1. Index 10 comes to
  // about 1.17 and is cut to 1 below.
  float progress =
      second ? static_cast<float>(index - 3) * 0.16666667f : (static_cast<float>(index) + 1.0f) / 4.0f;
  engine::Log::Info("[boxProgress] " + std::to_string(progress) + ";" + std::to_string(box));
  if (progress >= 1.0f) {
    // The search keeps the id from being stored twice when the panel opens again with the same box
    // full.
    if (storage && std::find(storage->BoxHasUnlock.begin(), storage->BoxHasUnlock.end(), curUnlockId) ==
                       storage->BoxHasUnlock.end())
      storage->BoxHasUnlock.push_back(curUnlockId);
    // Stored at once: a player who quits on this panel keeps the box.
    UIServices::SaveGameData();
    // The cap keeps the fill, the bar and the percentage from running past their full size.
    progress = 1.0f;
  }

  if (m_boxProgress) {
    // The tween holds its own reference to the image and tests it on each step, since the image
    // may go away while the fill runs.
    engine::Ref<engine::Image> fill = m_boxProgress;
    fill->SetFillAmount(0.0f);
    engine::Tween::ValueFloat(0.0f, progress, FILL_SECONDS,
                              [fill](float f) {
                                if (fill) fill->SetFillAmount(f);
                              })
        .SetEase(engine::Ease::Linear)
        .SetOwner(this);
  }
  if (m_progress) {
    engine::Ref<engine::Image> bar = m_progress;
    // The bar grows by width, from its starting width to progress times BAR_FULL_WIDTH, while its
    // height stays fixed.
    bar->rectTransform().SetSizeDelta({BAR_START_WIDTH, BAR_HEIGHT});
    engine::Tween::ValueVector2({BAR_START_WIDTH, BAR_HEIGHT}, {progress * BAR_FULL_WIDTH, BAR_HEIGHT},
                                FILL_SECONDS,
                                [bar](engine::Vector2 s) {
                                  if (bar) bar->rectTransform().SetSizeDelta(s);
                                })
        .SetEase(engine::Ease::Linear)
        .SetOwner(this);
  }
  if (m_progressText) {
    engine::Ref<engine::Text> text = m_progressText;
    text->SetText("0%");
    // Cut to a whole number: a progress of 1/6 ends at 16%, not 17%.
    int32_t percent = static_cast<int32_t>(progress * 100.0f);
    // Every step is shown truncated, so the count reads 0..percent and never rounds past it.
    engine::Tween::ValueFloat(0.0f, static_cast<float>(percent), FILL_SECONDS,
                              [text](float value) {
                                if (text) text->SetText(std::to_string(static_cast<int32_t>(value)) + "%");
                              })
        .SetEase(engine::Ease::Linear)
        .SetOwner(this);
  }
  // A timer left from an earlier opening would show the button that matched the old progress, so
  // it is cancelled before a new one is set.
  if (m_buttonDelayId) engine::Tween::Cancel(m_buttonDelayId);
  engine::Ref<BoxProgressPanel> self(this);
  // Exactly one button appears: the box's button when the box is full, otherwise Next.
  bool full = progress >= 1.0f;
  m_buttonDelayId = engine::Tween::DelayedCall(BUTTON_DELAY_SECONDS, [self, full] {
                      if (!self) return;
                      self->m_buttonDelayId = 0;
                      if (self->m_nextButton) self->m_nextButton->gameObject().SetActive(!full);
                      if (self->m_getButton) self->m_getButton->gameObject().SetActive(full);
                    }).SetOwner(this);
}

bool BoxProgressPanel::HasBoxToGive() const {
  StorageGameData* storage = UIServices::Storage();
  // With no save there is no record of a granted box, so both count as still to give.
  if (!storage) return true;
  auto has = [storage](int32_t id) {
    return std::find(storage->BoxHasUnlock.begin(), storage->BoxHasUnlock.end(), id) !=
           storage->BoxHasUnlock.end();
  };
  return !has(m_box3SkinId) || !has(m_box5SkinId);
}

void BoxProgressPanel::Close(Callback callback) {
  if (BgEffect) BgEffect->SetActive(false);
  BasePanel::Close(std::move(callback));
}

void BoxProgressPanel::OnClickGetButton() {
  // The choice is saved before the fade starts, so it holds even if the player quits during it.
  if (StorageGameData* storage = UIServices::Storage()) storage->curSelectBoxId = curUnlockId;
  UIServices::SaveGameData();
  engine::Ref<BoxProgressPanel> self(this);
  // Leaving waits for the fade to end, and OnClickNextButton then runs as if Next had been
  // pressed.
  Close([self] {
    if (self) self->OnClickNextButton();
  });
}

// The shared way out for both buttons. It swaps the rectangle banner that Open showed for the
// collapsible one before moving on.
void BoxProgressPanel::OnClickNextButton() {
  UIServices::HideMRECBanner();
  UIServices::ShowCollapsibleBanner();
  // The panel lets clicks through at once, so a second press cannot start a second level.
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(false);
  Close(nullptr);
  StorageGameData* storage = UIServices::Storage();
  // After the last level that counts towards a box the player goes back to the menu; after other
  // levels, or without a save, NextLevelOrHome decides.
  if (storage && storage->curLevelIndex == CompletedPanel::LAST_BOX_LEVEL_INDEX) {
    if (MainMenuManager::Instance) MainMenuManager::Instance->OnBackHomeButton();
  } else {
    UIServices::NextLevelOrHome();
  }
}

// Unlike the base there is no plain close to fall back on: while Next is hidden, during the count
// or with a full box, the key does nothing.
void BoxProgressPanel::OnBackKey() {
  // Next is this card's way on; the box's own button waits for a deliberate press.
  PressButton(m_nextButton.Get());
}

}  // namespace neatly
