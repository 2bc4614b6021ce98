#pragma once

#include <cstdint>

namespace engine {

// Names a running tween, sequence or delayed call: positive, unique for the run and never reused.
// 0 names nothing (a handy "no tween" value for the id fields that game objects keep).
using TweenId = int32_t;

}  // namespace engine
