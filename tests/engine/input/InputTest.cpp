/*
 * Checks how pointer and key changes become per-frame state: an edge for going down, an edge for
 * coming up, and a held flag. The first fixture installs a scripted source, queues changes on it
 * and lets Scene::Tick sample them; the second pushes raw events onto SDL's queue and calls
 * Input::Sample() itself. Tests then read the static Input queries, which answer for the latest
 * sample, so each check has to come before the next frame. Script files are also covered, from
 * parsing and error reports to replay and writing back. Positions have their origin at the bottom
 * left of the screen.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A scene stepped frame by frame with a scripted source installed; the SDL source comes back afterwards.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  // The source is static and would otherwise stay installed for tests outside this fixture.
  void TearDown() override { Input::SetSource(nullptr); }
  void Frame() { scene.Tick(FRAME); }

  Scene scene;
  // Installed while the fixture is constructed, before SetUp() runs. Tests that install another
  // source do not use this reference afterwards.
  ScriptedInput& script = ScriptedInput::Install();
};

struct Observed {
  bool down, up, held;
};

// What the pointer reports after one frame of queued changes, starting from held or not.
struct PointerCase {
  const char* name;
  bool heldBefore;
  // Applied in this order within a single frame; an empty list means that nothing happens in it.
  std::vector<InputEvent::Type> changes;
  Observed expected;
};

// The edges cannot be found by comparing the held flag before and after a frame. "Release and
// press again" starts and ends held yet must report both edges, and a tap starts and ends released
// yet must do the same. A press while held or a release while not held changes nothing, so it
// gives no edge.
TEST_F(InputTest, PointerEdgesAndHeldFollowTheChangesOfOneFrame) {
  using T = InputEvent::Type;
  const PointerCase cases[] = {
      {"press", false, {T::PointerDown}, {true, false, true}},
      {"release", true, {T::PointerUp}, {false, true, false}},
      {"tap inside one frame", false, {T::PointerDown, T::PointerUp}, {true, true, false}},
      {"release and press again", true, {T::PointerUp, T::PointerDown}, {true, true, true}},
      {"still held", true, {}, {false, false, true}},
      {"move only", false, {T::PointerMove}, {false, false, false}},
      {"second press while held", true, {T::PointerDown}, {false, false, true}},
      {"release with nothing held", false, {T::PointerUp}, {false, false, false}},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Input state is static, so a pointer left held by one case would otherwise carry into the
    // next.
    Input::ResetState();
    if (c.heldBefore) {
      script.Press(10, 10);
      // This frame uses up the down edge of the preparing press, so the frame under test sees the
      // case's own changes and nothing else.
      Frame();
    }
    for (T change : c.changes) {
      if (change == T::PointerDown) script.Press(100, 200);
      if (change == T::PointerUp) script.Release();
      if (change == T::PointerMove) script.Move(100, 200);
    }
    Frame();
    EXPECT_EQ(Input::GetPointerDown(), c.expected.down);
    EXPECT_EQ(Input::GetPointerUp(), c.expected.up);
    EXPECT_EQ(Input::GetPointer(), c.expected.held);
    // Edges last exactly one frame; the held state carries on.
    Frame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::GetPointer(), c.expected.held);
  }
}

TEST_F(InputTest, ReleaseWithoutPositionKeepsTheLastOne) {
  script.Press(270, 480);
  Frame();
  script.Move(300, 500);
  Frame();
  EXPECT_EQ(Input::pointerPosition(), Vector2(300, 500));
  // Release() takes no coordinates, so the position must come from the move before it.
  script.Release();
  Frame();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_EQ(Input::pointerPosition(), Vector2(300, 500));
}

TEST_F(InputTest, KeysGoDownHoldAndComeUp) {
  script.KeyDown(Key::Left);
  // A tap spreads over two frames: H goes down and is held in the first, then comes up in the
  // second. Left stays down until its own KeyUp.
  script.TapKey(Key::H);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Left));
  EXPECT_TRUE(Input::GetKeyDown(Key::H));
  EXPECT_TRUE(Input::GetKey(Key::H));
  EXPECT_FALSE(Input::GetKeyDown(Key::P));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Left));
  EXPECT_TRUE(Input::GetKey(Key::Left));
  EXPECT_TRUE(Input::GetKeyUp(Key::H)) << "a tap comes up the frame after";
  EXPECT_FALSE(Input::GetKey(Key::H));
  script.KeyUp(Key::Left);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Left));
  EXPECT_FALSE(Input::GetKey(Key::Left));
  EXPECT_FALSE(Input::GetKeyDown(Key::Count));
}

TEST_F(InputTest, ScriptFileReplaysEventsOnTheirFrames) {
  TempDir dir;
  // The events are listed out of order on purpose, with frame 30 first; replay must go by frame
  // number and not by place in the file.
  dir.Write("input.json", R"({"events":[
      {"frame":30,"type":"key","key":"H"},
      {"frame":10,"type":"press","x":270,"y":480},
      {"frame":11,"type":"move","x":300,"y":500},
      {"frame":20,"type":"release"}]})");
  std::string error;
  ASSERT_TRUE(ScriptedInput::InstallFile(dir.File("input.json"), error)) << error;
  std::vector<int> downs, ups, keys;
  Vector2 atDown, atUp;
  for (int frame = 0; frame < 40; frame++) {
    // The first tick after installing plays script frame 0, so the loop counter and the script's
    // frame numbers agree.
    Frame();
    if (Input::GetPointerDown()) {
      downs.push_back(frame);
      atDown = Input::pointerPosition();
    }
    if (Input::GetPointerUp()) {
      ups.push_back(frame);
      atUp = Input::pointerPosition();
    }
    if (Input::GetKeyDown(Key::H)) keys.push_back(frame);
    // The press lands on frame 10 and the release on frame 20, so the pointer is held throughout
    // frames 11 to 19.
    if (frame > 10 && frame < 20) {
      EXPECT_TRUE(Input::GetPointer()) << "frame " << frame;
    }
  }
  EXPECT_EQ(downs, std::vector<int>{10});
  EXPECT_EQ(ups, std::vector<int>{20});
  EXPECT_EQ(keys, std::vector<int>{30});
  EXPECT_EQ(atDown, Vector2(270, 480));
  EXPECT_EQ(atUp, Vector2(300, 500));
  // InstallFile reports only success or failure, so the replaying source is fetched back through
  // Input.
  EXPECT_TRUE(static_cast<ScriptedInput&>(Input::source()).finished());
}

TEST_F(InputTest, BadScriptEventsAreNamedAndSkipped) {
  // Has to exist before the parsing below, whose errors it collects.
  LogCapture log;
  nlohmann::json doc = nlohmann::json::parse(R"({"events":[
      {"frame":1,"type":"press","x":10,"y":20},
      {"frame":2,"type":"key","key":"F13"},
      {"frame":3,"type":"jump"},
      {"frame":-1,"type":"release"},
      {"frame":4,"type":"move","x":"left","y":3},
      {"frame":5,"type":"release","colour":"red"}]})");
  // Five of the six events are reported, each by its index in the file. Four of them are dropped;
  // the last has a usable type and frame, so its unknown field is reported but the release is
  // kept.
  auto loaded = ScriptedInput::FromJson(doc, "demo.json");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "demo.json: field 'events[1].key': unknown key 'F13'"));
  EXPECT_TRUE(log.Contains("demo.json: field 'events[2].type'"));
  EXPECT_TRUE(log.Contains("demo.json: field 'events[3].frame'"));
  EXPECT_TRUE(log.Contains("demo.json: field 'events[4].x'"));
  EXPECT_TRUE(log.Contains("demo.json: field 'events[5].colour': unknown field"));
  EXPECT_EQ(loaded->errors().size(), 5u);
  ScriptedInput& replay = ScriptedInput::Install(std::move(loaded));
  int downs = 0, ups = 0;
  // Eight ticks cover script frames 0 to 7, past the last event on frame 5. The release with frame
  // -1 must not add a second up edge.
  for (int i = 0; i < 8; i++) {
    Frame();
    downs += Input::GetPointerDown();
    ups += Input::GetPointerUp();
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1) << "the release with an unknown extra field still plays";
  EXPECT_TRUE(replay.finished());

  std::string error;
  EXPECT_FALSE(ScriptedInput::InstallFile("/nonexistent/input.json", error));
  EXPECT_NE(error.find("/nonexistent/input.json"), std::string::npos);
}

TEST_F(InputTest, ScriptWritesBackInFileFormInPlayOrder) {
  nlohmann::json doc = nlohmann::json::parse(R"({"events":[
      {"frame":5,"type":"release"},
      {"frame":0,"type":"press","x":270,"y":480.5},
      {"frame":3,"type":"move","x":-1.25,"y":2,"world":true},
      {"frame":5,"type":"key","key":"H"},
      {"frame":6,"type":"keydown","key":"Escape"},
      {"frame":7,"type":"keyup","key":"Escape"}]})");
  // This local hides the fixture's member of the same name; the script is converted here, not
  // played.
  auto script = ScriptedInput::FromJson(doc, "demo.json");
  // Sorted by frame, with the two events on frame 5 keeping their file order. 270 and 270.0
  // compare equal, as nlohmann::json compares numbers by value, and the order of fields inside an
  // object does not matter.
  const nlohmann::json expected = nlohmann::json::parse(R"({"events":[
      {"frame":0,"type":"press","x":270.0,"y":480.5},
      {"frame":3,"type":"move","world":true,"x":-1.25,"y":2.0},
      {"frame":5,"type":"release"},
      {"frame":5,"type":"key","key":"H"},
      {"frame":6,"type":"keydown","key":"Escape"},
      {"frame":7,"type":"keyup","key":"Escape"}]})");
  EXPECT_EQ(script->ToJson(), expected);
  // Parsing the written form and writing it again must change nothing, so saving is stable.
  EXPECT_EQ(ScriptedInput::FromJson(script->ToJson(), "again.json")->ToJson(), expected);
}

TEST_F(InputTest, WorldEventsPlayThroughTheMainCamera) {
  LogCapture log;
  Screen::width = 540;
  Screen::height = 960;
  // There is no camera in the scene yet, so the point cannot be converted: the press is not
  // reported and the log says why.
  script.PressWorld({1, 1});
  Frame();
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "world coordinates need a main camera"));

  // Orthographic size 5 on a 960 pixel screen: 96 pixels per unit around the centre.
  GameObject* eye = GameObject::Create("Main Camera");
  eye->transform().SetPosition({0, 0, -10});
  eye->AddComponent<Camera>();
  // One unit right of the centre is 270 + 96 = 366, and half a unit below it is 480 - 48 = 432, as
  // y grows upwards.
  script.PressWorld({1, -0.5f});
  Frame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::pointerPosition(), Vector2(366, 432));

  ScriptedInput::SetWorldToScreen([](Vector2 world, Vector2& screen) {
    screen = world * 2.0f;
    return true;
  });
  script.MoveWorld({3, 4});
  Frame();
  // The converter is static, so it is removed before the test ends; the position already sampled,
  // (3, 4) doubled, stays readable.
  ScriptedInput::SetWorldToScreen(nullptr);
  EXPECT_EQ(Input::pointerPosition(), Vector2(6, 8));
}

// The SDL source, fed events pushed onto SDL's own queue.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Events left on the queue from before would be sampled as if the test had pushed them.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The size is needed to turn y over and to scale finger positions, so the expected values
    // below depend on it.
    Screen::width = 540;
    Screen::height = 960;
    Input::SetSource(std::make_unique<SdlInput>());
  }
  void TearDown() override {
    Input::SetSource(nullptr);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data share storage in the SDL_Event union, so just the member that matches
    // the type may be filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&e);
  }
  static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // SDL gives finger positions as fractions of the window from 0 to 1, measured from the top
    // left.
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
};

TEST_F(SdlInputTest, MouseCoordinatesTurnBottomLeftAndOnlyTheLeftButtonCounts) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 160, SDL_BUTTON_RIGHT);
  Input::Sample();
  EXPECT_FALSE(Input::GetPointerDown());

  Mouse(SDL_MOUSEBUTTONDOWN, 100, 160);
  Input::Sample();
  EXPECT_TRUE(Input::GetPointerDown());
  // SDL counts y from the top: 960 - 160 = 800.
  EXPECT_EQ(Input::pointerPosition(), Vector2(100, 800));
  Mouse(SDL_MOUSEMOTION, 0, 960);
  Mouse(SDL_MOUSEBUTTONUP, 0, 960);
  Input::Sample();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_EQ(Input::pointerPosition(), Vector2(0, 0));
}

TEST_F(SdlInputTest, FirstFingerDrivesThePointerScaledToTheScreen) {
  Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is not the pointer
  Input::Sample();
  EXPECT_TRUE(Input::GetPointerDown());
  // 0.25 of 540 is 135; a quarter down from the top leaves 0.75 of 960, or 720.
  EXPECT_EQ(Input::pointerPosition(), Vector2(135, 720));
  // Lifting the second finger must not release the pointer, which still belongs to finger 7.
  Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  Input::Sample();
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_FALSE(Input::GetPointerUp());
  EXPECT_EQ(Input::pointerPosition(), Vector2(270, 480));
  // SDL's mouse copy of the touch must not count twice.
  Mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  Input::Sample();
  EXPECT_TRUE(Input::GetPointer());
  Finger(SDL_FINGERUP, 7, 1.0f, 0.0f);
  Input::Sample();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_EQ(Input::pointerPosition(), Vector2(540, 960));
}

TEST_F(SdlInputTest, KeysMapFromScancodesAndRepeatsAreIgnored) {
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_H);
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  Input::Sample();
  EXPECT_TRUE(Input::GetKeyDown(Key::H));
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  // The operating system repeats a held key; the repeat flag keeps that from counting as a new
  // press while H stays held.
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_H, 1);
  Input::Sample();
  EXPECT_FALSE(Input::GetKeyDown(Key::H));
  EXPECT_TRUE(Input::GetKey(Key::H));
  KeyEvent(SDL_KEYUP, SDL_SCANCODE_H);
  Input::Sample();
  EXPECT_TRUE(Input::GetKeyUp(Key::H));
}

TEST_F(SdlInputTest, WindowEventsStayQueuedForTheWindowPump) {
  // Queued ahead of the mouse press, so sampling has to pick the input event out from behind it.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
  Input::Sample();
  EXPECT_TRUE(Input::GetPointerDown());
  SDL_Event left;
  // Takes the first event still queued, across the whole range of types, and removes it so that it
  // does not linger for later tests.
  ASSERT_EQ(SDL_PeepEvents(&left, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
  EXPECT_EQ(left.type, static_cast<Uint32>(SDL_QUIT));
}

}  // namespace
