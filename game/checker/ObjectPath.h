#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace neatly {

// The object's path from root as a level file's references write it ("Shelf/Left Spot"; "." for the root
// itself); withRoot starts it at the root's own name, as the loaders' messages do ("Level4/Shelf").
std::string ObjectPath(const engine::GameObject& object, const engine::GameObject& root,
                       bool withRoot = false);

}  // namespace neatly
