#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class FieldVisitor;
class Graphic;
class ToggleGroup;

// An on/off control: a click flips it, its graphic shows only while on, and onValueChanged hears every
// change. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  const char* TypeName() const override { return "Toggle"; }

  // Listeners called with the new value on every change.
  UIEvent<bool> onValueChanged;

  // The value.
  bool isOn() const { return m_isOn; }
  // Changes the value and tells the listeners (a group may refuse to turn its last toggle off).
  void SetIsOn(bool value) { Set(value, true); }
  // Changes the value without telling the listeners.
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  // The graphic shown while on (a check mark).
  Graphic* graphic() const { return m_graphic.Get(); }
  void SetGraphic(Graphic* g);
  // The group that keeps one toggle on, or nullptr.
  ToggleGroup* group() const { return m_group.Get(); }
  // Moves the toggle into a group (nullptr: none).
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;

  void Reflect(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool m_isOn = true;
  Ref<Graphic> m_graphic;
  Ref<ToggleGroup> m_group;
};

}  // namespace engine
