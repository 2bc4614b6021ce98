#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace neatly {

class LevelIcon;
class LevelInterface;

// The menu's list of levels: one icon per level, in level order.
class LevelListPanel : public engine::Behaviour {
 public:
  // Canvas units left above the tile the list scrolls to, so the row above it peeks in.
  static constexpr float SCROLL_MARGIN = 60.0f;

  // Resource path of the template of one level icon.
  std::string levelItemPrefab;
  // The scrolling container the icons go into.
  engine::Ref<engine::Transform> levelContent;
  // The icons created, in list order.
  std::vector<engine::Ref<LevelIcon>> levelIconList;
  // The level interfaces, sorted by level number.
  std::vector<engine::Ref<LevelInterface>> AllLevels;

  const char* TypeName() const override { return "LevelListPanel"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Creates one icon per level (run once, when the menu is built).
  void Init();
  // Takes the level manager's interfaces, sorted by level number.
  void SetLevels();
  // Refreshes every icon's lock and completion state.
  void ResetIconItems();
  // The icon of the level to play next: the first one not yet finished (else the last).
  LevelIcon* NextLevelIcon() const;
  // Scrolls the list so the level to play next is in view, near the top.
  void ScrollToNextLevel();
};

}  // namespace neatly
