#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/levels/ObjectController.h"

namespace neatly {

class CleanableSurface;
class Drawer;
class LevelObject;
struct GameEventData;

// The object controller for what is tidied away by other means than targets: containable objects that
// must end up in one of their valid containers, objects that must be put in one of its drawers (and,
// when asked, the drawers shut), and surfaces that must be wiped clean. Authored like Draggables; solved,
// with its solution number, once every object is placed and every surface is clean.
class Placeables : public ObjectController {
 public:
  // ---- Authored ----
  // Objects that must be placed: a containable object by going into one of its valid containers, any
  // other object by being put in one of drawers.
  std::vector<engine::Ref<LevelObject>> objects;
  // Drawers whose contents count as placed.
  std::vector<engine::Ref<Drawer>> drawers;
  // The controller is solved only once every one of drawers is shut and standing still.
  bool closeDrawers = false;
  // Surfaces that must be wiped clean.
  std::vector<engine::Ref<CleanableSurface>> surfaces;
  // The solution number reported when solved (the number in the solution id).
  int32_t solutionNumber = 0;

  // ---- Run-time state ----
  // Surfaces counted clean, each once, however often the manager reports them.
  std::vector<engine::Ref<CleanableSurface>> m_cleanedSurfaces;

  const char* TypeName() const override { return "Placeables"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Every object placed, every surface clean and, with closeDrawers, every drawer shut.
  bool CheckSolved() const;
  // Re-evaluates the solved state; raises the solved event when it became solved with its dependencies.
  void UpdateSolvedCondition();
  // The surface has been counted clean.
  bool IsSurfaceCleaned(const CleanableSurface* surface) const;
  // The object is listed in objects.
  bool Manages(const LevelObject* object) const;
  // The drawer is listed in drawers.
  bool CountsDrawer(const Drawer* drawer) const;
  // An unplaced containable object is shown just above the mouth of its first valid container with
  // room, any other object on the floor of the first of drawers standing open.
  engine::Transform* HintTarget(LevelObject& object) override;

  // ---- Listeners ----
  void ObjectPlacedOrUnplaced(const GameEventData& data);
  void ObjectDrawerChanged(const GameEventData& data);
  void SurfaceCleaned(const GameEventData& data);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Names the authored entries that cannot work: empty references, drawers that hold nothing.
  void CheckAuthoredValues() const;
  bool m_started = false;
  // Where the last hint pointed; one marker serves every object.
  engine::Ref<engine::Transform> m_hintMarker;
};

}  // namespace neatly
