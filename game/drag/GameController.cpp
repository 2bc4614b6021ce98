/*
 * Converts pointer presses into a held object with click and release events, and answers hover
 * questions about the scene and the UI. A press in Update stores its world position in
 * mouseWorldPos, GrabObject then picks among the colliders there by draw order, and a release by
 * pointer or by timer goes through Release to ReleaseAnyHeldObject. The hover queries reuse the
 * stored position instead of reading the pointer again. interactedObj and isHoldingObject carry
 * the hold from one call to the next.
 */
#include "game/drag/GameController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Helpers.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(GameController)

void GameController::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("clickIgnoreLayers", clickIgnoreLayers);
  v("isTouchDevice", isTouchDevice);
  v("isGaming", isGaming);
}

void GameController::Awake() {
  // The first controller to wake becomes the shared instance; a later one leaves it alone while it
  // is set.
  if (!Instance) Instance = this;
}

void GameController::Update() {
  if (engine::Input::GetPointerDown() && isGaming) {
    if (engine::Camera* cam = engine::Camera::main()) {
      engine::Vector2 screen = engine::Input::pointerPosition();
      engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
      mouseWorldPos = {world.x, world.y};
    }
    GrabObject();
  }
  // Checked after the press, so a frame that reports both raises the click first and then lets the
  // object go.
  if (engine::Input::GetPointerUp() && isGaming) Release();
}

namespace {
LevelObject* LevelObjectOf(engine::GameObject& go) {
  return go.GetComponentInParent<LevelObject>(true);
}

// Prefers the renderer named by the owning level object, because the collider may sit on a child
// that draws nothing; otherwise takes the one beside the collider, which can be null.
engine::SpriteRenderer* RendererOf(engine::Collider2D* c) {
  LevelObject* lo = LevelObjectOf(c->gameObject());
  if (lo && lo->renderer) return lo->renderer.Get();
  return c->gameObject().GetComponent<engine::SpriteRenderer>();
}
}  // namespace

void GameController::GrabObject() {
  LevelManager* manager = LevelManager::Instance.Get();
  if (!manager || !manager->ActiveLevelInterface || !manager->ActiveLevelInterface->interactable()) return;
  std::vector<engine::Collider2D*> candidates =
      engine::Physics2D::OverlapPointAll(mouseWorldPos, GetClickLayerMask());
  // Tries the hits from the top down. A level object that is not interactable or is obscured is
  // dropped from the list, so the next one below gets its chance; the list shrinks on each pass,
  // which ends the loop.
  while (!candidates.empty()) {
    engine::Collider2D* hit = candidates.size() > 1 ? GetTopHit(candidates) : candidates.front();
    SetPickupLayerIndex(layerIndex + 1);
    LevelObject* lo = LevelObjectOf(hit->gameObject());
    // A collider without a level object is accepted as it is, and its click event then carries a
    // null level object.
    if (!lo || (lo->Interactable() && !lo->Obscured())) {
      interactedObj = &hit->gameObject();
      GameEventManager::AddGameEvent<GameEvent_ObjectClicked>(
          GameEvent_ObjectClicked::EventData(lo, &hit->gameObject()));
      isHoldingObject = true;
      // An object that cannot be dragged gets its release from the timer, without waiting for the
      // pointer to go up.
      if (lo && !lo->grabbable) AutoReleaseGrab(AUTO_RELEASE_DELAY);
      return;
    }
    candidates.erase(std::find(candidates.begin(), candidates.end(), hit));
  }
}

// Wraps the index below the camera's whole-number distance from z = 0. With the camera at z = -10,
// 9 stays 9 and 10 becomes 0. A distance of 0, or no camera, skips the modulo, which would
// otherwise divide by zero.
void GameController::SetPickupLayerIndex(int32_t value) {
  engine::Camera* cam = engine::Camera::main();
  int32_t d = cam ? static_cast<int32_t>(std::fabs(cam->transform().position().z)) : 0;
  layerIndex = d == 0 ? value : value % d;
}

void GameController::AutoReleaseGrab(float delaySeconds) {
  engine::Log::Info("AutoReleaseGrab >>>>>>>>>>>");
  // Cancelling the earlier call first means a new request restarts the delay instead of adding a
  // second release.
  engine::Tween::Cancel(grabReleaseDelayedCall);
  engine::Ref<GameController> self(this);
  grabReleaseDelayedCall = engine::Tween::DelayedCall(delaySeconds, [self] {
    // The reference is tested because the controller may be gone when the delay ends, and the flag
    // because the pointer may have released the object already.
    if (self && self->isHoldingObject) self->Release();
  });
}

