#pragma once

#include <string>

namespace engine {
class Component;
}  // namespace engine

namespace neatly {

// The file a level's component was loaded from ("assets/Levels/Level4.json"), or "" when the component
// does not sit in a loaded level.
std::string LevelFileOf(const engine::Component& component);
// The component's object path from its level's root, the root's name first ("Level6/Drawer"), or its
// object's name outside a level.
std::string LevelObjectPath(const engine::Component& component);
// Logs a bad authored value the way the level loader does: "<file>: object '<path>': field '<field>':
// <what>".
void LogLevelFieldError(const engine::Component& component, const std::string& field,
                        const std::string& what);

}  // namespace neatly
