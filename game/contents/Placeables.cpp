/*
 * Tracks whether a set of tidying goals is met and raises the solved event when they are. Start
 * checks the authored lists, hands the objects to the base class and counts those already lying in
 * drawers; from then on events for placing, drawer changes and wiping lead to
 * UpdateSolvedCondition. CheckSolved rereads the whole state there, so handlers need not say what
 * changed. Drawer movement is polled in Update. Until Start sets m_started, re-evaluation does
 * nothing.
 */
#include "game/contents/Placeables.h"

#include <algorithm>
#include <optional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/cleaning/CleanableSurface.h"
#include "game/containers/ContainableObject.h"
#include "game/containers/Container.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drawers/Drawer.h"
#include "game/levels/LevelFileErrors.h"
#include "game/levels/LevelObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(Placeables)

namespace {
// A null item matches nothing, so an empty entry in a list cannot be mistaken for a null argument.
// Callers can therefore pass an event's reference unchecked.
template <class T, class U>
bool Holds(const std::vector<engine::Ref<T>>& list, const U* item) {
  return item &&
         std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
}
}  // namespace

// CheckAuthoredValues builds its messages from the same names, so a field renamed here must be
// renamed there too.
void Placeables::Reflect(engine::FieldVisitor& v) {
  ObjectController::Reflect(v);
  v("objects", objects);
  v("drawers", drawers);
  v("closeDrawers", closeDrawers);
  v("surfaces", surfaces);
  v("solutionNumber", solutionNumber);
}

bool Placeables::Manages(const LevelObject* object) const {
  return Holds(objects, object);
}

bool Placeables::CountsDrawer(const Drawer* drawer) const {
  return Holds(drawers, drawer);
}

// Returns null when the object is placed, not listed, or has no usable destination at the moment.
// The returned marker is shared, so a later call moves what an earlier caller was given.
engine::Transform* Placeables::HintTarget(LevelObject& object) {
  if (object.placed || !Manages(&object)) return nullptr;
  std::optional<engine::Vector2> spot;
  if (auto* containable = dynamic_cast<ContainableObject*>(&object)) {
    for (const auto& ref : containable->ValidContainers) {
      Container* container = ref.Get();
      if (!container || !container->gameObject().activeInHierarchy() || !container->Available() ||
          !container->TargetPlacementCollider)
        continue;
      // Just above the mouth: the object drops in from there once shown (ContainableObject::HintShown).
      const engine::Bounds mouth = container->TargetPlacementCollider->bounds();
      // Raises the spot by half the object's height so that it clears the rim: a mouth top at 2.0
      // and a half height of 0.5 give y = 2.6. Without a collider the result is 2.1.
      const float lift = object.collider ? object.collider->bounds().extents.y : 0.0f;
      spot = engine::Vector2{mouth.center.x, mouth.max().y + lift + 0.1f};
      break;
    }
  } else {
    for (const auto& ref : drawers) {
      Drawer* drawer = ref.Get();
      // The drawer must be open and at rest, since a moving floor would slide away from a marker
      // placed once.
      if (!drawer || !drawer->gameObject().activeInHierarchy() || !drawer->Open() ||
          drawer->IsTransitioning() || !drawer->FloorCollider)
        continue;
      const engine::Vector3 floor = drawer->FloorCollider->bounds().center;
      // An open drawer can still refuse this point, in which case the next one in the list is
      // tried.
      if (!drawer->TakesObjectAt({floor.x, floor.y})) continue;
      spot = engine::Vector2{floor.x, floor.y};
      break;
    }
  }
  if (!spot) return nullptr;
  if (!m_hintMarker)
    m_hintMarker = &engine::GameObject::Create(gameObject().GetName() + " Hint", &transform())->transform();
  // The marker takes the object's own z, so the hint changes its place on the plane but not its
  // depth.
  m_hintMarker->SetPosition({spot->x, spot->y, object.transform().position().z});
  return m_hintMarker.Get();
}

bool Placeables::IsSurfaceCleaned(const CleanableSurface* surface) const {
  return Holds(m_cleanedSurfaces, surface);
}

// Reports only: nothing is removed or corrected, and Start carries on whatever is found. A drawer
// missing both parts is reported for its ObjectsContainer alone.
void Placeables::CheckAuthoredValues() const {
  // References that name nothing were reported by the level loader; they are left out of the count.
  for (size_t i = 0; i < drawers.size(); i++) {
    const Drawer* drawer = drawers[i].Get();
    if (drawer && (!drawer->ObjectsContainer || !drawer->FloorCollider))
      LogLevelFieldError(*this, "drawers[" + std::to_string(i) + "]",
                         "drawer '" + LevelObjectPath(*drawer) + "' has no " +
                             (drawer->ObjectsContainer ? "FloorCollider" : "ObjectsContainer") +
                             ", so nothing can be put in it");
  }
  // An object that is neither containable nor meant for a drawer could never count.
  if (drawers.empty())
    for (size_t i = 0; i < objects.size(); i++)
      if (objects[i] && !dynamic_cast<const ContainableObject*>(objects[i].Get()))
        LogLevelFieldError(*this, "objects[" + std::to_string(i) + "]",
                           "'" + objects[i]->gameObject().GetName() +
                               "' is no ContainableObject and the controller lists no drawers to put it in");
}

