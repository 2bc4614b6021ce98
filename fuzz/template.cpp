// Level and object templates: whatever parses is built (problems reported, never a crash), and the document
// written back builds the same objects.
#include "engine/assets/Template.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/JsonParse.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "fuzz/FuzzCheck.h"

namespace {

// Builds objects from a parsed document, writes the document out, parses and builds it again, and
// compares the two lists of object names. Names puts a parent before its children, so the
// comparison covers the order of the objects as well as their names.
void Names(const engine::Transform& t, std::vector<std::string>& out) {
  out.push_back(t.gameObject().GetName());
  for (const engine::Transform* child : t.children()) Names(*child, out);
}

// The names of the objects the template builds, depth first.
std::vector<std::string> Build(const nlohmann::ordered_json& document) {
  engine::Scene scene;
  engine::Template tpl("fuzz.json", document);
  std::string error;
  std::vector<std::string> names;
  if (tpl.IsScene()) {
    engine::LoadSceneObjects(tpl, scene, &error);
    for (engine::GameObject* root : scene.Roots()) Names(root->transform(), names);
  } else if (engine::GameObject* root = engine::Instantiate(tpl, nullptr, &error)) {
    Names(root->transform(), names);
  }
  // The names are copied before this tick, so nothing the components do in it can alter the list;
  // the tick is there to run the built objects for one frame of 1/60 s.
  scene.Tick(1.0f / 60.0f);
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  nlohmann::ordered_json document;
  std::string error;
  if (!engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), document, error))
    return 0;
  // Valid JSON can also be a bare number or an array, which is not a template to build.
  if (!document.is_object()) return 0;
  const std::vector<std::string> built = Build(document);
  nlohmann::ordered_json again;
  FuzzCheck(engine::ParseJson(document.dump(), again, error),
            "the written template does not parse: " + error);
  // Checked before the second build, so a difference in the objects cannot come from a changed
  // document.
  FuzzCheck(again == document, "the template changes when written and read back");
  FuzzCheck(Build(again) == built, "the written template builds other objects");
  return 0;
}
