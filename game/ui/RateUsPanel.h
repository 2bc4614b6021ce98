#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/ui/BasePanel.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace neatly {

// The rate-us prompt: five stars; four or five open the store page. Shown once.
class RateUsPanel : public BasePanel {
 public:
  // Preference key set to 1 once the prompt has closed.
  static constexpr const char* RATE_US_KEY = "rateus";
  // Seconds between stars, and after the last before closing.
  static constexpr float STAR_SECONDS = 0.3f;
  static constexpr float END_SECONDS = 0.2f;

  // The five stars, each with an animation (and a button that rates with it).
  std::vector<engine::Ref<engine::GameObject>> starHightArray;
  // The star clicked, 0-based.
  int32_t m_index = 0;

  const char* TypeName() const override { return "RateUsPanel"; }
  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  void Open(Callback callback) override;
  // Stores that the prompt was seen, shows the rectangle banner and closes.
  void Close(Callback callback) override;
  // Rates with a star: lights the stars up to it, then closes (and opens the store for four or five).
  void OnClickStar(int32_t index);

 private:
  engine::Coroutine StarRoutine();
  bool m_rating = false;
};

}  // namespace neatly
