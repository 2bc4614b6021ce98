#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;
class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching all off is allowed).
class ToggleGroup : public Behaviour {
 public:
  const char* TypeName() const override { return "ToggleGroup"; }

  // When false, the toggle that is on cannot be turned off by itself.
  bool allowSwitchOff = false;

  // True when some toggle of the group is on.
  bool AnyTogglesOn() const;
  // The toggles that are on.
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every toggle off (ignoring allowSwitchOff).
  void SetAllTogglesOff(bool notify = true);

  void Reflect(FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  friend class Toggle;
  void Add(Toggle& toggle);
  void Remove(Toggle& toggle);
  // A toggle turned on: the others go off.
  void NotifyToggleOn(Toggle& toggle, bool notify);
  // True when toggle may go off: another is on, or switching off is allowed.
  bool MayTurnOff(const Toggle& toggle) const;

  std::vector<Ref<Toggle>> m_toggles;
  bool m_forcingOff = false;
};

}  // namespace engine
