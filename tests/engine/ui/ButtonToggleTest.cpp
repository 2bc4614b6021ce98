/*
 * Sends pointer presses and releases through the UI event system and checks how buttons and
 * toggles react. The button tests cover which press and release pairs count as a click, how
 * interactability blocks them, and how the tint follows the state. The toggle tests record value
 * changes as short strings, so both the number and the order of notifications can be compared.
 * Positions assume the canvas centre at (540, 960), with widget offsets added to it.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

class ButtonTest : public UIFixture {
 protected:
  // The label is created before the button component is added, and it stays a raycast target. It
  // covers the middle of the button, so the tests' presses reach the button only through its
  // child.
  ButtonTest() {
    buttonObject = Panel("Button", nullptr, {0, 0}, {200, 100});
    // A label child: presses land on it, the button above handles them.
    label = Panel("Label", &buttonObject->transform(), {0, 0}, {100, 50});
    button = buttonObject->AddComponent<Button>();
    button->onClick.AddListener([this] { clicks++; });
  }
  GameObject* buttonObject;
  GameObject* label;
  Button* button;
  int clicks = 0;
  const Vector2 on{540, 960};
  // 240 above the centre, far outside a button that reaches only 50 up.
  const Vector2 off{540, 1200};
};

TEST_F(ButtonTest, ClicksOnlyWhenPressAndReleaseLandOnIt) {
  struct Case {
    const char* name;
    Vector2 press, release;
    int clicks;
  };
  const Case cases[] = {
      {"press and release on its label", on, on + Vector2(5, 0), 1},
      {"press on it, release elsewhere", on, off, 0},
      {"press elsewhere, release on it", off, on, 0},
      {"press and release elsewhere", off, off, 0},
      {"slide away and back before release", on, on, 1},
  };
  for (const Case& c : cases) {
    clicks = 0;
    Press(c.press);
    // Only the row whose name contains "slide" holds the pointer elsewhere in between, so renaming
    // that row would drop the step.
    if (std::string(c.name).find("slide") != std::string::npos) Hold(off);
    Release(c.release);
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

TEST_F(ButtonTest, NotInteractableOrUnderANonInteractableGroupDoesNotClick) {
  button->SetInteractable(false);
  Press(on);
  Release(on);
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  // The group sits on the canvas, an ancestor of the button, and must block it although the
  // button's own flag is on.
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Press(on);
  Release(on);
  EXPECT_EQ(clicks, 0);
  // The button still catches the pointer: nothing under it is reached either.
  EXPECT_EQ(EventSystem::Instance().RaycastTop(on), label);
  group->SetInteractable(true);
  Press(on);
  Release(on);
  EXPECT_EQ(clicks, 1);
  button->onClick.RemoveAllListeners();
  Press(on);
  Release(on);
  // Still 1: the third click had no listener left to call.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TintFollowsPressedAndDisabledStates) {
  // No fade, so each tint can be compared exactly right after the frame that sets it.
  button->colors.fadeDuration = 0.0f;
  Image* image = buttonObject->GetComponent<Image>();
  Idle();
  EXPECT_TRUE(image->tint() == button->colors.normalColor);
  Press(on);
  EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
  EXPECT_TRUE(image->tint() == button->colors.pressedColor);
  // Dragging off while still pressed returns the button to Normal, before any release.
  Hold(off);
  EXPECT_EQ(button->currentState(), Selectable::State::Normal);
  Release(off);
  button->SetInteractable(false);
  Idle();
  EXPECT_TRUE(image->tint() == button->colors.disabledColor);
  // The authored colour stays untouched underneath the tint.
  EXPECT_TRUE(image->color() == Color::white());
}

TEST_F(ButtonTest, TintFadesOverItsDuration) {
  button->colors.fadeDuration = 0.1f;
  Press(on);
  Color mid = buttonObject->GetComponent<Image>()->tint();
  // The first frame is only partway through the fade, so red is still above its pressed value.
  EXPECT_GT(mid.r, button->colors.pressedColor.r);
  Idle(0);
  for (int i = 0; i < 8; i++) Hold(on);
  EXPECT_TRUE(buttonObject->GetComponent<Image>()->tint() == button->colors.pressedColor);
}

TEST_F(ButtonTest, ScriptedInputDrivesClicksThroughTheFrame) {
  // Clears the pointer source of the event system, so the click can only come from the scripted
  // input.
  EventSystem::Instance().SetPointerSource(nullptr);
  ScriptedInput& script = ScriptedInput::Install();
  script.Press(on);
  scene.Tick(ui_test::FRAME);
  script.Release(on);
  scene.Tick(ui_test::FRAME);
  EXPECT_EQ(clicks, 1);
  // The input source is set through a static call, so it is cleared here to keep the script from
  // reaching later tests.
  Input::SetSource(nullptr);
}

class ToggleTest : public UIFixture {
 protected:
  // Sets the initial value before adding the listener and without notifying, so setup leaves no
  // entry in changes. The checkmark is no raycast target, so clicks land on the toggle's own
  // panel. The listener keeps the name pointer, so the name must outlive the toggle, as a string
  // literal does.
  Toggle* MakeToggle(const char* name, Vector2 at, bool isOn) {
    GameObject* go = Panel(name, nullptr, at, {100, 100});
    GameObject* check = Panel("Checkmark", &go->transform(), {0, 0}, {50, 50});
    check->GetComponent<Image>()->SetRaycastTarget(false);
    Toggle* t = go->AddComponent<Toggle>();
    t->SetIsOnWithoutNotify(isOn);
    t->SetGraphic(check->GetComponent<Image>());
    t->onValueChanged.AddListener(
        [this, name](bool v) { changes.push_back(std::string(name) + (v ? "+" : "-")); });
    return t;
  }
  void Click(Vector2 at) {
    Press(at);
    Release(at);
  }
  std::vector<std::string> changes;
};

TEST_F(ToggleTest, ClickFlipsValueAndGraphic) {
  Toggle* t = MakeToggle("Sound", {0, 0}, false);
  // The toggle exposes its graphic as a base type, and the cast gets back the Image whose fade
  // alpha shows whether the mark is visible.
  Image* check = t->graphic() ? dynamic_cast<Image*>(t->graphic()) : nullptr;
  ASSERT_TRUE(check);
  EXPECT_FLOAT_EQ(check->crossFadeAlpha(), 0.0f);
  Click({540, 960});
  EXPECT_TRUE(t->isOn());
  EXPECT_FLOAT_EQ(check->crossFadeAlpha(), 1.0f);
  Click({540, 960});
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"Sound+", "Sound-"}));
  // Setting the value in code fires the listeners; the quiet setter and a repeat do not.
  t->SetIsOn(true);
  t->SetIsOn(true);
  t->SetIsOnWithoutNotify(false);
  // Two entries from the clicks and one from the first SetIsOn.
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_FLOAT_EQ(check->crossFadeAlpha(), 0.0f);
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
  GameObject* groupObject = RectTransform::Create("Tabs", &canvasObject->transform());
  auto* group = groupObject->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("A", {-200, 0}, true);
  Toggle* b = MakeToggle("B", {200, 0}, false);
  a->SetGroup(group);
  b->SetGroup(group);
  // 740 is the centre 540 plus the offset of 200 given to B.
  Click({740, 960});
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  // The old toggle reports off before the new one reports on, so a listener does not see two of
  // them on.
  EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
  // The toggle that is on cannot switch itself off...
  Click({740, 960});
  EXPECT_TRUE(b->isOn());
  // ...unless the group allows it.
  group->allowSwitchOff = true;
  Click({740, 960});
  EXPECT_FALSE(b->isOn());
  // With switching off allowed, the click leaves the whole group empty and no other toggle takes
  // over.
  EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