void Placeables::Start() {
  CheckAuthoredValues();
  std::vector<LevelObject*> levelObjects;
  // Empty references are dropped here, which lets the loop below use its pointers without a check.
  for (const auto& o : objects)
    if (o) levelObjects.push_back(o.Get());
  SetObjects(levelObjects, false, false);
  RegisterObjectController();
  // Objects authored inside a drawer start there.
  for (LevelObject* o : levelObjects)
    if (!dynamic_cast<ContainableObject*>(o) &&
        std::any_of(drawers.begin(), drawers.end(), [o](const auto& d) { return d && d->ContainsObject(o); }))
      o->SetPlaced(true);
  // Set after the placing loop on purpose: the placed events raised there could otherwise solve
  // the controller halfway through. It must also come before the next call, which returns at once
  // while the flag is false.
  m_started = true;
  UpdateSolvedCondition();
}

void Placeables::OnEnable() {
  GameEventManager::AddEventListener<GameEvent_ObjectPlaced>(this, &Placeables::ObjectPlacedOrUnplaced);
  GameEventManager::AddEventListener<GameEvent_ObjectUnplaced>(this, &Placeables::ObjectPlacedOrUnplaced);
  GameEventManager::AddEventListener<GameEvent_ObjectDrawerChanged>(this, &Placeables::ObjectDrawerChanged);
  GameEventManager::AddEventListener<GameEvent_SurfaceCleaned>(this, &Placeables::SurfaceCleaned);
}

// Mirrors OnEnable pair by pair; a listener added there needs its removal here.
void Placeables::OnDisable() {
  GameEventManager::RemoveEventListener<GameEvent_ObjectPlaced>(this, &Placeables::ObjectPlacedOrUnplaced);
  GameEventManager::RemoveEventListener<GameEvent_ObjectUnplaced>(this, &Placeables::ObjectPlacedOrUnplaced);
  GameEventManager::RemoveEventListener<GameEvent_ObjectDrawerChanged>(this,
                                                                       &Placeables::ObjectDrawerChanged);
  GameEventManager::RemoveEventListener<GameEvent_SurfaceCleaned>(this, &Placeables::SurfaceCleaned);
}

// Polling stops once solved, so reopening a drawer does not by itself clear IsSolved; the next
// event that leads to UpdateSolvedCondition does.
void Placeables::Update() {
  // Drawers report no event when they come to rest shut, so a controller waiting on them looks each frame.
  if (m_started && closeDrawers && !IsSolved) UpdateSolvedCondition();
}

// Has no side effects. Lists without usable entries are met trivially, so a controller with
// nothing to wait for is solved in Start.
bool Placeables::CheckSolved() const {
  // Entries that name nothing (reported when the level loaded) do not hold the rest of the level back.
  for (const auto& o : objects)
    if (o && !o->Placed()) return false;
  for (const auto& s : surfaces)
    if (s && !IsSurfaceCleaned(s.Get())) return false;
  if (closeDrawers)
    for (const auto& d : drawers)
      if (d && (d->Open() || d->IsMoving())) return false;
  return true;
}

// Acts on the change from unsolved to solved. Taking an object out clears IsSolved, and putting it
// back runs OnSolved again.
void Placeables::UpdateSolvedCondition() {
  if (!m_started) return;
  const bool solved = CheckSolved();
  if (!solved) {
    IsSolved = false;
    return;
  }
  if (IsSolved) return;
  IsSolved = true;
  // Stored before OnSolved and the event, so both find the id of the solution just reached.
  SolutionId = solutionNumber;
  OnSolved();
  // IsSolved is read again in case OnSolved cleared it. With unsolved dependencies the controller
  // stays solved but raises no event here.
  if (!IsSolved || !AreDependenciesSolved()) return;
  GameEventManager::AddGameEvent<GameEvent_ObjectControllerSolved>(
      LevelObjectController_GameEvent::EventData(engine::Ref<ObjectController>(this)));
}

void Placeables::ObjectPlacedOrUnplaced(const GameEventData& data) {
  // A controller of a level torn down during this event's delivery still hears it; it stays silent.
  if (!isActiveAndEnabled()) return;
  if (Manages(data.LevelObject.Get())) UpdateSolvedCondition();
}

// Drawers decide only for objects that are not containable. A move to an unlisted drawer, or to
// none, makes CountsDrawer false and so unplaces the object.
void Placeables::ObjectDrawerChanged(const GameEventData& data) {
  if (!isActiveAndEnabled()) return;
  LevelObject* object = data.LevelObject.Get();
  if (!Manages(object) || dynamic_cast<ContainableObject*>(object)) return;
  // Placing raises the placed events, which bring the solved check.
  object->SetPlaced(CountsDrawer(data.Drawer.Get()));
}

void Placeables::SurfaceCleaned(const GameEventData& data) {
  if (!isActiveAndEnabled()) return;
  CleanableSurface* surface = data.CleanableSurface.Get();
  // Repeated reports stop here, which keeps each surface in m_cleanedSurfaces once and avoids a
  // needless re-evaluation.
  if (!surface || !Holds(surfaces, surface) || IsSurfaceCleaned(surface)) return;
  m_cleanedSurfaces.emplace_back(surface);
  UpdateSolvedCondition();
}

}  // namespace neatly
