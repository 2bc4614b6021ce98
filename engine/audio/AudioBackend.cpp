/*
 * Holds the one back end behind a raw global pointer that this code owns. Get opens it on first
 * need, falling from the configured driver to the dummy driver to silence, while IfOpen only looks
 * and never opens a device.
 */
#include "engine/audio/AudioBackend.h"

#include <cstdlib>
#include <cstring>

#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Never destroyed by static teardown: audio sources dying late must still find it (or its absence).
AudioBackend* g_backend = nullptr;

std::unique_ptr<AudioBackend> OpenDefault() {
  std::string error;
  if (auto mixer = MixerBackend::Open(error)) return mixer;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // With the dummy driver already chosen, a second try would only repeat the failed open, so it
  // goes straight to silence.
  if (!driver || std::strcmp(driver, "dummy") != 0) {
    Log::Warning("Audio: " + error + "; going on with the dummy audio driver");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (auto mixer = MixerBackend::Open(error)) return mixer;
  }
  Log::Error("Audio: " + error + "; going on without sound");
  return std::make_unique<SilentBackend>();
}

}  // namespace

AudioBackend& AudioBackend::Get() {
  if (!g_backend) g_backend = OpenDefault().release();
  return *g_backend;
}

AudioBackend* AudioBackend::IfOpen() {
  return g_backend;
}

void AudioBackend::Use(std::unique_ptr<AudioBackend> backend) {
  delete g_backend;
  g_backend = backend.release();
}

}  // namespace engine
