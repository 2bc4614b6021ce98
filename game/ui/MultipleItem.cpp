/*
 * Carries one multiplier as component data, which RevolvingMultiple reads from the slot nearest
 * its needle.
 */
#include "game/ui/MultipleItem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(MultipleItem)

void MultipleItem::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("m_Multiple", m_Multiple);
}

}  // namespace neatly
