#pragma once

#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace neatly {

struct GameEventData;

// Which side of the main drawing the subrenderers sort to.
enum class SortDirection : int32_t { Behind = 0, Infront = 1 };

// Base of every interactive object of a level: its placed state, its dependencies and its parts.
class LevelObject : public engine::Behaviour {
 public:
  bool placed = false;
  bool preventSelection = false;
  bool allowSelectFromWithin = false;
  bool allowSelectPlaced = false;
  bool grabbable = true;
  engine::Ref<engine::Transform> selectionPoint;
  bool m_interactable = true;
  bool m_obscured = false;
  std::vector<engine::Ref<LevelObject>> dependencies;
  bool dependenciesPlacedFirst = false;
  bool dependenciesMirrorPlaced = false;
  bool keepAlive = false;
  engine::Ref<engine::SpriteRenderer> renderer;
  std::vector<engine::Ref<engine::SpriteRenderer>> subrenderers;
  SortDirection subrendererSortDirection = SortDirection::Behind;
  bool sortSubrenderersOnlyOnPlaced = false;
  engine::Ref<engine::Collider2D> collider;
  engine::Ref<engine::Rigidbody2D> rigidbody;
  // The object's sound component, found by type name when the object has one.
  engine::Ref<engine::Component> objectSFX;

  const char* TypeName() const override { return "LevelObject"; }
  void Reflect(engine::FieldVisitor& v) override;

  bool Placed() const { return placed; }
  bool Interactable() const { return m_interactable && !m_obscured; }
  bool Obscured() const { return m_obscured; }
  bool HasDependencies() const { return !dependencies.empty(); }
  // Authored, or the collider's centre lies outside the camera's view.
  bool PreventSelection() const;
  // World point the object selector aims at.
  engine::Vector2 SelectionPoint() const;
  // Every dependency is placed (true when there are none).
  bool AreDependenciesPlaced() const;

  virtual void SetInteractable(bool interactable) { m_interactable = interactable; }
  virtual void SetObscured(bool obscured) { m_obscured = obscured; }
  virtual void SetPreventSelection(bool prevent) { preventSelection = prevent; }
  // Changes the placed state (raising placed/unplaced unless bypassed) and mirrors it onto dependencies.
  virtual void SetPlaced(bool isPlaced, const GameEventData* overrideData = nullptr,
                         bool bypassEventCalls = false);
  // The free target a hint moves this object to, or nullptr; target-seeking objects know their targets.
  virtual engine::Transform* GetHintTarget() { return nullptr; }
  // The hint has finished moving the object to where it goes.
  virtual void HintShown() {}

 protected:
  void Awake() override;
};

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::SortDirection> {
  static constexpr EnumEntry<neatly::SortDirection> ENTRIES[] = {{neatly::SortDirection::Behind, "Behind"},
                                                                 {neatly::SortDirection::Infront, "Infront"}};
};
