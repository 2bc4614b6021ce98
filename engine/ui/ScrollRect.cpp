/*
 * Scrolls a content rectangle inside a viewport by dragging, gliding, springing back or setting a
 * normalized position. UpdateBounds measures both rectangles in the viewport's local space, and
 * CalculateOffset uses those bounds to find the move that closes a gap at an edge, so bounds must
 * be fresh before it is called. Drag handlers place the content while the pointer moves;
 * LateUpdate takes over after release, using the velocity it gathered during the drag, and reports
 * movement to listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(ScrollRect)

namespace {
constexpr float OFFSET_EPSILON = 0.001f;
// Below this speed (canvas units per second) gliding stops.
constexpr float STOP_SPEED = 1.0f;

// Critically damped spring towards target; velocity carries over between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
  }
  return out;
}

// How far a drag past the edge actually moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Returns a reference so that per-axis loops can write to the component.
float& Axis(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* ScrollRect::content() const {
  return m_content.Get();
}

void ScrollRect::SetContent(RectTransform* content) {
  m_content = content;
}

RectTransform& ScrollRect::viewport() const {
  if (RectTransform* v = m_viewport.Get()) return *v;
  return RectTransform::Ensure(gameObject());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  m_viewport = viewport;
  if (isActiveAndEnabled()) EnsureClipping();
}

void ScrollRect::EnsureClipping() {
  GameObject& vp = viewport().gameObject();
  // The check keeps repeated calls from stacking masks on one viewport.
  if (!vp.GetComponent<RectMask2D>()) vp.AddComponent<RectMask2D>();
}

void ScrollRect::Awake() {
  EnsureClipping();
}

// Without this reset, enabling the component again would resume an old drag or glide.
void ScrollRect::OnDisable() {
  m_dragging = false;
  m_velocity = Vector2::zero();
}

void ScrollRect::UpdateBounds() {
  RectTransform& vp = viewport();
  Rect vr = vp.rect();
  m_viewMin = {vr.xMin(), vr.yMin()};
  m_viewMax = {vr.xMax(), vr.yMax()};
  RectTransform* c = m_content.Get();
  // With no content the bounds equal the view, so nothing is hidden and no correction arises.
  if (!c) {
    m_contentMin = m_viewMin;
    m_contentMax = m_viewMax;
    return;
  }
  // Going through world corners takes the content's own scale and rotation into account.
  auto corners = c->GetWorldCorners();
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vector3& w : corners) {
    Vector2 p = vp.InverseTransformPoint(w);
    lo = Vector2::Min(lo, p);
    hi = Vector2::Max(hi, p);
  }
  // Content smaller than the viewport behaves as if it filled it, anchored at its pivot (a list with
  // its pivot at the top stays at the top).
  Vector2 viewSize = m_viewMax - m_viewMin;
  for (int axis = 0; axis < 2; axis++) {
    float size = Axis(hi, axis) - Axis(lo, axis);
    float view = Axis(viewSize, axis);
    if (size < view) {
      // The pivot point p stays fixed while the bounds widen: content from -100 to 0 with pivot 1
      // in a view 300 high becomes -300 to 0.
      float p = Axis(lo, axis) + size * Axis(c->pivot(), axis);
      Axis(lo, axis) = p - view * Axis(c->pivot(), axis);
      Axis(hi, axis) = p + view * (1.0f - Axis(c->pivot(), axis));
    }
  }
  m_contentMin = lo;
  m_contentMax = hi;
}

// Gives the correction needed if the content moved by delta first. With a view of 0 to 100 and
// content at 20 to 220, the gap on the left gives -20. UpdateBounds makes content at least as
// large as the view, so an axis has a gap on one side at most.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 lo = m_contentMin + delta, hi = m_contentMax + delta;
  if (horizontal) {
    float minOffset = m_viewMin.x - lo.x;
    float maxOffset = m_viewMax.x - hi.x;
    if (minOffset < -OFFSET_EPSILON)
      offset.x = minOffset;
    else if (maxOffset > OFFSET_EPSILON)
      offset.x = maxOffset;
  }
  if (vertical) {
    float maxOffset = m_viewMax.y - hi.y;
    float minOffset = m_viewMin.y - lo.y;
    if (maxOffset > OFFSET_EPSILON)
      offset.y = maxOffset;
    else if (minOffset < -OFFSET_EPSILON)
      offset.y = minOffset;
  }
  return offset;
}

// Axes that may not scroll keep their present value. Bounds are measured again after a move
// because callers go on to use them.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = m_content.Get();
  if (!c) return;
  Vector2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (!(position == current)) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

// Stops the glide only; content past an edge keeps springing back until a drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  m_velocity = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!isActiveAndEnabled() || !m_content) return;
  UpdateBounds();
  // If the viewport has no area on screen the drag never starts, and OnDrag ignores the moves that
  // follow.
  if (!viewport().ScreenPointToLocalPoint(data.position, m_pointerStartLocal)) return;
  m_contentStartPosition = m_content->anchoredPosition();
  m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!m_dragging || !isActiveAndEnabled() || !m_content) return;
  Vector2 local;
  if (!viewport().ScreenPointToLocalPoint(data.position, local)) return;
  UpdateBounds();
  // Worked out from the start of the drag, not from the previous frame, so the edge resistance
  // below does not build up from call to call.
  Vector2 position = m_contentStartPosition + (local - m_pointerStartLocal);
  // Bounds describe the content where it is now, so the offset needs the remaining step: with a
  // target of 100 and the content at 40, delta is 60.
  Vector2 offset = CalculateOffset(position - m_content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Vector2 viewSize = m_viewMax - m_viewMin;
    // The offset has already brought the content back to the edge; subtracting the damped distance
    // lets it out again in the drag's direction. In a 200 view, 100 too far ends about 43 past the
    // edge.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewSize.y);
  }
  SetContentAnchoredPosition(position);
}

// Velocity is kept, so LateUpdate can carry the movement on.
void ScrollRect::OnEndDrag(PointerEventData&) {
  m_dragging = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = m_content.Get();
  if (!c) return;
  // Unscaled time keeps scrolling independent of the game's time scale.
  float dt = Time::unscaledDeltaTime;
  UpdateBounds();
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (!m_dragging && dt > 0.0f && (!(offset == Vector2::zero()) || !(m_velocity == Vector2::zero()))) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; axis++) {
      bool enabledAxis = axis == 0 ? horizontal : vertical;
      if (!enabledAxis) {
        Axis(m_velocity, axis) = 0.0f;
        continue;
      }
      float& speed = Axis(m_velocity, axis);
      // The spring goes before gliding, so content past an edge returns even with inertia off, and
      // it starts from the speed the content already had.
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0.0f) {
        float& p = Axis(position, axis);
        p = SmoothDamp(p, p + Axis(offset, axis), speed, elasticity, dt);
        if (std::fabs(speed) < STOP_SPEED) speed = 0.0f;
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: 0.25
        // halves the speed in half a second.
        speed *= std::pow(decelerationRate, dt);
        if (std::fabs(speed) < STOP_SPEED) speed = 0.0f;
        Axis(position, axis) += speed * dt;
      } else {
        speed = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) {
      // The new position has not been applied yet, so the step to it is passed as delta.
      Vector2 back = CalculateOffset(position - c->anchoredPosition());
      position += back;
      // Gliding into an edge stops there.
      if (back.x != 0.0f) m_velocity.x = 0.0f;
      if (back.y != 0.0f) m_velocity.y = 0.0f;
    }
    SetContentAnchoredPosition(position);
  }
  // Blends the measured speed in gradually to even out jerky input: 10 units in 0.02 s is 500 per
  // second, and a blend of 0.2 takes the velocity from 0 to 100. It needs last frame's
  // m_prevPosition, so it comes before the update below.
  if (m_dragging && inertia && dt > 0.0f) {
    Vector2 moved = (c->anchoredPosition() - m_prevPosition) / dt;
    m_velocity = Vector2::Lerp(m_velocity, moved, dt * 10.0f);
  }
  Vector2 now = c->anchoredPosition();
  // Compares positions between frames, so moves made by other code are reported too. The position
  // is stored before listeners run; if one moves the content, the next frame notices.
  if (!(now == m_prevPosition)) {
    m_prevPosition = now;
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
  }
}

float ScrollRect::NormalizedPosition(int axis) {
  UpdateBounds();
  float hidden =
      (Axis(m_contentMax, axis) - Axis(m_contentMin, axis)) - (Axis(m_viewMax, axis) - Axis(m_viewMin, axis));
  // With nothing hidden there is no range to divide by, so the answer is one end or the other.
  if (hidden <= 0.0f) return Axis(m_viewMin, axis) > Axis(m_contentMin, axis) ? 1.0f : 0.0f;
  // 0 is the left or bottom end and 1 the right or top: a view of 0 to 100 over content from -50
  // to 250 hides 200 and gives 50 / 200 = 0.25. Content pulled past an edge gives values outside 0
  // to 1.
  return (Axis(m_viewMin, axis) - Axis(m_contentMin, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = m_content.Get();
  if (!c) return;
  UpdateBounds();
  float hidden =
      (Axis(m_contentMax, axis) - Axis(m_contentMin, axis)) - (Axis(m_viewMax, axis) - Axis(m_viewMin, axis));
  // The inverse of NormalizedPosition: for the same view and content, 0.5 puts the content's start
  // at -100, a move of -50.
  float newMin = Axis(m_viewMin, axis) - value * std::max(0.0f, hidden);
  float delta = newMin - Axis(m_contentMin, axis);
  Vector2 position = c->anchoredPosition();
  Axis(position, axis) += delta;
  if (!(position == c->anchoredPosition())) {
    // Set directly, so it also works on an axis where scrolling is turned off. Listeners hear of
    // it at the next LateUpdate.
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

float ScrollRect::verticalNormalizedPosition() {
  return NormalizedPosition(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedPosition(value, 1);
}

float ScrollRect::horizontalNormalizedPosition() {
  return NormalizedPosition(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedPosition(value, 0);
}

// Visits the settings and the two rectangle references; drag state, velocity and bounds are
// working values and are left out.
void ScrollRect::Reflect(FieldVisitor& v) {
  v("content", m_content);
  v("viewport", m_viewport);
  v("horizontal", horizontal);
  v("vertical", vertical);
  v("movementType", movementType);
  v("elasticity", elasticity);
  v("inertia", inertia);
  v("decelerationRate", decelerationRate);
}

}  // namespace engine
