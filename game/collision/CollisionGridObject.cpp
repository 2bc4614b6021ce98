/*
 * Turns a collider into a set of world lattice cells by probing the centre of each cell around it.
 * Start builds the first set; afterwards LateUpdate notices a changed pose and marks the grid
 * dirty, and the rebuild follows in a later LateUpdate. Between the two the cells still describe
 * the old pose, so users should check Dirty before trusting them. Every rebuild raises the
 * version, even one that ends empty, and EvaluateOverlaps then compares the sets of different
 * grids directly because they share one pitch and origin.
 */
#include "game/collision/CollisionGridObject.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(CollisionGridObject)

namespace {

// Nearest whole number, halves to even (the default rounding mode).
int32_t RoundEven(float v) {
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int32_t>(std::nearbyint(v));
}

LevelInterface* ActiveInterface() {
  LevelManager* manager = LevelManager::Instance.Get();
  return manager ? manager->ActiveLevelInterface.Get() : nullptr;
}

}  // namespace

void CollisionGridObject::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("CollisionObject", m_collisionObject);
}

float CollisionGridObject::Pitch() {
  LevelInterface* li = ActiveInterface();
  return li ? li->CollisionGridCellSize() : 0.5f;
}

bool CollisionGridObject::Active() const {
  if (!m_active) return false;
  LevelManager* manager = LevelManager::Instance.Get();
  if (!manager || !manager->Active() || !manager->ActiveLevelInterface->interactable()) return false;
  GameManager* game = GameManager::Instance.Get();
  // Without a game manager there is no transition to wait for, so the grid counts as active.
  return !game || !game->IsTransitioning;
}

