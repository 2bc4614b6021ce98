/*
 * Checks the two ways physics data enters from JSON: templates that create colliders and bodies,
 * and the project file that sets layers, the collision matrix and solver values. Template tests go
 * through Build and look up children with Part, then compare fields and, for the valid template,
 * query the world to see that the authored shapes are really there. Bad input must be named
 * precisely while the valid remainder still applies. Tests that need their own files switch the
 * assets root to a temporary directory and restore it before the fixture reloads the settings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "support/TempDir.h"

namespace physics_test {
namespace {

class PhysicsTemplateTest : public PhysicsTest {
 protected:
  // Parses the text as a template with a made-up file name, which is what error messages are
  // expected to quote. Text that is not valid JSON throws from parse instead of filling error.
  GameObject* Build(const char* text, std::string& error) {
    Template tpl("test/Physics.json", nlohmann::ordered_json::parse(text));
    return Instantiate(tpl, nullptr, &error);
  }
  // Finds a component on a descendant by its path below root. Gives null both for an unknown path
  // and for an object without that component.
  template <typename T>
  static T* Part(GameObject* root, const char* path) {
    Transform* t = root->transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
  }
};

TEST_F(PhysicsTemplateTest, TemplatesAuthorCollidersAndBodiesByFieldName) {
  TempDir assets;
  assets.Write("Bouncy.json", R"({ "friction": 0.1, "bounciness": 0.8 })");
  // The body's sharedMaterial names Bouncy without an extension, and it is found as Bouncy.json
  // below this root.
  Resources::SetAssetsRoot(assets.path());
  std::string error;
  GameObject* root = Build(R"({
    "name": "Shelf", "layer": "Surface", "position": [0, -1],
    "components": [ { "type": "BoxCollider2D", "size": [4, 0.5], "offset": [0, 0.25] } ],
    "children": [
      { "name": "Spot", "position": [1, 1],
        "components": [ { "type": "BoxCollider2D", "size": [1, 0.5], "isTrigger": true } ] },
      { "name": "Cup", "position": [-1, 2],
        "components": [
          { "type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "constraints": "FreezeRotation",
            "mass": 2, "sleepMode": "NeverSleep", "collisionDetectionMode": "Continuous",
            "sharedMaterial": "Bouncy" },
          { "type": "CircleCollider2D", "radius": 0.3, "density": 2 } ] },
      { "name": "Ramp",
        "components": [
          { "type": "PolygonCollider2D", "paths": [[[0, 0], [1, 0], [0, 1]], [[2, 0], [3, 0], [3, 1]]] },
          { "type": "EdgeCollider2D", "points": [[-2, 0], [2, 0], [3, 1]], "edgeRadius": 0.1, "enabled": false } ] }
    ] })",
                           error);
  // Restored before the first ASSERT, which would leave the test early and let TearDown load
  // settings from the temporary directory.
  Resources::SetAssetsRoot(NEATLY_ASSETS_DIR);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(error, "");
  auto* shelf = root->GetComponent<BoxCollider2D>();
  EXPECT_EQ(shelf->size(), Vector2(4, 0.5f));
  // The object sits at y -1 and the offset adds 0.25, so the centre is at -0.75.
  EXPECT_NEAR(shelf->bounds().center.y, -0.75f, 1e-5f) << "the offset shifts the shape";
  EXPECT_TRUE(Part<BoxCollider2D>(root, "Spot")->isTrigger());
  auto* rb = Part<Rigidbody2D>(root, "Cup");
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->gravityScale(), 0.0f);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_EQ(rb->mass(), 2.0f);
  EXPECT_EQ(rb->sleepMode(), RigidbodySleepMode2D::NeverSleep);
  EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
  ASSERT_NE(rb->sharedMaterial(), nullptr);
  EXPECT_FLOAT_EQ(rb->sharedMaterial()->bounciness, 0.8f);
  EXPECT_EQ(rb->sharedMaterial()->assetPath(), "Bouncy");
  auto* circle = Part<CircleCollider2D>(root, "Cup");
  EXPECT_FLOAT_EQ(circle->radius(), 0.3f);
  EXPECT_FLOAT_EQ(circle->density(), 2.0f);
  // The circle has no body field of its own; it joins the body on the same object.
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  auto* polygon = Part<PolygonCollider2D>(root, "Ramp");
  EXPECT_EQ(polygon->pathCount(), 2);
  // Each path is a triangle and already convex, so one piece per path is enough.
  EXPECT_EQ(polygon->shapeCount(), 2);
  auto* edge = Part<EdgeCollider2D>(root, "Ramp");
  // Three points make an open line of two segments, with no closing one.
  EXPECT_EQ(edge->edgeCount(), 2);
  EXPECT_FALSE(edge->enabled());

  Frames(30);
  // The shelf is at y -1 and the cup 2 above it, hence 1.
  EXPECT_NEAR(Part<Rigidbody2D>(root, "Cup")->position().y, 1.0f, 1e-5f)
      << "kinematic without gravity: still";
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), Part<BoxCollider2D>(root, "Spot"));
  // Ramp sits at the shelf's origin, so this is (2.9, 0.1) in its own space, inside the triangle
  // from x 2 to 3. The shelf ends at x 2 and cannot be the one found.
  EXPECT_EQ(Physics2D::OverlapPoint({2.9f, -0.9f}), polygon) << "the second path";
  // The edge runs along y -1 with radius 0.1 and would cover this point if enabled, while the
  // shelf's underside at -1 lies above it.
  EXPECT_EQ(Physics2D::OverlapPoint({0, -1.05f}), nullptr) << "the disabled edge is not in the world";
  EXPECT_EQ(Physics2D::OverlapPoint({0, -0.9f}), shelf);
}

TEST_F(PhysicsTemplateTest, BadAuthoredFieldsAreReportedWithFileObjectAndField) {
  LogCapture log;
  std::string error;
  GameObject* root = Build(R"({
    "name": "Cup",
    "components": [ { "type": "BoxCollider2D", "sise": [1, 1], "isTrigger": true },
                    { "type": "Rigidbody2D", "bodyType": "Floppy", "gravityScale": 0 } ] })",
                           error);
  // A bad field does not stop the build; the object comes back together with the error text.
  ASSERT_NE(root, nullptr);
  EXPECT_NE(error.find("test/Physics.json"), std::string::npos) << error;
  EXPECT_NE(error.find("'Cup'"), std::string::npos) << error;
  EXPECT_NE(error.find("sise"), std::string::npos) << error;
  EXPECT_NE(error.find("bodyType"), std::string::npos) << error;
  // What was right is still applied.
  EXPECT_TRUE(root->GetComponent<BoxCollider2D>()->isTrigger());
  // The unknown name leaves the body type at its default, and the gravityScale after it is still
  // read.
  EXPECT_EQ(root->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_EQ(root->GetComponent<Rigidbody2D>()->gravityScale(), 0.0f);
}

TEST_F(PhysicsTemplateTest, ProjectSettingsProblemsNameTheFileAndFieldAndKeepTheRest) {
  TempDir assets;
  // Holds five mistakes: a number among the layer names, an unknown layer inside a matrix list,
  // the same unknown name as a matrix key, a gravity that is not a vector, and an unknown physics
  // field. The entries around them are valid.
  assets.Write("project.json", R"({
    "layers": ["Default", "TransparentFX", "Ignore Raycast", 7, "Water", "UI", "", "",
               "Object", "NoCollideObject", "NoCollideOnPlaced", "IsBeingHeld", "Surface", "Background"],
    "collisionMatrix": { "Object": ["Surface", "Nope"], "Nope": [] },
    "physics": { "gravity": "down", "velocityIterations": 4, "substeps": 2 } })");
  Resources::SetAssetsRoot(assets.path());
  LogCapture log;
  EXPECT_FALSE(Physics2D::LoadProjectSettings());
  Resources::SetAssetsRoot(NEATLY_ASSETS_DIR);
  std::string file = assets.File("project.json");
  // Array entries are named by index and matrix problems by their row, so the unknown layer listed
  // under Object is reported as collisionMatrix.Object.
  for (const char* field :
       {"layers[3]", "collisionMatrix.Object", "collisionMatrix.Nope", "physics.gravity", "physics.substeps"})
    EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": field '" + field + "'")) << field;
  // The valid half of the Object row survives: just the bit for Surface is set.
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(Layer("Object")), 1u << Layer("Surface"));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(Layer("Default")), 0u) << "unlisted pairs do not collide";
  // Comes from this file, which shows that the wrong gravity beside it did not discard the whole
  // physics block.
  EXPECT_EQ(Physics2D::velocityIterations(), 4);
  EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));

  // A directory without project.json is the other failure: here the matrix falls back to
  // everything colliding, unlike the unlisted pairs above.
  TempDir empty;
  Resources::SetAssetsRoot(empty.path());
  EXPECT_FALSE(Physics2D::LoadProjectSettings());
  Resources::SetAssetsRoot(NEATLY_ASSETS_DIR);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "every layer collides with every layer"));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(Layer("Background")), Physics2D::ALL_LAYERS);
}

TEST_F(PhysicsTemplateTest, TheProjectFileNamesLayersAndSetsGravity) {
  // A layer's number is its bit in collision masks, so the names must keep these positions in the
  // project file.
  EXPECT_EQ(Layers::NameToLayer("IsBeingHeld"), 11);
  EXPECT_EQ(Layers::NameToLayer("Surface"), 12);
  EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
  EXPECT_EQ(Physics2D::velocityIterations(), 8);
  EXPECT_EQ(Physics2D::positionIterations(), 3);
  // Gravity is shared by later tests too; the reload in TearDown undoes this change. With normal
  // gravity the box would drop more than 1 unit in these 30 frames.
  Physics2D::SetGravity({0, 0});
  GameObject* box = Box("Box", {0, 0}, {1, 1}, true);
  Frames(30);
  EXPECT_FLOAT_EQ(box->transform().position().y, 0.0f);
}

}  // namespace
}  // namespace physics_test
