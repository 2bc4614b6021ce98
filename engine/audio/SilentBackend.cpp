#include "engine/audio/SilentBackend.h"

#include <SDL.h>

namespace engine {

bool SilentBackend::Decode(const std::vector<uint8_t>& bytes, const std::string& filePath, ClipSamples& out,
                           std::string& error) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
    // Without a device there is no OGG decoder to ask; only WAV headers can be read by hand.
    error = filePath + ": cannot read the clip without an audio device (" + SDL_GetError() + ")";
    return false;
  }
  SDL_FreeWAV(buffer);
  int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
  out.frequency = wav.freq;
  out.channels = wav.channels;
  out.length = frameBytes > 0 && wav.freq > 0
                   ? static_cast<float>(static_cast<double>(length) / frameBytes / wav.freq)
                   : 0.0f;
  out.data.reset();
  return true;
}

}  // namespace engine
