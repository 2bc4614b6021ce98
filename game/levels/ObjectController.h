#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace neatly {

class LevelInterface;
class LevelObject;

// Base of a solution unit: watches some level objects and reports itself solved with a solution number.
class ObjectController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<ObjectController>> dependencies;
  bool matchDependencySolutions = false;
  engine::Ref<LevelInterface> level;
  bool IsSolved = false;
  int32_t SolutionId = 0;

  const char* TypeName() const override { return "ObjectController"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Registers with the active level when this controller belongs to it.
  void RegisterObjectController();
  // Hands the managed objects to the level.
  void SetObjects(const std::vector<LevelObject*>& levelObjects, bool clearPrevious, bool sortObjects);
  void SetSolved(bool solved);
  // Raises the solved event for each dependency when all of them are solved.
  virtual void OnSolved();
  bool AreDependenciesSolved() const;
  virtual bool IsDependencySolved(const ObjectController& dependency) const;
  // Where a hint shows the unplaced object going, for controllers that place objects without targets of
  // their own; nullptr when this controller has nowhere to show.
  virtual engine::Transform* HintTarget(LevelObject& object) {
    (void)object;
    return nullptr;
  }

 private:
  // Fills level from the level manager; true when this controller sits inside the loaded level.
  bool FindLevel();
};

// Groups controllers under an alias for the solution id.
struct ControllerSet {
  std::vector<engine::Ref<ObjectController>> controllers;
  std::string Alias;

  void Reflect(engine::FieldVisitor& v);
};

// On the level root: names combinations of controllers as solutions.
class ObjectControllerSet : public engine::Behaviour {
 public:
  std::vector<ControllerSet> sets;

  const char* TypeName() const override { return "ObjectControllerSet"; }
  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace neatly
