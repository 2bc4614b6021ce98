#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class FieldVisitor;
class GameObject;

// Fades and gates a whole subtree: alphas of nested groups multiply, and every group up the chain must
// let the pointer through (blocksRaycasts) or allow interaction (interactable). A group that ignores its
// parents cuts the chain.
class CanvasGroup : public Behaviour {
 public:
  const char* TypeName() const override { return "CanvasGroup"; }

  // The group's own alpha, 0..1.
  float alpha() const { return m_alpha; }
  void SetAlpha(float value);
  // When false, selectables below do not react (their graphics still catch the pointer).
  bool interactable() const { return m_interactable; }
  void SetInteractable(bool value);
  // When false, the pointer passes through every graphic below.
  bool blocksRaycasts() const { return m_blocksRaycasts; }
  void SetBlocksRaycasts(bool value);
  // When true, groups above this one have no effect on the subtree.
  bool ignoreParentGroups() const { return m_ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value);

  // Product of the alphas of the groups that apply to go (1 when none do).
  static float EffectiveAlpha(const GameObject& go);
  // True when every group that applies to go is interactable.
  static bool AllowsInteraction(const GameObject& go);
  // True when every group that applies to go blocks raycasts.
  static bool AllowsRaycasts(const GameObject& go);

  // Moves whenever any group's alpha, flags, enabled state or existence changes, so callers can cache
  // what the groups say between changes.
  static uint64_t version() { return s_version; }

  ~CanvasGroup() override;
  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float m_alpha = 1.0f;
  bool m_interactable = true;
  bool m_blocksRaycasts = true;
  bool m_ignoreParentGroups = false;
  static inline uint64_t s_version = 1;
};

}  // namespace engine
