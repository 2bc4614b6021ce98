/*
 * Answers membership and completion questions about lists of level objects that belong together.
 * The queries keep no state of their own: each works from the sets field and the objects' current
 * placed state, so an answer can change between calls.
 */
#include "game/drag/ObjectSets.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "game/core/Helpers.h"
#include "game/levels/LevelObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(ObjectSets)

namespace {
// Null references are kept as null entries, so a set that has lost an object does not pass for a
// smaller, complete one in SetIsPlaced.
std::vector<LevelObject*> Members(const ObjectSets::ObjectSet& set) {
  std::vector<LevelObject*> out;
  for (const auto& o : set.objects) out.push_back(o.Get());
  return out;
}
}  // namespace

void ObjectSets::ObjectSet::Reflect(engine::FieldVisitor& v) {
  v("objects", objects);
}

void ObjectSets::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("sets", sets);
}

// The returned pointers point into sets and become invalid when that vector is resized. A null
// object gives an empty result instead of matching null entries.
std::vector<const ObjectSets::ObjectSet*> ObjectSets::GetSetsForObject(const LevelObject* levelObject) const {
  std::vector<const ObjectSet*> out;
  if (!levelObject) return out;
  for (const ObjectSet& set : sets)
    if (std::any_of(set.objects.begin(), set.objects.end(),
                    [&](const engine::Ref<LevelObject>& o) { return o.Get() == levelObject; }))
      out.push_back(&set);
  return out;
}

bool ObjectSets::ObjectIsInASet(const LevelObject* levelObject) const {
  return !GetSetsForObject(levelObject).empty();
}

bool ObjectSets::ObjectsMatchSet(const std::vector<LevelObject*>& levelObjects) const {
  return std::any_of(sets.begin(), sets.end(),
                     [&](const ObjectSet& set) { return Helpers::CompareLists(Members(set), levelObjects); });
}

// A null entry counts as not placed. An empty list gives true.
bool ObjectSets::SetIsPlaced(const std::vector<LevelObject*>& levelObjects) {
  return std::all_of(levelObjects.begin(), levelObjects.end(),
                     [](const LevelObject* o) { return o && o->Placed(); });
}

// With A and B placed and C not, the sets {A, B} and {B, C} give 1.
int32_t ObjectSets::NumSetsPlaced() const {
  return static_cast<int32_t>(std::count_if(sets.begin(), sets.end(),
                                            [](const ObjectSet& set) { return SetIsPlaced(Members(set)); }));
}

}  // namespace neatly
