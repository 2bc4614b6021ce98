#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/BasePanel.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace neatly {

// Shows the picture of the solved level for the level being played.
class HintPanel : public BasePanel {
 public:
  // One picture per progress index (level number − 1).
  std::vector<std::shared_ptr<engine::Sprite>> hintSprites;
  engine::Ref<engine::Image> m_hintImg;
  // The close button (optional; the back button closes too).
  engine::Ref<engine::Button> m_closeButton;

  const char* TypeName() const override { return "HintPanel"; }
  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  // Shows the picture of the stored progress index and opens the panel.
  void InitInfoPanel();
  // Closes the panel.
  void CloseButton();
};

}  // namespace neatly
