/*
 * Chooses the next carry for a Draggables group in which objects depend on each other's choice of
 * solution. Each call first collects the solutions that placed objects already use, then takes the
 * unplaced objects in list order and tries candidate solutions for each one together with its
 * companions. A candidate must be accepted beside the solutions in use and have a target for every
 * unplaced companion, yet only one object is carried per call. The others follow in later calls,
 * led by the companion placed before them.
 */
#include "game/autoplay/SolutionSetsPlanner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/autoplay/DraggablesPlanner.h"
#include "game/drag/DragObject.h"
#include "game/drag/Draggables.h"
#include "game/drag/ObjectSets.h"
#include "game/drag/SolutionSets.h"

namespace neatly {

namespace {

using Solutions = std::vector<engine::GameObject*>;

bool Has(const Solutions& list, const engine::GameObject* s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// The group's solutions that a placed object has entered.
Solutions SolutionsOf(const Draggables& group, const DragObject& object) {
  Solutions chosen;
  // An object's activeSolutions are filtered down to those listed in this group, so the result can
  // be empty even for a placed object.
  for (const auto& s : object.activeSolutions)
    if (std::any_of(group.solutions.begin(), group.solutions.end(), [&](const auto& g) { return g == s; }))
      chosen.push_back(s.Get());
  return chosen;
}

// An object the player can still move.
bool Usable(const DragObject* o) {
  return o && o->Interactable() && o->gameObject().activeInHierarchy();
}

// The objects that must share a solution with object: the members of its object sets (itself included, placed
// ones too, which no longer take a press), or just itself.
std::vector<DragObject*> Companions(const Draggables& group, DragObject& object) {
  std::vector<DragObject*> members;
  // Only sets that hold the object itself are followed, not the further sets of its companions.
  // With sets {A, B} and {A, C}, A gets A, B and C, while B gets just A and B. The search in
  // members keeps an object shared by two sets from being listed twice.
  if (const ObjectSets* sets = group.objectSets.Get())
    for (const ObjectSets::ObjectSet* set : sets->GetSetsForObject(&object))
      for (const auto& ref : set->objects)
        if (auto* member = dynamic_cast<DragObject*>(ref.Get());
            member && member->gameObject().activeInHierarchy() &&
            std::find(members.begin(), members.end(), member) == members.end())
          members.push_back(member);
  // Guarantees that the result contains the object, which NextGesture needs to find a target for
  // it.
  if (std::find(members.begin(), members.end(), &object) == members.end()) members.push_back(&object);
  return members;
}

// Whether the solutions in use together are still accepted: all one solution, or all inside one combined set.
bool Accepted(const Draggables& group, const Solutions& used) {
  // No solution or a single one needs no permission; a mixture needs a combined set.
  if (used.size() <= 1) return true;
  const SolutionSets* sets = group.solutionSets.Get();
  if (!sets) return false;
  // One combined set must hold all the used solutions. With combined sets {A, B} and {B, C}, using
  // A and C together is refused.
  for (const SolutionSets::SolutionSet& set : sets->sets) {
    if (!set.isCombinedSolution) continue;
    if (std::all_of(used.begin(), used.end(), [&](const engine::GameObject* s) {
          return std::any_of(set.solutions.begin(), set.solutions.end(),
                             [s](const auto& r) { return r.Get() == s; });
        }))
      return true;
  }
  return false;
}

}  // namespace

bool SolutionSetsPlanner::HandlesGroup(const Draggables& group) {
  if (group.objectSets && !group.objectSets->sets.empty()) return true;
  if (const SolutionSets* sets = group.solutionSets.Get())
    return std::any_of(sets->sets.begin(), sets->sets.end(),
                       [](const auto& s) { return s.isCombinedSolution; });
  return false;
}

bool SolutionSetsPlanner::Handles(const ObjectController& controller) const {
  const auto* group = dynamic_cast<const Draggables*>(&controller);
  return group && HandlesGroup(*group);
}

bool SolutionSetsPlanner::NextGesture(const Level&, const ObjectController& controller,
                                      AutoplayGesture& gesture, std::string& whyNot) const {
  const auto& group = static_cast<const Draggables&>(controller);
  Solutions used;
  for (const auto& ref : group.dragObjects)
    if (const DragObject* o = ref.Get(); o && o->Placed())
      for (engine::GameObject* s : SolutionsOf(group, *o))
        if (!Has(used, s)) used.push_back(s);

  for (const auto& ref : group.dragObjects) {
    DragObject* object = ref.Get();
    if (!Usable(object) || object->Placed()) continue;
    const std::vector<DragObject*> members = Companions(group, *object);
    // A member already placed has chosen the solution for the whole set.
    Solutions candidates;
    // If several members are placed, the last one in the list decides. If its solutions come out
    // empty, the choice falls back to every active solution of the group.
    for (const DragObject* m : members)
      if (m->Placed()) candidates = SolutionsOf(group, *m);
    if (candidates.empty())
      for (const auto& s : group.solutions)
        if (s && s->activeInHierarchy()) candidates.push_back(s.Get());

    for (engine::GameObject* solution : candidates) {
      // Works on a copy, so a rejected candidate leaves used as it was for the next one.
      Solutions together = used;
      if (!Has(together, solution)) together.push_back(solution);
      if (!Accepted(group, together)) continue;
      // Room for every unplaced member, so a set is never split by a full solution.
      std::vector<engine::Collider2D*> promised;
      engine::Collider2D* first = nullptr;
      bool room = true;
      for (DragObject* m : members) {
        if (m->Placed()) continue;
        engine::Collider2D* target = DraggablesPlanner::FreeTargetFor(group, *m, solution, promised);
        if (!target) {
          room = false;
          break;
        }
        promised.push_back(target);
        // Only this object's target becomes the gesture; the other members' targets just prove
        // that there is room.
        if (m == object) first = target;
      }
      if (!room || !first) continue;
      const engine::Vector3 at = first->transform().position();
      gesture =
          AutoplayGesture::Carry(*object, {at.x, at.y},
                                 "put \"" + object->gameObject().GetName() + "\" on \"" +
                                     first->gameObject().GetName() + "\" in \"" + solution->GetName() + "\"");
      return true;
    }
  }
  whyNot = "no solution of \"" + group.gameObject().GetName() + "\" has room for a whole set of objects";
  return false;
}

NEATLY_REGISTER_AUTOPLAY_PLANNER(SolutionSetsPlanner)

}  // namespace neatly