void GameController::Release() {
  if (!interactedObj) return;
  ReleaseAnyHeldObject();
}

void GameController::ReleaseAnyHeldObject() {
  // The pointer is copied before the field is cleared, since the release event below still needs
  // the object. If it is already null, no event is raised but the holding flag is still reset.
  engine::GameObject* released = interactedObj.Get();
  interactedObj = nullptr;
  if (released) {
    if (LevelObject* lo = LevelObjectOf(*released))
      GameEventManager::AddGameEvent<GameEvent_ObjectClickReleased>(
          LevelObject_GameEvent::EventData(engine::Ref<LevelObject>(lo)));
    else
      GameEventManager::AddGameEvent<GameEvent_ObjectClickReleased>(
          LevelObject_GameEvent::EventData(engine::Ref<engine::GameObject>(released)));
  }
  isHoldingObject = false;
}

namespace {
// What the draw order of one hit depends on, looked up once per hit: a press over a deep stack
// compares every hit against the best so far, and the hierarchy walks dominate otherwise.
struct HitInfo {
  engine::Collider2D* collider = nullptr;
  engine::SortingGroup* nearestGroup = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
  int rendererLayerId = 0;
};

// Gathers the parent walks and the layer lookup in one place. Without a renderer the layer id
// stays 0.
HitInfo InfoOf(engine::Collider2D* c) {
  HitInfo info;
  info.collider = c;
  info.nearestGroup = c->gameObject().GetComponentInParent<engine::SortingGroup>();
  info.renderer = RendererOf(c);
  if (info.renderer) info.rendererLayerId = Helpers::SortingLayerId(info.renderer->sortingLayerName());
  return info;
}

// Strict draw-order test, decided by the first difference: sorting layer, sorting order, the
// renderers' own layer and order, depth, then sibling position. A full tie gives false both ways
// round. For example, on one layer, a hit in its own group of order 5 loses to an ungrouped
// renderer of order 7, whatever order the renderer inside the group has.
bool Above(const HitInfo& a, const HitInfo& b) {
  engine::SortingGroup* ga = nullptr;
  engine::SortingGroup* gb = nullptr;
  if (a.nearestGroup || b.nearestGroup) {
    auto groups = Helpers::GetRelativeSortingGroups(&a.collider->transform(), &b.collider->transform());
    ga = groups["A"];
    gb = groups["B"];
  }
  // A disabled group is ignored, so the hit is judged by its renderer instead.
  if (ga && !ga->enabled()) ga = nullptr;
  if (gb && !gb->enabled()) gb = nullptr;
  engine::SpriteRenderer* ra = a.renderer;
  engine::SpriteRenderer* rb = b.renderer;

  // A group shared by both hits cannot separate them, so it does not count as either one's own and
  // the renderers are compared.
  bool ownGroupA = ga && ga != gb, ownGroupB = gb && gb != ga;
  bool hasLayerA = ownGroupA ? !ga->sortingLayerName().empty() : ra && !ra->sortingLayerName().empty();
  bool hasLayerB = ownGroupB ? !gb->sortingLayerName().empty() : rb && !rb->sortingLayerName().empty();
  // Layers are compared here only when both sides name one; otherwise the decision moves on to the
  // order.
  if (hasLayerA && hasLayerB) {
    int ia = ownGroupA ? Helpers::SortingLayerId(ga->sortingLayerName()) : a.rendererLayerId;
    int ib = ownGroupB ? Helpers::SortingLayerId(gb->sortingLayerName()) : b.rendererLayerId;
    if (ia != ib) return ia > ib;
  }
  int orderA = ownGroupA ? ga->sortingOrder() : ra ? ra->sortingOrder() : 0;
  int orderB = ownGroupB ? gb->sortingOrder() : rb ? rb->sortingOrder() : 0;
  if (orderA != orderB) return orderA > orderB;
  // Reached when the groups or renderers tie above, so two separate groups of equal rank are split
  // by the renderers inside them.
  if (ra && rb && a.rendererLayerId != b.rendererLayerId) return a.rendererLayerId > b.rendererLayerId;
  int ownA = ra ? ra->sortingOrder() : 0, ownB = rb ? rb->sortingOrder() : 0;
  if (ownA != ownB) return ownA > ownB;
  engine::Transform& ta = a.collider->transform();
  engine::Transform& tb = b.collider->transform();
  float za = ta.position().z, zb = tb.position().z;
  // The smaller z wins.
  if (za != zb) return za < zb;
  // Sibling indices are comparable only under the same parent, where the later sibling counts as
  // above.
  if (ta.parent() && ta.parent() == tb.parent()) return ta.GetSiblingIndex() > tb.GetSiblingIndex();
  return false;
}
}  // namespace

