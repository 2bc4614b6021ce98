#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class RectTransform;

// Told when a transform's world pose or its object's layer changes, so a system can keep a list of what
// moved instead of looking at every object each step.
class TransformWatcher {
 public:
  virtual void OnTransformChanged() = 0;

 protected:
  ~TransformWatcher() = default;
};

// Position, rotation and scale of a scene object, and its place in the hierarchy.
class Transform : public Object {
 public:
  explicit Transform(GameObject& owner);
  ~Transform() override;

  // The scene object this transform belongs to.
  GameObject& gameObject() const { return *m_gameObject; }
  // This transform as a rectangle transform, or null; layout walks ask it of every child each frame.
  virtual RectTransform* AsRectTransform() { return nullptr; }
  const RectTransform* AsRectTransform() const { return const_cast<Transform*>(this)->AsRectTransform(); }

  // World position.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  // Position relative to the parent.
  Vector3 localPosition() const { return m_localPosition; }
  void SetLocalPosition(Vector3 p);
  // World rotation.
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Quaternion localRotation() const { return m_localRotation; }
  void SetLocalRotation(Quaternion q);
  // World Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 localScale() const { return m_localScale; }
  void SetLocalScale(Vector3 s);
  // World scale, ignoring any skew the parents' rotations introduce.
  Vector3 lossyScale() const;

  // World axes of this transform.
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  // Rotation only.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
  // Rotation and scale.
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }
  // Moves by an offset in world space.
  void Translate(Vector3 offset) { SetPosition(position() + offset); }
  // Turns about z by degrees, in local space.
  void RotateZ(float degrees) { SetLocalRotation(m_localRotation * Quaternion::Euler(0, 0, degrees)); }

  Transform* parent() const { return m_parent; }
  // Reparents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform* GetChild(int index) const { return m_children.at(index); }
  const std::vector<Transform*>& children() const { return m_children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root();
  // True when this is parent or lies below it.
  bool IsChildOf(const Transform* parent) const;
  // Finds a descendant by a path of child names ("Shelf/Targets/Left").
  Transform* Find(std::string_view path) const;

  // Grows whenever the world pose of this transform changes; physics uses it to sync static bodies.
  uint64_t worldVersion() const { return m_worldVersion; }
  // Set on every change of the world pose; cleared by whoever consumes it.
  bool hasChanged = true;
  // Hears every change of the world pose (physics sets it on objects with bodies or colliders).
  TransformWatcher* watcher = nullptr;

 protected:
  void MarkWorldDirty();

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();

  GameObject* m_gameObject;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  Vector3 m_localPosition;
  Quaternion m_localRotation;
  Vector3 m_localScale = Vector3::one();
  mutable Matrix4x4 m_localToWorld;
  mutable bool m_worldDirty = true;
  uint64_t m_worldVersion = 1;
};

}  // namespace engine
