/*
 * Turns anchors, pivot and size delta into a rectangle and keeps local positions in step with it.
 * Each object remembers the anchor reference point it was last measured from and the parent that
 * belonged to. When that point moves under the same parent, Sync shifts the object by the same
 * amount; under a new parent it only records the new point. Setters therefore adopt a new parent
 * first, change the value, then sync downwards. Sizes and screen bounds are cached against a
 * global size epoch and the world version.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"

namespace engine {

namespace {
// Layer used when the lookup of "UI" gives a negative index.
constexpr int UI_LAYER_FALLBACK = 5;

// Identifies the parent by instance id, with 0 for a root.
uint64_t ParentKey(const Transform& t) {
  return t.parent() ? t.parent()->gameObject().GetInstanceID() : 0;
}
}  // namespace

RectTransform::RectTransform(GameObject& owner) : Transform(owner) {}

GameObject* RectTransform::Create(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  Ensure(*go);
  return go;
}

RectTransform& RectTransform::Ensure(GameObject& go) {
  if (RectTransform* rt = Of(go)) return *rt;
  RectTransform* rt = go.ReplaceTransform<RectTransform>();
  // A plain object turned into a UI element joins the UI layer unless it was put on another one.
  if (go.layer() == 0) {
    int ui = Layers::NameToLayer("UI");
    go.SetLayer(ui >= 0 ? ui : UI_LAYER_FALLBACK);
  }
  // Children placed while this was a plain transform keep their anchored positions in the new rectangle.
  rt->PropagateToChildren();
  return *rt;
}

RectTransform* RectTransform::Of(const GameObject& go) {
  return go.transform().AsRectTransform();
}

Rect RectTransform::ParentRect() const {
  auto* p = parent() ? parent()->AsRectTransform() : nullptr;
  return p ? p->rect() : Rect();
}

// The pivot picks a point between the anchors: with a parent rectangle from x -100, width 200,
// anchors 0 and 1 and pivot 0.25, the reference is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  Vector2 a{m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x,
            m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y};
  return {parentRect.x + parentRect.width * a.x, parentRect.y + parentRect.height * a.y};
}

// Const because anchoredPosition() needs it too: only the mutable bookkeeping changes. The object
// stays put, so its anchored position takes a new value under the new parent.
void RectTransform::AdoptIfReparented() const {
  uint64_t key = ParentKey(*this);
  if (key == m_parentKey) return;
  m_anchorRef = AnchorReference(ParentRect());
  m_parentKey = key;
}

void RectTransform::Sync() {
  uint64_t key = ParentKey(*this);
  Vector2 ref = AnchorReference(ParentRect());
  // A key that differs, including the initial UNSYNCED, means the old reference belongs to another
  // space, so the difference between the two points would be meaningless as a shift.
  if (key == m_parentKey && !(ref == m_anchorRef)) {
    Vector3 p = localPosition();
    SetLocalPosition({p.x + ref.x - m_anchorRef.x, p.y + ref.y - m_anchorRef.y, p.z});
  }
  m_anchorRef = ref;
  m_parentKey = key;
}

// The descent ends at a plain transform. Rectangles under one measure from an empty parent
// rectangle, which no change up here can alter.
void RectTransform::PropagateToChildren() {
  for (Transform* child : children())
    if (auto* rt = child->AsRectTransform()) {
      rt->Sync();
      rt->PropagateToChildren();
    }
}

void RectTransform::RefreshLayout() {
  // Changes of anchors, pivots and sizes re-sync the rectangles below them at once; what this walk
  // settles are objects that moved in the hierarchy, so while it stays put the walk is skipped (an
  // animated progress bar no longer re-syncs every canvas each frame).
  if (m_refreshedHierarchy == GameObject::hierarchyVersion()) return;
  Sync();
  PropagateToChildren();
  m_refreshedHierarchy = GameObject::hierarchyVersion();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  SetAnchors(v, m_anchorMax);
}

void RectTransform::SetAnchorMax(Vector2 v) {
  SetAnchors(m_anchorMin, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == m_anchorMin && max == m_anchorMax) return;
  // Must run before the anchors change: it measures the old reference in the present parent, so
  // that Sync sees the move to the new one. Otherwise a freshly reparented object would stay put
  // and lose its anchored position.
  AdoptIfReparented();
  m_anchorMin = min;
  m_anchorMax = max;
  // Raised before the children sync, as they read this rectangle's size through the cache.
  s_sizeEpoch++;
  Sync();
  PropagateToChildren();
}

// The size epoch stays as it is because size does not depend on the pivot; screenRect compares the
// pivot itself. Children still need syncing, since rect() starts at a different corner offset.
void RectTransform::SetPivot(Vector2 v) {
  if (v == m_pivot) return;
  AdoptIfReparented();
  m_pivot = v;
  Sync();
  PropagateToChildren();
}

// No Sync of this object is needed: its own reference point depends on anchors, pivot and the
// parent's rectangle, not on its size.
void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == m_sizeDelta) return;
  AdoptIfReparented();
  m_sizeDelta = v;
  s_sizeEpoch++;
  PropagateToChildren();
}

Vector2 RectTransform::anchoredPosition() const {
  AdoptIfReparented();
  Vector3 p = localPosition();
  return {p.x - m_anchorRef.x, p.y - m_anchorRef.y};
}

// Measures the reference afresh, which also settles a pending reparent. Depth is kept, and an
// unchanged position is not written back.
void RectTransform::SetAnchoredPosition(Vector2 v) {
  m_anchorRef = AnchorReference(ParentRect());
  m_parentKey = ParentKey(*this);
  Vector3 p = localPosition();
  Vector3 target{m_anchorRef.x + v.x, m_anchorRef.y + v.y, p.z};
  if (!(target == p)) SetLocalPosition(target);
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Vector2::Scale(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(m_sizeDelta, Vector2::one() - m_pivot);
}

// Moves the lower-left corner and holds the upper-right one. With width 100, pivot 0.5 and
// position 0, going from -50 to -30 gives offset 20, width 80 and position 10, so the right side
// stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  Vector2 position = anchoredPosition();
  SetSizeDelta(m_sizeDelta - offset);
  SetAnchoredPosition(position + Vector2::Scale(offset, Vector2::one() - m_pivot));
}

// The mirror case: size grows by the offset and the pivot moves by its share, which leaves the
// lower-left corner in place.
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  Vector2 position = anchoredPosition();
  SetSizeDelta(m_sizeDelta + offset);
  SetAnchoredPosition(position + Vector2::Scale(offset, m_pivot));
}

Vector2 RectTransform::size() const {
  // The epoch is shared by all rectangles, so a resize anywhere makes each of them recompute once;
  // that is how a change in an ancestor's size reaches this one.
  if (m_cachedEpoch == s_sizeEpoch && m_cachedWorldVersion == worldVersion()) return m_cachedSize;
  Rect parentRect = ParentRect();
  m_cachedSize = {parentRect.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
                  parentRect.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
  m_cachedEpoch = s_sizeEpoch;
  m_cachedWorldVersion = worldVersion();
  return m_cachedSize;
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  // A 200 by 100 rectangle with pivot (0.5, 1) starts at (-100, -100).
  return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

// Takes the anchors' span off the wanted size: in a parent 400 wide with anchors 0.25 and 0.75 the
// span is 200, so a width of 150 stores a delta of -50.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float newSize) {
  Rect parentRect = ParentRect();
  Vector2 d = m_sizeDelta;
  if (axis == 0)
    d.x = newSize - parentRect.width * (m_anchorMax.x - m_anchorMin.x);
  else
    d.y = newSize - parentRect.height * (m_anchorMax.y - m_anchorMin.y);
  SetSizeDelta(d);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  const Matrix4x4& m = localToWorldMatrix();
  return {m.MultiplyPoint({r.xMin(), r.yMin(), 0}), m.MultiplyPoint({r.xMin(), r.yMax(), 0}),
          m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::screenRect() const {
  // Scrolling lists test every row against their viewport each frame; the rectangle only moves when the
  // sizes, this transform's world matrix or its pivot do.
  if (m_screenEpoch == s_sizeEpoch && m_screenWorldVersion == worldVersion() &&
      m_screenPivot.x == m_pivot.x && m_screenPivot.y == m_pivot.y)
    return m_screenRect;
  auto c = GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // All four corners are needed, as rotation can make any of them the extreme one.
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  m_screenRect = {x0, y0, x1 - x0, y1 - y0};
  m_screenEpoch = s_sizeEpoch;
  m_screenWorldVersion = worldVersion();
  m_screenPivot = m_pivot;
  return m_screenRect;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
  const Matrix4x4& m = localToWorldMatrix();
  // The 2x2 part decides whether the rectangle still has an area on screen.
  float det = m.at(0, 0) * m.at(1, 1) - m.at(0, 1) * m.at(1, 0);
  if (std::fabs(det) < 1e-12f) return false;
  float dx = screenPoint.x - m.at(0, 3), dy = screenPoint.y - m.at(1, 3);
  // Inverts the 2x2 part after removing the translation. With scale 2 and origin (100, 50), the
  // point (140, 90) gives 40 * 2 / 4 = 20 on both axes.
  localPoint = {(dx * m.at(1, 1) - dy * m.at(0, 1)) / det, (dy * m.at(0, 0) - dx * m.at(1, 0)) / det};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

void RectTransform::Reflect(FieldVisitor& v) {
  // Anchors and pivot first: the anchored position is measured from the point they define.
  Vector2 anchorMinValue = m_anchorMin, anchorMaxValue = m_anchorMax, pivotValue = m_pivot;
  Vector2 sizeValue = m_sizeDelta;
  v("anchorMin", anchorMinValue);
  v("anchorMax", anchorMaxValue);
  v("pivot", pivotValue);
  v("sizeDelta", sizeValue);
  if (v.IsReading()) {
    SetAnchors(anchorMinValue, anchorMaxValue);
    SetPivot(pivotValue);
    SetSizeDelta(sizeValue);
  }
  Vector2 position = anchoredPosition();
  v("anchoredPosition", position);
  if (v.IsReading()) SetAnchoredPosition(position);
  // Offsets are another view of size and position; when authored they win.
  Vector2 lo = offsetMin(), hi = offsetMax();
  v("offsetMin", lo);
  v("offsetMax", hi);
  if (v.IsReading()) {
    // A value the visitor left alone still equals the current offset and is skipped. SetOffsetMin
    // holds the upper corner, so the two can be applied one after the other.
    if (!(lo == offsetMin())) SetOffsetMin(lo);
    if (!(hi == offsetMax())) SetOffsetMax(hi);
  }
}

}  // namespace engine
