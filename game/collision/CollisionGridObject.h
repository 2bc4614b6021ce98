#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/collision/ICollisionGrid.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace neatly {

struct GameEventData;

// Samples the exact shape of one object's collider on the level's square lattice and keeps it as a bitmap
// around the object and as the set of world lattice cells it covers (its live cells), so that grids of
// different objects compare cell by cell: how much of a stain a rug hides, how much of a shelf the towels
// cover. It rebuilds when its object moves, scales or turns, and counts its rebuilds.
class CollisionGridObject : public engine::Behaviour, public ICollisionGrid {
 public:
  // Collision layer the object is moved to while it is sampled; nothing else may use it.
  static constexpr int32_t TEMP_COLLISION_LAYER = 30;
  // Length of the point probe at each sample.
  static constexpr float PROBE_DISTANCE = 0.002f;

  // ---- Run-time state ----
  LatticeCells m_liveCells;
  bool m_active = false;
  engine::Vector3 m_prevPos;
  engine::Vector3 m_prevScale;
  engine::Quaternion m_prevRotation;
  bool m_dirty = false;
  // Offset of the sampling window's first sample from the snapped centre.
  engine::Vector2 m_gridStartOffset;
  // One bit per sample, most significant bit first: rows × ((columns + 7) ÷ 8) bytes.
  std::vector<std::vector<uint8_t>> m_collisionBitmap;
  // Columns of the sampling window.
  int32_t m_columns = 0;
  // Live cells the other grids covered at the last comparison.
  LatticeCells m_overlapPositions;
  int32_t m_gridVersion = 0;
  engine::Ref<engine::GameObject> m_collisionObject;
  // The missing collider has been reported.
  bool m_reportedNoCollider = false;

  const char* TypeName() const override { return "CollisionGridObject"; }
  // The authored collision object ("CollisionObject"), when it is not this object.
  void Reflect(engine::FieldVisitor& v) override;

  // ---- ICollisionGrid ----
  // m_active while a level is being played and no transition runs.
  bool Active() const override;
  CollisionGridObject* CollisionGridObj() override { return this; }
  int32_t GridVersion() const override { return m_gridVersion; }
  engine::SpriteRenderer* SpriteRenderer() const override;
  const LatticeCells& LiveCellWorldPositions() const override { return m_liveCells; }
  void SetActive(bool active) override { m_active = active; }
  void BuildCollisionBitmap() override;
  float EvaluateOverlaps(const std::vector<ICollisionGrid*>& overlapGrids) override;

  // The object whose collider is sampled.
  engine::GameObject* CollisionObject() const { return m_collisionObject.Get(); }
  // Samples another object from the next rebuild on.
  void SetCollisionObject(engine::GameObject* collisionObj);
  // The lattice pitch: the active level's CollisionGridCellSize (0.5 without a level).
  static float Pitch();
  // A rebuild is due.
  bool Dirty() const { return m_dirty; }
  // Whether the sample at (column, row) of the window hit the collider.
  bool BitmapSample(int32_t column, int32_t row) const;
  // Rows and columns of the sampling window.
  int32_t BitmapRows() const { return static_cast<int32_t>(m_collisionBitmap.size()); }
  int32_t BitmapColumns() const { return m_columns; }
  // Listener of GameEvent_CollisionGridObjectChange.
  void CollisionGridObjectChange(const GameEventData& data);

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Remembers where the sampled object stands, to see it move.
  void RememberPose();
};

}  // namespace neatly
