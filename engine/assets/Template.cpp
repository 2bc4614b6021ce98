/*
 * Turns parsed JSON into game objects in two passes. BuildNode and ApplyNodeMembers create the
 * objects, recursing into children and nested templates, and queue component fields and overrides;
 * ApplyFields then reads the queue, with Resolve turning reference paths into pointers, which
 * works because the whole tree exists by then. Instantiate and LoadSceneObjects run both passes
 * inside a construction scope and activate the roots after it closes. Problems in single nodes or
 * fields are collected in the Builder and the rest is still built.
 */
#include "engine/assets/Template.h"

#include "engine/assets/AuthoredReader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonParse.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using json = nlohmann::ordered_json;

namespace {

// The string member key of node, or fallback when node is no object or the member no string; a wrong
// kind is reported where the member itself is read.
std::string StringMember(const json& node, const char* key, const std::string& fallback) {
  if (!node.is_object()) return fallback;
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

Template::Template(std::string path, json document)
    : m_path(std::move(path)), m_document(std::move(document)) {}

std::string Template::rootName() const {
  return StringMember(m_document, "name", "");
}

// A component of the right type that lacks the field does not end the search, so with two of the
// same type the second can supply the value. The returned pointer refers into this template's
// document and lives no longer than it.
const json* Template::RootComponentField(const std::string& type, const std::string& field) const {
  auto comps = m_document.find("components");
  if (comps == m_document.end() || !comps->is_array()) return nullptr;
  for (const json& c : *comps) {
    if (!c.is_object() || StringMember(c, "type", "") != type) continue;
    auto f = c.find(field);
    if (f != c.end()) return &*f;
  }
  return nullptr;
}

namespace {

// Counts steps into a "template" member; plain children pass their depth on unchanged. Depth 16
// still builds and 17 is refused, which is what ends a template that includes itself.
constexpr int MAX_NESTING = 16;
// Deepest chain of children, nested templates included; real levels stay under a dozen.
constexpr int MAX_OBJECT_DEPTH = 100;

// Builds object trees from template nodes; fields are applied once the whole tree exists.
class Builder {
 public:
  Builder() = default;

  struct Pending {
    Component* component;
    // Points into a document rather than copying it. For a nested template it is the cache's share
    // that keeps the document alive after BuildNode returns, so the template cache must not be
    // cleared before ApplyFields has run.
    const json* fields;
    GameObject* resolveRoot;  // nullptr: paths start at a scene root
    std::string context;
  };

  GameObject* BuildNode(const json& node, Transform* parent, const std::string& file,
                        const std::string& objectPath, GameObject* resolveRoot, bool isTemplateRoot,
                        int depth);
  void ApplyFields();
  void Error(const std::string& message) {
    Log::Error(message);
    m_errors.push_back(message);
  }
  std::string Errors() const {
    std::string all;
    for (const std::string& e : m_errors) all += (all.empty() ? "" : "\n") + e;
    return all;
  }
  // Filled by LoadSceneObjects as roots are finished; Resolve searches it when an entry has no
  // resolveRoot. It stays empty during Instantiate, where references start at a template root.
  std::vector<GameObject*> sceneRoots;

 private:
  void ApplyNodeMembers(const json& node, GameObject& go, const std::string& file,
                        const std::string& objectPath, GameObject* resolveRoot, int depth, bool nested);
  bool Resolve(const std::string& path, GameObject* root, RefFieldBase& ref, std::string& message);

  std::vector<Pending> m_pending;
  std::vector<std::string> m_errors;
  int m_objectDepth = 0;  // objects on the chain being built
};

std::string Join(const std::string& a, const std::string& b) {
  return a.empty() ? b : a + "/" + b;
}

// A single number n gives (n, n, 1). A two-element array takes z from fallback, so [3, 4] with a
// fallback z of 5 gives (3, 4, 5). Other input, including an array with a non-number in it, clears
// ok and returns fallback.
Vector3 ReadVector(const json& j, Vector3 fallback, bool& ok) {
  ok = true;
  if (j.is_number()) return {j.get<float>(), j.get<float>(), 1.0f};
  if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
    for (const json& e : j)
      if (!e.is_number()) ok = false;
    if (ok) return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : fallback.z};
  }
  ok = false;
  return fallback;
}

// Builds one node and what hangs below it, returning null once the problem is reported when the
// node itself cannot be made. For a nested template it calls itself on that template's document
// and then treats the result as its own object.
GameObject* Builder::BuildNode(const json& node, Transform* parent, const std::string& file,
                               const std::string& objectPath, GameObject* resolveRoot, bool isTemplateRoot,
                               int depth) {
  std::string where =
      file + ": object '" + (objectPath.empty() ? StringMember(node, "name", "?") : objectPath) + "'";
  if (!node.is_object()) {
    Error(where + ": expected an object node");
    return nullptr;
  }
  if (depth > MAX_NESTING) {
    Error(where + ": templates nest deeper than " + std::to_string(MAX_NESTING) +
          " (a template includes itself?)");
    return nullptr;
  }
  if (m_objectDepth >= MAX_OBJECT_DEPTH) {
    Error(where + ": objects nest deeper than " + std::to_string(MAX_OBJECT_DEPTH) + " levels of children");
    return nullptr;
  }
  // A guard object, so the count drops again on each early return below and when a JSON exception
  // passes through.
  struct DepthScope {
    int& depth;
    explicit DepthScope(int& d) : depth(d) { depth++; }
    ~DepthScope() { depth--; }
  } onChain(m_objectDepth);
  GameObject* go = nullptr;
  auto nestedIt = node.find("template");
  if (nestedIt != node.end()) {
    if (!nestedIt->is_string()) {
      Error(where + ": field 'template': expected a resource path");
      return nullptr;
    }
    std::string error;
    auto nested = Resources::LoadTemplate(nestedIt->get<std::string>(), error);
    if (!nested) {
      Error(where + ": " + error);
      return nullptr;
    }
    // The nested template's own references start at its root.
    go = BuildNode(nested->document(), parent, nested->path(), "", nullptr, true, depth + 1);
    if (!go) return nullptr;
  } else {
    go = GameObject::Create(StringMember(node, "name", "GameObject"), parent);
  }
  // A template root becomes the start of its own reference paths, and its children inherit it.
  // Scene nodes pass isTemplateRoot as false and keep null, which makes Resolve start from the
  // scene's roots.
  if (isTemplateRoot && !resolveRoot) resolveRoot = go;
  // A nested template has already applied its own members here, so the including node's values
  // win: a nested position of [1, 2] under a node that says [5, 6] ends at [5, 6], while
  // "components" and "children" add to what the template brought.
  ApplyNodeMembers(node, *go, file, objectPath.empty() ? go->GetName() : objectPath, resolveRoot, depth,
                   nestedIt != node.end());
  return go;
}

void Builder::ApplyNodeMembers(const json& node, GameObject& go, const std::string& file,
                               const std::string& objectPath, GameObject* resolveRoot, int depth,
                               bool nested) {
  std::string where = file + ": object '" + objectPath + "'";
  // A user-interface node (on the "UI" layer unless it names one) swaps in its rectangle transform before
  // anything else refers to the transform.
  if (node.contains("rect") && node["rect"].is_object()) RectTransform::Ensure(go);
  Transform& t = go.transform();
  // Members are applied in file order, as ordered_json keeps it. An override can therefore reach
  // components and children that this same node adds only if they are listed before it.
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    bool ok = true;
    if (key == "name") {
      if (v.is_string())
        go.SetName(v.get<std::string>());
      else
        ok = false;
    } else if (key == "tag") {
      if (v.is_string())
        go.SetTag(v.get<std::string>());
      else
        ok = false;
    } else if (key == "layer") {
      // NameToLayer needs the project's names in place; after the first call this returns at once.
      ProjectSettings::EnsureLayerNames();
      int layer = v.is_number_integer() ? v.get<int>()
                  : v.is_string()       ? Layers::NameToLayer(v.get<std::string>())
                                        : -1;
      if (layer < 0 || layer >= Layers::COUNT) {
        Error(where + ": field 'layer': unknown layer " + JsonExcerpt(v));
        // Branches that have reported their own message skip the general "wrong value" message at
        // the end of the loop.
        continue;
      }
      go.SetLayer(layer);
    } else if (key == "active") {
      if (v.is_boolean())
        go.SetActive(v.get<bool>());
      else
        ok = false;
    } else if (key == "position") {
      Vector3 p = ReadVector(v, t.localPosition(), ok);
      if (ok) t.SetLocalPosition(p);
    } else if (key == "rotation") {
      // Handled before ReadVector, which would read a bare 90 as (90, 90, 1) instead of a turn
      // about z.
      if (v.is_number()) {
        t.SetLocalRotation(Quaternion::Euler(0, 0, v.get<float>()));
      } else {
        Vector3 e = ReadVector(v, {}, ok);
        // ReadVector also accepts two elements, but a rotation needs three angles, so the size is
        // checked again.
        if (ok && v.size() == 3)
          t.SetLocalRotation(Quaternion::Euler(e));
        else
          ok = false;
      }
    } else if (key == "scale") {
      Vector3 s = ReadVector(v, t.localScale(), ok);
      if (ok) t.SetLocalScale(s);
    } else if (key == "components") {
      if (!v.is_array()) {
        ok = false;
      } else {
        for (size_t i = 0; i < v.size(); i++) {
          const json& c = v[i];
          std::string type = StringMember(c, "type", "");
          if (type.empty()) {
            // StringMember gives "" for a missing, a non-string and an empty type alike, so the
            // member is looked up again to word the message.
            auto given = c.is_object() ? c.find("type") : c.end();
            Error(where + ": components[" + std::to_string(i) + "]: " +
                  (c.is_object() && given != c.end()
                       ? "field 'type': expected a component type name, got " + JsonExcerpt(*given)
                       : std::string("missing \"type\"")));
            continue;
          }
          auto component = ComponentRegistry::Create(type);
          if (!component) {
            Error(where + ": components[" + std::to_string(i) + "]: unknown component type '" + type + "'");
            continue;
          }
          // The object takes ownership; raw is kept so that ApplyFields can fill the component
          // later, when a reference to a sibling not yet built can be resolved.
          Component* raw = go.AttachComponent(std::move(component));
          m_pending.push_back({raw, &c, resolveRoot, where + " component " + type});
        }
      }
    } else if (key == "children") {
      if (!v.is_array()) {
        ok = false;
      } else {
        for (const json& child : v) {
          std::string childName = child.is_object() ? StringMember(child, "name", "GameObject") : "?";
          // The result is not needed: a child that fails has been reported, and its siblings are
          // still built.
          BuildNode(child, &t, file, Join(objectPath, childName), resolveRoot, false, depth);
        }
      }
    } else if (key == "override") {
      if (!nested || !v.is_object()) {
        Error(where + ": field 'override': only a node with \"template\" takes an object of overrides");
        continue;
      }
      // The nested template's fields were queued while BuildNode built it, so these entries stand
      // later in m_pending and are read after them.
      for (auto o = v.begin(); o != v.end(); ++o) {
        std::string target = o.key();
        // The last colon splits the key: "Shelf/CupSpot:BoxCollider2D" looks for BoxCollider2D on
        // the descendant Shelf/CupSpot, while "BoxCollider2D" alone means this node. The first
        // component of that type is taken.
        size_t colon = target.rfind(':');
        std::string path = colon == std::string::npos ? "" : target.substr(0, colon);
        std::string type = colon == std::string::npos ? target : target.substr(colon + 1);
        Transform* at = path.empty() ? &t : t.Find(path);
        Component* found = nullptr;
        if (at)
          for (auto& c : at->gameObject().components())
            if (type == c->TypeName()) {
              found = c.get();
              break;
            }
        if (!found) {
          Error(where + ": override '" + target + "': no such component in the nested template");
          continue;
        }
        // Overrides are authored in this file, so their paths start where this file's do.
        m_pending.push_back(
            {found, &o.value(), resolveRoot == &go ? &go : resolveRoot, where + " override " + target});
      }
    } else if (key == "rect") {
      if (!v.is_object()) {
        ok = false;
      } else {
        AuthoredReader reader(v, where + " rect", nullptr);
        // Of has a rectangle transform to return because Ensure ran above for this same "rect"
        // object. The fields are read right away, without a reference resolver, instead of being
        // queued.
        reader.ReadInto(*RectTransform::Of(go));
        for (const std::string& e : reader.errors()) Error(e);
      }
    } else if (key == "template") {
      // handled by BuildNode
    } else {
      Error(where + ": unknown field '" + key + "'");
      continue;
    }
    if (!ok) Error(where + ": field '" + key + "': wrong value " + JsonExcerpt(v));
  }
}

