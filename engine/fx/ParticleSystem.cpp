/*
 * Runs particle effects from emission to drawing. Enabled systems sit in a shared list that a
 * frame hook walks, calling Simulate, which hands unpaused systems to Step. Step ages and moves
 * the live particles, drops the expired ones, then emits for the part of the cycle the step
 * covers, so new particles first move on the next step. The play state and the emitting flag are
 * separate: a finished cycle stops emitting but stays Playing until its last particle dies. Draw
 * and bounds read the particles through the same size and simulation space rules.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderContext.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(ParticleSystem)

namespace {

// A cycle shorter than this would spin the emission loop; such systems emit as if it were this long.
constexpr float MIN_CYCLE = 1e-3f;
// Keeps lifetime above zero, since SizeOf and ColorOf divide age by it.
constexpr float MIN_LIFETIME = 1e-4f;

// A function-local static is built on first use, so the list exists whichever static initialiser
// or component reaches it first.
std::vector<ParticleSystem*>& Enabled() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}

// Particles move after Update and tweens, so they start from where the game put their emitters.
const bool HOOKS_REGISTERED = [] {
  FrameHooks::Register(FramePhase::AfterUpdate, 20, [](Scene& scene) {
    // Walks a copy, so a system registering or unregistering meanwhile cannot invalidate the
    // iteration.
    std::vector<ParticleSystem*> systems = Enabled();
    for (ParticleSystem* ps : systems)
      if (&ps->gameObject().scene() == &scene)
        ps->Simulate(ps->useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
  });
  return true;
}();

float Between(ParticleRandom& random, Vector2 range) {
  return random.Range(range.x, range.y);
}

}  // namespace

void ParticleSystem::Burst::Reflect(FieldVisitor& v) {
  v("time", time);
  v("count", count);
  v("cycles", cycles);
  v("interval", interval);
}

// Leaves no dangling pointer in the list the frame hook walks; after OnDisable this does nothing.
ParticleSystem::~ParticleSystem() {
  Unregister();
}

void ParticleSystem::Reflect(FieldVisitor& v) {
  Renderer2D::Reflect(v);
  v("duration", duration);
  v("looping", looping);
  v("playOnAwake", playOnAwake);
  v("startDelay", startDelay);
  v("startLifetime", startLifetime);
  v("startSpeed", startSpeed);
  v("startSize", startSize);
  v("startRotation", startRotation);
  v("angularVelocity", angularVelocity);
  v("startColor", startColor);
  v("startColors", startColors);
  v("gravity", gravity);
  v("drag", drag);
  v("simulationSpace", simulationSpace);
  v("maxParticles", maxParticles);
  v("rateOverTime", rateOverTime);
  v("bursts", bursts);
  v("angle", angle);
  v("radius", radius);
  v("boxSize", boxSize);
  v("colorOverLifetime", colorOverLifetime);
  v("sizeOverLifetime", sizeOverLifetime);
  v("alphaOverLifetime", alphaOverLifetime);
  v("sprite", sprite);
  v("useUnscaledTime", useUnscaledTime);
  v("autoRandomSeed", autoRandomSeed);
  v("randomSeed", randomSeed);
}

template <typename F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>()) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  (void)HOOKS_REGISTERED;
  ForEachSystem(withChildren, [](ParticleSystem& ps) {
    // Resuming keeps the cycle time, remaining delay and burst counts; a system paused after its
    // cycle ended only lets its particles finish.
    if (ps.m_state == State::Paused) {
      ps.m_state = State::Playing;
      return;
    }
    if (ps.m_state == State::Playing && ps.m_emitting) return;
    ps.Restart();
  });
}

// Resets the cycle but leaves m_particles alone, so survivors of an earlier run live on beside the
// new ones.
void ParticleSystem::Restart() {
  m_state = State::Playing;
  m_emitting = true;
  m_time = 0.0f;
  m_delayLeft = std::max(0.0f, startDelay);
  m_rateCarry = 0.0f;
  m_burstsFired.assign(bursts.size(), 0);
  // Only the automatic seed takes a draw from the shared Random; a fixed randomSeed repeats the
  // same sequence on every restart.
  m_random.Seed(autoRandomSeed ? static_cast<uint32_t>(Random::Range(1, 0x7FFFFFFF)) : randomSeed);
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& ps) {
    // Simulate holds back only Paused systems, so particles left in flight keep moving after this,
    // even if the system was paused before.
    ps.m_state = State::Stopped;
    ps.m_emitting = false;
    if (behavior == StopBehavior::StopEmittingAndClear) ps.m_particles.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& ps) {
    if (ps.m_state == State::Playing) ps.m_state = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.m_particles.clear(); });
}

// Stops adding once maxParticles is reached; particles emitted while paused stay still until the
// system leaves that state.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; i++) EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
  if (m_state == State::Paused || seconds <= 0.0f) return;
  Step(seconds);
}

void ParticleSystem::Step(float seconds) {
  Vector3 g(gravity.x, gravity.y, 0.0f);
  // Gravity is authored in world units, so local particles need it turned into the emitter's space
  // to keep falling the same way when the emitter rotates.
  if (simulationSpace == SimulationSpace::Local) g = transform().InverseTransformVector(g);
  // Drag 2 over 0.1 s keeps 0.8 of the velocity. The clamp at 0 stops a long step from reversing
  // it.
  float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * seconds) : 1.0f;
  for (Particle& p : m_particles) {
    p.age += seconds;
    if (p.age >= p.lifetime) continue;
    p.velocity += g * seconds;
    p.velocity *= keep;
    p.position += p.velocity * seconds;
    p.rotation += p.angularVelocity * seconds;
  }
  m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                   [](const Particle& p) { return p.age >= p.lifetime; }),
                    m_particles.end());

  if (m_state == State::Playing && m_emitting) {
    float left = seconds;
    // The delay uses up only its share of the step: with 0.3 s left and a 0.5 s step, the
    // remaining 0.2 s still emits.
    if (m_delayLeft > 0.0f) {
      float used = std::min(left, m_delayLeft);
      m_delayLeft -= used;
      left -= used;
    }
    const float cycle = std::max(duration, MIN_CYCLE);
    // A step may cross the cycle's end, even several times. With duration 1, m_time 0.9 and left
    // 0.3, it emits over 0.9 to 1, then a looping system restarts at 0 with 0.2 left.
    while (left > 0.0f && m_emitting) {
      float end = m_time + left;
      if (end < cycle) {
        EmitOver(m_time, end);
        m_time = end;
        break;
      }
      EmitOver(m_time, cycle);
      left = end - cycle;
      if (looping) {
        m_time = 0.0f;
        // Without this reset, bursts would fire in the first cycle only.
        m_burstsFired.assign(bursts.size(), 0);
      } else {
        m_time = cycle;
        m_emitting = false;
      }
    }
  }
  if (m_state == State::Playing && !m_emitting && m_particles.empty()) m_state = State::Stopped;
}

// Fires the bursts due before to, then the steady share for the stretch. Bursts go by their fired
// count rather than from, so one at exactly to waits for the next stretch, and one at or after the
// cycle's end does not fire.
void ParticleSystem::EmitOver(float from, float to) {
  // Bursts added since Restart get a count of 0 here, keeping the indexing below in range.
  if (m_burstsFired.size() != bursts.size()) m_burstsFired.resize(bursts.size(), 0);
  for (size_t i = 0; i < bursts.size(); i++) {
    const Burst& b = bursts[i];
    const int32_t cycles = std::max(1, b.cycles);
    while (m_burstsFired[i] < cycles) {
      // Time 0.5 with interval 0.1 and 3 cycles fires at about 0.5, 0.6 and 0.7; a stretch ending
      // at 0.65 fires the first two.
      float at = b.time + static_cast<float>(m_burstsFired[i]) * std::max(0.0f, b.interval);
      if (at >= to) break;
      m_burstsFired[i]++;
      Emit(b.count);
    }
  }
  // The carry saves fractions between steps: at 10 per second, 0.016 s steps add 0.16 each, so the
  // seventh reaches 1.12, emits one and keeps 0.12.
  m_rateCarry += std::max(0.0f, rateOverTime) * (to - from);
  int steady = static_cast<int>(m_rateCarry);
  m_rateCarry -= static_cast<float>(steady);
  Emit(steady);
}

// Each particle takes its values from m_random, so adding, removing or reordering draws changes
// what a given seed produces. A full system returns before drawing any.
void ParticleSystem::EmitOne() {
  if (static_cast<int32_t>(m_particles.size()) >= maxParticles) return;
  Particle p;
  Vector3 offset((m_random.value() - 0.5f) * boxSize.x, (m_random.value() - 0.5f) * boxSize.y, 0.0f);
  // The square root spreads starts evenly over the disc instead of bunching them at its centre.
  float r = radius * std::sqrt(m_random.value());
  float around = m_random.value() * 2.0f * Mathf::PI;
  offset += Vector3(std::cos(around) * r, std::sin(around) * r, 0.0f);
  float heading = Between(m_random, angle) * Mathf::DEG2RAD;
  Vector3 direction(std::cos(heading), std::sin(heading), 0.0f);
  float speed = Between(m_random, startSpeed);
  p.rotation = Between(m_random, startRotation);
  p.angularVelocity = Between(m_random, angularVelocity);
  p.size = Between(m_random, startSize);
  p.lifetime = std::max(MIN_LIFETIME, Between(m_random, startLifetime));
  if (startColors.empty()) {
    p.color = startColor;
  } else {
    // Three colours and a draw of 0.7 give 2.1, so index 2; the min holds the index inside the
    // vector.
    size_t pick =
        std::min(startColors.size() - 1, static_cast<size_t>(m_random.value() * startColors.size()));
    p.color = startColors[pick];
  }
  // World particles take the emitter's placement once, at birth. Local ones stay in its space and
  // get it on every Draw through the matrix.
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform().TransformPoint(offset);
    p.velocity = transform().TransformDirection(direction) * speed;
    p.rotation += transform().eulerAngles().z;
  } else {
    p.position = offset;
    p.velocity = direction * speed;
  }
  m_particles.push_back(p);
}

// The fallback of 1 leaves the start size unchanged when the curve has no keys.
float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * sizeOverLifetime.Evaluate(p.age / p.lifetime, 1.0f);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  float life = p.age / p.lifetime;
  Color over = colorOverLifetime.Evaluate(life);
  return {p.color.r * over.r, p.color.g * over.g, p.color.b * over.b,
          p.color.a * over.a * alphaOverLifetime.Evaluate(life, 1.0f)};
}

Bounds ParticleSystem::bounds() const {
  Bounds box(transform().position(), Vector3::zero());
  bool first = true;
  float aspect = sprite && sprite->size().y > 0.0f ? sprite->size().x / sprite->size().y : 1.0f;
  for (const Particle& p : m_particles) {
    Vector3 at =
        simulationSpace == SimulationSpace::Local ? transform().TransformPoint(p.position) : p.position;
    // Half the diagonal covers the quad at any rotation.
    float reach = 0.5f * SizeOf(p) * std::sqrt(1.0f + aspect * aspect);
    if (simulationSpace == SimulationSpace::Local) reach *= std::fabs(transform().lossyScale().x);
    Bounds one(at, Vector3(reach * 2.0f, reach * 2.0f, 0.0f));
    // The first particle replaces the starting box, so the emitter's own position does not stretch
    // the result.
    if (first) {
      box = one;
      first = false;
    } else {
      box.Encapsulate(one);
    }
  }
  return box;
}

// Submits one quad per visible particle in list order; removal keeps that order and new particles
// go to the end, so older ones are submitted first.
void ParticleSystem::Draw(RenderContext& context) {
  if (m_particles.empty()) return;
  std::shared_ptr<Texture> texture = sprite ? sprite->texture() : nullptr;
  Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
  float aspect = sprite && sprite->size().y > 0.0f ? sprite->size().x / sprite->size().y : 1.0f;
  const bool local = simulationSpace == SimulationSpace::Local;
  const Matrix4x4& m = transform().localToWorldMatrix();
  // Corners in draw order: top-left, top-right, bottom-right, bottom-left of the image.
  const float cornerX[4] = {-1, 1, 1, -1}, cornerY[4] = {1, 1, -1, -1};
  const Vector2 cornerUV[4] = {
      {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
  for (const Particle& p : m_particles) {
    float size = SizeOf(p);
    Color color = ColorOf(p);
    if (size <= 0.0f || color.a <= 0.0f) continue;
    // Size is the full height: size 2 with aspect 1.5 gives hh = 1 and hw = 1.5.
    float hh = 0.5f * size, hw = hh * aspect;
    float c = std::cos(p.rotation * Mathf::DEG2RAD), s = std::sin(p.rotation * Mathf::DEG2RAD);
    DrawCommand cmd;
    cmd.texture = texture;
    for (int i = 0; i < 4; i++) {
      float x = cornerX[i] * hw, y = cornerY[i] * hh;
      Vector3 corner(p.position.x + x * c - y * s, p.position.y + x * s + y * c, p.position.z);
      cmd.quad[i] = {context.ToPixels(local ? m.MultiplyPoint(corner) : corner), cornerUV[i], color};
    }
    context.AddQuad(std::move(cmd), maskInteraction());
  }
}

void ParticleSystem::OnEnable() {
  Register();
  // Starts this system alone; those below start through their own OnEnable if playOnAwake is set.
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // Clearing here means enabling again begins without leftover particles.
  m_particles.clear();
  m_state = State::Stopped;
  m_emitting = false;
  Unregister();
}

void ParticleSystem::Register() {
  // A second entry in the list would step the system twice per frame.
  if (m_registered) return;
  Enabled().push_back(this);
  m_registered = true;
}

void ParticleSystem::Unregister() {
  if (!m_registered) return;
  auto& systems = Enabled();
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
  m_registered = false;
}

}  // namespace engine
