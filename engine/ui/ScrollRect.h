#pragma once

#include "engine/assets/EnumField.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class FieldVisitor;
class RectTransform;

// A scrolling list: dragging moves its content inside a viewport, the content keeps gliding after the
// release (inertia) and springs back inside the viewport's edges (elastic) or stops at them (clamped).
// The viewport clips the content (a RectMask2D is added to it when it has none).
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  const char* TypeName() const override { return "ScrollRect"; }

  // What happens at the content's edges.
  enum class MovementType { Unrestricted, Elastic, Clamped };

  // The rectangle that moves.
  RectTransform* content() const;
  void SetContent(RectTransform* content);
  // The rectangle the content shows through (this object's when unset).
  RectTransform& viewport() const;
  void SetViewport(RectTransform* viewport);

  // Axes the content may move along.
  bool horizontal = false;
  bool vertical = true;
  // What happens at the edges.
  MovementType movementType = MovementType::Elastic;
  // Seconds the spring-back takes, roughly.
  float elasticity = 0.1f;
  // Whether the content keeps moving after a release.
  bool inertia = true;
  // Fraction of the speed left after one second of gliding.
  float decelerationRate = 0.135f;

  // Content speed in canvas units per second.
  Vector2 velocity() const { return m_velocity; }
  void SetVelocity(Vector2 v) { m_velocity = v; }
  // True between the start and the end of a drag.
  bool dragging() const { return m_dragging; }
  // 0 with the content's bottom at the viewport's bottom, 1 with its top at the top.
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);
  // 0 with the content's left edge at the viewport's left, 1 with its right edge at the right.
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value);
  // Called with the normalized position whenever the content moves.
  UIEvent<Vector2> onValueChanged;
  // Stops gliding.
  void StopMovement() { m_velocity = Vector2::zero(); }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  void Reflect(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Gives the viewport a RectMask2D when it has none.
  void EnsureClipping();
  // Content and viewport bounds in the viewport's local space.
  void UpdateBounds();
  // How far the content, moved by delta, must move back to sit inside the viewport.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedPosition(int axis);
  void SetNormalizedPosition(float value, int axis);

  Ref<RectTransform> m_content;
  Ref<RectTransform> m_viewport;
  Vector2 m_velocity;
  bool m_dragging = false;
  Vector2 m_pointerStartLocal;
  Vector2 m_contentStartPosition;
  Vector2 m_prevPosition;
  Vector2 m_viewMin, m_viewMax, m_contentMin, m_contentMax;
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::ScrollRect::MovementType> {
  using M = engine::ScrollRect::MovementType;
  static constexpr EnumEntry<M> ENTRIES[] = {
      {M::Unrestricted, "Unrestricted"}, {M::Elastic, "Elastic"}, {M::Clamped, "Clamped"}};
};
