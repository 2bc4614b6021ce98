/*
 * Opens and closes a pop-up by tweening its canvas group's alpha, and sets whether it blocks
 * clicks once the fade ends. Open and Close both go through Fade, which keeps its running tween in
 * m_fadeTweenId. CardScale works out the card's size, which is applied on open and again by
 * LateUpdate when the result changes. OnCreate has to run first, since it finds the canvas group
 * the others rely on.
 */
#include "game/ui/BasePanel.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(BasePanel)

void BasePanel::Reflect(engine::FieldVisitor& v) {
  BaseReward::Reflect(v);
  v("backButton", backButton);
  v("panelUi", panelUi);
  v("openSound", openSound);
}

void BasePanel::OnCreate() {
  canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  if (backButton) {
    engine::Ref<BasePanel> self(this);
    backButton->onClick.AddListener([self] {
      if (self) self->Close(nullptr);
    });
  }
}

float BasePanel::AdaptationFactor() {
  return UIServices::AdaptationFactor();
}

float BasePanel::CardScale() const {
  float k = UIServices::PanelScale();
  engine::RectTransform* card = panelUi ? engine::RectTransform::Of(panelUi->gameObject()) : nullptr;
  auto* canvas = card ? card->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
  if (!canvas || k <= 1.0f) return k;
  // A tall card grown with a wide screen would reach past the canvas's top and bottom (its close button
  // first): it grows only as far as the canvas leaves room for it.
  engine::Canvas& root = canvas->rootCanvas();
  float factor = root.scaleFactor();
  // An enabled scaler is asked for the factor at the present screen size, in place of the one the
  // canvas holds.
  if (auto* scaler = root.gameObject().GetComponent<engine::CanvasScaler>(); scaler && scaler->enabled())
    factor = scaler->ComputeScaleFactor(static_cast<float>(engine::Screen::width),
                                        static_cast<float>(engine::Screen::height));
  engine::Vector2 size = card->sizeDelta();
  if (factor <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return k;
  float canvasW = engine::Screen::width / factor, canvasH = engine::Screen::height / factor;
  // The tighter axis decides. A 900 x 1500 card on a 1080 x 1920 canvas has room for min(960 /
  // 900, 1800 / 1500), about 1.07, so a wanted 1.3 becomes 1.07. The lower bound of 1 below means
  // a lack of room never shrinks the card under its authored size.
  float room = std::min((canvasW - 2.0f * CARD_MARGIN) / size.x, (canvasH - 2.0f * CARD_MARGIN) / size.y);
  return std::max(1.0f, std::min(k, room));
}

void BasePanel::UIAdaptation() {
  if (!panelUi) return;
  float k = CardScale();
  panelUi->SetLocalScale({k, k, 1.0f});
}

void BasePanel::LateUpdate() {
  // A window resized while the panel shows fits the card again at once, not on the next open.
  if (!panelUi || !canvasGroup || canvasGroup->alpha() <= 0.0f) return;
  // Exact comparison is enough here, because UIAdaptation stores the very value CardScale returns.
  if (panelUi->localScale().x != CardScale()) UIAdaptation();
}

void BasePanel::Open(Callback callback) {
  if (!openSound.empty()) UIServices::PlaySound(openSound);
  UIAdaptation();
  Fade(1.0f, 0.45f, std::move(callback), true);
}

void BasePanel::Close(Callback callback) {
  Fade(0.0f, 0.25f, std::move(callback), false);
}

void BasePanel::Fade(float to, float seconds, Callback callback, bool blocksAfter) {
  if (!canvasGroup) {
    // Without a group there is nothing to fade; the caller still hears that the change is over.
    if (callback) callback();
    return;
  }
  if (m_fadeTweenId) engine::Tween::Cancel(m_fadeTweenId);
  engine::Ref<BasePanel> self(this);
  m_fadeTweenId = engine::Tween::Value(canvasGroup.Get(), &engine::CanvasGroup::alpha,
                                       &engine::CanvasGroup::SetAlpha, to, seconds)
                      .SetEase(engine::Ease::EaseOutQuad)
                      .OnComplete([self, callback, blocksAfter] {
                        if (!self) return;
                        // Cleared before the callback runs, so that a callback which opens or
                        // closes the panel again stores its own id and does not have it wiped
                        // afterwards.
                        self->m_fadeTweenId = 0;
                        if (callback) callback();
                        // The panel is tested a second time because the callback may have
                        // destroyed it.
                        if (self && self->canvasGroup) self->canvasGroup->SetBlocksRaycasts(blocksAfter);
                      });
}

void BasePanel::OnBackKey() {
  // Pressing the button runs all its listeners, including ones added by others; the plain close
  // covers a missing, hidden or disabled button.
  if (!PressButton(backButton.Get())) Close(nullptr);
}

bool BasePanel::PressButton(engine::Button* button) {
  if (!button || !button->isActiveAndEnabled() || !button->interactable()) return false;
  button->onClick.Invoke();
  return true;
}

bool BasePanel::IsOpen() const {
  return canvasGroup && canvasGroup->alpha() >= 1.0f && canvasGroup->blocksRaycasts();
}

}  // namespace neatly
