/*
 * Climbs from the object through its parents, putting each name in front, until it meets root or
 * runs out of parents.
 */
#include "game/checker/ObjectPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace neatly {

std::string ObjectPath(const engine::GameObject& object, const engine::GameObject& root, bool withRoot) {
  std::string path;
  for (const engine::Transform* t = &object.transform(); t && t != &root.transform(); t = t->parent())
    path = path.empty() ? t->gameObject().GetName() : t->gameObject().GetName() + "/" + path;
  if (!withRoot) return path.empty() ? "." : path;
  std::string rootName = root.GetName();
  // Everything from the marker on is cut: "Level4(Clone)" becomes "Level4".
  if (size_t clone = rootName.find("(Clone)"); clone != std::string::npos) rootName.erase(clone);
  return path.empty() ? rootName : rootName + "/" + path;
}

}  // namespace neatly