engine::SpriteRenderer* CollisionGridObject::SpriteRenderer() const {
  engine::GameObject* go = CollisionObject();
  return go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void CollisionGridObject::SetCollisionObject(engine::GameObject* collisionObj) {
  // Setting the same object again must not cause a rebuild. A new one only marks the grid dirty;
  // the cells stay those of the old object until LateUpdate runs.
  if (collisionObj == m_collisionObject.Get()) return;
  m_collisionObject = collisionObj;
  m_dirty = true;
}

void CollisionGridObject::CollisionGridObjectChange(const GameEventData& data) {
  // The event names the grid it is meant for, so each listener ignores those for other grids, as
  // well as those without an object or with the current one.
  if (data.CollisionGrid.Get() != this || !data.SceneObject || data.SceneObject.Get() == CollisionObject())
    return;
  m_collisionObject = data.SceneObject;
  m_dirty = true;
}

void CollisionGridObject::OnEnable() {
  GameEventManager::AddEventListener<GameEvent_CollisionGridObjectChange>(
      this, &CollisionGridObject::CollisionGridObjectChange);
}

void CollisionGridObject::OnDisable() {
  GameEventManager::RemoveEventListener<GameEvent_CollisionGridObjectChange>(
      this, &CollisionGridObject::CollisionGridObjectChange);
}

void CollisionGridObject::Start() {
  // The grid's own object is the default. The build below does not depend on Active, so cells
  // exist before anyone activates the grid.
  if (!m_collisionObject) m_collisionObject = &gameObject();
  BuildCollisionBitmap();
  RememberPose();
}

void CollisionGridObject::RememberPose() {
  engine::GameObject* go = CollisionObject();
  if (!go) return;
  m_prevPos = go->transform().position();
  m_prevScale = go->transform().localScale();
  m_prevRotation = go->transform().rotation();
}

void CollisionGridObject::LateUpdate() {
  if (!Active()) return;
  engine::GameObject* go = CollisionObject();
  if (!go) return;
  if (m_dirty) {
    BuildCollisionBitmap();
    RememberPose();
    return;
  }
  const engine::Transform& t = go->transform();
  const engine::Quaternion r = t.rotation();
  // The comparison is with the pose remembered at the last rebuild, not the last frame, so slow
  // drift adds up until it passes the limit. 1e-10 is a squared length, a move of 0.00001; any
  // change of rotation counts.
  if ((t.position() - m_prevPos).sqrMagnitude() >= 1e-10f ||
      (t.localScale() - m_prevScale).sqrMagnitude() >= 1e-10f || r.x != m_prevRotation.x ||
      r.y != m_prevRotation.y || r.z != m_prevRotation.z || r.w != m_prevRotation.w)
    m_dirty = true;
}

bool CollisionGridObject::BitmapSample(int32_t column, int32_t row) const {
  if (row < 0 || row >= BitmapRows() || column < 0 || column >= m_columns) return false;
  const uint8_t byte = m_collisionBitmap[static_cast<size_t>(row)][static_cast<size_t>(column / 8)];
  // The leftmost sample is the top bit: column 10 is in byte 1, at bit 7 - 2 = 5.
  return (byte >> (7 - column % 8)) & 1u;
}

void CollisionGridObject::BuildCollisionBitmap() {
  // Cleared before the collider check, so an object without a collider is not tried again every
  // frame.
  m_dirty = false;
  engine::GameObject* go = CollisionObject();
  engine::Collider2D* collider = go ? go->GetComponent<engine::Collider2D>() : nullptr;
  if (!collider) {
    m_liveCells.clear();
    m_collisionBitmap.clear();
    m_columns = 0;
    if (!m_reportedNoCollider) {
      m_reportedNoCollider = true;
      LevelInterface* li = ActiveInterface();
      engine::Log::Error((li ? "assets/Levels/" + li->assetsKey + ".json: " : std::string()) +
                         "CollisionGridObject '" + gameObject().GetName() + "': field 'CollisionObject': '" +
                         (go ? go->GetName() : std::string("none")) +
                         "' has no collider to sample; the grid stays empty");
    }
    // The cells have become empty, which is a change that cached comparisons must notice too.
    m_gridVersion++;
    return;
  }
  const float p = Pitch();
  const int previousLayer = go->layer();
  // Alone on this layer, the object is probed without others in the way. The sync comes before the
  // bounds are read and the probes run, so both use the current pose.
  go->SetLayer(TEMP_COLLISION_LAYER);
  engine::Physics2D::SyncTransforms();

  const engine::Bounds bounds = collider->bounds();
  const engine::Vector2 e{bounds.extents.x, bounds.extents.y};
  // Snapping the centre to the lattice makes samples of all grids fall on the same cell centres.
  // With pitch 0.5, a centre of 1.1 gives cx = 2 and a snapped centre of 1.0.
  const int32_t cx = RoundEven(bounds.center.x / p), cy = RoundEven(bounds.center.y / p);
  const engine::Vector2 centre{static_cast<float>(cx) * p, static_cast<float>(cy) * p};
  // The window reaches a whole number of cells to each side. With extent 0.8 and pitch 0.5 the
  // corner is -1.0, the first sample -0.75 and there are 4 columns. The next sample outside would
  // lie more than extent + half a pitch away, so snapping the centre cannot push part of the shape
  // past the window.
  engine::Vector2 o{std::trunc(-(e.x + p) / p) * p, std::trunc(-(e.y + p) / p) * p};
  o = o + engine::Vector2{p / 2.0f, p / 2.0f};
  m_gridStartOffset = o;
  m_columns = 2 * static_cast<int32_t>(std::trunc((e.x + p) / p));
  const int32_t rows = 2 * static_cast<int32_t>(std::trunc((e.y + p) / p));
  m_collisionBitmap.assign(static_cast<size_t>(rows),
                           std::vector<uint8_t>(static_cast<size_t>((m_columns + 7) / 8), 0));
  m_liveCells.clear();
  // The window's corner in cells, rounded to remove float noise. In the example kx is -2, so
  // column 0 is cell 2 - 2 + 0 = 0, whose centre is 0.25.
  const int32_t kx = RoundEven((o.x - p / 2.0f) / p), ky = RoundEven((o.y - p / 2.0f) / p);

  engine::ContactFilter2D filter;
  filter.useTriggers = engine::Physics2D::queriesHitTriggers;
  filter.SetLayerMask(1u << TEMP_COLLISION_LAYER);
  std::vector<engine::RaycastHit2D> hits;
  for (int32_t y = 0; y < rows; y++)
    for (int32_t x = 0; x < m_columns; x++) {
      const engine::Vector2 sample =
          centre + o + engine::Vector2{static_cast<float>(x) * p, static_cast<float>(y) * p};
      // A zero direction makes the ray a point test at the cell's centre, so a cell is live only
      // if its centre is hit, however much of its edge is covered.
      engine::Physics2D::Raycast(sample, engine::Vector2::zero(), filter, hits, PROBE_DISTANCE);
      bool own = false;
      for (const engine::RaycastHit2D& hit : hits)
        if (hit.transform() == &go->transform()) own = true;
      if (!own) continue;
      m_collisionBitmap[static_cast<size_t>(y)][static_cast<size_t>(x / 8)] |=
          static_cast<uint8_t>(0x80u >> (x % 8));
      m_liveCells.insert(Int2{cx + kx + x, cy + ky + y});
    }

  // The layer must be put back before anything else queries physics, and the version rises only
  // once the new cells are complete.
  go->SetLayer(previousLayer);
  engine::Physics2D::SyncTransforms();
  m_gridVersion++;
}

float CollisionGridObject::EvaluateOverlaps(const std::vector<ICollisionGrid*>& overlapGrids) {
  if (!Active()) return 0.0f;
  // An inactive grid has returned already and keeps its last overlap positions.
  m_overlapPositions.clear();
  if (m_liveCells.empty()) return 0.0f;
  LatticeCells covering;
  // The covers are merged into one set first, so a cell under two of them counts once. With 20
  // live cells and 3 uncovered the result is 0.85.
  for (ICollisionGrid* other : overlapGrids)
    if (other && other->Active())
      for (const Int2& c : other->LiveCellWorldPositions()) covering.insert(c);
  size_t uncovered = 0;
  for (const Int2& c : m_liveCells) {
    if (covering.count(c))
      m_overlapPositions.insert(c);
    else
      uncovered++;
  }
  return 1.0f - static_cast<float>(uncovered) / static_cast<float>(m_liveCells.size());
}

}  // namespace neatly
