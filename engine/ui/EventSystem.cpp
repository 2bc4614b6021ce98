#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// After the input module has sampled the frame (order 0), before the start pass.
constexpr int POINTER_ROUTING_ORDER = 100;

[[maybe_unused]] const bool g_hooks = [] {
  FrameHooks::Register(FramePhase::Input, POINTER_ROUTING_ORDER, [](Scene&) {
    EventSystem& events = EventSystem::Instance();
    if (events.enabled()) events.Process(events.ReadPointer());
  });
  FrameHooks::Register(FramePhase::SceneClosed, 0, [](Scene&) { EventSystem::Instance().Reset(); });
  return true;
}();

// The handlers of type H on go that are running, collected first so handlers may change the object.
template <typename H>
std::vector<H*> HandlersOn(GameObject& go) {
  std::vector<H*> out;
  for (const auto& c : go.components())
    if (auto* h = ComponentCast<H>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
  return out;
}

// The nearest object from go upwards that has a running handler of type H.
template <typename H>
GameObject* HandlerObject(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (!HandlersOn<H>(t->gameObject()).empty()) return &t->gameObject();
  return nullptr;
}

// Calls f on every running handler of type H on go; false when there was none.
template <typename H, typename F>
bool Execute(GameObject* go, F&& f) {
  if (!go) return false;
  auto handlers = HandlersOn<H>(*go);
  for (H* h : handlers) f(*h);
  return !handlers.empty();
}
}  // namespace

EventSystem& EventSystem::Instance() {
  static EventSystem instance;
  return instance;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  const auto& layers = UISystem::Instance().layers();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    Canvas* canvas = layer->canvas.Get();
    // The world lies over a backdrop, so presses there belong to the world.
    if (!canvas || canvas->rootCanvas().behindWorld()) continue;
    for (size_t i = layer->elements.size(); i-- > 0;) {
      const UISystem::Element& e = layer->elements[i];
      Graphic* g = e.graphic.Get();
      if (!g || !g->raycastTarget() || !g->enabled()) continue;
      bool blocked = false;
      for (const Ref<CanvasGroup>& group : e.chain->groups)
        if (group && !group->blocksRaycasts()) {
          blocked = true;
          break;
        }
      if (blocked || !g->Raycast(screenPoint)) continue;
      for (const Ref<Component>& f : e.chain->filters) {
        Component* owner = f.Get();
        if (!owner || !owner->IsEnabledFlag()) continue;
        auto* filter = dynamic_cast<const IRaycastFilter*>(owner);
        if (filter && !filter->IsRaycastLocationValid(screenPoint)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      results.push_back({Ref<GameObject>(&g->gameObject()), e.graphic, layer->canvas, canvas->sortingOrder(),
                         static_cast<int>(i), screenPoint});
    }
  }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<RaycastResult> results;
  RaycastAll(screenPoint, results);
  return results;
}

bool EventSystem::IsPointerOverUI() const {
  RefreshOverUI();
  return m_overUI;
}

const PointerEventData& EventSystem::pointer() const {
  RefreshOverUI();
  return m_data;
}

void EventSystem::RefreshOverUI() const {
  if (!m_overUIStale) return;
  m_overUIStale = false;
  auto& self = const_cast<EventSystem&>(*this);
  UISystem::Instance().UpdateCanvases();
  GameObject* top = self.RaycastTop(m_data.position);
  m_data.pointerCurrentRaycast = top;
  m_overUI = top != nullptr;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) {
  RaycastAll(screenPoint, m_scratch);
  return m_scratch.empty() ? nullptr : m_scratch.front().gameObject.Get();
}

PointerState EventSystem::ReadPointer() const {
  if (m_source) return m_source();
  return {Input::GetPointerDown(), Input::GetPointerUp(), Input::GetPointer(), Input::pointerPosition()};
}

void EventSystem::SetEnabled(bool value) {
  if (m_enabled == value) return;
  m_enabled = value;
  if (value) return;
  // A press cut off here never clicks; its handlers still hear that the pointer let go.
  if (m_down) CancelPress();
  UpdateHover(nullptr);
  Reset();
}

void EventSystem::Reset() {
  m_data = {};
  m_hovered.clear();
  m_down = false;
  m_eligibleForClick = false;
  m_hasLastPosition = false;
  m_overUI = false;
  m_overUIStale = false;
}

void EventSystem::CancelPress() {
  Execute<IPointerUpHandler>(m_data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
  if (m_data.dragging)
    Execute<IEndDragHandler>(m_data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(m_data); });
  m_data.pointerPress = nullptr;
  m_data.pointerDrag = nullptr;
  m_data.dragging = false;
  m_down = false;
}

void EventSystem::UpdateHover(GameObject* target) {
  // Enter and exit go to every object on the path from the element up that gained or lost the pointer.
  std::vector<Ref<GameObject>> now;
  for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
    now.push_back(Ref<GameObject>(&t->gameObject()));
  auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& g) {
    return std::find(list.begin(), list.end(), g) != list.end();
  };
  std::vector<Ref<GameObject>> previous = std::move(m_hovered);
  m_hovered = now;
  for (const Ref<GameObject>& g : previous)
    if (g && !contains(now, g))
      Execute<IPointerExitHandler>(g.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(m_data); });
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (*it && !contains(previous, *it))
      Execute<IPointerEnterHandler>(it->Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(m_data); });
}

