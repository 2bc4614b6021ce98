#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Scene;

// A parsed template (prefab) or scene file: a tree of objects with their components and authored fields.
//
// Node members: "name", "tag", "layer" (name or number), "active", "position" ([x, y] or [x, y, z]),
// "rotation" (z degrees or [x, y, z]), "scale" (number, [x, y] or [x, y, z]), "components" (list of
// {"type": Name, field: value, ...}), "children" (list of nodes), "template" (a nested template's resource
// path, whose root this node becomes) and "override" ({"Type" or "Child/Path:Type": {field: value}}).
// A scene file holds {"name": ..., "objects": [nodes]} instead of one root.
// References are paths from the template root ("Shelf/Targets/Left", "Shelf/CupSpot:BoxCollider2D";
// "." is the root itself); in a scene they start with a root object's name.
class Template {
 public:
  Template(std::string path, nlohmann::ordered_json document);

  // File the template came from, for messages.
  const std::string& path() const { return m_path; }
  // Name of the root object ("" for a scene).
  std::string rootName() const;
  // True for scene files (a list of roots).
  bool IsScene() const { return m_document.contains("objects"); }
  const nlohmann::ordered_json& document() const { return m_document; }
  // An authored field of a root component, read without instantiating (nullptr when absent).
  const nlohmann::ordered_json* RootComponentField(const std::string& type, const std::string& field) const;

 private:
  std::string m_path;
  nlohmann::ordered_json m_document;
};

// Builds a copy of a template under parent (nullptr: a root). The root is named "<name>(Clone)".
// Problems (unknown types or fields, wrong values, dangling paths) are logged naming the file, the
// object path and the field, collected in error, and skipped; the rest of the object is still built.
// Entry points run as for any new object: Awake/OnEnable once the whole tree and its references exist.
GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr, std::string* error = nullptr);

// Loads a scene file's objects into scene (roots in file order); false when nothing could be built.
bool LoadSceneObjects(const Template& sceneFile, Scene& scene, std::string* error = nullptr);

}  // namespace engine
