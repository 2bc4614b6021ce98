/*
 * Puts a message into a panel and opens it.
 */
#include "game/ui/UnlockTipPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Text.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(UnlockTipPanel)

void UnlockTipPanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v("m_desText", m_desText);
}

void UnlockTipPanel::InitInfoPanel(const std::string& text) {
  // Empty text leaves the label as it stands, including a message from an earlier call.
  if (m_desText && !text.empty()) m_desText->SetText(text);
  Open(nullptr);
}

}  // namespace neatly
