#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenId.h"
#include "game/ui/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace neatly {

// After each level of the main path: fills the bar towards the next box skin and grants it when full.
class BoxProgressPanel : public BasePanel {
 public:
  // Seconds the bar, the picture and the percentage fill; seconds before the next or get button shows.
  static constexpr float FILL_SECONDS = 1.0f;
  static constexpr float BUTTON_DELAY_SECONDS = 0.65f;
  // Size of the bar when empty, and its width when full.
  static constexpr float BAR_START_WIDTH = 20.0f;
  static constexpr float BAR_FULL_WIDTH = 704.0f;
  static constexpr float BAR_HEIGHT = 64.0f;

  // Size of the box picture for the first and the second box.
  engine::Vector2 m_boxIndex3Size{520.0f, 620.0f};
  engine::Vector2 m_boxIndex5Size{520.0f, 620.0f};
  // The box pictures.
  std::shared_ptr<engine::Sprite> m_box3Sprite;
  std::shared_ptr<engine::Sprite> m_box5Sprite;
  // Skin ids the two boxes grant (box skins are 1000 + their place in the catalogue).
  int32_t m_box3SkinId = 1002;
  int32_t m_box5SkinId = 1003;
  // The picture behind, and the same picture filled part-way.
  engine::Ref<engine::Image> m_boxProgressBg;
  engine::Ref<engine::Image> m_boxProgress;
  // Background effect shown while open.
  engine::Ref<engine::GameObject> BgEffect;
  // The bar and its percentage.
  engine::Ref<engine::Image> m_progress;
  engine::Ref<engine::Text> m_progressText;
  engine::Ref<engine::Button> m_nextButton;
  engine::Ref<engine::Button> m_getButton;
  // The box being earned.
  int32_t curUnlockId = 0;

  const char* TypeName() const override { return "BoxProgressPanel"; }
  // The back key presses Next once it shows.
  void OnBackKey() override;
  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  void Open(Callback callback) override;
  void Close(Callback callback) override;
  // Shows and fills the progress towards the box; grants it when full.
  void InitBookPanel();
  // True while one of the two boxes is still to be earned; once both are, the panel has nothing to show.
  bool HasBoxToGive() const;
  // Selects the granted box, then moves on.
  void OnClickGetButton();
  // Moves on to the next level (or the menu after the last box).
  void OnClickNextButton();

 private:
  engine::TweenId m_buttonDelayId = 0;
};

}  // namespace neatly
