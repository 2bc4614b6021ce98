#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace neatly {

// Groups the solutions of a draggable group: numbers them, or accepts a mixture of them as one solution.
class SolutionSets : public engine::Behaviour {
 public:
  // Solutions counted together.
  struct SolutionSet {
    std::vector<engine::Ref<engine::GameObject>> solutions;
    // Objects spread over these solutions count as solved in the set's first solution.
    bool isCombinedSolution = false;

    void Reflect(engine::FieldVisitor& v);
  };

  std::vector<SolutionSet> sets;

  const char* TypeName() const override { return "SolutionSets"; }
  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace neatly
