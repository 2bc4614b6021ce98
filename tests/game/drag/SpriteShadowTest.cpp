/*
 * Checks how SpriteShadow keeps a drawn copy of a sprite in step with the sprite it belongs to.
 * The fixture loads a fresh world for each test and looks up a mug, whose sprite and shadow
 * component sit on its Body child, and a plate that carries its own. The tests then change the
 * source objects, run a frame and read the shadow, since position, sorting and visibility are
 * carried over by the frame's updates. Disabling the component and reporting a placement are
 * checked with no frame in between, because those act at once.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/SpriteShadow.h"
#include "game/levels/LevelObject.h"
#include "support/GameWorld.h"

using namespace neatly;

namespace {

constexpr float EPS = 1e-4f;

class SpriteShadowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load("CompanionSprites");
    // The shadow objects are read just below, so the components get a frame to run first.
    world.Frames(1);
    mug = world.scene().Find("Shelf/Mug");
    body = mug->transform().Find("Body")->gameObject().GetComponent<engine::SpriteRenderer>();
    mugShadow = body->gameObject().GetComponent<SpriteShadow>();
    plate = world.scene().Find("Plate");
    plateShadow = plate->GetComponent<SpriteShadow>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can dereference
    // these four without checking again.
    ASSERT_TRUE(mugShadow && mugShadow->shadow && plateShadow && plateShadow->shadow);
  }
  static void ExpectAt(const engine::GameObject& go, engine::Vector3 expected) {
    engine::Vector3 p = go.transform().position();
    EXPECT_NEAR(p.x, expected.x, EPS);
    EXPECT_NEAR(p.y, expected.y, EPS);
    EXPECT_NEAR(p.z, expected.z, EPS);
  }

  GameWorld world;
  engine::GameObject* mug = nullptr;
  engine::SpriteRenderer* body = nullptr;
  SpriteShadow* mugShadow = nullptr;
  engine::GameObject* plate = nullptr;
  SpriteShadow* plateShadow = nullptr;
};

TEST_F(SpriteShadowTest, TheShadowIsAFlatOffsetCopyNextToTheShadowedObjectSortedOneBelow) {
  // Both references are held through the whole test, so the later checks also show that this same
  // shadow object is updated rather than replaced.
  engine::GameObject& shadow = *mugShadow->shadow;
  engine::SpriteRenderer& drawn = *mugShadow->shadowRenderer;
  EXPECT_EQ(shadow.GetName(), "Shadow (Body)");
  EXPECT_EQ(shadow.tag(), "Shadow");
  EXPECT_EQ(mugShadow->objectToShadow.Get(), mug) << "the nearest parent tagged Object";
  EXPECT_EQ(shadow.transform().parent(), mug->transform().parent()) << "a sibling of the shadowed object";
  // The sprite sits at (1.5, 1, 0.5) at world scale 2: the shadow is 0.3 to the right and 0.2 below.
  ExpectAt(shadow, {1.8f, 0.8f, 0.5f});
  EXPECT_EQ(drawn.sortingLayerName(), "Foreground");
  EXPECT_EQ(drawn.sortingOrder(), 4);
  EXPECT_TRUE(drawn.enabled());
  EXPECT_TRUE(drawn.flipX());
  EXPECT_EQ(drawn.maskInteraction(), engine::SpriteMaskInteraction::VisibleInsideMask);
  engine::Color c = drawn.color();
  EXPECT_EQ((std::array<float, 4>{c.r, c.g, c.b, c.a}), (std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.2f}));
  EXPECT_EQ(drawn.sharedMaterial(), nullptr)
      << "no shadow material among the assets: the default sprite material";

  // Picked up: lifted, turned and grown; the shadow keeps up after the frame's updates.
  mug->transform().SetPosition({0.0f, 3.0f, -1.0f});
  mug->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
  mug->transform().SetLocalScale({3.0f, 3.0f, 1.0f});
  body->SetSortingOrder(9);
  body->gameObject().SetLayer(engine::Layers::NameToLayer("IsBeingHeld"));
  auto texture = engine::Texture::Create(4, 4);
  body->SetSprite(engine::Sprite::Create(texture));
  body->SetFlipX(false);
  // One frame has to carry all the changes above. The offset grows with the world scale but does
  // not turn with the mug: (0.3, -0.2) at scale 2 is (0.15, -0.1) per unit, which at scale 3 gives
  // (0.45, -0.3), so (0, 3.75) leads to (0.45, 3.45).
  world.Frames(1);
  // The sprite is now at (0, 3.75, -1): 0.25 along the turned mug's x axis, times 3.
  ExpectAt(shadow, {0.45f, 3.45f, -1.0f});
  EXPECT_NEAR(shadow.transform().eulerAngles().z, 90.0f, 1e-3f);
  EXPECT_EQ(shadow.transform().localScale().x, body->transform().localScale().x);
  EXPECT_EQ(drawn.sortingOrder(), 8);
  EXPECT_EQ(shadow.layer(), body->gameObject().layer());
  EXPECT_EQ(drawn.sprite(), body->sprite());
  EXPECT_FALSE(drawn.flipX());

  body->SetEnabled(false);
  world.Frames(1);
  EXPECT_FALSE(drawn.enabled()) << "drawn exactly when the sprite is";
  body->SetEnabled(true);
  world.Frames(1);
  EXPECT_TRUE(drawn.enabled());
}

TEST_F(SpriteShadowTest, AnOwnSortingGroupIsKeptOnTheSpritesLayerAndOrder) {
  auto* sprite = plate->GetComponent<engine::SpriteRenderer>();
  auto* group = plate->GetComponent<engine::SortingGroup>();
  EXPECT_EQ(plateShadow->objectToShadow.Get(), plate) << "no parent tagged Object: its own object";
  EXPECT_EQ(plateShadow->shadow->transform().parent(), nullptr);
  ExpectAt(*plateShadow->shadow, {-0.9f, -1.3f, 0.0f});
  EXPECT_FLOAT_EQ(plateShadow->shadowRenderer->color().a, 0.5f);
  EXPECT_EQ(group->sortingOrder(), 2);
  // Only the sprite is written here, so the group can reach order 6 and the new layer only through
  // the component. The shadow lands on 6 - 1 = 5.
  sprite->SetSortingOrder(6);
  sprite->SetSortingLayerName("Foreground");
  world.Frames(1);
  EXPECT_EQ(group->sortingOrder(), 6);
  EXPECT_EQ(group->sortingLayerName(), "Foreground");
  EXPECT_EQ(plateShadow->shadowRenderer->sortingOrder(), 5);
}

TEST_F(SpriteShadowTest, HiddenWhileDisabledOnPlacementWhenAskedAndDestroyedWithTheComponent) {
  engine::GameObject* shadow = mugShadow->shadow.Get();
  mugShadow->SetEnabled(false);
  EXPECT_FALSE(shadow->activeSelf());
  mugShadow->SetEnabled(true);
  EXPECT_TRUE(shadow->activeSelf());

  GameEventManager::AddGameEvent<GameEvent_ObjectPlaced>(
      GameEvent_ObjectPlaced::EventData(mug->GetComponent<LevelObject>(), 0));
  EXPECT_TRUE(shadow->activeSelf()) << "the mug's shadow is not set to go on placement";
  // No frame runs before the check, so the shadow has to be hidden while the event is being
  // delivered.
  GameEventManager::AddGameEvent<GameEvent_ObjectPlaced>(
      GameEvent_ObjectPlaced::EventData(plate->GetComponent<LevelObject>(), 0));
  EXPECT_FALSE(plateShadow->shadow->activeSelf());

  // Taken while the shadow is still alive: the plain pointer cannot tell that its object is gone,
  // whereas the Ref then tests false.
  engine::Ref<engine::GameObject> watched(shadow);
  engine::Destroy(mugShadow);
  world.Frames(1);
  EXPECT_FALSE(watched) << "the shadow goes with its component";
}

}  // namespace
