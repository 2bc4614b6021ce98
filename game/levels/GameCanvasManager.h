#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace neatly {

// Sets the picture behind the level: the selected background skin, or the level's own colour.
class GameCanvasManager : public engine::Behaviour {
 public:
  static inline engine::Ref<GameCanvasManager> Instance;

  std::vector<std::shared_ptr<engine::Sprite>> m_bgSprite;
  engine::Color m_defaultColor = engine::Color::white();
  engine::Ref<engine::Image> m_gameBg;

  const char* TypeName() const override { return "GameCanvasManager"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Shows the background for what is on screen: the playing level's colour, or the default one without a
  // level. The menu is built while the first level loads, so it must not paint over that level's colour.
  void InitCanvas();
  // Shows the selected background skin untinted, or the given colour when none is selected.
  void UpdateGameBg(engine::Color colour);

 protected:
  void Awake() override {
    if (!Instance) Instance = this;
  }
};

}  // namespace neatly
