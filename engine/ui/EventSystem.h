#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One element under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;
  // The canvas's sorting order and the element's place in its draw order (higher is on top).
  int sortingOrder = 0;
  int depth = 0;
  Vector2 screenPosition;
};

// The pointer as one frame saw it: pressed and released this frame, held now, position in screen pixels
// (origin bottom-left).
struct PointerState {
  bool pressed = false;
  bool released = false;
  bool held = false;
  Vector2 position;
};

// Finds user-interface elements under a screen point and routes the pointer to them each frame: a press
// goes to the topmost element's down (or click) handler, movement past the drag threshold starts a drag
// on its drag handler (cancelling the press when that is another object), and the release sends up,
// click (only when press and release land on the same handler) and end-drag.
class EventSystem {
 public:
  // The one event system.
  static EventSystem& Instance();

  // Every element under the point, topmost first: canvases by descending sorting order, then reverse
  // draw order. Graphics that are not raycast targets, lie under a group that lets the pointer through,
  // are clipped away or refused by a raycast filter are skipped.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  // The topmost element's object, or nullptr.
  GameObject* RaycastTop(Vector2 screenPoint);
  // True when the pointer is over some element where the last processed frame saw it.
  bool IsPointerOverUI() const;

  // Routes one frame of the pointer (lays the canvases out first).
  void Process(const PointerState& state);
  // Reads this frame's pointer from the input module, or from the source set below.
  PointerState ReadPointer() const;
  // Replaces where the frame reads the pointer (tests script it); an empty function goes back to input.
  void SetPointerSource(std::function<PointerState()> source) { m_source = std::move(source); }
  // Pointer routing on or off (off ends a press without a click); raycasts work either way.
  bool enabled() const { return m_enabled; }
  void SetEnabled(bool value);
  // Screen pixels the pointer must travel while pressed before a drag starts.
  float pixelDragThreshold = 10.0f;

  // The pointer as the handlers last saw it.
  const PointerEventData& pointer() const;
  // Forgets the press, drag and hover without calling handlers (a scene closed).
  void Reset();

 private:
  EventSystem() = default;
  void UpdateHover(GameObject* target);
  void CancelPress();
  // The element under the pointer, looked up again after frames that skipped the raycast.
  void RefreshOverUI() const;

  mutable PointerEventData m_data;
  std::vector<Ref<GameObject>> m_hovered;
  std::vector<RaycastResult> m_scratch;
  std::function<PointerState()> m_source;
  Vector2 m_lastPosition;
  bool m_hasLastPosition = false;
  bool m_down = false;
  bool m_eligibleForClick = false;
  mutable bool m_overUI = false;
  // Set by frames that had no press to route, which skip the layout and raycast; the element under the
  // pointer is then looked up when someone asks.
  mutable bool m_overUIStale = false;
  bool m_enabled = true;
};

}  // namespace engine
