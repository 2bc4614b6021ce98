#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class FieldVisitor;
class GameObject;

// The transform of a user-interface object: a rectangle placed relative to its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of itself) and pixel offsets. UI world space is
// screen pixels with the origin at the bottom-left, y up.
//
// The local position stays the truth for where the object is (tweens and drags move it directly);
// anchoredPosition is the local position seen from the anchor reference point. When a parent's rectangle
// changes, children keep their anchored positions and sizes relative to their anchors.
class RectTransform : public Transform {
 public:
  // Made by GameObject::ReplaceTransform; use Create or Ensure.
  explicit RectTransform(GameObject& owner);
  using Transform::AsRectTransform;
  RectTransform* AsRectTransform() override { return this; }

  // A new object on the "UI" layer with a rectangle transform, under parent (nullptr: a root).
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);
  // The rectangle transform of go, swapping one in when it has a plain transform (handles to the old
  // plain transform read null afterwards); such an object on the default layer moves to "UI".
  static RectTransform& Ensure(GameObject& go);
  // The rectangle transform of go, or nullptr when it has a plain transform.
  static RectTransform* Of(const GameObject& go);

  // Lower-left anchor as a fraction of the parent rectangle.
  Vector2 anchorMin() const { return m_anchorMin; }
  void SetAnchorMin(Vector2 v);
  // Upper-right anchor as a fraction of the parent rectangle.
  Vector2 anchorMax() const { return m_anchorMax; }
  void SetAnchorMax(Vector2 v);
  // Sets both anchors to one point.
  void SetAnchors(Vector2 min, Vector2 max);
  // The point of the rectangle the position refers to, as a fraction of its size.
  Vector2 pivot() const { return m_pivot; }
  void SetPivot(Vector2 v);
  // Size minus the anchors' span of the parent (the plain size when both anchors coincide).
  Vector2 sizeDelta() const { return m_sizeDelta; }
  void SetSizeDelta(Vector2 v);
  // Pivot position relative to the anchor reference point.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  // Lower-left corner relative to the lower-left anchor.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  // Upper-right corner relative to the upper-right anchor.
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  // Rotation about z in degrees (local); the rectangle turns about its pivot.
  float rotationZ() const { return localEulerAngles().z; }
  void SetRotationZ(float degrees) { SetLocalRotation(Quaternion::Euler(0, 0, degrees)); }

  // The rectangle in local space: lower-left corner at -pivot * size.
  Rect rect() const;
  // Width and height of rect().
  Vector2 size() const;
  // Resizes along one axis (0 x, 1 y) keeping the anchors, as a layout would.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // The four corners in world space (screen pixels): bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The axis-aligned bounds of the world corners, in screen pixels (origin bottom-left).
  Rect screenRect() const;
  // True when a screen point (pixels, origin bottom-left) lies inside the rectangle, rotation included.
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // The local point (in rect() space) under a screen point; false when the transform is degenerate.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;

  // Re-applies the anchors of this subtree against the current parent rectangles (the canvas does this
  // once a frame, so objects reparented during the frame settle).
  void RefreshLayout();

  // Authored fields: anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, offsetMin, offsetMax.
  void Reflect(FieldVisitor& v);

 private:
  // The parent's rectangle, or an empty one at the origin when the parent is not a rectangle.
  Rect ParentRect() const;
  // Where anchoredPosition is measured from, in the parent's local space.
  Vector2 AnchorReference(const Rect& parentRect) const;
  // After a reparent, measures the anchor reference in the new parent without moving the object.
  void AdoptIfReparented() const;
  // Moves the object so its anchored position survives a change of the anchor reference point.
  void Sync();
  // Syncs every rectangle below this one.
  void PropagateToChildren();

  Vector2 m_anchorMin{0.5f, 0.5f};
  Vector2 m_anchorMax{0.5f, 0.5f};
  Vector2 m_pivot{0.5f, 0.5f};
  Vector2 m_sizeDelta{100.0f, 100.0f};
  // Size as last computed, valid while no rectangle anywhere changed its size inputs and this transform
  // did not move in the hierarchy (raycasts ask for it many times a frame).
  mutable Vector2 m_cachedSize;
  mutable uint64_t m_cachedEpoch = 0;
  mutable uint64_t m_cachedWorldVersion = 0;
  // screenRect as last worked out, with the size epoch, world version and pivot it came from.
  mutable Rect m_screenRect;
  mutable uint64_t m_screenEpoch = 0;
  mutable uint64_t m_screenWorldVersion = 0;
  mutable Vector2 m_screenPivot;
  // Grows whenever any rectangle's anchors or size delta change.
  static inline uint64_t s_sizeEpoch = 1;
  // Anchor reference point applied last, and which parent object it was measured in.
  mutable Vector2 m_anchorRef;
  mutable uint64_t m_parentKey = UNSYNCED;
  static constexpr uint64_t UNSYNCED = ~uint64_t{0};
  // Hierarchy version of the last RefreshLayout: while it holds, every rectangle below still sits
  // where that refresh and the setters since put it.
  uint64_t m_refreshedHierarchy = 0;
};

}  // namespace engine
