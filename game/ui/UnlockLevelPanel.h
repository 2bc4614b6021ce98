#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/ui/BasePanel.h"

namespace engine {
class Button;
}

namespace neatly {

// Offers a rewarded video that unlocks a locked level.
class UnlockLevelPanel : public BasePanel {
 public:
  // Run by the watch-ad button.
  std::function<void()> WatchAdEvent;
  // The watch-ad button (optional).
  engine::Ref<engine::Button> m_watchAdButton;

  const char* TypeName() const override { return "UnlockLevelPanel"; }
  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  // Stores the watch-ad action and opens the panel.
  void OnInit(std::function<void()> watchAd);
  // Closes the panel, then runs the watch-ad action.
  void OnClickWatchAd();
};

}  // namespace neatly
