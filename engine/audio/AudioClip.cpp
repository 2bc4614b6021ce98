/*
 * Turns asset paths and file paths into shared clips, decoded by the current back end. LoadAsset
 * checks and resolves a resource path, then hands the file to LoadFile, which consults a cache of
 * weak pointers before it reads anything. The cache owns no clip, so one is decoded again once its
 * last holder has let go.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/assets/Resources.h"

namespace engine {

namespace {

// Decoded clips by file path while something holds them.
std::map<std::string, std::weak_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::weak_ptr<AudioClip>> cache;
  return cache;
}

bool HasAudioExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  return ext == ".wav" || ext == ".ogg" || ext == ".WAV" || ext == ".OGG";
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath, std::string& error) {
  auto& cache = Cache();
  // An expired entry fails the lock and falls through to a fresh load, which overwrites it under
  // the same key.
  if (auto it = cache.find(filePath); it != cache.end())
    if (auto cached = it->second.lock()) return cached;

  std::ifstream in(filePath, std::ios::binary);
  if (!in) {
    error = filePath + ": missing audio clip";
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  // A failed decode returns before the cache is touched, so a later call tries the file again.
  if (!AudioBackend::Get().Decode(bytes, filePath, clip->m_samples, error)) return nullptr;
  clip->m_filePath = filePath;
  clip->m_name = std::filesystem::path(filePath).stem().string();
  cache[filePath] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& resourcePath, std::string& error) {
  // Resource paths come from authored data; keep them inside the assets folder.
  if (resourcePath.empty() || resourcePath.find("..") != std::string::npos || resourcePath[0] == '/') {
    error = "resource path '" + resourcePath + "' does not name a clip inside the assets folder";
    return nullptr;
  }
  std::string file;
  if (HasAudioExtension(resourcePath)) {
    file = Resources::FilePath(resourcePath, "");
  } else {
    // For "audio/pop", pop.wav wins and pop.ogg is taken only when the WAV is absent; with
    // neither, the .wav path stays for the error message.
    file = Resources::FilePath(resourcePath, ".wav");
    if (!std::filesystem::exists(file) && std::filesystem::exists(Resources::FilePath(resourcePath, ".ogg")))
      file = Resources::FilePath(resourcePath, ".ogg");
  }
  if (!std::filesystem::exists(file)) {
    error = file + ": missing audio clip '" + resourcePath + "'" +
            (HasAudioExtension(resourcePath) ? "" : " (no .ogg either)");
    return nullptr;
  }
  auto clip = LoadFile(file, error);
  // LoadFile may return a cached clip that already has a resource path; the first one recorded
  // stays.
  if (clip && clip->m_assetPath.empty()) clip->m_assetPath = resourcePath;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float lengthSeconds) {
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->m_name = std::move(name);
  clip->m_samples.length = lengthSeconds > 0.0f ? lengthSeconds : 0.0f;
  return clip;
}

void AudioClip::ClearCache() {
  Cache().clear();
}

}  // namespace engine
