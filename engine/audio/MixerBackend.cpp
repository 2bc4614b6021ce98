#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int FREQUENCY = 44100;
constexpr int CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;
// Enough for the sound pool and the music; grown when every channel is busy.
constexpr int START_CHANNELS = 32;

// Voice serials stay unique across reopened devices, so a voice of a closed device never matches.
uint64_t g_nextSerial = 1;

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("could not start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, CHANNELS, BUFFER_FRAMES) != 0) {
    error = std::string("could not open the audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // OGG support is loaded on demand; WAV works without it, so a failure here is not fatal.
  Mix_Init(MIX_INIT_OGG);
  auto backend = std::unique_ptr<MixerBackend>(new MixerBackend());
  const char* driver = SDL_GetCurrentAudioDriver();
  backend->m_driver = driver ? driver : "?";
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  backend->m_frequency = frequency;
  backend->m_frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  Mix_AllocateChannels(START_CHANNELS);
  backend->m_channelSerial.assign(START_CHANNELS, 0);
  return backend;
}

MixerBackend::~MixerBackend() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerBackend::Describe() const {
  return "SDL_mixer on '" + m_driver + "'";
}

bool MixerBackend::Decode(const std::vector<uint8_t>& bytes, const std::string& filePath, ClipSamples& out,
                          std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    error = filePath + ": not a playable WAV or OGG clip: " + Mix_GetError();
    return false;
  }
  // The chunk holds samples already converted to the device's format.
  out.frequency = m_frequency;
  out.channels = m_frameBytes > 0 ? CHANNELS : 0;
  out.length = m_frameBytes > 0 && m_frequency > 0
                   ? static_cast<float>(static_cast<double>(chunk->alen) / m_frameBytes / m_frequency)
                   : 0.0f;
  out.data = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  return true;
}

bool MixerBackend::Owns(AudioVoice voice) const {
  return voice && voice.channel >= 0 && voice.channel < static_cast<int>(m_channelSerial.size()) &&
         m_channelSerial[voice.channel] == voice.serial;
}

AudioVoice MixerBackend::Play(const ClipSamples& clip, bool loop, float volume) {
  auto* chunk = static_cast<Mix_Chunk*>(clip.data.get());
  if (!chunk) return {};
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel is busy: make room rather than drop the sound.
    int count = static_cast<int>(m_channelSerial.size()) * 2;
    Mix_AllocateChannels(count);
    m_channelSerial.resize(count, 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return {};
  }
  if (channel >= static_cast<int>(m_channelSerial.size())) m_channelSerial.resize(channel + 1, 0);
  Mix_Volume(channel, MixVolume(volume));
  AudioVoice voice{channel, g_nextSerial++};
  m_channelSerial[channel] = voice.serial;
  return voice;
}

void MixerBackend::Stop(AudioVoice voice) {
  if (!Owns(voice)) return;
  m_channelSerial[voice.channel] = 0;
  Mix_HaltChannel(voice.channel);
}

void MixerBackend::Pause(AudioVoice voice) {
  if (Owns(voice)) Mix_Pause(voice.channel);
}

void MixerBackend::Resume(AudioVoice voice) {
  if (Owns(voice)) Mix_Resume(voice.channel);
}

void MixerBackend::SetVolume(AudioVoice voice, float volume) {
  if (Owns(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

}  // namespace engine
