#include "game/ui/BasePanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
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

void BasePanel::UIAdaptation() {
  if (!panelUi) return;
  float k = AdaptationFactor();
  panelUi->SetLocalScale({k, k, 1.0f});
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
                        self->m_fadeTweenId = 0;
                        if (callback) callback();
                        if (self && self->canvasGroup) self->canvasGroup->SetBlocksRaycasts(blocksAfter);
                      });
}

bool BasePanel::IsOpen() const {
  return canvasGroup && canvasGroup->alpha() >= 1.0f && canvasGroup->blocksRaycasts();
}

}  // namespace neatly
