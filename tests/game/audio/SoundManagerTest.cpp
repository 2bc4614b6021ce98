/*
 * Checks how sound effects get from a name to a pooled player and back. The sound manager looks up
 * the clip, takes a player from its ObjectPool and plays it, and the player returns to the pool
 * shortly after the clip's length has passed. Most tests compare the clips sounding before and
 * after a call, so they see what was really started. The pool is also tested alone, without a
 * sound manager.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/audio/AudioPrefs.h"
#include "game/audio/ObjectSFX.h"
#include "game/audio/PlaySound.h"
#include "game/audio/PooledObject.h"
#include "game/audio/SoundVFx.h"
#include "game/services/ServicesWorld.h"

using namespace neatly;
using engine::AudioClip;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// The clips are silent, so tests tell them apart by name. The default 0.2 s keeps a clip sounding
// while a test makes several calls without stepping time.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds = 0.2f) {
  return AudioClip::CreateSilent(name, seconds);
}

// The sound manager with the drop and pick-up sounds, its pool started.
struct SoundWorld {
  SoundWorld() {
    sounds = world.AddSoundManager(
        {Clip("Object_TakeUp"), Clip("Object_TakeDown1"), Clip("Object_TakeDown2"), Clip("UI_Button")});
    world.Frames(1);
  }
  ObjectPool& pool() { return *sounds->soundPool; }
  // Clip names of the pooled players sounding now.
  std::multiset<std::string> Playing() {
    // A multiset, because two players may sound the same clip at once and both must be counted.
    std::multiset<std::string> names;
    for (engine::Transform* child : pool().transform().children()) {
      auto* source = child->gameObject().GetComponent<engine::AudioSource>();
      // Players waiting in the pool are inactive children and are skipped. The clip is read only
      // from a source that is playing.
      if (child->gameObject().activeSelf() && source->isPlaying()) names.insert(source->clip()->name());
    }
    return names;
  }
  // The clip of the player that started last: the one not sounding before the call.
  std::string PlayedBy(const std::function<void()>& call) {
    std::multiset<std::string> before = Playing();
    call();
    std::multiset<std::string> after = Playing();
    // Takes away one copy per earlier name; erasing by name would drop every copy. With
    // {TakeDown2, TakeDown1} before and {TakeDown1, TakeDown2, TakeDown2} after, one TakeDown2 is
    // left. Each earlier clip must still be sounding after the call, so the call must not step
    // time.
    for (const std::string& name : before) after.erase(after.find(name));
    return after.size() == 1 ? *after.begin() : std::string(after.empty() ? "(nothing)" : "(several)");
  }

  ServicesWorld world;
  SoundManager* sounds = nullptr;
};

TEST(SoundManagerTest, DropsAlternateStartingWithTheSecondSound) {
  SoundWorld w;
  std::vector<std::string> played;
  // No time passes between the drops, so the first TakeDown2 is still sounding when the third drop
  // starts another.
  for (int i = 0; i < 3; i++) played.push_back(w.PlayedBy([&] { w.sounds->PlayTakeDown(); }));
  EXPECT_EQ(played, (std::vector<std::string>{"Object_TakeDown2", "Object_TakeDown1", "Object_TakeDown2"}));
}

TEST(SoundManagerTest, EffectsSwitchedOffTakeNoPlayerButTheDropsStillAlternate) {
  SoundWorld w;
  w.sounds->ToggleSound(false);
  EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled"), 1);
  // The instances list holds only the players waiting in the pool, so an unchanged size shows that
  // none was handed out.
  size_t pooled = w.pool().instances.size();
  w.sounds->PlayTakeDown();
  w.sounds->PlaySound("Object_TakeUp");
  EXPECT_TRUE(w.Playing().empty());
  EXPECT_EQ(w.pool().instances.size(), pooled) << "no pooled player was taken";
  EXPECT_TRUE(w.sounds->doneSwitch) << "the silent drop still counts";

  w.sounds->ToggleSound(true);
  EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled"), 0);
  // The silent drop used up the turn of TakeDown2, so the first audible one is TakeDown1.
  EXPECT_EQ(w.PlayedBy([&] { w.sounds->PlayTakeDown(); }), "Object_TakeDown1");
}

TEST(SoundManagerTest, TheThreeSwitchesStoreOneForOffAndSurviveARestart) {
  // Pairs each stored key with the member function that flips it, so the three switches go through
  // the same checks.
  struct Case {
    const char* key;
    void (SoundManager::*toggle)(bool);
  };
  const Case cases[] = {{"sound_enabled", &SoundManager::ToggleSound},
                        {"music_enabled", &SoundManager::ToggleMusic},
                        {"Vibrator_enabled", &SoundManager::ToggleVibrator}};
  SoundWorld w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_FALSE(PlayerPrefs::HasKey(c.key)) << "a fresh install has no value: on";
    (w.sounds->*c.toggle)(false);
    // Reloading first makes the check read what was saved and not a value held only in memory.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1) << "written to disk as soon as it flips";
    (w.sounds->*c.toggle)(true);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), 0);
  }
}

TEST(SoundManagerTest, OnlyANonZeroSoundValueSilencesEffects) {
  // Unlike vibration, where only 1 means off, any value here other than 0 silences effects, 2 and
  // -1 included.
  for (int value : {0, 1, 2, -1}) {
    SCOPED_TRACE(value);
    SoundWorld w;
    PlayerPrefs::SetInt("sound_enabled", value);
    EXPECT_EQ(w.PlayedBy([&] { w.sounds->PlaySound("UI_Button"); }), value == 0 ? "UI_Button" : "(nothing)");
  }
}

TEST(SoundManagerTest, UnknownNamesAreLoggedAndAddedOrRemovedClipsFollow) {
  SoundWorld w;
  engine::LogCapture log;
  EXPECT_EQ(w.PlayedBy([&] { w.sounds->PlaySound("Star"); }), "(nothing)");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no sound named 'Star'"));
  auto star = Clip("Star");
  w.sounds->AddSounds({star});
  EXPECT_EQ(w.PlayedBy([&] { w.sounds->PlaySound("Star"); }), "Star");
  w.sounds->RemoveSounds({star});
  // A Star still sounding from the step before is in both sets and cancels out, so only a newly
  // started one would show.
  EXPECT_EQ(w.PlayedBy([&] { w.sounds->PlaySound("Star"); }), "(nothing)");
}

TEST(SoundManagerTest, ObjectAndButtonSoundsGoThroughTheManager) {
  SoundWorld w;
  GameObject* cup = GameObject::Create("Cup");
  auto* sfx = cup->AddComponent<ObjectSFX>();
  auto* button = GameObject::Create("Button")->AddComponent<PlaySound>();
  EXPECT_EQ(w.PlayedBy([&] { sfx->PickedUp(); }), "Object_TakeUp");
  EXPECT_EQ(w.PlayedBy([&] { sfx->Dropped(); }), "Object_TakeDown2");
  // Dropped has just given TakeDown2, and DragSound is expected to give the other drop sound.
  EXPECT_EQ(w.PlayedBy([&] { sfx->DragSound(); }), "Object_TakeDown1");
  EXPECT_EQ(w.PlayedBy([&] { button->Play("UI_Button"); }), "UI_Button");
}

TEST(SoundManagerTest, ALaterSoundManagerDestroysItsOwnObject) {
  SoundWorld w;
  SoundManager* second = w.world.AddSoundManager({Clip("Star")});
  engine::Ref<GameObject> secondObject(&second->gameObject());
  w.world.Frames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(SoundManager::Instance.Get(), w.sounds);
  EXPECT_TRUE(w.sounds->gameObject().dontDestroyOnLoad());
}

TEST(ObjectPoolTest, HandsOutPooledCopiesMakesMoreWhenDryAndTakesThemBack) {
  ServicesWorld world;
  auto* pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
  pool->prefab = ServicesWorld::SOUND_PLAYER;
  pool->initialSize = 2;
  world.Frames(1);
  // Must hold before going on, since back() below needs a list that is not empty.
  ASSERT_EQ(pool->instances.size(), 2u);
  for (auto& copy : pool->instances) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), &pool->transform());
    EXPECT_EQ(copy->GetComponent<PooledObject>()->pool.Get(), pool);
  }
  GameObject* last = pool->instances.back().Get();
  GameObject* a = pool->GetObject();
  EXPECT_EQ(a, last) << "the last one pushed goes first";
  EXPECT_TRUE(a->activeSelf());
  GameObject* b = pool->GetObject();
  // Two copies were made at the start and both are out by now, so this third request has to create
  // one.
  GameObject* c = pool->GetObject();
  EXPECT_TRUE(pool->instances.empty());
  EXPECT_EQ(pool->transform().children().size(), 3u) << "a third copy was made on demand";
  EXPECT_TRUE(c->GetComponent<PooledObject>());

  pool->ReturnObject(a);
  pool->ReturnObject(a);
  EXPECT_EQ(pool->instances.size(), 1u) << "a copy returned twice is kept once";
  EXPECT_FALSE(a->activeSelf());
  // Reset also calls in the copies still in use: a is already back, and b and c join it to make
  // three.
  pool->Reset();
  EXPECT_EQ(pool->instances.size(), 3u);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(c->activeSelf());
}

TEST(ObjectPoolTest, AMissingTemplateIsAnErrorNamingIt) {
  ServicesWorld world;
  auto* pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
  pool->prefab = "Audio/NoSuchPlayer";
  pool->initialSize = 2;
  // The capture has to exist before the first frame, because the pool tries to fill itself during
  // that frame.
  engine::LogCapture log;
  world.Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot make a copy of prefab 'Audio/NoSuchPlayer'"));
  // A request to a pool that cannot make copies gives null, so callers must be ready for it.
  EXPECT_EQ(pool->GetObject(), nullptr);
}

TEST(SoundVFxTest, APlayerGoesBackToItsPoolJustAfterItsClipEnds) {
  SoundWorld w;
  auto shortClip = Clip("Tick", 0.5f);
  auto loopClip = Clip("Loop", 0.5f);
  w.sounds->AddSounds({shortClip, loopClip});
  size_t pooled = w.pool().instances.size();
  w.sounds->PlaySound("Tick", false);
  w.sounds->PlaySound("Loop", true);
  EXPECT_EQ(w.pool().instances.size(), pooled - 2);
  // The clips last 0.5 s and players are held 0.1 s longer, so they are due back at 0.6 s. At 0.55
  // s the one-shot is silent but still out, and at 0.65 s both are back.
  w.world.Seconds(0.55f);
  EXPECT_EQ(w.Playing(), (std::multiset<std::string>{"Loop"})) << "the one-shot ended, the loop goes on";
  EXPECT_EQ(w.pool().instances.size(), pooled - 2) << "held 0.1 s past the clip's end";
  w.world.Seconds(0.1f);
  EXPECT_EQ(w.pool().instances.size(), pooled) << "both back; a looping clip is cut after one pass";
  EXPECT_TRUE(w.Playing().empty());

  // A reused player plays its new clip to the end, untouched by the earlier return.
  w.sounds->PlaySound("Tick", false);
  // 0.3 s into a 0.5 s clip the player must still be sounding. A return left over from its earlier
  // use would have cut it off.
  w.world.Seconds(0.3f);
  EXPECT_EQ(w.Playing(), (std::multiset<std::string>{"Tick"}));
}

}  // namespace
