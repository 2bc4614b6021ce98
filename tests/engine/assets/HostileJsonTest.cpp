/*
 * Feeds damaging JSON to the parser and to the code that reads files through it, and checks that
 * each failure becomes an error message instead of a crash or an exception. HostileTexts supplies
 * the bad documents; the first test gives them to ParseJson directly, and the second writes them
 * to disk for four readers. The last two tests use JSON that parses but describes bad objects, and
 * check that Instantiate builds what it can and says where the trouble lies. Several tests capture
 * the log or change process-wide paths.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../platform/TempFolder.h"
#include "engine/assets/JsonParse.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Repeats open, then inner, then close: Nested(2, "[", "1", "]") gives [[1]]. Built with loops, so
// the helper itself uses no stack for depth.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  for (int i = 0; i < depth; i++) text += open;
  text += inner;
  for (int i = 0; i < depth; i++) text += close;
  return text;
}

// Texts that each used to escape every loader: a number past the double range, and nesting deep enough
// to exhaust the stack of anything that walks the document recursively.
struct Hostile {
  const char* name;
  std::string text;
  const char* reason;  // part of the error every reader must give
};

// A double ends near 1.8e308, so 1e400 overflows. The first text carries keys for several readers
// at once: events for an input script, EnterGameNum for preferences and pivot for a sprite
// sidecar. The deep texts go 100000 levels down, far past the limit of 512.
std::vector<Hostile> HostileTexts() {
  return {
      {"number overflow", R"({"events":[{"frame":1e400}],"EnterGameNum":{"int":1e400},"pivot":[1e400,0]})",
       "number overflow"},
      {"negative overflow", "[-1e400]", "number overflow"},
      {"deep arrays", Nested(100000, "[", "1", "]"), "nest deeper than 512"},
      {"deep objects", "{\"events\":" + Nested(100000, "{\"a\":", "1", "}") + "}", "nest deeper than 512"},
  };
}

TEST(HostileJsonTest, ParsingReportsEveryLibraryFailureAndRefusesDeepNesting) {
  for (const Hostile& h : HostileTexts()) {
    SCOPED_TRACE(h.name);
    // A marker value: finding 7 afterwards shows that the failed parse wrote nothing.
    nlohmann::json doc = 7;
    std::string error;
    EXPECT_FALSE(ParseJson(h.text, doc, error));
    EXPECT_NE(error.find(h.reason), std::string::npos) << error;
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << "the library's tag is dropped";
    EXPECT_EQ(doc, 7) << "a failed parse leaves the document alone";
  }
  // Brackets inside strings are text, and nesting up to the limit parses.
  nlohmann::ordered_json ok;
  std::string error;
  // 2000 brackets would break the limit if they counted as nesting. The escaped quote after them
  // checks that it isn't taken for the end of the string.
  EXPECT_TRUE(ParseJson("{\"a\":\"" + std::string(2000, '[') + "\\\"\"}", ok, error)) << error;
  // Pins the exact boundary: the limit itself parses, and one level more is refused.
  EXPECT_TRUE(ParseJson(Nested(MAX_JSON_DEPTH, "[", "", "]"), ok, error)) << error;
  EXPECT_FALSE(ParseJson(Nested(MAX_JSON_DEPTH + 1, "[", "", "]"), ok, error));
}

// Each reader of a file, given the file's path and its text; returns the error it reported (logged or
// returned).
struct Reader {
  const char* name;
  const char* file;
  std::function<std::string(const test::TempFolder&)> read;
};

// Runs 4 readers against 4 texts, 16 cases in all. Whichever way a reader reports, its lambda
// returns the message as a string, so the same two checks on path and reason serve them all.
TEST(HostileJsonTest, EveryReaderReportsTheFileAndGoesOn) {
  std::vector<Reader> readers = {
      {"asset", "Bad.json",
       [](const test::TempFolder& dir) {
         Resources::SetAssetsRoot(dir.path());
         std::string error;
         EXPECT_EQ(Resources::LoadTemplate("Bad", error), nullptr);
         return error;
       }},
      {"input script", "script.json",
       [](const test::TempFolder& dir) {
         std::string error;
         EXPECT_EQ(ScriptedInput::LoadFile(dir / "script.json", error), nullptr);
         return error;
       }},
      {"preferences", "prefs.json",
       [](const test::TempFolder& dir) {
         // Preferences return no error to the caller, so the report is gathered from the log. The
         // lookup falls back to its default of -1.
         LogCapture log;
         DataFolder::SetPersistentDataPath(dir.path());
         PlayerPrefs::Reload();
         EXPECT_EQ(PlayerPrefs::GetInt("EnterGameNum", -1), -1);
         EXPECT_TRUE(dir.Get("prefs.json.corrupt").size() > 0) << "kept aside";
         std::string all;
         for (const auto& line : log.lines()) all += line.text + "\n";
         return all;
       }},
      {"sprite sidecar", "dot.json",
       [](const test::TempFolder& dir) {
         Resources::SetAssetsRoot(dir.path());
         // A real image is placed beside the bad sidecar, so the sidecar is the one thing wrong.
         // The sprite must still load, and the complaint is looked for in the log.
         std::filesystem::copy_file(NEATLY_TESTS_DIR "/fixtures/assets/art/cleaning/dirt_stain.png",
                                    dir / "dot.png");
         LogCapture log;
         std::string error;
         auto sprite = Sprite::LoadAsset("dot", error);
         EXPECT_NE(sprite, nullptr) << "the image is used whole: " << error;
         std::string all;
         for (const auto& line : log.lines()) all += line.text + "\n";
         return all;
       }},
  };
  for (const Reader& r : readers) {
    for (const Hostile& h : HostileTexts()) {
      SCOPED_TRACE(std::string(r.name) + ": " + h.name);
      // A fresh folder per case, so files such as prefs.json.corrupt can't carry over into the
      // next one.
      test::TempFolder dir;
      dir.Put(r.file, h.text);
      std::string error = r.read(dir);
      EXPECT_NE(error.find(dir / r.file), std::string::npos) << error;
      EXPECT_NE(error.find(h.reason), std::string::npos) << error;
    }
  }
  Resources::SetAssetsRoot(NEATLY_ASSETS_DIR);
  PlayerPrefs::Reload();
  DataFolder::SetPersistentDataPath("");
}

TEST(HostileJsonTest, ObjectChainsDeeperThanTheLimitStopWithAnErrorNamingTheFile) {
  Scene scene;
  // 150 levels of children: shallow enough to parse, too deep to build.
  nlohmann::ordered_json doc;
  std::string error;
  // Each level adds an object and an array, so the text nests 150 * 2 + 1 = 301 deep. That is
  // under the parser's 512 but past the 100 object levels allowed when building.
  ASSERT_TRUE(ParseJson(Nested(150, R"({"name":"Box","children":[)", R"({"name":"Leaf"})", "]}"), doc, error))
      << error;
  Template deep("test/Deep.json", doc);
  LogCapture log;
  GameObject* root = Instantiate(deep, nullptr, &error);
  // The root is still returned, so the error must come through the string and not through a null
  // result.
  ASSERT_NE(root, nullptr);
  EXPECT_NE(error.find("test/Deep.json: object 'Box/Box/"), std::string::npos) << error;
  EXPECT_NE(error.find("objects nest deeper than 100 levels"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// One document holds several mistakes in different objects, to show that one bad member doesn't
// stop the others from being built or reported.
TEST(HostileJsonTest, MembersOfTheWrongKindInALevelFileNameTheFileTheObjectAndTheField) {
  Scene scene;
  nlohmann::ordered_json doc;
  std::string error;
  ASSERT_TRUE(ParseJson(R"({"name":"Level9","children":[{"name":"Shelf","children":[{"name":5}]},)"
                        R"({"name":"Cup","components":[{"type":7}]},{"name":["x"],"template":3}]})",
                        doc, error));
  Template level("Levels/Level9.json", doc);
  LogCapture log;
  GameObject* root = Instantiate(level, nullptr, &error);
  ASSERT_NE(root, nullptr) << "the rest of the level is built";
  // All three messages must be in the same error string. Where a name is unusable, the path shows
  // GameObject in its place, as for the child of Shelf named 5.
  for (const char* expected :
       {"Levels/Level9.json: object 'Level9/Shelf/GameObject': field 'name': wrong value 5",
        "Levels/Level9.json: object 'Level9/Cup': components[0]: field 'type': expected a component type "
        "name, got 7",
        "Levels/Level9.json: object 'Level9/GameObject': field 'template': expected a resource path"})
    EXPECT_NE(error.find(expected), std::string::npos) << expected << "\nin\n" << error;
  EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
