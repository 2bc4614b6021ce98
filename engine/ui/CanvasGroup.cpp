/*
 * Answers what the canvas groups say about an object by walking from it up through its parents on
 * each query, so no result is kept here. Changes to a group raise one counter shared by all
 * groups, which lets callers cache answers until it moves. Enabling, disabling or changing the
 * parent cut also marks the UI system dirty, while alpha and the two flags only move the counter.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(CanvasGroup)

namespace {
// Calls f on every enabled group that applies to go, nearest first, until one ignores its parents.
template <typename F>
void ForEachGroup(const GameObject& go, F&& f) {
  // The walk starts at go itself, so a group applies to its own object too.
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    bool cut = false;
    for (const auto& c : t->gameObject().components()) {
      auto* g = ComponentCast<CanvasGroup>(static_cast<const Component*>(c.get()));
      if (!g || !g->enabled() || g->IsDestroying()) continue;
      f(*g);
      cut = cut || g->ignoreParentGroups();
    }
    // The cut takes effect only after the whole object is visited, so a second group on it still
    // counts.
    if (cut) return;
  }
}
}  // namespace

CanvasGroup::~CanvasGroup() {
  s_version++;
}

void CanvasGroup::SetInteractable(bool value) {
  if (value != m_interactable) s_version++;
  m_interactable = value;
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
  if (value != m_blocksRaycasts) s_version++;
  m_blocksRaycasts = value;
}

void CanvasGroup::SetAlpha(float value) {
  s_version++;
  m_alpha = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
  if (value == m_ignoreParentGroups) return;
  m_ignoreParentGroups = value;
  s_version++;
  UISystem::Instance().MarkDirty();
}

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
  float a = 1.0f;
  // Two nested groups at 0.5 each give 0.25.
  ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.m_alpha; });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.m_interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.m_blocksRaycasts; });
  return ok;
}

void CanvasGroup::OnEnable() {
  s_version++;
  UISystem::Instance().MarkDirty();
}

void CanvasGroup::OnDisable() {
  s_version++;
  UISystem::Instance().MarkDirty();
}

void CanvasGroup::Reflect(FieldVisitor& v) {
  v("alpha", m_alpha);
  v("interactable", m_interactable);
  v("blocksRaycasts", m_blocksRaycasts);
  v("ignoreParentGroups", m_ignoreParentGroups);
  if (v.IsReading()) {
    // Reading writes the fields directly, past the setters; this clamps a stored 1.5 to 1.
    SetAlpha(m_alpha);
    s_version++;
  }
}

}  // namespace engine
