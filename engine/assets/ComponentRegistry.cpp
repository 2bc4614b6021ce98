/*
 * Keeps one map from type name to factory for the whole program, filled by Register and searched
 * by the other calls.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
// Built on first use, because Register runs from static initialisers in other source files, whose
// order is not fixed.
std::map<std::string, ComponentRegistry::Factory>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory> factories;
  return factories;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& name, Factory factory) {
  Factories()[name] = std::move(factory);
  return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = Factories().find(name);
  return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& name) {
  return Factories().count(name) > 0;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (auto& [n, f] : Factories()) names.push_back(n);
  return names;
}

}  // namespace engine
