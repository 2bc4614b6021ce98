/*
 * Turns a tap on a star into a rating. OnCreate ties each star's button to its index; OnClickStar
 * stores the index and starts StarRoutine, which lights the stars, may open the store page and
 * ends in Close. Close records the prompt as seen whether or not a star was tapped.
 */
#include "game/ui/RateUsPanel.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/Animation.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/services/ZentrixToolsManager.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(RateUsPanel)

void RateUsPanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v("starHightArray", starHightArray);
}

void RateUsPanel::OnCreate() {
  BasePanel::OnCreate();
  engine::Ref<RateUsPanel> self(this);
  for (size_t i = 0; i < starHightArray.size(); i++) {
    if (!starHightArray[i]) continue;
    auto* button = starHightArray[i]->GetComponent<engine::Button>();
    if (!button) continue;
    int32_t index = static_cast<int32_t>(i);
    button->onClick.AddListener([self, index] {
      if (self) self->OnClickStar(index);
    });
  }
}

void RateUsPanel::Open(Callback callback) {
  BasePanel::Open(std::move(callback));
}

void RateUsPanel::OnClickStar(int32_t index) {
  // One rating per prompt: a second tap while the stars light up would close the panel twice.
  if (m_rating) return;
  engine::Log::Info("OnClickStar >>>>> " + std::to_string(index));
  m_index = index;
  m_rating = true;
  StartCoroutine(StarRoutine());
}

engine::Coroutine RateUsPanel::StarRoutine() {
  for (size_t i = 0; i < starHightArray.size(); i++) {
    if (m_index >= static_cast<int32_t>(i)) {
      UIServices::PlaySound("Star");
      if (starHightArray[i])
        if (auto* animation = starHightArray[i]->GetComponent<engine::Animation>()) animation->Play();
    }
    // The wait also runs for stars left unlit, so with five stars the panel closes after 5 x 0.3 +
    // 0.2 = 1.7 seconds whatever the rating.
    co_await engine::WaitForSeconds{STAR_SECONDS};
  }
  co_await engine::WaitForSeconds{END_SECONDS};
  // Indexes start at 0: the fourth star gives 3 and passes, the third gives 2 and only closes.
  if (m_index > 2) ZentrixSDK::ZentrixToolsManager::TurnToStoreDetail("");
  // Cleared so that a reopened panel accepts a rating again.
  m_rating = false;
  Close(nullptr);
}

void RateUsPanel::Close(Callback callback) {
  engine::PlayerPrefs::SetInt(RATE_US_KEY, 1);
  engine::PlayerPrefs::Save();
  UIServices::ShowMRECBanner();
  BasePanel::Close(std::move(callback));
}

}  // namespace neatly
