/*
 * Registers the component and gives a field visitor its sets by name, with a separate field list
 * for the contents of one set.
 */
#include "game/drag/SolutionSets.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(SolutionSets)

void SolutionSets::SolutionSet::Reflect(engine::FieldVisitor& v) {
  v("solutions", solutions);
  v("isCombinedSolution", isCombinedSolution);
}

void SolutionSets::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("sets", sets);
}

}  // namespace neatly
