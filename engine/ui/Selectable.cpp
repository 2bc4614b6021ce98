/*
 * Keeps a control's graphic tinted to match its state. Pointer handlers and the interactable
 * checks decide the state, TargetTint turns it into a colour, and ApplyTransition blends the
 * graphic towards it. The handlers start a fade without advancing its clock; the frame hook adds
 * the time, walking the shared list that LiveChanged maintains. Changes that raise no pointer
 * event, such as a flag or colour edit, are therefore picked up by the next frame's pass.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Right after Update and routines, where each control's own Update used to move its tint, and before
// tweens and delayed calls.
constexpr int TRANSITION_ORDER = -10;

// Built on first use, so it works even when reached during static initialization.
LiveComponents<Selectable>& Registry() {
  static LiveComponents<Selectable> live;
  return live;
}

// The variable exists only so that its initializer registers the hook at static initialization,
// without a setup call.
[[maybe_unused]] const bool g_hooks = [] {
  FrameHooks::Register(FramePhase::AfterUpdate, TRANSITION_ORDER,
                       [](Scene& scene) { Selectable::AdvanceTransitions(scene); });
  return true;
}();
}  // namespace

const LiveComponents<Selectable>& Selectable::allSelectables() {
  return Registry();
}

void Selectable::LiveChanged(bool live) {
  if (live)
    Registry().Add(this);
  else
    Registry().Remove(this);
}

void Selectable::AdvanceTransitions(Scene& scene) {
  // Menus keep fading while the game is paused. Tints change nothing in the list, so it is walked as is.
  float dt = Time::unscaledDeltaTime;
  for (Selectable* s : Registry().all()) {
    // The list spans scenes, so controls of other scenes are skipped here and must not have their
    // clocks advanced.
    if (&s->gameObject().scene() != &scene || !s->HasStarted() || s->IsDestroying()) continue;
    s->m_fadeElapsed += dt;
    s->ApplyTransition(false);
  }
}

void ColorBlock::Reflect(FieldVisitor& v) {
  v("normalColor", normalColor);
  v("highlightedColor", highlightedColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
  v("colorMultiplier", colorMultiplier);
  v("fadeDuration", fadeDuration);
}

void Selectable::SetTargetGraphic(Graphic* g) {
  m_targetGraphic = g;
}

bool Selectable::IsInteractable() const {
  if (!m_interactable) return false;
  // Walking up the groups every frame for every button adds up; their answer only moves when the
  // hierarchy or a group changes.
  uint64_t h = GameObject::hierarchyVersion(), g = CanvasGroup::version();
  // The cached answer holds only while both counters match, so either one moving forces a new
  // walk.
  if (m_groupsHierarchyAt != h || m_groupsCheckedAt != g) {
    m_groupsAllow = CanvasGroup::AllowsInteraction(gameObject());
    m_groupsHierarchyAt = h;
    m_groupsCheckedAt = g;
  }
  return m_groupsAllow;
}

Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  // A press dragged off the control falls through to Normal, and shows as Pressed again if the
  // pointer returns while still down.
  if (m_pointerDown && m_pointerInside) return State::Pressed;
  if (m_pointerInside) return State::Highlighted;
  return State::Normal;
}

Color Selectable::TargetTint(State s) const {
  Color c = s == State::Disabled      ? colors.disabledColor
            : s == State::Pressed     ? colors.pressedColor
            : s == State::Highlighted ? colors.highlightedColor
                                      : colors.normalColor;
  // The multiplier scales alpha too: a disabled alpha of 0.5 with a multiplier of 2 gives 1.
  float k = colors.colorMultiplier;
  return {c.r * k, c.g * k, c.b * k, c.a * k};
}

void Selectable::ApplyTransition(bool instant) {
  Graphic* g = m_targetGraphic.Get();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    g->SetTint(Color::white());
    return;
  }
  Color target = TargetTint(currentState());
  // A new target restarts the clock from the tint now on the graphic, so a fade interrupted
  // halfway turns around without a jump.
  if (!(target == m_fadeTo)) {
    m_fadeFrom = g->tint();
    m_fadeTo = target;
    m_fadeElapsed = 0.0f;
  }
  if (instant || colors.fadeDuration <= 0.0f) m_fadeElapsed = colors.fadeDuration;
  // With a duration of 0.1, 0.05 seconds elapsed gives t = 0.5. A zero duration goes straight to
  // 1, avoiding the division.
  float t = colors.fadeDuration > 0.0f ? m_fadeElapsed / colors.fadeDuration : 1.0f;
  g->SetTint(Color::Lerp(m_fadeFrom, m_fadeTo, t));
}

void Selectable::OnPointerDown(PointerEventData&) {
  m_pointerDown = true;
  ApplyTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  m_pointerDown = false;
  ApplyTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  m_pointerInside = true;
  ApplyTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_pointerInside = false;
  ApplyTransition(false);
}

void Selectable::Awake() {
  if (!m_targetGraphic) m_targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  ApplyTransition(true);
}

void Selectable::OnDisable() {
  m_pointerDown = false;
  m_pointerInside = false;
  // White multiplies to no change, so a disabled control leaves its graphic in its own colour. The
  // fade target is set to match, so enabling it in a non-white state counts as a change.
  if (Graphic* g = m_targetGraphic.Get()) g->SetTint(Color::white());
  m_fadeTo = Color::white();
}

void Selectable::Reflect(FieldVisitor& v) {
  v("interactable", m_interactable);
  v("transition", transition);
  v("colors", colors);
  v("targetGraphic", m_targetGraphic);
}

}  // namespace engine
