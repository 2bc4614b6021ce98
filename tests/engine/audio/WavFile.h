#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace audio_test {

// Writes a mono 16-bit PCM WAV of a quiet sine tone, seconds long at the given rate.
inline void WriteWav(const std::string& path, float seconds, int rate = 44100) {
  const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * rate));
  const uint32_t dataBytes = frames * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (uint32_t i = 0; i < frames; i++)
    u16(static_cast<uint16_t>(static_cast<int16_t>(2000.0 * std::sin(i * 2.0 * 3.14159265 * 440.0 / rate))));
}

}  // namespace audio_test
