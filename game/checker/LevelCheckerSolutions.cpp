// The solution check of the level checker: which solutions of a draggable group some arrangement of its
// objects can complete. It is cheap and never wrong about a level that works: an object takes only targets
// of its own list (or all of its group's with matchAnyTarget) that lie in the group's target groups, and
// objects that do not share targets each need a target of their own; a solution is reported when even that
// cannot be met.
#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/checker/LevelChecker.h"
#include "game/checker/ObjectPath.h"
#include "game/drag/DragObject.h"
#include "game/drag/Draggables.h"
#include "game/drag/SolutionSets.h"

namespace neatly {

namespace {

using Targets = std::vector<const engine::Collider2D*>;

bool Has(const Targets& list, const engine::Collider2D* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

// The largest number of objects that can each take a different target of their candidates.
size_t MaxDistinctPlacement(const std::vector<Targets>& candidates) {
  // Targets taken so far and the object holding each.
  std::vector<const engine::Collider2D*> taken;
  std::vector<int> takenBy;
  std::function<bool(size_t, std::vector<bool>&)> place = [&](size_t o, std::vector<bool>& visited) {
    for (const engine::Collider2D* t : candidates[o]) {
      size_t at = std::find(taken.begin(), taken.end(), t) - taken.begin();
      if (at < taken.size() && visited[at]) continue;
      if (at == taken.size()) {
        taken.push_back(t);
        takenBy.push_back(static_cast<int>(o));
        visited.push_back(true);
        return true;
      }
      visited[at] = true;
      if (place(static_cast<size_t>(takenBy[at]), visited)) {
        takenBy[at] = static_cast<int>(o);
        return true;
      }
    }
    return false;
  };
  size_t placed = 0;
  for (size_t o = 0; o < candidates.size(); o++) {
    std::vector<bool> visited(taken.size(), false);
    if (place(o, visited)) placed++;
  }
  return placed;
}

Targets TargetsUnder(const Targets& all, const engine::GameObject* solution) {
  Targets out;
  if (!solution) return out;
  for (const engine::Collider2D* t : all)
    if (t->transform().IsChildOf(&solution->transform())) out.push_back(t);
  return out;
}

}  // namespace

void LevelChecker::CheckSolutions(engine::GameObject& root, const std::string& file) {
  for (Draggables* group : root.GetComponentsInChildren<Draggables>(true)) {
    // Groups of other kinds decide placement their own way.
    if (std::string(group->TypeName()) != "Draggables") continue;
    const std::string where =
        file + ": object '" + ObjectPath(group->gameObject(), root, true) + "' component Draggables: ";

    Targets all;
    for (const auto& g : group->targetGroups)
      for (const engine::Collider2D* t : DraggablesBase::GetTargetsInGroup(g.Get()))
        if (!t->gameObject().CompareTag("Object") && !Has(all, t)) all.push_back(t);

    struct Entry {
      size_t index;
      const DragObject* object;
      Targets allowed;
    };
    std::vector<Entry> objects;
    for (size_t i = 0; i < group->dragObjects.size(); i++) {
      const DragObject* o = group->dragObjects[i].Get();
      if (!o) continue;
      Targets allowed;
      for (const engine::Collider2D* t : all) {
        bool own = group->matchAnyTarget || std::any_of(o->targets.begin(), o->targets.end(),
                                                        [&](const auto& r) { return r.Get() == t; });
        bool excluded = std::any_of(o->excludedTargets.begin(), o->excludedTargets.end(),
                                    [&](const auto& r) { return r.Get() == t; });
        if (own && !excluded) allowed.push_back(t);
      }
      std::string field = "field 'dragObjects[" + std::to_string(i) + "]': object '" +
                          ObjectPath(o->gameObject(), root) + "' ";
      if (allowed.empty()) {
        Error(where + field +
              (o->targets.empty() && !group->matchAnyTarget
                   ? "can never be placed: it lists no targets and the group does not set matchAnyTarget"
                   : "can never be placed: none of its targets is in the group's target groups"));
        continue;
      }
      objects.push_back({i, o, allowed});
    }
    if (objects.empty()) continue;

    // Each solution on its own, and each combined set as the union of its solutions.
    std::vector<engine::GameObject*> solutions;
    for (const auto& s : group->solutions.empty() ? group->targetGroups : group->solutions)
      if (s) solutions.push_back(s.Get());
    std::vector<engine::GameObject*> combinedMembers;
    struct Candidate {
      std::string field;
      std::string name;
      Targets targets;
    };
    std::vector<Candidate> candidates;
    if (SolutionSets* sets = group->solutionSets.Get()) {
      for (size_t k = 0; k < sets->sets.size(); k++) {
        if (!sets->sets[k].isCombinedSolution) continue;
        Candidate c{"solutionSets", "combined set " + std::to_string(k) + " (", {}};
        for (const auto& s : sets->sets[k].solutions) {
          if (!s) continue;
          combinedMembers.push_back(s.Get());
          c.name += (c.name.back() == '(' ? "" : " + ") + s->GetName();
          for (const engine::Collider2D* t : TargetsUnder(all, s.Get()))
            if (!Has(c.targets, t)) c.targets.push_back(t);
        }
        c.name += ")";
        candidates.push_back(c);
      }
    }
    const bool namedSolutions = !group->solutions.empty();
    for (size_t k = 0; k < solutions.size(); k++) {
      if (std::find(combinedMembers.begin(), combinedMembers.end(), solutions[k]) != combinedMembers.end())
        continue;
      candidates.push_back(
          {std::string(namedSolutions ? "solutions[" : "targetGroups[") + std::to_string(k) + "]",
           "'" + ObjectPath(*solutions[k], root) + "'", TargetsUnder(all, solutions[k])});
    }

    for (const Candidate& c : candidates) {
      std::string reason;
      std::vector<Targets> exclusive;
      for (const Entry& e : objects) {
        Targets inside;
        for (const engine::Collider2D* t : e.allowed)
          if (Has(c.targets, t)) inside.push_back(t);
        if (inside.empty()) {
          reason = "object '" + ObjectPath(e.object->gameObject(), root) + "' has none of its targets in it";
          break;
        }
        if (!e.object->shareTargets) exclusive.push_back(inside);
      }
      if (reason.empty()) {
        size_t placed = MaxDistinctPlacement(exclusive);
        if (placed < exclusive.size())
          reason = std::to_string(exclusive.size()) +
                   " objects need a target each, but it has room for only " + std::to_string(placed) +
                   " of them";
      }
      if (!reason.empty())
        Error(where + "field '" + c.field + "': solution " + c.name + " can never be completed: " + reason);
    }
  }
}

}  // namespace neatly
