#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace neatly {

class LevelObject;

// Groups the objects of a draggable group that must end up in the same solution.
class ObjectSets : public engine::Behaviour {
 public:
  // Objects that belong together.
  struct ObjectSet {
    std::vector<engine::Ref<LevelObject>> objects;

    void Reflect(engine::FieldVisitor& v);
  };

  std::vector<ObjectSet> sets;

  const char* TypeName() const override { return "ObjectSets"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Every set that holds the object.
  std::vector<const ObjectSet*> GetSetsForObject(const LevelObject* levelObject) const;
  // Some set holds the object.
  bool ObjectIsInASet(const LevelObject* levelObject) const;
  // Some set holds exactly these objects, in any order.
  bool ObjectsMatchSet(const std::vector<LevelObject*>& levelObjects) const;
  // Every one of the objects is placed.
  static bool SetIsPlaced(const std::vector<LevelObject*>& levelObjects);
  // Number of sets whose objects are all placed.
  int32_t NumSetsPlaced() const;
};

}  // namespace neatly
