#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/levels/ObjectController.h"

namespace neatly {

class CollisionGridObject;
class ICollisionGrid;
class LevelObject;

// "Cover the stain with the rug": solved when every covered object is hidden by the covering objects to at
// least coverThreshold of its collision-grid cells while none of them is held. A covering object counts as
// placed while it lies over a covered object. Comparisons run only when some grid has been rebuilt.
class CoverageController : public ObjectController {
 public:
  // ---- Authored ----
  // The grids of the objects to hide.
  std::vector<engine::Ref<CollisionGridObject>> coveredObjects;
  // The grids of the objects that hide them (their level objects are the controller's objects).
  std::vector<engine::Ref<CollisionGridObject>> coveringObjects;
  // Covered fraction (0..1) each covered object needs.
  float coverThreshold = 0.9f;

  // ---- Run-time state ----
  // The covered fraction of each covered object at the last comparison.
  std::vector<float> coveredFractions;
  // Grid versions at the last comparison (covered, then covering).
  std::vector<int32_t> m_versions;

  const char* TypeName() const override { return "CoverageController"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Compares the grids again when one has changed; marks covers placed and reports the solve.
  void Evaluate();
  // The level object a covering grid samples, or nullptr.
  static LevelObject* CoverObject(const CollisionGridObject& grid);
  // Some covering object is held or still settling.
  bool CoverInHand() const;
  // The covering grids as the comparison takes them.
  std::vector<ICollisionGrid*> CoveringGrids() const;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace neatly
