#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace neatly {

struct LevelCompletionData;

// The lasting handle of one level: its number, its template key and what the level list and save file ask.
class LevelInterface : public engine::Behaviour {
 public:
  int32_t LevelIndex = 0;
  std::string assetsKey;
  engine::Color levelColor = engine::Color::white();
  int32_t SolutionCount = 0;
  bool CancelTransition = false;
  bool CompleteSilently = false;
  bool TransitionSilently = false;
  bool IsRandomizable = false;
  int32_t m_transitionTweenId = 0;

  const char* TypeName() const override { return "LevelInterface"; }
  void Reflect(engine::FieldVisitor& v) override;

  // The object's name without "(Clone)" and " Interface", trimmed: the key of the level's save record.
  std::string LevelId() const;
  // Derives a level id from any object or template name.
  static std::string LevelIdFromName(const std::string& name);
  // True when a level is loaded and it has found a solution.
  bool Solved() const;
  // The loaded level's hint flag, or the saved one.
  bool HintUsed() const;
  // The save record of this level, or nullptr.
  LevelCompletionData* GetLevelCompletionData() const;
  // True once the level has a save record (it was reached or unlocked).
  bool IsUnlockedOnLevelSelect() const { return GetLevelCompletionData() != nullptr; }
  // Number of distinct solutions recorded.
  int32_t SolutionsFoundCount() const;
};

}  // namespace neatly
