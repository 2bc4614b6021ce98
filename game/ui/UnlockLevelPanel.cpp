/*
 * Offers a video through a panel whose action the caller supplies: OnInit stores it and opens, and
 * the button closes the panel and runs it.
 */
#include "game/ui/UnlockLevelPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(UnlockLevelPanel)

void UnlockLevelPanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v("m_watchAdButton", m_watchAdButton);
}

void UnlockLevelPanel::OnCreate() {
  BasePanel::OnCreate();
  if (!m_watchAdButton) return;
  engine::Ref<UnlockLevelPanel> self(this);
  m_watchAdButton->onClick.AddListener([self] {
    if (!self) return;
    UIServices::PlaySound("UI_Button");
    self->OnClickWatchAd();
  });
}

void UnlockLevelPanel::OnInit(std::function<void()> watchAd) {
  // Replaces the action of an earlier opening, so the button runs the latest one.
  WatchAdEvent = std::move(watchAd);
  Open(nullptr);
}

void UnlockLevelPanel::OnClickWatchAd() {
  Close(nullptr);
  // Calling an empty std::function throws, hence the test.
  if (WatchAdEvent) WatchAdEvent();
}

}  // namespace neatly