// Finds the object first, then the part of it that ref can hold. With a ":Type" suffix the named
// component must fit; without one, whatever on the object fits the reference is used.
bool Builder::Resolve(const std::string& fullPath, GameObject* root, RefFieldBase& ref,
                      std::string& message) {
  size_t colon = fullPath.rfind(':');
  std::string path = colon == std::string::npos ? fullPath : fullPath.substr(0, colon);
  std::string type = colon == std::string::npos ? "" : fullPath.substr(colon + 1);
  GameObject* target = nullptr;
  if (root) {
    if (path.empty() || path == ".") {
      target = root;
    } else if (Transform* found = root->transform().Find(path)) {
      target = &found->gameObject();
    }
  } else {
    // For "Shelf/Targets/Left" the root must be named "Shelf" and the rest, "Targets/Left", is
    // looked up below it; without a slash the root itself is the target.
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : sceneRoots)
      if (r->GetName() == first) {
        if (slash == std::string::npos) {
          target = r;
        } else if (Transform* found = r->transform().Find(path.substr(slash + 1))) {
          target = &found->gameObject();
        }
        // Roots may share a name; if the rest of the path is not found under one, the next of that
        // name is tried.
        if (target) break;
      }
  }
  if (!target) {
    message = "names no object";
    return false;
  }
  if (!type.empty()) {
    for (auto& c : target->components())
      if (type == c->TypeName()) {
        // The first component with this type name decides; a mismatch fails here without trying a
        // second one.
        if (ref.Set(c.get())) return true;
        message = "names a " + type + ", not a " + ref.TargetTypeName();
        return false;
      }
    message = "has no component " + type;
    return false;
  }
  // Set leaves the reference unchanged when the type does not fit, so candidates can simply be
  // tried in turn: the object, its transform, then its components in order.
  if (ref.Set(target) || ref.Set(&target->transform())) return true;
  for (auto& c : target->components())
    if (ref.Set(c.get())) return true;
  message = "has no " + ref.TargetTypeName();
  return false;
}

