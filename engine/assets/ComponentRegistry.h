#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Creates components by their registered type name, for templates and scenes.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  // Registers a type; returns true so it can initialise a static.
  static bool Register(const std::string& name, Factory factory);
  // A new component of that type, or nullptr when the name is unknown.
  static std::unique_ptr<Component> Create(const std::string& name);
  static bool Has(const std::string& name);
  // Every registered name, sorted (for error messages).
  static std::vector<std::string> Names();
};

}  // namespace engine

// Registers a component type under its class name; use once at namespace scope in the type's .cpp.
#define NEATLY_REGISTER_COMPONENT(Type)                                                    \
  namespace {                                                                              \
  [[maybe_unused]] const bool g_registered_##Type = ::engine::ComponentRegistry::Register( \
      #Type, [] { return std::unique_ptr<::engine::Component>(new Type()); });             \
  }
