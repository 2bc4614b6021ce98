#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace neatly {

// The menu's bottom bar: its tab toggles and the button that opens the skins screen.
class BottomManager : public engine::Behaviour {
 public:
  // The first bottom bar created.
  static inline engine::Ref<BottomManager> Instance;

  // The skins screen's canvas group.
  engine::Ref<engine::CanvasGroup> skinCanvasGroup;
  // Attention animation on the skins button.
  engine::Ref<engine::GameObject> m_hintAnimaObject;
  // The button that opens the skins screen (optional).
  engine::Ref<engine::Button> m_skinButton;

  const char* TypeName() const override { return "BottomManager"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Shows the bar (and hides the skins screen), or the other way round.
  void ChangeCanvasState(bool shown);
  // Opens the skins screen.
  void OnSkinButtonClick();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace neatly
