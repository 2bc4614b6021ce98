/*
 * Checks how a menu element reacts to being grabbed and released: it grows, takes a tilt from a
 * fixed set, and shrinks again afterwards. Grabs are passed straight to ObjectGrabbed, while
 * releases go through GameEventManager and are followed by frames before the result is read. The
 * second test sends grabs and releases that belong to another element, then disables the component
 * to show that it stops listening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/DragObjectUI.h"
#include "support/GameWorld.h"

using namespace neatly;

namespace {

constexpr std::array<float, 10> TILTS{15.0f, 12.5f, 10.0f, 7.5f, 5.0f, -5.0f, -7.5f, -10.0f, -12.5f, -15.0f};

bool IsTableTilt(float degrees) {
  // Euler angles may be read back as 0 to 360, so a tilt of -5 can show up as 355. Comparing by
  // DeltaAngle accepts both forms.
  return std::any_of(TILTS.begin(), TILTS.end(),
                     [&](float t) { return std::fabs(engine::Mathf::DeltaAngle(t, degrees)) < 0.01f; });
}

class DragObjectUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load("Pointer");
    element = engine::RectTransform::Create("Sticker");
    element->transform().SetLocalScale({2, 2, 1});
    ui = element->AddComponent<DragObjectUI>();
    ui->pickupScale = 1.5f;
    world.Frames(1);
  }
  GameEventData GrabOf(engine::GameObject& go) {
    GameEventData d;
    d.MenuItem = engine::RectTransform::Of(go);
    return d;
  }
  GameWorld world;
  engine::GameObject* element = nullptr;
  DragObjectUI* ui = nullptr;
};

TEST_F(DragObjectUITest, HeldItTiltsAndGrowsOnTheRealClockAndSettlesBackWhenReleased) {
  engine::Time::timeScale = 0.0f;  // a paused game still animates its menu items
  ui->ObjectGrabbed(GrabOf(*element));
  EXPECT_TRUE(ui->IsBeingHeld());
  // The pickup scale multiplies the element's own scale: 2 x 1.5 = 3. The release has to lead back
  // to 2, not to 1.
  EXPECT_FLOAT_EQ(element->transform().localScale().x, 3.0f);
  world.Frames(20);
  EXPECT_TRUE(IsTableTilt(element->transform().localEulerAngles().z))
      << element->transform().localEulerAngles().z;

  GameEventData release;
  release.SceneObject = element;
  GameEventManager::AddGameEvent<GameEvent_ObjectClickReleased>(release);
  world.Frames(20);
  EXPECT_FALSE(ui->IsBeingHeld());
  EXPECT_FLOAT_EQ(element->transform().localScale().x, 2.0f);
  // Zero is not in the table, so the element has to rest at a tilt after the release too, not
  // upright.
  EXPECT_TRUE(IsTableTilt(element->transform().localEulerAngles().z));
  // timeScale is static and would stay at 0 for later tests. The checks above are EXPECTs, which
  // carry on after a failure, so this line is still reached.
  engine::Time::timeScale = 1.0f;
}

TEST_F(DragObjectUITest, OnlyItsOwnGrabAndReleaseCountAndADisabledElementStopsListening) {
  engine::GameObject* other = engine::RectTransform::Create("Other");
  ui->ObjectGrabbed(GrabOf(*other));
  EXPECT_FALSE(ui->IsBeingHeld()) << "another element's grab";

  ui->ObjectGrabbed(GrabOf(*element));
  GameEventData foreign;
  foreign.SceneObject = other;
  GameEventManager::AddGameEvent<GameEvent_ObjectClickReleased>(foreign);
  world.Frames(1);
  EXPECT_TRUE(ui->IsBeingHeld()) << "another object's release";

  ui->SetEnabled(false);
  GameEventData own;
  own.SceneObject = element;
  GameEventManager::AddGameEvent<GameEvent_ObjectClickReleased>(own);
  world.Frames(1);
  EXPECT_TRUE(ui->IsBeingHeld()) << "a disabled element no longer hears releases";
}

}  // namespace
