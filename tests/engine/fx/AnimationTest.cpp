/*
 * Plays clips on objects in a ticked Scene and checks the transforms, alpha values and active
 * flags they drive, along with events, log messages and loading from a JSON template. The fixture
 * gives CoolEffect two clips: a one-shot that reaches child objects by path, and a loop that turns
 * the object itself. Play shows the first pose at once and each tick moves the clip on by 1/60 s,
 * so the tests count frames to land on known clip times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/fx/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

Keyframe Key(float time, float value, const char* ease = "") {
  return Keyframe(time, value, ease);
}

AnimationTrack Track(const char* path, AnimatedProperty property, std::vector<Keyframe> keys) {
  AnimationTrack t;
  t.path = path;
  t.property = property;
  t.curve.keys = std::move(keys);
  return t;
}

// A praise word under an effect object: the word pops in, turns, fades and a sparkle switches on.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    effect = GameObject::Create("CoolEffect");
    word = GameObject::Create("Word", &effect->transform());
    word->AddComponent<SpriteRenderer>();
    sparkle = GameObject::Create("Sparkle", &word->transform());
    // Starts inactive so that the clip's Active track has something to switch on; its path must
    // still resolve while the object is inactive.
    sparkle->SetActive(false);
    anim = effect->AddComponent<Animation>();

    AnimationClip pop;
    // No length is set, so the clip lasts until its last key at 0.5 s.
    pop.name = "nice word1";
    pop.tracks = {Track("Word", AnimatedProperty::Scale, {Key(0, 0), Key(0.5f, 2)}),
                  Track("Word", AnimatedProperty::PositionY, {Key(0, 0), Key(0.5f, 1)}),
                  Track("Word", AnimatedProperty::Rotation, {Key(0, 0), Key(0.5f, 90)}),
                  Track("Word", AnimatedProperty::Alpha, {Key(0, 1), Key(0.5f, 0)}),
                  Track("Word/Sparkle", AnimatedProperty::Active, {Key(0, 0), Key(0.25f, 1)})};
    anim->AddClip(pop);
    AnimationClip spin;
    spin.name = "spin";
    spin.wrapMode = WrapMode::Loop;
    spin.length = 0.5f;
    spin.tracks = {Track("", AnimatedProperty::Rotation, {Key(0, 0), Key(0.5f, 180)})};
    spin.events = {{0.25f, "half"}};
    anim->AddClip(spin);
  }
  void Frames(int n) {
    for (int i = 0; i < n; i++) scene.Tick(FRAME);
  }
  float WordAlpha() const { return word->GetComponent<SpriteRenderer>()->color().a; }

  Scene scene;
  GameObject* effect = nullptr;
  GameObject* word = nullptr;
  GameObject* sparkle = nullptr;
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, PlayByNameDrivesEveryTrackAndAOneShotEndsOnItsLastPose) {
  ASSERT_TRUE(anim->Play("nice word1"));
  EXPECT_TRUE(anim->IsPlaying("nice word1"));
  EXPECT_EQ(word->transform().localScale().x, 0.0f) << "the first pose shows at once";
  // Halfway through the 0.5 s stretches each value is halfway too: scale 1 of 2, 45 of 90 degrees.
  // The sparkle's key at 0.25 s has just been reached.
  Frames(15);  // 0.25 s
  Transform& t = word->transform();
  EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(t.localScale().y, 1.0f, 1e-4f);
  EXPECT_EQ(t.localScale().z, 1.0f) << "scale drives x and y only";
  EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-4f);
  EXPECT_NEAR(t.localEulerAngles().z, 45.0f, 1e-2f);
  EXPECT_NEAR(WordAlpha(), 0.5f, 1e-4f);
  EXPECT_TRUE(sparkle->activeSelf());
  // 35 frames in all are about 0.583 s, past the end, so the clip has stopped and its time rests
  // at 0.5.
  Frames(20);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(t.localScale().x, 2.0f, 1e-5f);
  EXPECT_NEAR(WordAlpha(), 0.0f, 1e-5f);
  EXPECT_EQ(anim->time(), 0.5f);
}

TEST_F(AnimationTest, AlphaFadesACanvasGroupBeforeTheSprite) {
  // With both a group and a sprite on the object, the alpha track drives only the group and the
  // sprite stays at 1.
  auto* group = word->AddComponent<CanvasGroup>();
  anim->Play("nice word1");
  Frames(15);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
  EXPECT_EQ(WordAlpha(), 1.0f);
}

TEST_F(AnimationTest, LoopingClipRepeatsAndRaisesItsEventsEachPass) {
  std::vector<std::string> heard;
  anim->AddEventListener(
      [&](const std::string& clip, const std::string& event) { heard.push_back(clip + ":" + event); });
  anim->Play("spin");
  Frames(45);  // 0.75 s: a full turn and half of the next
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_NEAR(effect->transform().localEulerAngles().z, 90.0f, 1e-2f);
  EXPECT_EQ(heard, (std::vector<std::string>{"spin:half"}));
  // Now at 1.25 s, two and a half passes. An event lying right at the stopping point is not heard
  // yet in either check, hence one at 0.75 s and two here.
  Frames(30);
  EXPECT_EQ(heard.size(), 2u);
  anim->Play("nice word1");
  EXPECT_FALSE(anim->IsPlaying("spin")) << "one clip at a time";
  // A whole second would hold two more passes of spin, so an unchanged count shows that the
  // replaced clip raises nothing.
  Frames(60);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AnimationTest, UnknownClipsAndMissingTargetsAreLoggedWithTheObjectPath) {
  LogCapture log;
  EXPECT_FALSE(anim->Play("nice word3"));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error,
                   "Animation on 'CoolEffect': no clip named 'nice word3' (clips: 'nice word1', 'spin')"));
  EXPECT_FALSE(anim->Play()) << "no default clip";

  AnimationClip broken;
  broken.name = "broken";
  // The two tracks fail in different ways: the first path leads to no object, while the second
  // finds one that has neither a sprite nor a group to fade.
  broken.tracks = {Track("Nowhere", AnimatedProperty::Scale, {Key(0, 1)}),
                   Track("Word/Sparkle", AnimatedProperty::Alpha, {Key(0, 1)})};
  anim->AddClip(broken);
  // Play still succeeds, because a track without a target is logged and passed over while the clip
  // itself runs.
  EXPECT_TRUE(anim->Play("broken"));
  EXPECT_TRUE(log.Contains("clip 'broken' track 0 (scale of 'Nowhere'): no object at that path"));
  EXPECT_TRUE(log.Contains("track 1 (alpha of 'Word/Sparkle'): the object has nothing with an alpha"));

  // An explicit binding gives the track something to fade.
  float faded = -1;
  // The binding is a getter and setter pair holding faded by reference, so faded must live as long
  // as the animation may write to it.
  anim->BindAlpha("Word/Sparkle", {[&] { return faded; }, [&](float a) { faded = a; }});
  // Playing again picks up the new binding, and the first pose writes the key's value of 1 without
  // a tick.
  anim->Play("broken");
  EXPECT_EQ(faded, 1.0f);
}

TEST_F(AnimationTest, DisabledAnimationsNeitherPlayNorAdvance) {
  anim->Play("spin");
  // Deactivating the object stops the clip outright, and a later Play is turned down with a
  // warning, not an error.
  effect->SetActive(false);
  EXPECT_FALSE(anim->isPlaying());
  LogCapture log;
  EXPECT_FALSE(anim->Play("spin"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play 'spin'"));
}

TEST_F(AnimationTest, ClipsComeFromTemplatesAndPlayAutomatically) {
  TempDir assets;
  assets.Write("Star.json", R"({"name": "Star",
      "components": [{"type": "Animation", "clip": "light",
        "clips": [{"name": "light", "wrapMode": "PingPong",
                   "tracks": [{"path": "", "property": "scale",
                               "keys": [{"time": 0.4, "value": 1.5, "ease": "bouncy"}, {"time": 0, "value": 1}]}]}]}]})");
  // The assets root is shared by the whole process, so the old value is kept and put back once the
  // star has been created.
  std::string previous = Resources::AssetsRoot();
  Resources::SetAssetsRoot(assets.path());
  // Must exist before loading and instantiating, since it has to catch the message about the bad
  // ease.
  LogCapture log;
  std::string error;
  auto tpl = Resources::LoadTemplate("Star", error);
  ASSERT_TRUE(tpl) << error;
  GameObject* star = Instantiate(*tpl, nullptr, &error);
  Resources::SetAssetsRoot(previous);
  // An unknown ease is only logged; it does not make the template or the instance fail.
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_TRUE(log.Contains(
      LogLevel::Error,
      "Animation on 'Star(Clone)': clip 'light' field 'tracks[0].keys[1].ease': unknown ease 'bouncy'"))
      << "keys are sorted by time, so the bad key is second";
  auto* loaded = star->GetComponent<Animation>();
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->IsPlaying("light"));
  // The clip lasts 0.4 s, so PingPong maps 0.6 to 0.8 - 0.6 = 0.2. The unknown ease acts as
  // linear, and half of the way from 1 to 1.5 is 1.25.
  Frames(36);  // 0.6 s: on the way back, at 0.2 s of clip time
  EXPECT_NEAR(star->transform().localScale().x, 1.25f, 1e-3f);
}

}  // namespace
