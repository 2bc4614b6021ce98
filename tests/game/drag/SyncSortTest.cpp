/*
 * Checks that SyncSort gives an object the sorting order of another one plus its own start order
 * and an offset, and copies the sorting layer. One test uses a pair authored in the scene; the
 * table-driven one builds both objects in code, so that each row can choose which components
 * exist, where they sit and what is copied. Both let the component run a frame first, then change
 * the followed part and run another before reading the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/drag/SyncSort.h"
#include "support/GameWorld.h"

using namespace neatly;

namespace {

TEST(SyncSortTest, CopiesTheFollowedOrderPlusItsOwnStartOrderAndOffset) {
  GameWorld world;
  world.Load("CompanionSprites");
  world.Frames(1);
  auto* drawer = world.scene().Find("Drawer")->GetComponent<engine::SpriteRenderer>();
  auto* spoon = world.scene().Find("Spoon")->GetComponent<engine::SpriteRenderer>();
  auto* sync = spoon->gameObject().GetComponent<SyncSort>();
  EXPECT_EQ(sync->m_initialSortOrder, 3);
  EXPECT_EQ(sync->rendererToSync.Get(), spoon);
  // The spoon's 3 was recorded before this change, so the expected 14 is 10 + 3, plus 1 for the
  // offset.
  drawer->SetSortingOrder(10);
  drawer->SetSortingLayerName("Foreground");
  world.Frames(1);
  EXPECT_EQ(spoon->sortingOrder(), 14);
  EXPECT_EQ(spoon->sortingLayerName(), "Foreground");
}

// What the follower and the followed carry, and what the follower's written part ends up with once the
// followed part's order is 10 on "Foreground". The follower starts at order 3, offset 1.
struct Case {
  // Becomes the suffix of the generated test's name, so it must be unique in the table and hold no
  // spaces or punctuation.
  const char* name;
  bool followedGroup, followedRenderer, followedOnParent;
  bool searchParents;
  bool ownGroup;
  bool syncOrder, syncLayer;
  // 10 + 3 + 1 = 14 where the order is copied; otherwise the start order 3 stays as it is, without
  // the offset.
  int expectedOrder;
  const char* expectedLayer;
};

class SyncSortCases : public ::testing::TestWithParam<Case> {};

TEST_P(SyncSortCases, WritesWhereAndWhatItShould) {
  const Case& c = GetParam();
  GameWorld world;
  world.Load("CompanionSprites");
  auto* parent = engine::GameObject::Create("Cabinet");
  auto* followed = engine::GameObject::Create("Shelf Board", &parent->transform());
  // The follower is always pointed at the child, so components on the parent can be found only by
  // searching upwards.
  engine::GameObject* carrier = c.followedOnParent ? parent : followed;
  engine::SortingGroup* group = c.followedGroup ? carrier->AddComponent<engine::SortingGroup>() : nullptr;
  engine::SpriteRenderer* renderer =
      c.followedRenderer ? carrier->AddComponent<engine::SpriteRenderer>() : nullptr;
  if (renderer) renderer->SetSortingOrder(-5);  // a group present is read first

  auto* follower = engine::GameObject::Create("Jar");
  auto* ownRenderer = follower->AddComponent<engine::SpriteRenderer>();
  // With an own group the start order must come from the group: taking the renderer's 50 would
  // give 10 + 50 + 1 = 61.
  ownRenderer->SetSortingOrder(c.ownGroup ? 50 : 3);
  engine::SortingGroup* ownGroup = c.ownGroup ? follower->AddComponent<engine::SortingGroup>() : nullptr;
  if (ownGroup) ownGroup->SetSortingOrder(3);
  auto* sync = follower->AddComponent<SyncSort>();
  sync->syncToObject = followed;
  sync->searchParentSortingGroups = c.searchParents;
  sync->searchParentRenderers = c.searchParents;
  sync->syncSortOrder = c.syncOrder;
  sync->syncSortLayer = c.syncLayer;
  sync->sortOffset = 1;
  world.Frames(1);

  // Where both exist only the group changes. The renderer stays at -5, so reading it by mistake
  // would give -5 + 3 + 1 = -1 instead of 14.
  if (group) {
    group->SetSortingOrder(10);
    group->SetSortingLayerName("Foreground");
  } else if (renderer) {
    renderer->SetSortingOrder(10);
    renderer->SetSortingLayerName("Foreground");
  }
  world.Frames(1);
  if (ownGroup) {
    EXPECT_EQ(ownGroup->sortingOrder(), c.expectedOrder);
    EXPECT_EQ(ownGroup->sortingLayerName(), c.expectedLayer);
    EXPECT_EQ(ownRenderer->sortingOrder(), 50) << "the renderer is left alone when there is a group";
  } else {
    EXPECT_EQ(ownRenderer->sortingOrder(), c.expectedOrder);
    EXPECT_EQ(ownRenderer->sortingLayerName(), c.expectedLayer);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SyncSortCases,
    ::testing::Values(
        Case{"FollowedRenderer", false, true, false, false, false, true, true, 14, "Foreground"},
        Case{"FollowedGroupFirst", true, true, false, false, false, true, true, 14, "Foreground"},
        Case{"IntoOwnGroup", true, false, false, false, true, true, true, 14, "Foreground"},
        Case{"ParentNotSearched", true, true, true, false, false, true, true, 3, "Default"},
        Case{"ParentSearched", true, false, true, true, false, true, true, 14, "Foreground"},
        Case{"NothingToFollow", false, false, false, false, false, true, true, 3, "Default"},
        Case{"OrderOnly", false, true, false, false, false, true, false, 14, "Default"},
        Case{"LayerOnly", false, true, false, false, false, false, true, 3, "Foreground"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
