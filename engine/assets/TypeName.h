#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The unqualified C++ name of a type ("DragTargetObject" for neatly::DragTargetObject), for messages.
std::string ReadableTypeName(const std::type_info& type);

}  // namespace engine
