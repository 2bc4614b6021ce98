#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/autoplay/AutoplayGesture.h"

namespace engine {
class ScriptedInput;
}  // namespace engine

namespace neatly {

class Level;
class LevelObject;

// The built-in player (`--autoplay`): solves each level through the same pointer input a person uses. Every
// frame, before the pointer is read, it looks at the level, asks the planners for a gesture (AutoplayPlanner:
// one per mechanic), presses where the gesture says, moves the pointer along its path over several frames
// and lets go. Between levels it taps the
// level-complete panel's next button; where no panel comes up (a level it gave up on) it moves on through the
// level manager's NextLevel, as that button does. It prints one line per level and asks the app to quit after
// the last one.
class Autoplay {
 public:
  // Frames to wait after a level has loaded before the first press, so its objects have started.
  static constexpr int SETTLE_FRAMES = 20;
  // Frames after a tap before the next press (the pointer's grab of a tapped object lasts 0.25 s).
  static constexpr int AFTER_TAP_FRAMES = 20;
  // Longest wait (frames) for a let-go object to finish its drop or snap.
  static constexpr int DROP_WAIT_FRAMES = 90;
  // Frames the level-complete panel stays on screen before its next button is tapped.
  static constexpr int NEXT_LEVEL_FRAMES = 45;
  // Frames to wait for the level-complete panel before moving on without it.
  static constexpr int PANEL_WAIT_FRAMES = 120;
  // Frames the next button may take (coin flights, an interstitial) to bring up the next level.
  static constexpr int NEXT_BUTTON_WAIT_FRAMES = 600;
  // Presses in a row that may fail to pick the gesture's object up before the level is given up.
  static constexpr int MAX_MISSED_PRESSES = 3;
  // Frames without any possible gesture (and without a win) before the level is given up.
  static constexpr int MAX_IDLE_FRAMES = 120;
  // Seconds of level time within which a level must be won.
  static constexpr float LEVEL_TIME_LIMIT = 60.0f;
  // Frames to wait for the first level to start before giving up.
  static constexpr int MAX_START_FRAMES = 300;
  // Frames from leaving a level to the next one starting (panels tapped past, an interstitial, loading)
  // before the run is given up.
  static constexpr int BETWEEN_LEVELS_FRAMES = 1800;
  // Game seconds the whole run may take, per level in the list: a level's own limit and the wait after it.
  static constexpr float RUN_SECONDS_PER_LEVEL = LEVEL_TIME_LIMIT + BETWEEN_LEVELS_FRAMES / 60.0f;

  Autoplay() = default;
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Makes a scripted pointer the input source and hooks the player into every frame. Call once, before the
  // app runs; the player must outlive the run.
  void Install();
  // After the run: reports a level left unfinished when the run stopped; the exit code (0 only when every
  // level played was won and at least one was played).
  int Finish();
  // Levels reported so far, and how many of them were won.
  int levelsPlayed() const { return m_levelsPlayed; }
  int levelsWon() const { return m_levelsWon; }

 private:
  enum class Phase { WaitForLevel, Settle, Choose, Move, Hold, Drop, Between, TapNext, Done };

  // One frame of play, run before the pointer is sampled.
  void Step();
  // One frame of the gesture under way (phases Move, Hold and Drop).
  void StepGesture();
  // Where the pointer goes for a waypoint of the gesture under way, this frame.
  engine::Vector2 PointerFor(const AutoplayWaypoint& waypoint) const;
  // Prints the level's line and moves on after a pause.
  void ReportSolved();
  void ReportNotSolved(const std::string& reason);
  // Lets go of the pointer if it is down.
  void ReleasePointer();
  // True when a user-interface element lies over the world point, so a press there would not reach the level.
  static bool UiCovers(engine::Vector2 world);
  // Where to press to pick object up: preferred, else the nearest point of its collider that is on screen,
  // clear of the interface and where the object is the topmost thing a press grabs; false when there is none.
  static bool PressPoint(const LevelObject& object, engine::Vector2 preferred, engine::Vector2& world);
  // Moves on to the next level through the level manager, as the panels' next buttons do.
  void MoveOnWithoutPanel();
  // The centre (screen pixels) of the level list's tile of that level; false unless it is in view and not
  // covered. A locked tile counts: its tap opens the unlock panel.
  static bool NextTilePoint(int levelNumber, engine::Vector2& screen);
  // A point (screen pixels) where a tap gets past the topmost open panel between levels (rate us, box
  // progress, level complete); false when none is open, or with blocked saying why it cannot be tapped.
  static bool PanelButtonPoint(engine::Vector2& screen, std::string& blocked);
  // Ends the run as a failure, with a line saying why.
  void GiveUp(const std::string& reason);

  engine::ScriptedInput* m_input = nullptr;
  Phase m_phase = Phase::WaitForLevel;
  int m_phaseFrames = 0;
  int m_idleFrames = 0;
  int m_missedPresses = 0;
  int m_startWaitFrames = 0;
  // Frames since the last level was left.
  int m_betweenFrames = 0;
  // What the player has been waiting for in this level, for the report should time run out.
  std::string m_waitingFor;
  // The run was ended by one of the limits.
  bool m_gaveUp = false;
  bool m_pointerDown = false;
  // A next button was tapped (or the level manager asked) since the last level was left.
  bool m_tappedNext = false;
  engine::Vector2 m_nextPoint;
  // The level being played.
  std::string m_levelId;
  int m_levelNumber = 0;
  // The next level's tile was tapped since the game went back to the menu.
  bool m_tappedTile = false;
  float m_levelStartTime = 0.0f;
  // Gestures made in the level (reported as drags).
  int m_drags = 0;
  bool m_levelReported = false;
  int m_levelsPlayed = 0;
  int m_levelsWon = 0;
  // The level last reported, so a level given up on is not taken up again.
  engine::Ref<Level> m_leftLevel;
  // The gesture under way, the waypoint the pointer is heading for and where it set out from.
  AutoplayGesture m_gesture;
  size_t m_waypoint = 0;
  // The gesture's press is meant to pick an object up.
  bool m_expectGrab = false;
  engine::Vector2 m_segmentStart;
  engine::Vector2 m_pointer;
};

}  // namespace neatly