void EventSystem::Process(const PointerState& state) {
  m_data.delta = m_hasLastPosition ? state.position - m_lastPosition : Vector2::zero();
  m_data.position = state.position;
  m_lastPosition = state.position;
  m_hasLastPosition = true;

  // Without a press starting or going on no handler hears anything this frame: an idle screen skips the
  // layout and the raycast, and what lies under the pointer is looked up only when asked.
  if (!state.pressed && !m_down) {
    m_overUIStale = true;
    return;
  }
  m_overUIStale = false;
  UISystem::Instance().UpdateCanvases();
  GameObject* top = RaycastTop(state.position);
  m_data.pointerCurrentRaycast = top;
  m_overUI = top != nullptr;

  if (state.pressed) {
    if (m_down) CancelPress();
    m_down = true;
    m_data.pressPosition = state.position;
    m_data.dragging = false;
    UpdateHover(top);
    GameObject* pressTarget = HandlerObject<IPointerDownHandler>(top);
    if (pressTarget)
      Execute<IPointerDownHandler>(pressTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
    else
      pressTarget = HandlerObject<IPointerClickHandler>(top);
    m_data.pointerPress = pressTarget;
    m_eligibleForClick = pressTarget != nullptr;
    GameObject* dragTarget = HandlerObject<IDragHandler>(top);
    m_data.pointerDrag = dragTarget;
    Execute<IInitializePotentialDragHandler>(
        dragTarget, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(m_data); });
  }

  if (m_down) {
    UpdateHover(top);
    GameObject* dragTarget = m_data.pointerDrag.Get();
    if (dragTarget && !m_data.dragging &&
        (state.position - m_data.pressPosition).magnitude() >= pixelDragThreshold) {
      m_data.dragging = true;
      Execute<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(m_data); });
      // Dragging something else (a list under a button) takes the press away from the button.
      if (m_data.pointerPress.Get() && m_data.pointerPress.Get() != dragTarget) {
        Execute<IPointerUpHandler>(m_data.pointerPress.Get(),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
        m_data.pointerPress = nullptr;
        m_eligibleForClick = false;
      }
    }
    if (m_data.dragging && dragTarget && m_data.delta.sqrMagnitude() > 0.0f)
      Execute<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(m_data); });
  }

  // A pointer found up without its release (focus lost) ends the press the same way.
  bool release = m_down && (state.released || !state.held);
  if (release) {
    GameObject* press = m_data.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(top);
    if (press && m_eligibleForClick && press == clickTarget)
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(m_data); });
    if (m_data.dragging)
      Execute<IEndDragHandler>(m_data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(m_data); });
    m_data.pointerPress = nullptr;
    m_data.pointerDrag = nullptr;
    m_data.dragging = false;
    m_down = false;
    m_eligibleForClick = false;
    // Touch screens have no hover: the pointer leaves everything when the finger lifts.
    UpdateHover(nullptr);
  }
}

}  // namespace engine
