/*
 * Moves a piece into its cell with tweens. The tracked objectPos jumps to the goal at once and
 * only what the player sees takes snapTime, so cell searches during the tween already work from
 * the end position. Either the whole object moves, or it jumps and its picture slides after it;
 * GameEvent_ObjectSnapped follows when that move completes.
 */
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/grids/GridObject.h"

namespace neatly {

bool GridObject::IsSnapping() const {
  return engine::Tween::IsTweening(snapTween) || engine::Tween::IsTweening(snapRendererTween);
}

void GridObject::CancelSnap() {
  engine::Tween::Cancel(snapTween);
  engine::Tween::Cancel(snapRendererTween);
  engine::Tween::Cancel(m_snapRotateTween);
}

void GridObject::Snap(Grid::Cell* snapToCell, bool snapRenderer, bool mute) {
  (void)mute;
  if (!grid) return;
  // Set before UpdateOccupiedCells below, which can reach CheckCellAvailability; with the flag
  // still false that would call Snap again from inside this call.
  snapped = true;
  isActive = false;
  // The turn toward the finger's tilt must not fight the snap's turn back to upright.
  engine::Tween::Cancel(pickupRotateTween);
  CancelSnap();

  engine::SpriteRenderer* picture = renderer.Get();
  // A picture drawn by the object itself cannot stay behind while the object jumps: the object slides.
  const bool slidePicture = snapRenderer && picture && &picture->transform() != &transform();
  if (snapRenderer) {
    // Read before the jump. If the object goes from x 1 to x 3, its picture is put back at 1 and
    // slides to 3 from there.
    const engine::Vector3 shown = slidePicture ? picture->transform().position() : transform().position();
    if (snapToCell) PositionObjectInCell(*snapToCell);
    ReleaseFromCells();
    UpdateOccupiedCells();
    if (slidePicture)
      picture->transform().SetPosition(shown);
    else
      transform().SetPosition(shown);
  }

  // With no cell passed in, the block found by the steps above, or set by the caller, is the
  // target.
  Grid::Cell* cell = snapToCell ? snapToCell : occupiedCell;
  if (!cell) return;
  const engine::Vector3 goal = GetPositionInCell(*cell);
  objectPos = {goal.x, goal.y, 0.0f};

  auto completed = [this] {
    GameEventManager::AddGameEvent<GameEvent_ObjectSnapped>(
        LevelObject_GameEvent::EventData(engine::Ref<LevelObject>(this)));
  };
  if (slidePicture) {
    snapRendererTween = engine::Tween::MoveLocal(picture->transform(), originRendererPos, snapTime)
                            .SetEase(snapEaseType)
                            .SetOvershoot(snapOvershoot)
                            .SetOwner(this)
                            .OnComplete(completed);
  } else {
    // The goal's z is ignored, so a snap does not change the object's depth.
    const float z = transform().position().z;
    snapTween = engine::Tween::Move(transform(), {goal.x, goal.y, z}, snapTime)
                    .SetEase(snapEaseType)
                    .SetOvershoot(snapOvershoot)
                    .SetOwner(this)
                    .OnComplete(completed);
  }
  m_snapRotateTween = engine::Tween::RotateLocalZ(transform(), 0.0f, snapTime)
                          .SetEase(snapEaseType)
                          .SetOvershoot(snapOvershoot)
                          .SetOwner(this);
}

void GridObject::SnapToNearestEmptyCell() {
  if (!grid) return;
  const engine::Vector2 corner = BottomLeftCorner();
  Grid::Cell* best = nullptr;
  float bestDistance = 0.0f;
  for (Grid::Cell* candidate : grid->GetEmptyCells()) {
    const Grid::CellGroup block = Block(candidate);
    // An empty candidate is not enough: a 2 × 1 block also needs the neighbouring cell empty.
    if (!grid->CellGroupIsEmpty(block)) continue;
    if (isStackable && !grid->CellGroupIsStackable(block)) continue;
    const float d = (engine::Vector2(grid->BottomLeftCornerOfCell(*candidate)) - corner).magnitude();
    // The first fitting candidate is taken whatever its distance, and on a tie the earlier one
    // stays.
    if (!best || d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  if (best) Snap(best, true, false);
}

}  // namespace neatly
