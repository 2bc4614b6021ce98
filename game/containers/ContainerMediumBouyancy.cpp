/*
 * Exposes the bob settings to the visitor under the same names as the fields.
 */
#include "game/containers/ContainerMediumBouyancy.h"

#include "engine/assets/FieldVisitor.h"

namespace neatly {

void ContainerMediumBouyancy::Reflect(engine::FieldVisitor& v) {
  v("rotation", rotation);
  v("bobCount", bobCount);
  v("bobDist", bobDist);
  v("bobTime", bobTime);
}

}  // namespace neatly
