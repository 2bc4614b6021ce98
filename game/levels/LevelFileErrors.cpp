/*
 * Builds error messages that point at the authored source of a bad level value. Both lookups climb
 * the transform parents to the object carrying the Level; one goes on above it to the
 * LevelInterface for the file, the other joins object names into a path. LogLevelFieldError
 * combines the two with the component type and the field.
 */
#include "game/levels/LevelFileErrors.h"

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"

namespace neatly {

namespace {
// The root of the level the transform sits in (the object carrying the Level), or nullptr.
const engine::Transform* LevelRootOf(const engine::Transform& t) {
  for (const engine::Transform* at = &t; at; at = at->parent())
    if (at->gameObject().GetComponent<Level>()) return at;
  return nullptr;
}
}  // namespace

std::string LevelFileOf(const engine::Component& component) {
  const engine::Transform* root = LevelRootOf(component.transform());
  if (!root) return "";
  // Works because LoadLevel instantiates the level beneath its interface; without an interface
  // above the root the result is empty.
  for (const engine::Transform* at = root->parent(); at; at = at->parent())
    if (const auto* li = at->gameObject().GetComponent<LevelInterface>())
      return engine::Resources::FilePath(LevelInterface::LEVELS_PATH + li->assetsKey);
  return "";
}

std::string LevelObjectPath(const engine::Component& component) {
  const engine::Transform* root = LevelRootOf(component.transform());
  std::string path;
  // The walk stops at the root's parent, so the root is still included. Without a level root, stop
  // is null and the path starts at the topmost ancestor.
  const engine::Transform* stop = root ? root->parent() : nullptr;
  for (const engine::Transform* at = &component.transform(); at && at != stop; at = at->parent()) {
    // For the root, "Level6(Clone)" becomes "Level6"; deeper objects keep their names unchanged.
    std::string name = at->gameObject().GetName();
    // The root is named as in its file, without the copy marker instantiation gives it.
    if (at == root && name.size() > 7 && name.compare(name.size() - 7, 7, "(Clone)") == 0)
      name.erase(name.size() - 7);
    path = path.empty() ? name : name + "/" + path;
  }
  return path.empty() ? component.gameObject().GetName() : path;
}

void LogLevelFieldError(const engine::Component& component, const std::string& field,
                        const std::string& what) {
  std::string file = LevelFileOf(component);
  engine::Log::Error((file.empty() ? std::string("level") : file) + ": object '" +
                     LevelObjectPath(component) + "' component " + component.TypeName() + ": field '" +
                     field + "': " + what);
}

}  // namespace neatly
