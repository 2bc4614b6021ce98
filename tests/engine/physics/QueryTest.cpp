/*
 * Checks what the physics queries return: point overlaps, rays, casts, distances and closest
 * points, against colliders that are moved, turned, scaled, disabled or cut into pieces. Most
 * tests never tick the scene, so a query has to pick up transform and shape changes by itself.
 * Expected values come from simple geometry, mainly boxes with half extent 0.5 and circles with
 * radius 0.5. Results are compared as lists of names through Names, which keeps the order the
 * query returned, so sorting is tested along with membership.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/tween/Tween.h"

namespace physics_test {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (Collider2D* c : colliders) names.push_back(c->gameObject().GetName());
    return names;
  }
  // Reads the collider of each hit, so a list with an empty hit must not be passed in.
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit2D& h : hits) names.push_back(h.collider->gameObject().GetName());
    return names;
  }
};

using Names_ = std::vector<std::string>;

TEST_F(QueryTest, PointQueriesHonourShapesTriggersAndLayers) {
  Box("Solid", {0, 0});
  GameObject* trigger = Box("Trigger", {3, 0});
  trigger->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  GameObject* held = Box("Held", {6, 0});
  held->SetLayer(Layer("IsBeingHeld"));
  // Filters start out open: the cases with an empty one find triggers and any layer. Each filter
  // here closes a single aspect.
  ContactFilter2D solidOnly;
  solidOnly.useTriggers = false;
  ContactFilter2D objectsOnly;
  objectsOnly.SetLayerMask(Layers::GetMask({"Object"}));
  struct Case {
    const char* what;
    Vector2 point;
    ContactFilter2D filter;
    Names_ expected;
  };
  const Case cases[] = {
      {"inside", {0.4f, -0.4f}, {}, {"Solid"}},
      {"on the edge", {0.5f, 0.0f}, {}, {"Solid"}},
      {"outside", {0.6f, 0.0f}, {}, {}},
      {"a trigger by default", {3, 0}, {}, {"Trigger"}},
      {"no triggers when filtered", {3, 0}, solidOnly, {}},
      {"any layer", {6, 0}, {}, {"Held"}},
      {"a layer outside the mask", {6, 0}, objectsOnly, {}},
  };
  for (const Case& c : cases) {
    std::vector<Collider2D*> found;
    Physics2D::OverlapPoint(c.point, c.filter, found);
    EXPECT_EQ(Names(found), c.expected) << c.what;
  }
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({3, 0}, Layers::GetMask({"Default"}))), Names_{"Trigger"});
  // A static switch shared by the whole process, so it is set back below. The check between is an
  // EXPECT, which carries on after a failure and lets the reset run.
  Physics2D::queriesHitTriggers = false;
  EXPECT_TRUE(Physics2D::OverlapPointAll({3, 0}).empty()) << "unfiltered queries follow queriesHitTriggers";
  Physics2D::queriesHitTriggers = true;
}

TEST_F(QueryTest, OverlappingCollidersComeBackByDepth) {
  // Created in neither ascending nor descending z, so creation order cannot pass for depth order.
  // The smallest z comes first.
  for (auto [name, z] : {std::pair{"Back", 3.0f}, {"Front", -1.0f}, {"Middle", 1.0f}}) {
    GameObject* go = Box(name, {0, 0});
    go->transform().SetPosition({0, 0, z});
  }
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (Names_{"Front", "Middle", "Back"}));
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {0, 0})), (Names_{"Front", "Middle", "Back"}))
      << "a ray without a direction probes its origin";
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject().GetName(), "Front");
}

TEST_F(QueryTest, RaysReportHitsNearestFirstWithPointsAndNormals) {
  // Created out of order along the ray, so the result must be sorted by distance.
  Box("Far", {8, 0});
  Box("Near", {2, 0});
  Box("Middle", {5, 0});
  GameObject* zone = Box("Zone", {3.5f, 0}, {0.5f, 0.5f});
  zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(Names(hits), (Names_{"Near", "Zone", "Middle", "Far"}));
  // Each entry is the centre minus the half width, for example 3.5 - 0.25 = 3.25 for the zone.
  const float entries[] = {1.5f, 3.25f, 4.5f, 7.5f};
  for (size_t i = 0; i < hits.size(); i++) {
    EXPECT_NEAR(hits[i].distance, entries[i], 1e-5f);
    EXPECT_NEAR(hits[i].point.x, entries[i], 1e-5f);
    EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-5f);
  }
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject().GetName(), "Near");
  // Reaches x 5, past the near faces at 1.5, 3.25 and 4.5 but short of 7.5.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 5.0f).size(), 3u) << "the length limits the ray";
  ContactFilter2D solid;
  solid.useTriggers = false;
  std::vector<RaycastHit2D> two;
  // The last argument caps the number of hits. The trigger between the two boxes must not use up a
  // place, so Middle is the second.
  Physics2D::Raycast({0, 0}, {1, 0}, solid, two, Physics2D::INFINITE_DISTANCE, 2);
  EXPECT_EQ(Names(two), (Names_{"Near", "Middle"}));
  // Starts at the centre of Near.
  RaycastHit2D inside = Physics2D::Raycast({2, 0}, {0, 1});
  EXPECT_EQ(inside.collider->gameObject().GetName(), "Near");
  EXPECT_FLOAT_EQ(inside.distance, 0.0f) << "a ray starting inside a collider hits it at once";
  EXPECT_FALSE(Physics2D::Raycast({0, 2}, {1, 0})) << "a miss is an empty hit";
}

TEST_F(QueryTest, RaysHitCirclesEdgesAndRoundedBoxesOnTheirSurface) {
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().SetPosition({0, 5});
  ball->AddComponent<CircleCollider2D>()->SetRadius(1.0f);
  GameObject* line = GameObject::Create("Line");
  line->transform().SetPosition({5, 0});
  line->AddComponent<EdgeCollider2D>()->SetPoints({{0, -1}, {0, 1}});
  // The edge radius adds to the half extent: 0.5 + 0.25 = 0.75, which puts the top of the pill at
  // -4.25.
  GameObject* pill = Box("Pill", {0, -5}, {1, 1});
  pill->GetComponent<BoxCollider2D>()->SetEdgeRadius(0.25f);
  struct Case {
    Vector2 direction;
    const char* name;
    float distance;
    Vector2 normal;
  };
  const Case cases[] = {
      {{0, 1}, "Ball", 4.0f, {0, -1}},
      {{1, 0}, "Line", 5.0f, {-1, 0}},
      {{0, -1}, "Pill", 4.25f, {0, 1}},
  };
  for (const Case& c : cases) {
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, c.direction);
    // Stops here on a miss, since the next line reads through the hit's collider.
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit.collider->gameObject().GetName(), c.name);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f) << c.name;
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f) << c.name;
  }
}

// Moves objects through their transforms and queries at once. No frame runs before the tween, so
// the queries themselves must bring the static colliders up to date.
TEST_F(QueryTest, StaticCollidersFollowTheirTransformsBeforeEveryQuery) {
  GameObject* drawer = Box("Drawer", {0, 0});
  GameObject* target = Box("Target", {0, 0}, {0.5f, 0.5f});
  target->transform().SetParent(&drawer->transform());
  target->transform().SetLocalPosition({2, 0});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({2, 0})), Names_{"Target"});
  drawer->transform().SetPosition({0, 3});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({2, 3})), Names_{"Target"}) << "children ride along at once";
  EXPECT_TRUE(Physics2D::OverlapPointAll({2, 0}).empty());
  drawer->transform().SetEulerAngles({0, 0, 90});
  // A quarter turn takes the local offset (2, 0) to (0, 2), and the drawer at (0, 3) makes that
  // (0, 5).
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 5})), Names_{"Target"});
  // A tween moves the target during the frame; a query afterwards sees it where it is.
  drawer->transform().SetEulerAngles({0, 0, 0});
  Tween::Move(target->transform(), {6, 3, 0}, 0.5f);
  // The tween lasts 30 frames, so the last ten check the target at rest.
  for (int i = 0; i < 40; i++) {
    Frames(1);
    Vector3 p = target->transform().position();
    // Probes 0.2 from the centre of a box with half extent 0.25. The target covers about 0.13 per
    // frame on average, so a collider one frame behind would miss the point at that speed.
    ASSERT_EQ(Physics2D::OverlapPoint({p.x + 0.2f, p.y}), target->GetComponent<BoxCollider2D>())
        << "frame " << i;
  }
  EXPECT_NEAR(target->GetComponent<BoxCollider2D>()->bounds().center.x, 6.0f, 1e-4f);
}

TEST_F(QueryTest, CollidersScaleWithTheirTransforms) {
  GameObject* box = Box("Box", {0, 0});
  // Half extents become 1 and 1.5, which the first three points test from both sides.
  box->transform().SetLocalScale({2, 3, 1});
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition({10, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* ball = GameObject::Create("Ball", &parent->transform());
  // Together with the parent the scale is 2 by 4. The circle stays round and takes the 4, so its
  // radius is 0.5 * 4 = 2.
  ball->transform().SetLocalScale({1, 2, 1});
  auto* circle = ball->AddComponent<CircleCollider2D>();
  GameObject* mirrored = GameObject::Create("Mirrored");
  mirrored->transform().SetPosition({-10, 0});
  // Flips the triangle to the left of x -10. The last two cases probe the mirrored place and the
  // one it would fill without the flip.
  mirrored->transform().SetLocalScale({-1, 1, 1});
  mirrored->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {0, 1}});
  struct Case {
    Vector2 point;
    const char* expected;  // nullptr: nothing there
  };
  const Case cases[] = {
      {{0.9f, 1.4f}, "Box"}, {{1.1f, 0}, nullptr},  {{0, 1.6f}, nullptr},         {{10, 1.9f}, "Ball"},
      {{11.9f, 0}, "Ball"},  {{10, 2.1f}, nullptr}, {{-11.5f, 0.2f}, "Mirrored"}, {{-8.5f, 0.2f}, nullptr},
  };
  for (const Case& c : cases) {
    Collider2D* found = Physics2D::OverlapPoint(c.point);
    std::string got = found ? found->gameObject().GetName() : "";
    EXPECT_EQ(got, c.expected ? c.expected : "") << c.point.x << ", " << c.point.y;
  }
  Bounds b = box->GetComponent<BoxCollider2D>()->bounds();
  EXPECT_NEAR(b.size().x, 2.0f, 1e-5f);
  EXPECT_NEAR(b.size().y, 3.0f, 1e-5f);
  EXPECT_NEAR(circle->bounds().extents.x, 2.0f, 1e-5f) << "the larger axis scale sets a circle's radius";
  // The half extent shrinks to 0.25, between the two points probed next.
  box->transform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0}), nullptr) << "a scale change rebuilds the shape";
  EXPECT_NE(Physics2D::OverlapPoint({0.2f, 0}), nullptr);
  // Objects pop in by scaling up from nothing.
  box->transform().SetLocalScale({0, 0, 1});
  // At scale zero there is no area to hit, and even the object's own centre finds nothing. Growing
  // back to 1 below must bring the shape back.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_FALSE(box->GetComponent<BoxCollider2D>()->OverlapPoint({3, 3}));
  box->transform().SetLocalScale({1, 1, 1});
  EXPECT_NE(Physics2D::OverlapPoint({0.4f, 0.4f}), nullptr);
}

TEST_F(QueryTest, CastsSkipTheirOwnBodyAndFindWhatIsAhead) {
  Box("Floor", {0, -3}, {10, 1});
  Box("Wall", {3, -1}, {0.2f, 0.2f});
  GameObject* cup = Box("Cup", {0, 0}, {1, 1}, true);
  GameObject* handle = GameObject::Create("Handle", &cup->transform());
  // The handle reaches from y -0.75 to -0.45, right in the way of a downward cast, but it belongs
  // to the cup's body.
  handle->transform().SetLocalPosition({0, -0.6f});
  handle->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
  auto* collider = cup->GetComponent<BoxCollider2D>();
  std::vector<RaycastHit2D> hits;
  ASSERT_EQ(collider->Cast({0, -1}, ContactFilter2D{}, hits), 1);
  EXPECT_EQ(hits[0].collider->gameObject().GetName(), "Floor") << "its own handle is skipped";
  // From the cup's underside at -0.5 to the floor's top at -2.5.
  EXPECT_NEAR(hits[0].distance, 2.0f, 1e-3f);
  EXPECT_NEAR(hits[0].point.y, -2.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(collider->Cast({0, -1}, ContactFilter2D{}, hits, 1.5f), 0) << "short of the floor";
  // The direction need not have unit length. The cup meets the wall after moving 2.4 to the right
  // and 1.2 down, and would reach the floor after 4 and 2.
  EXPECT_EQ(collider->Cast({1, -0.5f}, ContactFilter2D{}, hits), 2) << "the wall first, then the floor";
  EXPECT_EQ(hits[0].collider->gameObject().GetName(), "Wall");
  GameObject* neighbour = Box("Neighbour", {0.8f, 0});
  // The neighbour overlaps the cup by 0.2. The handle overlaps it too but shares its body, so the
  // count stays 1.
  EXPECT_EQ(collider->Cast({0, 0}, ContactFilter2D{}, hits), 1) << "a zero direction lists overlaps";
  EXPECT_EQ(hits[0].collider.Get(), neighbour->GetComponent<BoxCollider2D>());
  EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
  std::vector<RaycastHit2D> down;
  // Unlike Cast, Raycast from a collider leaves out just that collider, so others on the same body
  // are hit. It starts at the centre, and the neighbour begins at x 0.3, beside the ray.
  EXPECT_EQ(collider->Raycast({0, -1}, ContactFilter2D{}, down), 2) << "the handle and the floor, not itself";
  EXPECT_EQ(down[0].collider->gameObject().GetName(), "Handle");
}

// Places a second collider at several offsets from a unit box and checks the signed distance, the
// points that go with it, and that the overlap test agrees with the sign.
TEST_F(QueryTest, SignedDistanceIsNegativeWhileOverlapping) {
  struct Case {
    const char* what;
    Vector2 other;
    bool circle;
    float distance;
  };
  const Case cases[] = {
      {"boxes apart", {2, 0}, false, 1.0f},
      {"boxes overlapping", {0.75f, 0}, false, -0.25f},
      {"boxes touching", {1, 0}, false, 0.0f},
      {"box and circle apart", {0, 2}, true, 1.0f},
      {"box and circle overlapping", {0.8f, 0}, true, -0.2f},
      {"circle centre inside the box", {0.25f, 0}, true, -0.75f},
  };
  Collider2D* a = Box("A", {0, 0})->GetComponent<BoxCollider2D>();
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("B");
    go->transform().SetPosition(c.other);
    Collider2D* b = c.circle ? static_cast<Collider2D*>(go->AddComponent<CircleCollider2D>())
                             : static_cast<Collider2D*>(go->AddComponent<BoxCollider2D>());
    ColliderDistance2D d = Physics2D::Distance(*a, *b);
    EXPECT_TRUE(d.isValid) << c.what;
    EXPECT_NEAR(d.distance, c.distance, 1e-4f) << c.what;
    EXPECT_EQ(d.isOverlapped(), c.distance < 0.0f) << c.what;
    // The normal points from A towards B when apart; while overlapping the points change sides, so
    // the same product turns negative.
    EXPECT_NEAR(Vector2::Dot(d.pointB - d.pointA, d.normal), d.distance, 1e-4f) << c.what;
    std::vector<Collider2D*> overlaps;
    // Touching at distance 0 does not count as an overlap.
    EXPECT_EQ(a->OverlapCollider(ContactFilter2D{}, overlaps), c.distance < 0.0f ? 1 : 0) << c.what;
    // Also clears the way for the next case: the object is not destroyed, and left active it would
    // add to the later overlap counts.
    go->SetActive(false);
    EXPECT_FALSE(Physics2D::Distance(*a, *b).isValid) << "a collider out of the world has no distance";
  }
}

TEST_F(QueryTest, ClosestPointAndBoundsFollowTheShape) {
  GameObject* go = Box("Box", {1, 1}, {2, 2});
  go->transform().SetEulerAngles({0, 0, 45});
  auto* box = go->GetComponent<BoxCollider2D>();
  Vector2 inside = box->ClosestPoint({1.2f, 1.1f});
  EXPECT_NEAR(inside.x, 1.2f, 1e-6f) << "a point inside is its own closest point";
  Vector2 out = box->ClosestPoint({1, 5});
  EXPECT_NEAR(out.x, 1.0f, 1e-4f);
  // Half the diagonal of a square with side 2 is the square root of 2, measured from the centre at
  // y 1.
  EXPECT_NEAR(out.y, 1.0f + std::sqrt(2.0f), 1e-4f) << "the top corner of the turned square";
  // Bounds stay aligned to the axes, so the turned square needs its full diagonal, about 2.83, as
  // width.
  EXPECT_NEAR(box->bounds().size().x, 2.0f * std::sqrt(2.0f), 1e-4f);
}

TEST_F(QueryTest, ConcavePolygonsAreCutIntoConvexPieces) {
  GameObject* go = GameObject::Create("L");
  auto* polygon = go->AddComponent<PolygonCollider2D>();
  // Clockwise on purpose: winding does not matter.
  polygon->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
  // An L needs at least two convex pieces; how it is cut is left open.
  EXPECT_GE(polygon->shapeCount(), 2);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), polygon);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}), polygon);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr) << "the notch is empty";
  std::vector<Vector2> twelve;
  // Corners every 30 degrees on the unit circle.
  for (int i = 0; i < 12; i++) twelve.push_back({std::cos(i * Mathf::PI / 6), std::sin(i * Mathf::PI / 6)});
  polygon->SetPoints(twelve);
  // A cut from corner to corner puts its two ends in both pieces, so 12 corners become 14 in all,
  // for example 7 and 7, which fits the limit of 8 per piece.
  EXPECT_EQ(polygon->shapeCount(), 2) << "a convex outline over 8 corners splits in two";
  for (const ShapePiece& piece : polygon->LocalPieces()) EXPECT_LE(piece.count, 8);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), polygon);
  // About 1.27 from the centre, outside the circle the corners lie on.
  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), nullptr);
}

TEST_F(QueryTest, BrokenPolygonPathsAreReportedWithTheirObject) {
  // Must exist before the paths are set, because the errors are expected from SetPath itself and
  // no frame runs in between.
  LogCapture log;
  GameObject* go = GameObject::Create("Sock");
  auto* polygon = go->AddComponent<PolygonCollider2D>();
  // Three points on one line enclose nothing. The middle one does not count as a corner, which
  // leaves two and no shape.
  polygon->SetPath(0, {{0, 0}, {1, 1}, {2, 2}});
  EXPECT_EQ(polygon->shapeCount(), 0);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "PolygonCollider2D on 'Sock': path 0 has fewer than 3 distinct corners"));
  // Replaces the same path. The side from (0, 0) to (2, 2) crosses the one from (2, 0) to (0, 3)
  // at (1.2, 1.2).
  polygon->SetPath(0, {{0, 0}, {2, 2}, {2, 0}, {0, 3}});
  EXPECT_GE(polygon->shapeCount(), 1) << "a crossing outline still gets its hull";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "path 0 crosses itself"));
  // Steps the world once with the hull in it, so a shape the simulation cannot take would show up
  // here.
  Frames(1);
}

}  // namespace
}  // namespace physics_test
