/*
 * Checks how JSON templates become live objects: nesting, overrides, references by path, assets
 * and error reports. The TemplateTest fixture points Resources at the test fixtures folder, loads
 * a template and instantiates it, and Part then finds the TestPart on an object by its path.
 * TestPart has fields of the kinds under test and notes what it saw in Awake, so the tests can
 * tell whether fields and references were filled before that call. Problems inside a template are
 * gathered in an error text while the remaining objects are still built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

enum class TestMode { Still, Upright };
// The specialisation has to come before TestPart::Reflect, which passes a TestMode field to the
// visitor and so needs the names.
template <>
struct EnumTraits<TestMode> {
  static constexpr EnumEntry<TestMode> ENTRIES[] = {{TestMode::Still, "Still"},
                                                    {TestMode::Upright, "Upright"}};
};

// An asset type loaded by path, standing in for sprites and clips.
struct TestAsset {
  std::string path;
  // Fails on request: a path that begins with "missing" gives null and sets the error, while other
  // paths give an asset that remembers its path.
  static std::shared_ptr<TestAsset> LoadAsset(const std::string& p, std::string& error) {
    if (p.starts_with("missing")) {
      error = "no such file";
      return nullptr;
    }
    return std::make_shared<TestAsset>(TestAsset{p});
  }
  const std::string& assetPath() const { return path; }
};

// A component with one field of each kind the loader fills, recording what Awake saw.
class TestPart : public Behaviour {
 public:
  const char* TypeName() const override { return "TestPart"; }
  // These names are the member names used in the template files, and error messages quote them, so
  // a rename here breaks the fixtures and the expected texts.
  void Reflect(FieldVisitor& v) override {
    v("label", label);
    v("speed", speed);
    v("colour", colour);
    v("mode", mode);
    v("self", self);
    v("other", other);
    v("handle", handle);
    v("icon", icon);
  }
  std::string label;
  float speed = 1.0f;
  Color colour;
  TestMode mode = TestMode::Still;
  Ref<GameObject> self;
  Ref<TestPart> other;
  Ref<TestPart> handle;
  std::shared_ptr<TestAsset> icon;
  // Awake copies the values it sees, because looking at label later could not show whether it was
  // set before or after Awake.
  std::string labelSeenByAwake;
  bool otherSeenByAwake = false;
  bool started = false;

 protected:
  void Awake() override {
    labelSeenByAwake = label;
    otherSeenByAwake = static_cast<bool>(other);
  }
  void Start() override { started = true; }
};
// Lets a template name this class as a component's type. An unregistered name, such as
// 'NoSuchThing' in the Broken fixture, is reported as an unknown component type.
NEATLY_REGISTER_COMPONENT(TestPart)

namespace {

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetAssetsRoot(NEATLY_TESTS_DIR "/fixtures/assets"); }
  // The assets root is shared static state, so it must be set back or later tests would look in
  // the fixtures folder.
  void TearDown() override { Resources::SetAssetsRoot(NEATLY_ASSETS_DIR); }
  // Two kinds of failure are kept apart. If the file cannot be loaded, the test fails and the
  // result is null. Problems found while building go to the caller's error, and an object can
  // still come back.
  GameObject* Load(const std::string& path, std::string* error = nullptr) {
    std::string loadError;
    auto tpl = Resources::LoadTemplate(path, loadError);
    EXPECT_TRUE(tpl) << loadError;
    return tpl ? Instantiate(*tpl, nullptr, error) : nullptr;
  }
  // An empty path means the root itself. The result is null when the object is missing and also
  // when it has no TestPart.
  static TestPart* Part(GameObject* root, const std::string& path) {
    Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
    return t ? t->gameObject().GetComponent<TestPart>() : nullptr;
  }
  Scene scene;
};

TEST_F(TemplateTest, NestedTemplatesTakeOverridesAndResolvePathsInTheirOwnFile) {
  std::string error;
  GameObject* shelf = Load("Templates/Shelf", &error);
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(error, "");
  EXPECT_EQ(shelf->GetName(), "Shelf(Clone)");
  TestPart* left = Part(shelf, "Cups/Left");
  TestPart* right = Part(shelf, "Cups/Right");
  TestPart* spot = Part(shelf, "Spot");
  ASSERT_TRUE(left && right && spot);
  EXPECT_EQ(Part(shelf, "")->other.Get(), left) << "outer paths start at the outer root";
  EXPECT_EQ(left->label, "left cup");
  EXPECT_EQ(left->other.Get(), spot) << "override paths are written in the outer file";
  EXPECT_EQ(left->self.Get(), &left->gameObject()) << "the nested file's own paths start at its root";
  EXPECT_EQ(left->handle.Get(), Part(shelf, "Cups/Left/Handle"));
  EXPECT_EQ(Part(shelf, "Cups/Left/Handle")->self.Get(), &left->gameObject()) << "\".\" is the template root";
  EXPECT_FLOAT_EQ(Part(shelf, "Cups/Left/Handle")->speed, 3.5f);
  // Right has no label override, so it keeps the nested file's "cup". The change made for Left
  // must not leak into the other copy of the same template.
  EXPECT_EQ(right->label, "cup");
  EXPECT_EQ(right->handle.Get(), Part(shelf, "Cups/Right/Handle")) << "each copy points into itself";
  EXPECT_EQ(left->gameObject().tag(), "Object");
  EXPECT_NEAR(left->transform().localPosition().x, 1.2f, 1e-6f);
  EXPECT_NEAR(spot->transform().localEulerAngles().z, 90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(spot->transform().localScale().x, 2.0f);
}

TEST_F(TemplateTest, AwakeSeesEveryFieldAndReferenceButStartWaitsForTheFrame) {
  GameObject* shelf = Load("Templates/Shelf");
  TestPart* left = Part(shelf, "Cups/Left");
  EXPECT_EQ(left->labelSeenByAwake, "left cup");
  EXPECT_TRUE(left->otherSeenByAwake);
  EXPECT_FALSE(left->started);
  TestPart* spot = Part(shelf, "Spot");
  EXPECT_EQ(spot->labelSeenByAwake, "") << "an inactive object sleeps until activated";
  // The first tick is what runs Start, and it skips the inactive Spot. Activating Spot afterwards
  // runs its Awake at once, with no further tick.
  scene.Tick(1.0f / 60);
  EXPECT_TRUE(left->started);
  EXPECT_FALSE(spot->started);
  spot->gameObject().SetActive(true);
  EXPECT_EQ(spot->labelSeenByAwake, "spot");
}

TEST_F(TemplateTest, ProblemsNameTheFileTheObjectAndTheFieldAndTheRestIsBuilt) {
  LogCapture log;
  std::string error;
  GameObject* broken = Load("Templates/Broken", &error);
  ASSERT_NE(broken, nullptr);
  const std::string file = NEATLY_TESTS_DIR "/fixtures/assets/Templates/Broken.json";
  for (const std::string& expected : {
           file + ": object 'Broken': components[0]: unknown component type 'NoSuchThing'",
           file + ": object 'Broken' component TestPart: field 'label': expected string, got integer",
           file + ": object 'Broken' component TestPart: unknown field 'bogus'",
           file + ": object 'Broken' component TestPart: field 'other': path 'Missing/Path' names no object",
           file + ": object 'Broken/Child': unknown field 'wobble'",
           file + ": object 'Broken/Child' component TestPart: field 'mode': 'Sideways' is not a value of "
                  "TestMode",
       }) {
    // A problem has to reach both the returned text and the log, with the same wording.
    EXPECT_NE(error.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, expected));
  }
  // The label on this component was wrong, yet its speed and colour are still applied: one bad
  // field does not discard the component.
  TestPart* part = Part(broken, "");
  EXPECT_FLOAT_EQ(part->speed, 1.5f);
  EXPECT_FLOAT_EQ(part->colour.a, 128.0f / 255.0f);
  EXPECT_NE(Part(broken, "Child"), nullptr);
}

TEST_F(TemplateTest, SelfNestingTemplateStopsWithAnErrorInsteadOfRecursingForever) {
  LogCapture log;
  std::string error;
  GameObject* loop = Load("Templates/SelfNesting", &error);
  // The nesting limit ends the recursion, and what was built up to that point is still returned
  // along with the error.
  EXPECT_NE(loop, nullptr);
  EXPECT_NE(error.find("nest deeper"), std::string::npos);
}

TEST_F(TemplateTest, MissingTemplateAndPathsLeavingTheAssetsFolderAreRefused) {
  std::string error;
  EXPECT_EQ(Resources::LoadTemplate("Templates/Nope", error), nullptr);
  EXPECT_NE(error.find("Templates/Nope.json"), std::string::npos);
  EXPECT_EQ(Resources::LoadTemplate("../../etc/passwd", error), nullptr);
  EXPECT_NE(error.find("leaves the assets folder"), std::string::npos);
}

TEST_F(TemplateTest, AssetFieldsLoadByPathAndReportFailures) {
  // In nlohmann's brace syntax a list of name and value pairs becomes an object, and other lists
  // become arrays. The extra pair of braces therefore makes components and children arrays with
  // one object each.
  nlohmann::ordered_json doc = {
      {"name", "A"},
      {"components", {{{"type", "TestPart"}, {"icon", "art/cup"}}}},
      {"children", {{{"name", "B"}, {"components", {{{"type", "TestPart"}, {"icon", "missing/x"}}}}}}}};
  Template tpl("inline.json", doc);
  std::string error;
  GameObject* a = Instantiate(tpl, nullptr, &error);
  ASSERT_NE(Part(a, "")->icon, nullptr);
  EXPECT_EQ(Part(a, "")->icon->path, "art/cup");
  // The failed load leaves the icon null, but the object and its component exist.
  EXPECT_EQ(Part(a, "B")->icon, nullptr);
  EXPECT_NE(
      error.find(
          "inline.json: object 'A/B' component TestPart: field 'icon': TestAsset 'missing/x': no such file"),
      std::string::npos)
      << error;
}

}  // namespace
}  // namespace engine
