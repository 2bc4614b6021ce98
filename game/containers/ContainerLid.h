#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/TweenId.h"
#include "game/containers/IContainerLid.h"

namespace neatly {

struct GameEventData;

// A hinged lid: open until it is closed, then it swings shut to its closed angle. A lid that opens on a
// tap swings up to its open angle when the player taps it (a collider on it or below it takes the tap).
class ContainerLid : public engine::Behaviour, public IContainerLid {
 public:
  // Whether the lid starts (and is) open.
  bool open = true;
  // Local z angle, in degrees, of the shut lid.
  float closedAngle = 0.0f;
  // Seconds the lid takes to swing shut.
  float closeTime = 0.2f;
  // A tap on the shut lid opens it.
  bool openOnTap = false;
  // Local z angle, in degrees, of the lid swung open.
  float openAngle = 90.0f;
  // Seconds the lid takes to swing open.
  float openTime = 0.25f;
  // Id of the closing (or opening) swing.
  engine::TweenId closeTween = 0;

  const char* TypeName() const override { return "ContainerLid"; }
  void Reflect(engine::FieldVisitor& v) override;

  bool IsOpen() const override { return open; }
  // Stops taking contents at once, swings shut, then calls onClosed.
  void Close(std::function<void()> onClosed) override;
  // Swings open and takes contents again.
  void Open();
  // Whether a tap now would open the lid.
  bool OpensOnTap() const { return openOnTap && !open; }
  // Opens when the tap landed on the lid.
  void LidClicked(const GameEventData& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace neatly
