/*
 * Clicks, setters and the group all change the value through Set, which asks the group first, then
 * updates the graphic and reports. The toggle joins its group's list only while enabled, but keeps
 * its reference to the group when disabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(Toggle)

void Toggle::Set(bool value, bool notify) {
  if (value == m_isOn) return;
  ToggleGroup* g = m_group.Get();
  bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  if (grouped && !value && !g->MayTurnOff(*this)) return;
  // Stored before the group hears of it: MayTurnOff then finds this toggle on and lets the
  // previous one go off. With notify, the previous toggle's listeners run before this one's.
  m_isOn = value;
  ShowGraphic();
  if (grouped && value) g->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = m_graphic.Get()) g->SetCrossFadeAlpha(m_isOn ? 1.0f : 0.0f);
}

void Toggle::SetGraphic(Graphic* g) {
  m_graphic = g;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = m_group.Get()) old->Remove(*this);
  m_group = group;
  if (group && isActiveAndEnabled()) {
    group->Add(*this);
    if (m_isOn) group->NotifyToggleOn(*this, true);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!m_isOn);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = m_group.Get()) g->Add(*this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = m_group.Get()) g->Remove(*this);
  Selectable::OnDisable();
}

void Toggle::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v("isOn", m_isOn);
  v("graphic", m_graphic);
  v("group", m_group);
}

}  // namespace engine
