/*
 * Gives the physics tests a fresh scene, known project settings and a component that records
 * physics events. SetUp loads the settings into shared static state, tests build objects with Box
 * and advance with Frames, and a ContactLog on an object turns the callbacks of those frames into
 * strings to compare. TearDown reloads the settings from the current assets root, so a test that
 * points the root elsewhere must put it back first.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// Writes every contact and trigger event it receives as "<kind> <other object>" and keeps the contacts.
class ContactLog : public Behaviour, public PhysicsCallbacks {
 public:
  const char* TypeName() const override { return "ContactLog"; }
  void OnCollisionEnter2D(const Collision2D& c) override {
    Record("enter", c.gameObject());
    enters.push_back(c);
  }
  void OnCollisionExit2D(const Collision2D& c) override { Record("exit", c.gameObject()); }
  void OnTriggerEnter2D(Collider2D* other) override {
    Record("trigger enter", &other->gameObject());
    // Runs after the event is recorded, so the log holds the enter whatever the handler does to
    // the world.
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit2D(Collider2D* other) override { Record("trigger exit", &other->gameObject()); }

  // Takes the events so far.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
  // Grows for the life of the component; Take does not clear it, nor worldLocked.
  std::vector<Collision2D> enters;
  std::vector<bool> worldLocked;
  std::function<void(Collider2D*)> onTriggerEnter;

 private:
  void Record(const char* kind, GameObject* other) {
    events.push_back(std::string(kind) + " " + (other ? other->GetName() : "?"));
    PhysicsWorld2D* world = PhysicsWorld2D::Find(gameObject().scene());
    // One entry per event; a scene without a physics world counts as unlocked.
    worldLocked.push_back(world && world->box2d().IsLocked());
  }
};

// A scene with the project's physics settings, stepped at the fixed 1/60 s frame.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    // The root must be set before the settings load, since they are read from project.json below
    // it.
    Resources::SetAssetsRoot(NEATLY_ASSETS_DIR);
    Physics2D::LoadProjectSettings();
  }
  void TearDown() override { Physics2D::LoadProjectSettings(); }

  void Frames(int n) {
    for (int i = 0; i < n; i++) scene.Tick(1.0f / 60.0f);
  }
  // A box collider object at position; with a body of the given type when asked.
  GameObject* Box(const std::string& name, Vector2 position, Vector2 size = {1, 1}, bool body = false,
                  RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    // Without a body the collider is static and the type argument has no effect.
    if (body) go->AddComponent<Rigidbody2D>()->SetBodyType(type);
    return go;
  }
  static int Layer(const char* name) { return Layers::NameToLayer(name); }
  PhysicsWorld2D& World() { return PhysicsWorld2D::For(scene); }

  // Built before SetUp runs and destroyed after TearDown, once per test.
  Scene scene;
};

}  // namespace physics_test
