#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/ExecutionOrder.h"

namespace engine {
class Collider2D;
class GameObject;
class RectTransform;
}  // namespace engine

namespace neatly {

// Turns the primary pointer into click and release events for the topmost interactive object under it.
class GameController : public engine::Behaviour {
 public:
  static inline engine::Ref<GameController> Instance;
  // A non-grabbable but interactable object is let go this long after its click.
  static constexpr float AUTO_RELEASE_DELAY = 0.25f;

  engine::Ref<engine::GameObject> interactedObj;
  int32_t layerIndex = 0;
  bool isTouchDevice = false;
  engine::Vector2 cursorUIPos;
  engine::Vector2 mouseWorldPos;
  // Layers the pointer never hits.
  uint32_t clickIgnoreLayers = 0;
  bool isHoldingObject = false;
  int32_t grabReleaseDelayedCall = 0;
  // Input is read only while the game screen is shown.
  bool isGaming = false;

  const char* TypeName() const override { return "GameController"; }
  void Reflect(engine::FieldVisitor& v) override;

  void GrabObject();
  void Release();
  void ReleaseAnyHeldObject();
  void SetPickupLayerIndex(int32_t value);
  void AutoReleaseGrab(float delaySeconds);
  // The collider drawn on top of the others, or nullptr for an empty list.
  static engine::Collider2D* GetTopHit(const std::vector<engine::Collider2D*>& hits);
  // True when a should be treated as drawn above b.
  static bool DrawnAbove(engine::Collider2D* a, engine::Collider2D* b);
  uint32_t GetClickLayerMask() const { return ~clickIgnoreLayers; }

  // User-interface hover queries at the pointer's last press position.
  std::vector<engine::GameObject*> GetHoveredUIElements() const;
  bool IsPointerOverUIObject(const engine::RectTransform& rect) const;
  bool PointerOverUIButton() const;
  std::vector<engine::GameObject*> PointerOverUIObjectsWithTag(const std::string& tag) const;
  void GrabUI();
  bool IsHoveringInteractive() const;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace neatly
