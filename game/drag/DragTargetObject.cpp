/*
 * Registers the target marker component and exposes its place flag by name after the base class's
 * fields.
 */
#include "game/drag/DragTargetObject.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(DragTargetObject)

void DragTargetObject::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("place", place);
}

}  // namespace neatly
