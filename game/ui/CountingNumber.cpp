/*
 * Counts a text towards a target by adding a curve's offset to startNum on each update. ChangeTo
 * sets up the run and Update carries it out, then makes the target the next starting value so that
 * counts can follow one another.
 */
#include "game/ui/CountingNumber.h"

#include <regex>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(CountingNumber)

void CountingNumber::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("changeType", changeType);
}

void CountingNumber::Start() {
  mText = gameObject().GetComponent<engine::Text>();
  if (!mText) return;
  static const std::regex NUMBER("^[+-]?\\d*$");
  const std::string& shown = mText->text();
  // Text with anything besides a sign and digits, such as "x2", leaves startNum as it was.
  if (!std::regex_match(shown, NUMBER)) return;
  try {
    startNum = std::stoi(shown);
  } catch (const std::exception&) {
    // A bare sign or an empty text has no number to start from.
    startNum = 0;
  }
}

// startNum moves only when a count ends, so a call during a running count begins again from that
// count's start, not from the number shown.
void CountingNumber::ChangeTo(int32_t target, float seconds) {
  currTime = startNum;
  targetNum = target;
  duration = seconds;
  time = 0.0f;
  isStartChange = true;
  switch (changeType) {
    case ChangeType::Linear:
      changeText = std::make_unique<LinearType>(startNum, target, seconds);
      break;
    case ChangeType::Easein:
      changeText = std::make_unique<EaseinType>(startNum, target, seconds);
      break;
    case ChangeType::Easeout:
      changeText = std::make_unique<EaseoutType>(startNum, target, seconds);
      break;
  }
}

void CountingNumber::Update() {
  if (!isStartChange) return;
  time += engine::Time::deltaTime;
  if (time < duration) {
    if (!changeText) return;
    int32_t value = startNum + changeText->ChangeText(time);
    if (value != currTime) {
      currTime = value;
      if (mText) mText->SetText(std::to_string(value));
    }
    return;
  }
  // The target is written directly, so truncation in the curve cannot leave the count one short. A
  // duration of zero arrives here on the first update.
  if (mText) mText->SetText(std::to_string(targetNum));
  changeText.reset();
  startNum = targetNum;
  currTime = targetNum;
  time = 0.0f;
  isStartChange = false;
}

}  // namespace neatly
