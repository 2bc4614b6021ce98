#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/fx/AlphaTarget.h"
#include "engine/fx/AnimationClip.h"

namespace engine {

class Scene;

// Plays named clips of keyframed tracks on its object and the objects below it, one clip at a time. Time
// follows scaled frame time (real time with useUnscaledTime) and advances after Update and tweens; a clip
// started during a frame shows its first pose at once and moves on from the next frame.
class Animation : public Behaviour {
 public:
  // Hears a clip's events: the clip's name and the event's name.
  using EventListener = std::function<void(const std::string& clip, const std::string& event)>;

  ~Animation() override;
  const char* TypeName() const override { return "Animation"; }
  // clip, clips, playAutomatically, useUnscaledTime.
  void Reflect(FieldVisitor& v) override;

  // Authored settings.
  std::string clip;  // the default clip, played by Play() and on enable
  std::vector<AnimationClip> clips;
  bool playAutomatically = true;  // play the default clip whenever enabled on an active object
  bool useUnscaledTime = false;

  // Plays the default clip from the start; false (logged) when there is none.
  bool Play();
  // Plays the named clip from the start, stopping any other; false, logged, when no clip has that name.
  bool Play(const std::string& name);
  // Stops playing; the pose stays where it is.
  void Stop();
  // True while any clip plays.
  bool isPlaying() const { return m_playing; }
  // True while the named clip plays.
  bool IsPlaying(const std::string& name) const { return m_playing && m_current == name; }
  // Name of the clip playing or last played ("" before any).
  const std::string& currentClip() const { return m_current; }
  // Seconds since the current clip started.
  float time() const { return m_time; }
  // The clip of that name, or nullptr.
  const AnimationClip* GetClip(const std::string& name) const;
  // Adds a clip, replacing one of the same name.
  void AddClip(AnimationClip added);

  // Makes the alpha track of path drive target instead of what the object itself offers.
  void BindAlpha(const std::string& path, AlphaTarget target);
  // Adds a listener for clip events; returns a key for RemoveEventListener.
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int key);

  // Moves the current clip on by seconds and applies its pose (the frame calls it; tests may too).
  void Advance(float seconds);
  // Applies the current clip's pose at the current time.
  void Sample();
  // Advances every enabled animation of scene by one frame (the frame hook).
  static void AdvanceAll(Scene& scene);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Binding {
    Ref<Transform> target;
    AlphaTarget alpha;
  };
  struct ExplicitAlpha {
    std::string path;
    AlphaTarget target;
  };
  struct Listener {
    int key;
    EventListener fn;
  };
  const AnimationClip* CurrentClip() const;
  void Bind(const AnimationClip& played);
  void Apply(const AnimationTrack& track, const Binding& binding, float t);
  void FireEvents(const AnimationClip& played, float from, float to, bool includeFrom);
  std::string ObjectPath() const;
  void Register();
  void Unregister();

  std::string m_current;
  bool m_playing = false;
  float m_time = 0.0f;
  int64_t m_startFrame = -1;
  std::vector<Binding> m_bindings;
  std::vector<ExplicitAlpha> m_explicitAlpha;
  std::vector<Listener> m_listeners;
  int m_nextListenerKey = 1;
  bool m_eventsStarted = false;
  bool m_registered = false;
};

}  // namespace engine
