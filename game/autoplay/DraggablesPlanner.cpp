/*
 * Plans a draggable group one carry at a time. NextMove gathers the objects still to be placed,
 * OpenSolutions narrows the group's solutions to those the placed objects agree on, and FreeTarget
 * picks a target for each object, with a promised list keeping two objects of one trial plan off
 * the same target. Only the first step of the chosen plan becomes a gesture; the rest is dropped
 * and worked out anew on the next call from the group's state at that time.
 */
#include "game/autoplay/DraggablesPlanner.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/autoplay/SolutionSetsPlanner.h"
#include "game/drag/DragObject.h"
#include "game/drag/Draggables.h"
#include "game/levels/Level.h"

namespace neatly {

namespace {

bool Contains(const std::vector<engine::Collider2D*>& list, const engine::Collider2D* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

bool Listed(const std::vector<engine::Ref<engine::Collider2D>>& list, const engine::Collider2D* c) {
  return std::any_of(list.begin(), list.end(), [c](const auto& r) { return r.Get() == c; });
}

// The nearest of the object's own targets that lies in the solution (any, for none), can be seen and entered,
// and is neither held by another object nor promised to one earlier in this plan.
engine::Collider2D* FreeTarget(const Draggables& group, const DragObject& object,
                               const engine::GameObject* solution,
                               const std::vector<engine::Collider2D*>& promised) {
  const std::vector<engine::Collider2D*> occupied = group.GetOccupiedTargets(object);
  const engine::Vector3 from = object.transform().position();
  engine::Collider2D* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : object.targets) {
    engine::Collider2D* target = ref.Get();
    if (!target || !target->enabled() || !target->gameObject().activeInHierarchy()) continue;
    if (Listed(object.excludedTargets, target) || Contains(occupied, target) || Contains(promised, target))
      continue;
    // A null solution switches this filter off, which is how a group without solutions is planned.
    if (solution && !target->transform().IsChildOf(&solution->transform())) continue;
    if (group.detectableTargetsArea &&
        !group.detectableTargetsArea->OverlapPoint(
            engine::Vector2{target->transform().position().x, target->transform().position().y}))
      continue;
    engine::Vector3 at = target->transform().position();
    // Squared distance ranks targets as true distance would: offsets (3, 4) and (0, 6) compare as
    // 25 and 36. Depth is ignored, and on a tie the target listed earlier stays.
    float distance = (engine::Vector2{at.x, at.y} - engine::Vector2{from.x, from.y}).sqrMagnitude();
    if (distance < bestDistance) {
      bestDistance = distance;
      best = target;
    }
  }
  return best;
}

// Objects that cannot be interacted with or are inactive are left out, so a plan can count as
// complete without a target for them.
std::vector<DragObject*> UnplacedObjects(const Draggables& group) {
  std::vector<DragObject*> objects;
  for (const auto& ref : group.dragObjects)
    if (DragObject* o = ref.Get();
        o && !o->Placed() && o->Interactable() && o->gameObject().activeInHierarchy())
      objects.push_back(o);
  return objects;
}

}  // namespace

std::vector<engine::GameObject*> DraggablesPlanner::OpenSolutions(const Draggables& group) {
  std::vector<engine::GameObject*> open;
  for (const auto& ref : group.solutions) {
    engine::GameObject* solution = ref.Get();
    if (!solution || !solution->activeInHierarchy()) continue;
    bool agreed = true;
    for (const auto& objectRef : group.dragObjects) {
      const DragObject* o = objectRef.Get();
      // An object with no active solutions has no say. Without this test it would rule out every
      // solution, because none_of is true for an empty list. Otherwise the votes intersect: placed
      // objects listing {S1, S2} and {S2, S3} leave only S2 open.
      if (!o || !o->Placed() || o->activeSolutions.empty()) continue;
      if (std::none_of(o->activeSolutions.begin(), o->activeSolutions.end(),
                       [solution](const auto& s) { return s.Get() == solution; }))
        agreed = false;
    }
    if (agreed) open.push_back(solution);
  }
  return open;
}

DraggablesPlanner::Move DraggablesPlanner::NextMove(const Draggables& group, std::string& whyNot) {
  const std::vector<DragObject*> objects = UnplacedObjects(group);
  if (objects.empty()) {
    whyNot = "every object of \"" + group.gameObject().GetName() + "\" is placed, yet it is not solved";
    return {};
  }
  std::vector<engine::GameObject*> solutions = OpenSolutions(group);
  // The single null entry makes the loop below run once with no solution filter. The test is on
  // the group's own list, not the filtered one, so a group whose solutions are all ruled out still
  // fails below.
  if (group.solutions.empty()) solutions.push_back(nullptr);
  if (solutions.empty()) {
    whyNot = "no solution of \"" + group.gameObject().GetName() + "\" fits the objects already placed";
    return {};
  }
  // The first solution that has a free target for every unplaced object wins; failing that, the one that
  // takes the most of them, so the player still makes progress where it can.
  Move best;
  size_t bestCount = 0;
  std::string stuck;
  for (engine::GameObject* solution : solutions) {
    std::vector<engine::Collider2D*> promised;
    Move first;
    // Targets are handed out greedily in the group's order and no choice is revisited, so the
    // order of dragObjects can affect how many objects get one.
    for (DragObject* object : objects) {
      engine::Collider2D* target = FreeTarget(group, *object, solution, promised);
      if (!target) {
        // Keeps the first object that found no target under any solution tried, for the message at
        // the end.
        if (stuck.empty()) stuck = object->gameObject().GetName();
        continue;
      }
      promised.push_back(target);
      if (!first.object) first = {object, target};
    }
    if (promised.size() == objects.size()) return first;
    // The strict comparison keeps the earlier solution on a tie and never accepts one that serves
    // no object. With three objects, counts of 1, 2 and 2 choose the second solution.
    if (promised.size() > bestCount) {
      bestCount = promised.size();
      best = first;
    }
  }
  if (!best.object) whyNot = "no free target left for \"" + stuck + "\"";
  return best;
}

// Gives callers outside this file the same target choice that NextMove uses.
engine::Collider2D* DraggablesPlanner::FreeTargetFor(const Draggables& group, const DragObject& object,
                                                     const engine::GameObject* solution,
                                                     const std::vector<engine::Collider2D*>& promised) {
  return FreeTarget(group, object, solution, promised);
}

bool DraggablesPlanner::Handles(const ObjectController& controller) const {
  const auto* group = dynamic_cast<const Draggables*>(&controller);
  // Groups that mix solutions or keep objects together have their own planner.
  return group && !SolutionSetsPlanner::HandlesGroup(*group);
}

bool DraggablesPlanner::NextGesture(const Level&, const ObjectController& controller,
                                    AutoplayGesture& gesture, std::string& whyNot) const {
  Move move = NextMove(static_cast<const Draggables&>(controller), whyNot);
  if (!move.object) return false;
  // The goal is the target's transform position, the same point FreeTarget measured, not the
  // centre of its collider bounds.
  const engine::Vector3 at = move.target->transform().position();
  gesture = AutoplayGesture::Carry(*move.object, {at.x, at.y},
                                   "put \"" + move.object->gameObject().GetName() + "\" on \"" +
                                       move.target->gameObject().GetName() + "\"");
  return true;
}

// The language does not fix the order of static initialisers across source files, so Handles
// declines the groups SolutionSetsPlanner claims instead of counting on which planner is asked
// first.
NEATLY_REGISTER_AUTOPLAY_PLANNER(DraggablesPlanner)

}  // namespace neatly
