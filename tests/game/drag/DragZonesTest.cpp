/*
 * Runs a dragged or resting object through the zones of one level and checks what they do to its
 * angle, its layer and its sprite mask. SetUp starts the level before looking the two objects up,
 * and the tests share those pointers. A test makes a pointer gesture, lets simulated time pass
 * with Seconds or world.Frames where an effect needs it, then reads the object's state. The
 * positions in the gestures follow from where the zones lie, so moving a zone in the level breaks
 * the numbers here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/drag/DragObjectBase.h"
#include "tests/game/drag/DragLevel.h"

using namespace neatly;

namespace {

constexpr float EPS = 1e-3f;

std::string LayerName(const engine::GameObject& go) {
  return engine::Layers::LayerToName(go.layer());
}
// The sign is dropped because the checks are one-sided: a gap of -30 would pass EXPECT_LT against
// EPS.
float AngleGap(float a, float b) {
  return std::fabs(engine::Mathf::DeltaAngle(a, b));
}

// An orientation zone turned 90 degrees at (-2, 2), a no-collide zone at (2, 2), and a masked area at
// (0, -3) with an object resting in it.
class DragZonesTest : public DragLevelTest {
 protected:
  void SetUp() override {
    StartLevel(DragLevel::Zones);
    zoned = Get<DragObjectBase>("Zoned");
    masked = Get<DragObjectBase>("Masked");
  }
  float Angle() const { return zoned->transform().eulerAngles().z; }

  DragObjectBase* zoned = nullptr;
  DragObjectBase* masked = nullptr;
};

TEST_F(DragZonesTest, AnOrientationZoneTurnsAHeldObjectToItsAngleAndBack) {
  // The first pickup uses the 0 and leaves 45 for the next one. The random tilt is on so that an
  // exact 90 inside the zone proves none was added.
  zoned->pickupAngles = {0, 45};
  zoned->pickupTiltRandom = true;
  Press({0.3f, 0.3f});
  Seconds(0.4f);
  const engine::Vector2 grabOffset = zoned->offsetPos;
  // The press was 0.3 off the centre in x and y, and this point is off the zone's centre by the
  // same amount, so the object itself ends up at (-2, 2).
  MoveTo({-1.7f, 2.3f});
  Seconds(0.4f);
  EXPECT_LT(AngleGap(Angle(), 90.0f), EPS) << "exactly the zone's angle, no random tilt";
  EXPECT_NEAR((zoned->offsetPos - grabOffset).magnitude(), 0.0f, EPS) << "no slide under the finger";
  EXPECT_TRUE(zoned->InsideOrientationZone());

  MoveTo({0.3f, 0.3f});
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(zoned->objectRot, 45.0f) << "out again: the next pickup angle";
  EXPECT_FALSE(zoned->InsideOrientationZone());
  Release();
}

TEST_F(DragZonesTest, APickupInsideAnOrientationZoneKeepsItsAngleAndTheAngleList) {
  zoned->pickupAngles = {0, 45};
  zoned->pickupTiltRandom = false;
  Drag({0, 0}, {-2, 2});
  // The drag used entry 0, which moved the index to 1. The later check means nothing unless it
  // starts from here.
  ASSERT_EQ(zoned->pickupAngleIndex, 1);
  Seconds(0.3f);
  Press({-2, 2});
  Seconds(0.4f);
  EXPECT_EQ(zoned->pickupAngleIndex, 1) << "the list is not consulted";
  EXPECT_FLOAT_EQ(zoned->objectRot, 90.0f);
  EXPECT_LT(AngleGap(Angle(), 90.0f), EPS);
  Release();
}

TEST_F(DragZonesTest, ANoCollideZoneTakesARestingObjectOutOfCollisionsAfterATimeout) {
  Press({0, 0});
  MoveTo({2, 2});
  EXPECT_EQ(LayerName(zoned->gameObject()), "IsBeingHeld") << "zones act on resting objects only";
  Release();
  EXPECT_EQ(LayerName(zoned->gameObject()), "Object") << "its own layer at once";
  // The timeout has to run out between the sixth and the tenth frame after Release returns, so
  // changing either count or the frame length moves this window.
  world.Frames(6);
  EXPECT_EQ(LayerName(zoned->gameObject()), "Object");
  world.Frames(4);
  EXPECT_EQ(LayerName(zoned->gameObject()), "NoCollideObject") << "0.15 s later";

  // Moved out of the zone by something else, it keeps the layer until the finger takes it again.
  zoned->transform().SetPosition({0, 0, 0});
  // Much longer than the 0.15 s timeout, so a layer change caused by leaving the zone would have
  // shown by now.
  Seconds(0.5f);
  EXPECT_EQ(LayerName(zoned->gameObject()), "NoCollideObject");
  Drag({0, 0}, {0.5f, 0});
  EXPECT_EQ(LayerName(zoned->gameObject()), "Object");
  Seconds(0.5f);
  EXPECT_EQ(LayerName(zoned->gameObject()), "Object") << "outside the zone nothing is pending";
}

TEST_F(DragZonesTest, AnObjectRestingInAMaskedAreaIsClippedUntilLifted) {
  using engine::SpriteMaskInteraction;
  EXPECT_EQ(masked->renderer->maskInteraction(), SpriteMaskInteraction::VisibleInsideMask) << "at start";
  Press({0, -3});
  EXPECT_EQ(masked->renderer->maskInteraction(), SpriteMaskInteraction::None) << "held objects show whole";
  MoveTo({0, -3.2f});
  Release();
  EXPECT_EQ(masked->renderer->maskInteraction(), SpriteMaskInteraction::VisibleInsideMask) << "put back in";
  // The press has to hit the object where the last release left it, at y -3.2 and no longer at -3.
  Drag({0, -3.2f}, {1.5f, 0});
  Seconds(0.2f);
  EXPECT_EQ(masked->renderer->maskInteraction(), SpriteMaskInteraction::None) << "put down outside";
}

TEST_F(DragZonesTest, AnObjectCarriedByItsAreaCanBeGrabbedOnlyInsideIt) {
  engine::GameObject* area = Find("Mask Area");
  masked->transform().SetParent(&area->transform(), true);
  world.Frames(1);
  EXPECT_TRUE(masked->Interactable());
  // Local positions are now offsets from the area: 1.5 is half a unit past its edge, 0.2 is well
  // inside.
  masked->transform().SetLocalPosition({1.5f, 0, 0});  // the area's edge is at 1
  world.Frames(1);
  EXPECT_FALSE(masked->Interactable());
  masked->transform().SetLocalPosition({0.2f, 0, 0});
  world.Frames(1);
  EXPECT_TRUE(masked->Interactable());
}

TEST_F(DragZonesTest, MaskWhenPlacedMasksExactlyWhilePlaced) {
  using engine::SpriteMaskInteraction;
  masked->maskWhenPlaced = true;
  masked->SetPlaced(true);
  world.Frames(1);
  EXPECT_EQ(masked->renderer->maskInteraction(), SpriteMaskInteraction::VisibleInsideMask);
  // The object has not moved out of the masked area, so losing the mask here shows that the placed
  // state decides and the area does not.
  masked->SetPlaced(false);
  world.Frames(1);
  EXPECT_EQ(masked->renderer->maskInteraction(), SpriteMaskInteraction::None);
}

}  // namespace
