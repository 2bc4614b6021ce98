#pragma once

#include <string>

#include "engine/core/Component.h"

namespace neatly {

// Console lines wrapped in colour markup, so a developer can pick them out of a busy log.
class DebugColor : public engine::Component {
 public:
  const char* TypeName() const override { return "DebugColor"; }

  // Writes text wrapped in "<color=yellow>…</color>".
  static void LogYellow(const std::string& text);
  // Writes text wrapped in "<color=#ff0000>…</color>".
  static void LogRed(const std::string& text);
  // Writes text wrapped in "<color=#0000FF>…</color>".
  static void LogBlue(const std::string& text);
  // Writes text wrapped in "<color=#008000>…</color>".
  static void LogGreen(const std::string& text);
  // Writes text wrapped in "<color=#808080>…</color>".
  static void LogGray(const std::string& text);
};

}  // namespace neatly
