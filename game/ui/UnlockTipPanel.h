#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/ui/BasePanel.h"

namespace engine {
class Text;
}

namespace neatly {

// A short message panel (what unlocks a skin, and the like).
class UnlockTipPanel : public BasePanel {
 public:
  // The message.
  engine::Ref<engine::Text> m_desText;

  const char* TypeName() const override { return "UnlockTipPanel"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Shows the message and opens the panel (an empty text keeps the authored one).
  void InitInfoPanel(const std::string& text = "");
};

}  // namespace neatly
