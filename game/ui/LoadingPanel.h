#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace neatly {

// The loading screen that covers the first seconds after start while its bar fills.
class LoadingPanel : public engine::Behaviour {
 public:
  // The first loading screen created.
  static inline engine::Ref<LoadingPanel> Instance;
  // Bar sizes in canvas units: empty, full, and its height.
  static constexpr float BAR_START_WIDTH = 70.0f;
  static constexpr float BAR_FULL_WIDTH = 718.45f;
  static constexpr float BAR_HEIGHT = 42.0f;

  // Its own canvas group, taken when created.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  // The bar that fills.
  engine::Ref<engine::RectTransform> loadingBarImg;
  // Set once the screen has hidden.
  bool loadingFinish = false;

  const char* TypeName() const override { return "LoadingPanel"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Catches clicks, empties the bar and starts the routine that fills it and hides the screen.
  void InitPanel();

 protected:
  void Awake() override;
  void Start() override { InitPanel(); }

 private:
  engine::Coroutine CloseRoutine();
  void Hide();
};

}  // namespace neatly
