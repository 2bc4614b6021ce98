/*
 * Checks how objects are parented, ordered and found by path or component type, and what lookups
 * and handles answer once something is destroyed. Each test declares its own Scene before creating
 * objects; GameObject::Create is not told which scene to use, yet the objects turn up in that one.
 * Destruction is queued, so tests call Tick or FlushDestroyed to carry it out and compare answers
 * around that point.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

class Marker : public Behaviour {};
class Other : public Component {};
// Not a Component, so casting a component to it must move to a different base subobject. Reading 7
// through the result shows that the pointer landed on the right one.
struct Tagged {
  virtual ~Tagged() = default;
  int value = 7;
};
// A component that is also something else, as raycast filters are.
class TaggedMarker : public Marker, public Tagged {};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(HierarchyTest, SetParentKeepsWorldPoseOrLocalPose) {
  Scene scene;
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition({2, 1, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* a = GameObject::Create("A");
  a->transform().SetPosition({3, 1, 0});
  // Keeping the world pose means solving for the local one: the offset (1, 0, 0) from the parent
  // turns by -90 degrees to (0, -1, 0), and dividing by the scale of 2 gives (0, -0.5, 0).
  a->transform().SetParent(&parent->transform(), true);
  ExpectNear(a->transform().position(), {3, 1, 0});
  ExpectNear(a->transform().localPosition(), {0, -0.5f, 0});
  EXPECT_NEAR(a->transform().eulerAngles().z, 0.0f, 1e-3f);

  GameObject* b = GameObject::Create("B");
  b->transform().SetLocalPosition({1, 0, 0});
  // Keeping the local pose moves the object in the world: (1, 0, 0) doubles to (2, 0, 0), turns to
  // (0, 2, 0), and the parent's (2, 1, 0) makes it (2, 3, 0).
  b->transform().SetParent(&parent->transform(), false);
  ExpectNear(b->transform().position(), {2, 3, 0});
  EXPECT_NEAR(b->transform().eulerAngles().z, 90.0f, 1e-3f);
  ExpectNear(b->transform().lossyScale(), {2, 2, 1});
}

TEST(HierarchyTest, SiblingIndexFindAndLookupsHonourInactiveObjects) {
  Scene scene;
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", &root->transform());
  GameObject* b = GameObject::Create("B", &root->transform());
  GameObject* c = GameObject::Create("C", &b->transform());
  c->AddComponent<Marker>();
  c->AddComponent<Other>();
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(b->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
  // A path given to a transform starts below it, while a path given to the scene starts with the
  // root's own name.
  EXPECT_EQ(root->transform().Find("B/C"), &c->transform());
  EXPECT_EQ(scene.Find("Root/B/C"), c);
  EXPECT_NE(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(c->GetComponentInParent<Marker>(), c->GetComponent<Marker>());

  // C keeps its own active flag but counts as inactive through B, so default lookups skip it and
  // only those passed true still find its components.
  b->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
  EXPECT_EQ(root->GetComponentsInChildren<Other>().size(), 0u);
  EXPECT_EQ(root->GetComponentsInChildren<Other>(true).size(), 1u);
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(scene.Find("C"), nullptr);
}

TEST(HierarchyTest, RememberedLookupsFollowAddedAndDestroyedComponents) {
  Scene scene;
  GameObject* a = GameObject::Create("A");
  EXPECT_EQ(a->GetComponent<Marker>(), nullptr);  // a miss is remembered too
  // Adding a component must discard the remembered miss, or the next lookup would still answer
  // null.
  Marker* first = a->AddComponent<Marker>();
  EXPECT_EQ(a->GetComponent<Marker>(), first);
  EXPECT_EQ(a->GetComponent<Behaviour>(), first);
  Marker* second = a->AddComponent<Marker>();
  Destroy(first);  // queued: lookups skip it at once
  EXPECT_EQ(a->GetComponent<Marker>(), second);
  scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(a->GetComponent<Marker>(), second);
  Destroy(second);
  scene.Tick(1.0f / 60.0f);
  // This base type was looked up earlier and gave the first marker, so a stale memory would return
  // a freed component here.
  EXPECT_EQ(a->GetComponent<Behaviour>(), nullptr);
}

TEST(HierarchyTest, KindTestsAnswerLikeTheClassHierarchy) {
  Scene scene;
  GameObject* a = GameObject::Create("A");
  Component* tagged = a->AddComponent<TaggedMarker>();
  Component* other = a->AddComponent<Other>();
  // Asked twice: the second answer comes from the remembered kind and must match the first.
  for (int round = 0; round < 2; round++) {
    EXPECT_EQ(ComponentCast<Marker>(tagged), tagged);
    EXPECT_EQ(ComponentCast<Behaviour>(tagged), tagged);
    ASSERT_NE(ComponentCast<Tagged>(tagged), nullptr);  // across to the second base
    EXPECT_EQ(ComponentCast<Tagged>(tagged)->value, 7);
    EXPECT_EQ(ComponentCast<Marker>(other), nullptr);
    EXPECT_EQ(ComponentCast<Tagged>(other), nullptr);
    EXPECT_EQ(ComponentCast<Other>(other), other);
  }
  EXPECT_EQ(a->GetComponents<Tagged>().size(), 1u);
  EXPECT_EQ(a->GetComponent<Behaviour>(), tagged);
}

TEST(HierarchyTest, ReparentingUnderOwnChildIsRefused) {
  Scene scene;
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", &a->transform());
  // Accepting this would make a loop of parents, so the call leaves both links as they were.
  a->transform().SetParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST(HierarchyTest, RefReadsNullAfterDestructionAndComparesByTarget) {
  Scene scene;
  GameObject* a = GameObject::Create("A");
  Marker* m = a->AddComponent<Marker>();
  Ref<Marker> r1(m), r2(m);
  Ref<Component> asBase = r1;
  EXPECT_TRUE(r1 == r2);
  EXPECT_TRUE(asBase == r1);
  Destroy(a);
  // Destroying the object also ends its components, so handles to the marker turn null although
  // only the object was named.
  scene.FlushDestroyed();
  EXPECT_FALSE(r1);
  EXPECT_EQ(r2.Get(), nullptr);
  EXPECT_TRUE(r1 == nullptr);
}

}  // namespace
