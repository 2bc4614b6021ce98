#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/TweenId.h"
#include "game/containers/IContainerLid.h"

namespace neatly {

// A hinged lid: open until it is closed, then it swings shut to its closed angle.
class ContainerLid : public engine::Behaviour, public IContainerLid {
 public:
  // Whether the lid starts (and is) open.
  bool open = true;
  // Local z angle, in degrees, of the shut lid.
  float closedAngle = 0.0f;
  // Seconds the lid takes to swing shut.
  float closeTime = 0.2f;
  // Id of the closing swing.
  engine::TweenId closeTween = 0;

  const char* TypeName() const override { return "ContainerLid"; }
  void Reflect(engine::FieldVisitor& v) override;

  bool IsOpen() const override { return open; }
  // Stops taking contents at once, swings shut, then calls onClosed.
  void Close(std::function<void()> onClosed) override;
};

}  // namespace neatly