// Must run after the last BuildNode, since a path may name an object that comes later in the file.
// Entries are read in the order they were queued.
void Builder::ApplyFields() {
  for (Pending& p : m_pending) {
    GameObject* root = p.resolveRoot;
    AuthoredReader reader(*p.fields, p.context,
                          [this, root](const std::string& path, RefFieldBase& ref, std::string& message) {
                            return Resolve(path, root, ref, message);
                          });
    reader.ReadInto(*p.component);
    for (const std::string& e : reader.errors()) Error(e);
  }
  m_pending.clear();
}

}  // namespace

GameObject* Instantiate(const Template& tpl, Transform* parent, std::string* error) {
  Scene& scene = parent ? parent->gameObject().scene() : Scene::Current();
  Builder builder;
  GameObject* root = nullptr;
  {
    // The inner block closes this scope before Activate is called below, by which time the fields
    // and references have been read.
    Scene::ConstructionScope building(scene);
    if (tpl.IsScene()) {
      builder.Error(tpl.path() + ": is a scene file, not a template");
    } else {
      try {
        root = builder.BuildNode(tpl.document(), parent, tpl.path(), "", nullptr, true, 0);
        if (root) {
          builder.ApplyFields();
          root->SetName(root->GetName() + "(Clone)");
        }
      } catch (const json::exception& e) {
        // Every member is kind-checked; this net keeps a missed one an error of this file.
        builder.Error(tpl.path() + ": " + JsonErrorText(e));
      }
    }
  }
  // Root is null if BuildNode failed or threw. An exception during ApplyFields leaves it set, so
  // the object is still activated and returned, with the problem in error.
  if (root) scene.Activate(*root);
  if (error) *error = builder.Errors();
  return root;
}

