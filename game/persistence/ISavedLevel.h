#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace neatly {

// What the progress record reads of a level. The level interface implements it, so the record names no
// type of the levels module.
class ISavedLevel {
 public:
  virtual ~ISavedLevel() = default;
  // The key of the level's save record.
  virtual std::string LevelId() const = 0;
  // How many distinct solutions the level has.
  virtual int32_t NumSolutions() const = 0;
  // True when the level is loaded and has found a solution.
  virtual bool Solved() const = 0;
  // Whether a hint was used in the level.
  virtual bool HintUsed() const = 0;
};

// The game's list of levels as a fresh progress record needs it. The level manager implements it and
// registers itself here when it becomes the level manager.
class ISavedLevelList {
 public:
  // The registered list (a component that implements this); empty without one or once it is destroyed.
  static inline engine::Ref<engine::Component> Instance;

  virtual ~ISavedLevelList() = default;
  // Level 0 (a tutorial), or nullptr when the game has none.
  virtual ISavedLevel* FirstSavedLevel() = 0;
};

}  // namespace neatly
