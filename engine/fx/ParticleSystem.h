#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/core/Math.h"
#include "engine/fx/AnimationCurve.h"
#include "engine/fx/Gradient.h"
#include "engine/fx/ParticleRandom.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

// Where live particles are kept: moving with the emitter, or left where they were emitted.
enum class SimulationSpace { Local, World };

template <>
struct EnumTraits<SimulationSpace> {
  static constexpr EnumEntry<SimulationSpace> ENTRIES[] = {{SimulationSpace::Local, "Local"},
                                                           {SimulationSpace::World, "World"}};
};

// Emits, moves and draws short-lived sprites (confetti, fireworks, sparkles). Ranges are [min, max] pairs
// drawn per particle; angles are degrees counter-clockwise from the emitter's +x (90 is up). One emission
// cycle lasts duration seconds: bursts fire at their times in it and rateOverTime adds particles steadily.
// The simulation follows scaled frame time (or real time with useUnscaledTime), stepped after Update and
// tweens; draws come from this system's own generator, seeded from the shared Random on every Play (or
// from randomSeed when autoRandomSeed is off), so a seeded game replays its effects exactly.
class ParticleSystem : public Renderer2D {
 public:
  // A group of particles emitted at once, cycles times, interval seconds apart.
  struct Burst {
    float time = 0.0f;
    int32_t count = 10;
    int32_t cycles = 1;
    float interval = 0.01f;
    // time, count, cycles, interval.
    void Reflect(FieldVisitor& v);
  };

  // One live particle; position and velocity are in the simulation space.
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    float size = 1.0f;
    Color color = Color::white();
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  // How Stop ends the effect.
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  ~ParticleSystem() override;
  const char* TypeName() const override { return "ParticleSystem"; }
  // Renderer2D fields, then every authored setting below.
  void Reflect(FieldVisitor& v) override;

  // Authored settings.
  float duration = 5.0f;                // seconds of one emission cycle
  bool looping = true;                  // start the cycle again when it ends
  bool playOnAwake = true;              // play whenever enabled on an active object
  float startDelay = 0.0f;              // seconds between Play and the first emission
  Vector2 startLifetime{5.0f, 5.0f};    // seconds
  Vector2 startSpeed{5.0f, 5.0f};       // units per second
  Vector2 startSize{1.0f, 1.0f};        // height in units (width follows the sprite's aspect)
  Vector2 startRotation{0.0f, 0.0f};    // degrees
  Vector2 angularVelocity{0.0f, 0.0f};  // degrees per second
  Color startColor = Color::white();    // used when startColors is empty
  std::vector<Color> startColors;       // each particle picks one at random
  Vector2 gravity{0.0f, 0.0f};          // world units per second squared
  float drag = 0.0f;                    // fraction of speed lost per second
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int32_t maxParticles = 1000;  // emission stops while this many live
  float rateOverTime = 10.0f;   // particles per second during the cycle
  std::vector<Burst> bursts;
  Vector2 angle{0.0f, 360.0f};       // direction range of the start velocity
  float radius = 0.0f;               // particles start anywhere inside this circle
  Vector2 boxSize{0.0f, 0.0f};       // ... plus anywhere inside this box
  Gradient colorOverLifetime;        // multiplies the start colour over life (0..1)
  AnimationCurve sizeOverLifetime;   // multiplies the start size over life (0..1)
  AnimationCurve alphaOverLifetime;  // multiplies the alpha over life (0..1)
  std::shared_ptr<Sprite> sprite;    // nullptr: a solid square
  bool useUnscaledTime = false;
  bool autoRandomSeed = true;
  uint32_t randomSeed = 0;

  // Starts (or resumes) emitting, here and on every particle system below when withChildren. A system
  // still emitting carries on; one that finished its cycle or was stopped starts a new one.
  void Play(bool withChildren = true);
  // Ends emission; particles in flight live out their lives unless the behaviour clears them.
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  // Freezes emission and particles until Play.
  void Pause(bool withChildren = true);
  // Removes every live particle.
  void Clear(bool withChildren = true);
  // Emits count particles now, whether playing or not.
  void Emit(int count);
  // Advances this system by seconds as a frame would (tests and previews).
  void Simulate(float seconds);

  // Playing or paused, until a finished cycle's last particle dies or Stop is called.
  bool isPlaying() const { return m_state == State::Playing; }
  bool isPaused() const { return m_state == State::Paused; }
  bool isStopped() const { return m_state == State::Stopped; }
  // Still in its emission cycle.
  bool isEmitting() const { return m_state == State::Playing && m_emitting; }
  // True while playing or while particles remain.
  bool IsAlive() const { return m_state != State::Stopped || !m_particles.empty(); }
  // Seconds into the current cycle.
  float time() const { return m_time; }
  int particleCount() const { return static_cast<int>(m_particles.size()); }
  const std::vector<Particle>& particles() const { return m_particles; }

  // World box of the live particles (a zero box at the position when there are none).
  Bounds bounds() const override;
  void Draw(RenderContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <typename F>
  void ForEachSystem(bool withChildren, F&& f);
  void Restart();
  void Step(float seconds);
  void EmitOver(float from, float to);
  void EmitOne();
  // Size, colour and alpha of a particle at its age.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;
  void Register();
  void Unregister();

  State m_state = State::Stopped;
  bool m_emitting = false;
  float m_time = 0.0f;
  float m_delayLeft = 0.0f;
  float m_rateCarry = 0.0f;
  std::vector<int32_t> m_burstsFired;
  std::vector<Particle> m_particles;
  ParticleRandom m_random;
  bool m_registered = false;
};

}  // namespace engine