bool GameController::DrawnAbove(engine::Collider2D* a, engine::Collider2D* b) {
  return Above(InfoOf(a), InfoOf(b));
}

// A single pass that replaces the best hit only when a later one is strictly above it.
engine::Collider2D* GameController::GetTopHit(const std::vector<engine::Collider2D*>& hits) {
  if (hits.empty()) return nullptr;
  // The first of the topmost hits wins, as a stable sort by draw order would have it.
  HitInfo best = InfoOf(hits.front());
  for (size_t i = 1; i < hits.size(); i++) {
    HitInfo info = InfoOf(hits[i]);
    if (Above(info, best)) best = info;
  }
  return best.collider;
}

std::vector<engine::GameObject*> GameController::GetHoveredUIElements() const {
  std::vector<engine::GameObject*> hovered;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return hovered;
  // Turns the stored world position back into screen coordinates, which the UI raycast works in.
  engine::Vector3 screen = cam->WorldToScreenPoint({mouseWorldPos.x, mouseWorldPos.y, 0.0f});
  for (const engine::RaycastResult& r : engine::EventSystem::Instance().RaycastAll({screen.x, screen.y}))
    if (r.gameObject) hovered.push_back(r.gameObject.Get());
  return hovered;
}

bool GameController::PointerOverUIButton() const {
  for (engine::GameObject* g : GetHoveredUIElements())
    if (g->GetComponentInParent<engine::Button>()) return true;
  return false;
}

bool GameController::IsPointerOverUIObject(const engine::RectTransform& rect) const {
  for (engine::GameObject* g : GetHoveredUIElements())
    if (g->transform().IsChildOf(&rect)) return true;
  return false;
}

std::vector<engine::GameObject*> GameController::PointerOverUIObjectsWithTag(const std::string& tag) const {
  std::vector<engine::GameObject*> tagged;
  for (engine::GameObject* g : GetHoveredUIElements())
    if (g->CompareTag(tag)) tagged.push_back(g);
  return tagged;
}

// Takes hold of a tagged UI element by setting the held state directly, without raising a click
// event. Elements whose transform is not a RectTransform are logged and skipped.
void GameController::GrabUI() {
  for (engine::GameObject* g : PointerOverUIObjectsWithTag("Grabbable")) {
    if (!dynamic_cast<engine::RectTransform*>(&g->transform())) {
      engine::Log::Error("Cannot grab UI element that is missing a rect transform.");
      continue;
    }
    interactedObj = g;
    isHoldingObject = true;
  }
}

// Scene objects count only while the game is playing and the level is interactable; UI buttons and
// tagged UI elements are checked regardless of that.
bool GameController::IsHoveringInteractive() const {
  GameManager* gm = GameManager::Instance.Get();
  LevelManager* lm = LevelManager::Instance.Get();
  if (gm && gm->IsPlayingState() && lm && lm->ActiveLevelInterface &&
      lm->ActiveLevelInterface->interactable()) {
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll(mouseWorldPos, engine::Vector2::zero(),
                                       engine::Physics2D::INFINITE_DISTANCE, GetClickLayerMask())) {
      if (!hit.collider) continue;
      engine::GameObject& go = hit.collider->gameObject();
      // A hit owned by a level object is judged by that object's state alone; the tag matters only
      // for colliders without one.
      if (LevelObject* lo = LevelObjectOf(go)) {
        if (lo->Interactable() && !lo->Obscured() && lo->enabled()) return true;
      } else if (go.CompareTag("Grabbable")) {
        return true;
      }
    }
  }
  return PointerOverUIButton() || !PointerOverUIObjectsWithTag("Grabbable").empty();
}

}  // namespace neatly
