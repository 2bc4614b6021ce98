/*
 * Enforces the rule between the toggles that have joined. A toggle asks MayTurnOff before going
 * off and calls NotifyToggleOn after going on; the group answers by calling Set on the others,
 * which leads back into MayTurnOff.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Toggle.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(ToggleGroup)

void ToggleGroup::Add(Toggle& toggle) {
  for (auto& t : m_toggles)
    if (t.Get() == &toggle) return;
  m_toggles.push_back(Ref<Toggle>(&toggle));
}

void ToggleGroup::Remove(Toggle& toggle) {
  std::erase_if(m_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (auto& t : m_toggles)
    if (t && t->isOn()) on.push_back(t.Get());
  return on;
}

bool ToggleGroup::MayTurnOff(const Toggle& toggle) const {
  if (allowSwitchOff || m_forcingOff) return true;
  for (auto& t : m_toggles)
    if (t && t.Get() != &toggle && t->isOn()) return true;
  return false;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Iterates over a copy because Set can run listeners, and those may add or remove toggles in
  // m_toggles.
  auto toggles = m_toggles;
  for (auto& t : toggles)
    if (t && t.Get() != &toggle && t->isOn()) t->Set(false, notify);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // While this is set, MayTurnOff agrees even for the last toggle that is on.
  m_forcingOff = true;
  auto toggles = m_toggles;
  for (auto& t : toggles)
    if (t) t->Set(false, notify);
  m_forcingOff = false;
}

void ToggleGroup::Start() {
  // Authored states may break the rule; the first toggle that is on wins.
  std::vector<Toggle*> on = ActiveToggles();
  if (on.size() > 1) NotifyToggleOn(*on.front(), true);
  // With none on, the toggle that joined first is turned on and its listeners are told.
  if (on.empty() && !allowSwitchOff && !m_toggles.empty() && m_toggles.front())
    m_toggles.front()->SetIsOn(true);
}

void ToggleGroup::Reflect(FieldVisitor& v) {
  v("allowSwitchOff", allowSwitchOff);
}

}  // namespace engine
