#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaBridgeSettings.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TestSdkBridge.h"
#include "game/audio/BackgroundMusic.h"
#include "game/audio/ObjectPool.h"
#include "game/audio/SoundManager.h"
#include "game/services/ZentrixADManager.h"
#include "support/TempDir.h"

// One headless world for the services and audio tests: a fresh data folder and preference store, an assets
// folder holding the real fonts and sounds plus a pooled sound player, a Java bridge (the test SDK unless
// told otherwise) and a scene stepped at 1/60 s.
class ServicesWorld {
 public:
  static constexpr float FRAME = 1.0f / 60.0f;
  // Resource path of the pooled sound player written into the assets folder.
  static constexpr const char* SOUND_PLAYER = "Audio/SoundPlayer";

  explicit ServicesWorld(
      std::unique_ptr<engine::JavaBridge> bridge = std::make_unique<engine::TestSdkBridge>())
      : m_previousRoot(engine::Resources::AssetsRoot()) {
    namespace fs = std::filesystem;
    fs::create_directories(m_assets.File("Audio"));
    for (const char* shared : {"fonts", "audio"})
      fs::create_directory_symlink(fs::path(m_previousRoot) / shared, m_assets.File(shared));
    m_assets.Write(
        std::string(SOUND_PLAYER) + ".json",
        R"({"name": "SoundPlayer", "components": [{"type": "AudioSource"}, {"type": "SoundVFx"}]})");
    engine::Resources::SetAssetsRoot(m_assets.path());
    engine::Resources::ClearCache();
    engine::DataFolder::SetPersistentDataPath(m_data.path());
    engine::PlayerPrefs::Reload();
    m_sdk = dynamic_cast<engine::TestSdkBridge*>(bridge.get());
    engine::JavaBridge::Use(std::move(bridge));
    engine::Time::Reset();
    m_scene = std::make_unique<engine::Scene>();
  }
  ~ServicesWorld() {
    m_scene.reset();
    engine::JavaBridge::Use(nullptr);
    engine::Resources::SetAssetsRoot(m_previousRoot);
    engine::Resources::ClearCache();
  }

  engine::Scene& scene() { return *m_scene; }
  // The test SDK, or null when the world runs on another bridge.
  engine::TestSdkBridge* sdk() const { return m_sdk; }
  const TempDir& data() const { return m_data; }

  void Frames(int n) {
    for (int i = 0; i < n; i++) m_scene->Tick(FRAME);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }

  // The ads manager on the object the SDK's messages go to.
  neatly::ZentrixSDK::ZentrixADManager* AddAdsManager() {
    return engine::GameObject::Create(engine::JavaBridgeSettings::SDK_CALLBACK_OBJECT)
        ->AddComponent<neatly::ZentrixSDK::ZentrixADManager>();
  }
  // The music component with a looping track named "BGLoop" of the given length; started by the next frame.
  neatly::BackgroundMusic* AddMusic(float trackSeconds = 24.0f) {
    engine::GameObject* go = engine::GameObject::Create("BackgroundMusic");
    go->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    auto* music = go->AddComponent<neatly::BackgroundMusic>();
    music->musics.push_back(engine::AudioClip::CreateSilent("BGLoop", trackSeconds));
    return music;
  }
  // The sound manager with a pool of pooled players and these effects; started by the next frame.
  neatly::SoundManager* AddSoundManager(std::vector<std::shared_ptr<engine::AudioClip>> clips,
                                        int initialSize = 2) {
    engine::GameObject* go = engine::GameObject::Create("SoundManager");
    auto* pool = go->AddComponent<neatly::ObjectPool>();
    pool->prefab = SOUND_PLAYER;
    pool->initialSize = initialSize;
    auto* sounds = go->AddComponent<neatly::SoundManager>();
    sounds->sounds = std::move(clips);
    return sounds;
  }

  // The lines of "analytics.jsonl" so far.
  std::vector<std::string> AnalyticsLines() const {
    std::vector<std::string> lines;
    std::istringstream in(m_data.Read(engine::TestSdkBridge::ANALYTICS_FILE));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  TempDir m_data;
  TempDir m_assets;
  std::string m_previousRoot;
  engine::TestSdkBridge* m_sdk = nullptr;
  std::unique_ptr<engine::Scene> m_scene;
};
