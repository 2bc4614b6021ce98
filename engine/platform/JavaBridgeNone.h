#pragma once

#include "engine/platform/JavaBridge.h"

namespace engine {

// The bridge of `--ads none`: there is no Java side, so every class lookup finds nothing and the callers
// take their no-op or fallback paths.
class NoJavaBridge final : public JavaBridge {
 public:
  std::string Describe() const override { return "none (no Java side: no ads, no device tools)"; }
  // Always null.
  std::shared_ptr<JavaClass> FindClass(const std::string&) override { return nullptr; }
  // No banner is ever drawn.
  std::optional<float> BottomBannerFraction() const override { return 0.0f; }
};

}  // namespace engine
