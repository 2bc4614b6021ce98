/*
 * Gives components their kind bits, shortcuts to their object, and the step between live and not
 * live. RefreshEnabledState compares the wanted state with the one last applied, so an unchanged
 * state triggers no callback. Behaviour hands its coroutine calls to the scene, naming itself as
 * owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

int NextComponentKindBit() {
  static int next = 0;
  // Bits run from 0 to 63; the 65th kind gets -1, which sends IsKind to dynamic_cast.
  return next < 64 ? next++ : -1;
}

Transform& Component::transform() const {
  return m_gameObject->transform();
}

const std::string& Component::tag() const {
  return m_gameObject->tag();
}

bool Component::isActiveAndEnabled() const {
  return m_gameObject && IsEnabledFlag() && m_gameObject->activeInHierarchy();
}

void Component::RefreshEnabledState() {
  bool want = m_awoken && !m_destroying && isActiveAndEnabled();
  if (want == m_enabledApplied) return;
  ApplyEnabledState(want);
}

void Component::ApplyEnabledState(bool live) {
  // Recorded before the callbacks, so a SetEnabled call inside OnEnable compares against the new
  // state.
  m_enabledApplied = live;
  LiveChanged(live);
  if (live)
    OnEnable();
  else
    OnDisable();
}

void Behaviour::SetEnabled(bool value) {
  if (m_enabled == value) return;
  m_enabled = value;
  GameObject::HierarchyChanged();
  if (!gameObject().scene().IsConstructing()) RefreshEnabledState();
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
  return gameObject().scene().StartCoroutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
  gameObject().scene().StopCoroutine(handle);
}

void Behaviour::StopAllCoroutines() {
  gameObject().scene().StopAllCoroutines(this);
}

}  // namespace engine
