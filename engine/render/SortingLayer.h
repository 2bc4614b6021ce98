#pragma once

#include <string>
#include <vector>

namespace engine {

// One sorting layer of the project, back to front.
struct SortingLayer {
  static constexpr const char* DEFAULT_NAME = "Default";

  // Stable number of the layer (its place in the project's list).
  int id = 0;
  std::string name;
  // Sorting value: layers with a lower value draw first (further back).
  int value = 0;

  // Every layer, back to front, from "sortingLayers" of assets/project.json (loaded on first use and
  // again whenever the assets folder changes); ["Default"] when the file is missing or has none.
  static const std::vector<SortingLayer>& layers();
  // The id of a named layer, or -1 when no layer has that name.
  static int NameToID(const std::string& name);
  // The name of a layer id ("" for an unknown id).
  static std::string IDToName(int id);
  // The sorting value of a layer id (the Default layer's value for an unknown id).
  static int GetLayerValueFromID(int id);
  // The sorting value of a named layer (the Default layer's value for an unknown name).
  static int GetLayerValueFromName(const std::string& name);
  // True when id names a layer.
  static bool IsValid(int id);
  // The id of "Default" (the layer new renderers start on).
  static int DefaultID();
  // Replaces the list (tests); an empty list restores loading from the project file.
  static void SetLayers(const std::vector<std::string>& names);
};

}  // namespace engine