bool LoadSceneObjects(const Template& sceneFile, Scene& scene, std::string* error) {
  Builder builder;
  {
    Scene::ConstructionScope building(scene);
    const json& doc = sceneFile.document();
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
      builder.Error(sceneFile.path() + ": field 'objects': expected a list of objects");
    } else {
      try {
        for (const json& node : *objects) {
          std::string name = node.is_object() ? StringMember(node, "name", "GameObject") : "?";
          // The null resolveRoot marks references as scene paths. A root joins sceneRoots once it
          // is complete, and ApplyFields waits for the whole list, so one root may refer to a
          // later one.
          if (GameObject* root = builder.BuildNode(node, nullptr, sceneFile.path(), name, nullptr, false, 0))
            builder.sceneRoots.push_back(root);
        }
        builder.ApplyFields();
      } catch (const json::exception& e) {
        // Every member is kind-checked; this net keeps a missed one an error of this file.
        builder.Error(sceneFile.path() + ": " + JsonErrorText(e));
      }
    }
  }
  // Activation starts after the fields of the whole scene have been processed, and follows file
  // order.
  for (GameObject* root : builder.sceneRoots) scene.Activate(*root);
  if (error) *error = builder.Errors();
  // True as soon as one root was built, even if others failed; callers that need to know about
  // those must look at error.
  return !builder.sceneRoots.empty();
}

}  // namespace engine
