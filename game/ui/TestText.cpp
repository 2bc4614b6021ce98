/*
 * Lets a developer trigger a CountingNumber by key: Start settles which counter to use, and Update
 * polls for the key.
 */
#include "game/ui/TestText.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "game/ui/CountingNumber.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(TestText)

void TestText::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("counting", counting);
  v("targetNum", targetNum);
}

void TestText::Start() {
  if (!counting) counting = gameObject().GetComponent<CountingNumber>();
}

void TestText::Update() {
  // Tested before any input is read, so outside dev mode the key press is never looked at.
  if (!engine::App::Options().dev || !counting) return;
  if (engine::Input::GetKeyDown(engine::Key::T)) counting->ChangeTo(targetNum, 1.0f);
}

}  // namespace neatly
