#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Renderer2D;
}

namespace neatly {

class Level;

// Pictures of every level taken during the built-in player's run (`--render-level-pictures DIR`): the world
// alone (no menus, panels or praise effects) as the level first shows itself, "levelN_start.png", and once
// the player has tidied it, "levelN_solved.png". The level list's tiles and the hint panel are made from
// them (tools/level_pictures.sh).
class LevelPictures {
 public:
  // Frames after a level became playable before its start picture; the player's first press comes later.
  static constexpr int START_FRAME = 10;
  // Frames after the win at least, and at most, before the solved picture; in between it waits for the
  // last object to come to rest.
  static constexpr int SOLVED_MIN_FRAMES = 12;
  static constexpr int SOLVED_MAX_FRAMES = 40;

  explicit LevelPictures(std::string dir) : m_dir(std::move(dir)) {}
  LevelPictures(const LevelPictures&) = delete;
  LevelPictures& operator=(const LevelPictures&) = delete;

  // Hooks into every frame's drawing; call once before the app runs. The pictures must outlive the run.
  void Install();
  // After the run: prints what was written; 0 when every level played has both pictures.
  int Finish() const;

 private:
  // Before the frame is drawn: decides whether this frame is kept and hides what is not the level.
  void BeforeRender();
  // After the frame is drawn: writes it and shows the hidden renderers again.
  void AfterRender();
  // True when no object of the level is held, falling or snapping.
  static bool LevelAtRest(Level& level);

  std::string m_dir;
  engine::Ref<Level> m_level;
  int m_levelNumber = 0;
  int m_frames = 0;
  int m_solvedFrames = 0;
  bool m_startTaken = false;
  bool m_solvedTaken = false;
  // The file the frame being drawn goes to, if any.
  std::string m_pending;
  std::vector<engine::Ref<engine::Renderer2D>> m_hidden;
  std::vector<std::string> m_written;
  std::vector<int> m_levels;
  std::vector<std::string> m_failed;
};

}  // namespace neatly
