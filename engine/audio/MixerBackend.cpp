#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr int FREQUENCY = 44100;
constexpr int CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;
// Enough for the sound pool and the music; grown when every channel is busy.
constexpr int START_CHANNELS = 32;
// OGG tracks at least this long stream while they play: decoding a minute of music whole stalls the
// start by tens of milliseconds and holds megabytes of samples. Short effects stay decoded, to start
// at once and overlap.
constexpr double STREAM_SECONDS = 8.0;
// The channel of a streamed track's voice, apart from the effect channels.
constexpr int MUSIC_CHANNEL = -2;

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
  Mix_HaltMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerBackend::Describe() const {
  return "SDL_mixer on '" + m_driver + "'";
}

bool MixerBackend::Decode(const std::vector<uint8_t>& bytes, const std::string& filePath, ClipSamples& out,
                          std::string& error) {
  if (bytes.size() > 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    // The stream reads its bytes while it plays; they live as long as the track.
    auto held = std::make_shared<std::vector<uint8_t>>(bytes);
    SDL_RWops* src = SDL_RWFromConstMem(held->data(), static_cast<int>(held->size()));
    Mix_Music* music = src ? Mix_LoadMUS_RW(src, 1) : nullptr;
    double seconds = music ? Mix_MusicDuration(music) : -1.0;
    if (music && seconds >= STREAM_SECONDS) {
      out.frequency = m_frequency;
      out.channels = m_frameBytes > 0 ? CHANNELS : 0;
      out.length = static_cast<float>(seconds);
      out.streamed = true;
      out.data = std::shared_ptr<void>(music, [held](void* m) { Mix_FreeMusic(static_cast<Mix_Music*>(m)); });
      return true;
    }
    if (music) Mix_FreeMusic(music);
  }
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
  if (clip.streamed) {
    auto* music = static_cast<Mix_Music*>(clip.data.get());
    if (!music || Mix_PlayMusic(music, loop ? -1 : 1) != 0) return {};
    Mix_VolumeMusic(MixVolume(volume));
    AudioVoice voice{MUSIC_CHANNEL, g_nextSerial++};
    m_musicSerial = voice.serial;
    return voice;
  }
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

bool MixerBackend::OwnsMusic(AudioVoice voice) const {
  return voice && voice.channel == MUSIC_CHANNEL && m_musicSerial == voice.serial;
}

void MixerBackend::Stop(AudioVoice voice) {
  if (OwnsMusic(voice)) {
    m_musicSerial = 0;
    Mix_HaltMusic();
    return;
  }
  if (!Owns(voice)) return;
  m_channelSerial[voice.channel] = 0;
  Mix_HaltChannel(voice.channel);
}

void MixerBackend::Pause(AudioVoice voice) {
  if (OwnsMusic(voice)) Mix_PauseMusic();
  if (Owns(voice)) Mix_Pause(voice.channel);
}

void MixerBackend::Resume(AudioVoice voice) {
  if (OwnsMusic(voice)) Mix_ResumeMusic();
  if (Owns(voice)) Mix_Resume(voice.channel);
}

void MixerBackend::SetVolume(AudioVoice voice, float volume) {
  if (OwnsMusic(voice)) Mix_VolumeMusic(MixVolume(volume));
  if (Owns(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

}  // namespace engine
