#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// What the event system knows about the pointer when it calls a handler. Positions are screen pixels,
// origin bottom-left.
struct PointerEventData {
  Vector2 position;
  // Movement since the previous frame.
  Vector2 delta;
  // Where the press began.
  Vector2 pressPosition;
  // The object that received the press (its down or click handler), null when none.
  Ref<GameObject> pointerPress;
  // The object receiving drag events, null when none.
  Ref<GameObject> pointerDrag;
  // The topmost object under the pointer now.
  Ref<GameObject> pointerCurrentRaycast;
  // True once the pointer moved past the drag threshold during this press.
  bool dragging = false;
};

// Components that want the pointer implement the interfaces they need; the event system finds them on
// the topmost element under the pointer or on its nearest ancestor that has one.

// The pointer went down on this element.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
// The pointer that went down on this element was released (anywhere).
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
// The pointer went down and came up on this element without dragging something else.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
// The pointer moved onto this element or one of its children.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
// The pointer left this element and its children.
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
// A press began over this drag target (before any movement): scrolling stops here.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
// The pointer moved past the drag threshold while pressed on this element.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
// Each frame the pointer moves while this element is being dragged.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
// The drag of this element ended.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// A component that narrows where its element (and the elements below it) can be hit by the pointer.
class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  // True when a hit at this screen point (pixels, origin bottom-left) counts.
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace engine
