/*
 * Stores each transform's local pose and parent link, and works out world values from them on
 * demand. The local setters end in MarkWorldDirty, which flags the whole subtree, and the world
 * matrix is rebuilt at the next read. World setters convert into the parent's space and go through
 * the local ones. Changes to the tree call GameObject::HierarchyChanged and edit the parent's
 * child list, whose order is the sibling order.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform::Transform(GameObject& owner) : m_gameObject(&owner) {
  m_name = owner.GetName();
}

Transform::~Transform() = default;

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (m_worldDirty) {
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    // Asking the parent first rebuilds a stale chain from the top down.
    m_localToWorld = m_parent ? m_parent->localToWorldMatrix() * local : local;
    m_worldDirty = false;
  }
  return m_localToWorld;
}

// Does not stop at a subtree that is already dirty: each change must raise the version and reach
// the watchers, even when nobody read the matrix in between.
void Transform::MarkWorldDirty() {
  m_worldDirty = true;
  m_worldVersion++;
  hasChanged = true;
  if (watcher) watcher->OnTransformChanged();
  for (Transform* c : m_children) c->MarkWorldDirty();
}

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

void Transform::SetLocalPosition(Vector3 p) {
  m_localPosition = p;
  MarkWorldDirty();
}

Quaternion Transform::rotation() const {
  Quaternion q = m_localRotation;
  // Walks up, putting each parent's rotation in front; scale plays no part.
  for (const Transform* t = m_parent; t; t = t->m_parent) q = t->m_localRotation * q;
  return q;
}

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(m_parent ? (m_parent->rotation().Inverse() * q).Normalized() : q.Normalized());
}

void Transform::SetLocalRotation(Quaternion q) {
  m_localRotation = q;
  MarkWorldDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  m_localScale = s;
  MarkWorldDirty();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = m_localScale;
  for (const Transform* t = m_parent; t; t = t->m_parent) s = Vector3::Scale(s, t->m_localScale);
  return s;
}

// Does not mark the pose dirty; SetParent does that once the new link is in place.
void Transform::DetachFromParent() {
  if (!m_parent) return;
  GameObject::HierarchyChanged();
  auto& siblings = m_parent->m_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  m_parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == m_parent) return;
  if (newParent && newParent->IsChildOf(this)) return;  // a cycle would orphan the subtree
  // The world pose must be read before detaching, because it depends on the old parent chain.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  m_parent = newParent;
  GameObject::HierarchyChanged();
  if (newParent) newParent->m_children.push_back(this);
  if (worldPositionStays) {
    m_localPosition = newParent ? newParent->InverseTransformPoint(worldPos) : worldPos;
    m_localRotation = newParent ? (newParent->rotation().Inverse() * worldRot).Normalized() : worldRot;
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    // A world scale of 2 under a parent scale of 4 gives 0.5 locally; a parent scale of 0 cannot
    // be divided out, so that axis takes the world value.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    m_localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  MarkWorldDirty();
  GameObject& go = gameObject();
  // A tree under construction is woken later as a whole, and a dying object must not be enabled
  // again.
  if (!go.scene().IsConstructing() && !go.IsDestroying()) go.PropagateActivity();
}

int Transform::GetSiblingIndex() const {
  if (!m_parent) {
    auto roots = m_gameObject->scene().Roots();
    auto it = std::find(roots.begin(), roots.end(), m_gameObject);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& s = m_parent->m_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!m_parent) return;  // roots keep creation order
  auto& s = m_parent->m_children;
  // Overlays put themselves on top every frame; staying in place changes nothing.
  int last = static_cast<int>(s.size()) - 1;
  int clamped = std::clamp(index, 0, last);
  if (s[clamped] == this) return;
  GameObject::HierarchyChanged();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The list is one shorter after the erase, so the index is clamped again. It means the final
  // place: in A, B, C, moving A to 1 gives B, A, C, and moving it to 3 puts it last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return t;
}

bool Transform::IsChildOf(const Transform* parent) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == parent) return true;
  return false;
}

// Takes the first child with a matching name at each level and never goes back to try a namesake.
// An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->m_children)
      if (c->gameObject().GetName() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace engine
