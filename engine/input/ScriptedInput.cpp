/*
 * Feeds pointer and key events to Input on chosen frames, as a device would. Scripts come in
 * through FromJson, which checks entries with ReadEvent and sorts the good ones by frame, while
 * calls such as Press and TapKey fill a separate queue. Poll first releases the keys tapped in the
 * previous frame, then plays the script events that are due, then the queue, and finally advances
 * m_frame, so frame numbers count Poll calls.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

using json = nlohmann::json;

// One hook is shared by all scripts; while it is empty, Emit falls back to the main camera.
ScriptedInput::WorldToScreen& WorldHook() {
  static ScriptedInput::WorldToScreen hook;
  return hook;
}

// Rows serve both directions: ReadEvent looks up by name, ToJson by type, tap and isKey. "key" and
// "keydown" are both KeyDown and differ only in tap.
struct TypeName {
  const char* name;
  InputEvent::Type type;
  bool needsPosition;
  bool isKey;
  bool tap;
};
constexpr TypeName TYPES[] = {
    {"press", InputEvent::Type::PointerDown, true, false, false},
    {"move", InputEvent::Type::PointerMove, true, false, false},
    {"release", InputEvent::Type::PointerUp, false, false, false},
    {"key", InputEvent::Type::KeyDown, false, true, true},
    {"keydown", InputEvent::Type::KeyDown, false, true, false},
    {"keyup", InputEvent::Type::KeyUp, false, true, false},
};

const char* KNOWN_MEMBERS[] = {"frame", "type", "x", "y", "world", "key"};

// Reads one event; false (with the problem in message) when it cannot be played.
bool ReadEvent(const json& j, ScriptedInput::Event& e, std::string& field, std::string& message) {
  if (!j.is_object()) {
    message = "expected an object";
    return false;
  }
  // The field name is set ahead of its check, so on failure the caller can report which member was
  // at fault.
  field = "frame";
  auto frame = j.find("frame");
  // The kind is tested before get, which would throw on a string; 10.5 and "10" are both refused.
  if (frame == j.end() || !frame->is_number_integer() || frame->get<int64_t>() < 0) {
    message = "expected a frame number of 0 or more";
    return false;
  }
  e.frame = frame->get<int64_t>();

  field = "type";
  auto type = j.find("type");
  const TypeName* kind = nullptr;
  if (type != j.end() && type->is_string())
    for (const TypeName& t : TYPES)
      if (type->get<std::string>() == t.name) kind = &t;
  if (!kind) {
    message = "expected one of press, move, release, key, keydown, keyup";
    return false;
  }
  e.type = kind->type;
  e.tap = kind->tap;

  field = "world";
  auto world = j.find("world");
  if (world != j.end()) {
    if (!world->is_boolean()) {
      message = "expected true or false";
      return false;
    }
    e.world = world->get<bool>();
  }

  auto x = j.find("x"), y = j.find("y");
  bool hasX = x != j.end(), hasY = y != j.end();
  // One coordinate demands the other: a release with only x fails naming y, while a release with
  // neither skips this block and keeps hasPosition false. Key events ignore both.
  if (!kind->isKey && (hasX || hasY || kind->needsPosition)) {
    field = (!hasX || !x->is_number()) ? "x" : "y";
    if (!hasX || !hasY || !x->is_number() || !y->is_number()) {
      message = "expected a number";
      return false;
    }
    e.position = {x->get<float>(), y->get<float>()};
    e.hasPosition = true;
  }

  if (kind->isKey) {
    field = "key";
    auto key = j.find("key");
    if (key == j.end() || !key->is_string()) {
      message = "expected a key name";
      return false;
    }
    if (!KeyFromName(key->get<std::string>(), e.key)) {
      message = "unknown key '" + key->get<std::string>() + "'";
      return false;
    }
  }
  return true;
}

}  // namespace

void ScriptedInput::SetWorldToScreen(WorldToScreen convert) {
  WorldHook() = std::move(convert);
}

// Problems with the file as a whole give nullptr and fill error. A bad single event does not: the
// script is still returned, with the problem listed in its errors().
std::unique_ptr<ScriptedInput> ScriptedInput::LoadFile(const std::string& filePath, std::string& error) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) {
    error = filePath + ": missing input script";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  json document;
  std::string why;
  if (!ParseJson(text.str(), document, why)) {
    error = filePath + ": not valid JSON: " + why;
    return nullptr;
  }
  if (!document.is_object() || !document.contains("events") || !document["events"].is_array()) {
    error = filePath + ": field 'events': expected a list of events";
    return nullptr;
  }
  try {
    return FromJson(document, filePath);
  } catch (const json::exception& e) {
    // The reader checks every kind it takes; this is the net for what it might still miss.
    error = filePath + ": " + JsonErrorText(e);
    return nullptr;
  }
}

std::unique_ptr<ScriptedInput> ScriptedInput::FromJson(const json& document, const std::string& context) {
  auto script = std::make_unique<ScriptedInput>();
  script->m_context = context;
  // Records and logs a problem without ending the read; the callers below decide whether to stop,
  // skip or go on.
  auto fail = [&](const std::string& message) {
    script->m_errors.push_back(message);
    Log::Error(message);
  };
  if (!document.is_object()) {
    fail(context + ": expected an object with a list of events");
    return script;
  }
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "events") fail(context + ": unknown field '" + it.key() + "'");
  auto events = document.find("events");
  if (events == document.end() || !events->is_array()) {
    fail(context + ": field 'events': expected a list of events");
    return script;
  }
  for (size_t i = 0; i < events->size(); i++) {
    const json& j = (*events)[i];
    // The quote opened here is closed by the messages below, giving for example "name: field
    // 'events[3].key': unknown key 'Foo'; event skipped".
    std::string where = context + ": field 'events[" + std::to_string(i) + "]";
    Event e;
    std::string field, message;
    if (!ReadEvent(j, e, field, message)) {
      fail(where + (field.empty() || !j.is_object() ? "" : "." + field) + "': " + message +
           "; event skipped");
      continue;
    }
    // An unknown member is reported, but the event itself is still kept.
    for (auto m = j.begin(); m != j.end(); ++m)
      if (std::find_if(std::begin(KNOWN_MEMBERS), std::end(KNOWN_MEMBERS),
                       [&](const char* k) { return m.key() == k; }) == std::end(KNOWN_MEMBERS))
        fail(where + "." + m.key() + "': unknown field");
    script->m_script.push_back(e);
  }
  // Authored order breaks ties between events of one frame.
  std::stable_sort(script->m_script.begin(), script->m_script.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return script;
}

// Covers m_script only, including events already played; queued events are left out.
json ScriptedInput::ToJson() const {
  json events = json::array();
  for (const Event& e : m_script) {
    json j = {{"frame", e.frame}};
    for (const TypeName& t : TYPES)
      if (t.type == e.type && t.tap == e.tap && (t.isKey == (e.key != Key::Count))) j["type"] = t.name;
    if (e.world) j["world"] = true;
    if (e.hasPosition) {
      j["x"] = e.position.x;
      j["y"] = e.position.y;
    }
    if (e.key != Key::Count) j["key"] = KeyName(e.key);
    events.push_back(std::move(j));
  }
  return {{"events", std::move(events)}};
}

ScriptedInput& ScriptedInput::Install(std::unique_ptr<ScriptedInput> script) {
  if (!script) script = std::make_unique<ScriptedInput>();
  // The reference is taken before the move empties the pointer. Input owns the script from then
  // on, so the reference is valid only until another source is set.
  ScriptedInput& installed = *script;
  Input::SetSource(std::move(script));
  return installed;
}

bool ScriptedInput::InstallFile(const std::string& filePath, std::string& error) {
  auto script = LoadFile(filePath, error);
  if (!script) return false;
  Install(std::move(script));
  return true;
}

// The event's frame stays 0 and is not consulted, because Poll plays the whole queue at its next
// call.
void ScriptedInput::Queue(InputEvent::Type type, Vector2 position, bool hasPosition, bool world) {
  Event e;
  e.type = type;
  e.position = position;
  e.hasPosition = hasPosition;
  e.world = world;
  m_queued.push_back(e);
}

void ScriptedInput::Press(Vector2 screen) {
  Queue(InputEvent::Type::PointerDown, screen, true, false);
}
void ScriptedInput::Move(Vector2 screen) {
  Queue(InputEvent::Type::PointerMove, screen, true, false);
}
void ScriptedInput::Release() {
  Queue(InputEvent::Type::PointerUp, {}, false, false);
}
void ScriptedInput::Release(Vector2 screen) {
  Queue(InputEvent::Type::PointerUp, screen, true, false);
}
void ScriptedInput::PressWorld(Vector2 world) {
  Queue(InputEvent::Type::PointerDown, world, true, true);
}
void ScriptedInput::MoveWorld(Vector2 world) {
  Queue(InputEvent::Type::PointerMove, world, true, true);
}
void ScriptedInput::ReleaseWorld(Vector2 world) {
  Queue(InputEvent::Type::PointerUp, world, true, true);
}

void ScriptedInput::KeyDown(Key key) {
  Event e;
  e.type = InputEvent::Type::KeyDown;
  e.key = key;
  m_queued.push_back(e);
}

void ScriptedInput::KeyUp(Key key) {
  Event e;
  e.type = InputEvent::Type::KeyUp;
  e.key = key;
  m_queued.push_back(e);
}

void ScriptedInput::TapKey(Key key) {
  Event e;
  e.type = InputEvent::Type::KeyDown;
  e.key = key;
  e.tap = true;
  m_queued.push_back(e);
}

bool ScriptedInput::finished() const {
  // A pending tap release counts as unfinished: if the last event is a tap on frame 30, this turns
  // true only after the Poll for frame 31.
  return m_next >= m_script.size() && m_queued.empty() && m_tapsToRelease.empty();
}

void ScriptedInput::Emit(const Event& e, std::vector<InputEvent>& out) {
  InputEvent event;
  event.type = e.type;
  event.key = e.key;
  event.hasPosition = e.hasPosition;
  event.position = e.position;
  // World points are converted when played, not when read or queued, so they follow the camera as
  // it is on that frame. A hook, when set, takes precedence and the camera is not tried even if
  // the hook returns false.
  if (e.hasPosition && e.world) {
    const WorldToScreen& convert = WorldHook();
    Vector2 screen;
    bool converted = false;
    if (convert) {
      converted = convert(e.position, screen);
    } else if (Camera* camera = Camera::main()) {
      Vector3 p = camera->WorldToScreenPoint(Vector3(e.position.x, e.position.y, 0.0f));
      screen = {p.x, p.y};
      converted = true;
    }
    if (!converted) {
      Log::Error(m_context + ": frame " + std::to_string(m_frame) +
                 ": world coordinates need a main camera to turn them into screen pixels; event skipped");
      // The event is dropped for good, since Poll has already moved past it.
      return;
    }
    event.position = screen;
  }
  out.push_back(event);
  // The matching KeyUp goes out at the start of the next Poll, so the key reads as held for one
  // whole frame.
  if (e.tap) m_tapsToRelease.push_back(e.key);
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
  // Last frame's taps come up before anything else happens this frame.
  std::vector<Key> taps = std::move(m_tapsToRelease);
  // A moved-from vector has an unspecified state, so it is cleared explicitly before Emit adds
  // this frame's taps to it.
  m_tapsToRelease.clear();
  for (Key key : taps) {
    InputEvent up;
    up.type = InputEvent::Type::KeyUp;
    up.key = key;
    out.push_back(up);
  }
  while (m_next < m_script.size() && m_script[m_next].frame <= m_frame) Emit(m_script[m_next++], out);
  std::vector<Event> queued = std::move(m_queued);
  m_queued.clear();
  for (const Event& e : queued) Emit(e, out);
  // Advancing last lets the first Poll play frame 0. With script frames 10, 10 and 12, the Poll at
  // m_frame 10 plays two events and leaves m_next at 2 until m_frame reaches 12.
  m_frame++;
}

}  // namespace engine
