#pragma once

#include <cstdint>

#include "engine/assets/EnumField.h"
#include "engine/core/Component.h"
#include "engine/core/LiveComponents.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class FieldVisitor;
class Graphic;

// Tints of a selectable in each of its states; the tint multiplies the target graphic's colour.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Scales every tint (above 1 brightens).
  float colorMultiplier = 1.0f;
  // Seconds a tint change takes.
  float fadeDuration = 0.1f;

  void Reflect(FieldVisitor& v);
};

// How a selectable shows its state.
enum class Transition { None, ColorTint };

// Base of the pointer-driven controls (buttons, toggles): an interactable flag, the state the pointer
// puts it in, and a colour tint of its target graphic per state.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  // The state the tint shows.
  enum class State { Normal, Highlighted, Pressed, Disabled };

  // Its own flag; see IsInteractable for the effective one.
  bool interactable() const { return m_interactable; }
  void SetInteractable(bool value) { m_interactable = value; }
  // Interactable here and allowed by every canvas group above.
  bool IsInteractable() const;
  // The graphic the tint applies to (the graphic on this object when none is set).
  Graphic* targetGraphic() const { return m_targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* g);
  // How the state shows, and the tints per state.
  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  // The state now.
  State currentState() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  void Reflect(FieldVisitor& v) override;

  // The selectables enabled on active objects, in scene order. Their tints move once a frame, right
  // after every Update, from this list: an idle menu visits only live controls and does little for each.
  static const LiveComponents<Selectable>& allSelectables();
  // Moves the tint of every started, live selectable of scene towards its state's colour (the frame
  // does this after Update).
  static void AdvanceTransitions(Scene& scene);

 protected:
  void LiveChanged(bool live) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Moves the tint towards the current state's colour (instantly when asked).
  void ApplyTransition(bool instant);

 private:
  // The groups' verdict for this object, valid while neither the hierarchy nor any group has changed.
  mutable uint64_t m_groupsCheckedAt = 0;
  mutable uint64_t m_groupsHierarchyAt = 0;
  mutable bool m_groupsAllow = true;
  Color TargetTint(State s) const;

  bool m_interactable = true;
  Ref<Graphic> m_targetGraphic;
  bool m_pointerDown = false;
  bool m_pointerInside = false;
  Color m_fadeFrom = Color::white();
  Color m_fadeTo = Color::white();
  float m_fadeElapsed = 0.0f;
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::Transition> {
  static constexpr EnumEntry<engine::Transition> ENTRIES[] = {{engine::Transition::None, "None"},
                                                              {engine::Transition::ColorTint, "ColorTint"}};
};
