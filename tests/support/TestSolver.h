#pragma once

#include <vector>

#include "game/levels/ObjectController.h"

namespace neatly {

class LevelObject;

// A controller solved by hand, standing in for the draggable groups in level tests.
class TestSolver : public ObjectController {
 public:
  std::vector<engine::Ref<LevelObject>> objects;

  const char* TypeName() const override { return "TestSolver"; }
  void Reflect(engine::FieldVisitor& v) override;
  // Reports this controller solved with a solution number, as a group does when its check passes.
  void Solve(int32_t solutionId);

 protected:
  void Start() override;
};

}  // namespace neatly
