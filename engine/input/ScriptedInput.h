#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// Replays pointer and key events by frame, for headless runs (--input FILE) and tests. File form:
//   {"events":[{"frame":10,"type":"press","x":270,"y":480}, {"frame":11,"type":"move","x":300,"y":500},
//              {"frame":20,"type":"release"}, {"frame":30,"type":"key","key":"H"}]}
// Types: "press", "move", "release" (x and y optional), "key" (down this frame, up the next),
// "keydown", "keyup". Coordinates are screen pixels with the origin bottom-left; with "world": true they
// are world units, turned into screen pixels when the event plays: through the main camera, or through the
// hook set with SetWorldToScreen.
// Frame 0 is the first frame sampled after the script became the input source.
class ScriptedInput : public InputSource {
 public:
  // Turns a world point into screen pixels; false when it cannot (no main camera).
  using WorldToScreen = std::function<bool(Vector2 world, Vector2& screen)>;
  // Replaces the main camera as the conversion of world-coordinate events (null: the main camera again).
  static void SetWorldToScreen(WorldToScreen convert);

  // One scripted change.
  struct Event {
    int64_t frame = 0;
    InputEvent::Type type = InputEvent::Type::PointerMove;
    Vector2 position;
    bool hasPosition = false;
    bool world = false;
    Key key = Key::Count;
    // For taps: the key goes up again one frame later.
    bool tap = false;
  };

  // An empty script; events come from the calls below.
  ScriptedInput() = default;
  // Reads a script file. nullptr with a message naming the file when it is missing or not JSON; bad
  // events are logged naming the file and the field, and skipped.
  static std::unique_ptr<ScriptedInput> LoadFile(const std::string& filePath, std::string& error);
  // Builds a script from a parsed document; context names it in messages. Bad events are logged and skipped.
  static std::unique_ptr<ScriptedInput> FromJson(const nlohmann::json& document, const std::string& context);
  // The scripted events in file form, in play order; reading it back gives the same script.
  nlohmann::json ToJson() const;
  // Makes script (a new empty one when null) the active input source; returns it.
  static ScriptedInput& Install(std::unique_ptr<ScriptedInput> script = nullptr);
  // Loads a script file and makes it the active source; false (source unchanged) with the reason in error.
  static bool InstallFile(const std::string& filePath, std::string& error);

  // Queue for the next frame sampled: the pointer goes down at a screen point.
  void Press(Vector2 screen);
  void Press(float x, float y) { Press({x, y}); }
  // Queue: the pointer moves.
  void Move(Vector2 screen);
  void Move(float x, float y) { Move({x, y}); }
  // Queue: the pointer goes up where it is.
  void Release();
  // Queue: the pointer goes up at a screen point.
  void Release(Vector2 screen);
  // Queue the same pointer changes at world points (converted when they play).
  void PressWorld(Vector2 world);
  void MoveWorld(Vector2 world);
  void ReleaseWorld(Vector2 world);
  // Queue: the key goes down and stays held until KeyUp.
  void KeyDown(Key key);
  // Queue: the key goes up.
  void KeyUp(Key key);
  // Queue: the key goes down, and up again the frame after.
  void TapKey(Key key);

  // Frames sampled so far.
  int64_t frame() const { return m_frame; }
  // True once every scripted and queued event has played.
  bool finished() const;
  // Problems found while reading the script, each a full message.
  const std::vector<std::string>& errors() const { return m_errors; }

  void Poll(std::vector<InputEvent>& out) override;

 private:
  void Queue(InputEvent::Type type, Vector2 position, bool hasPosition, bool world);
  void Emit(const Event& e, std::vector<InputEvent>& out);

  // Scripted events sorted by frame; m_next is the first one not yet played.
  std::vector<Event> m_script;
  size_t m_next = 0;
  std::vector<Event> m_queued;
  std::vector<Key> m_tapsToRelease;
  int64_t m_frame = 0;
  std::string m_context = "scripted input";
  std::vector<std::string> m_errors;
};

}  // namespace engine
