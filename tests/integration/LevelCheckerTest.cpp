/*
 * Runs the built app with --check-levels as a separate process and judges it by exit code and
 * console text. RunChecker starts the app through the shell and splits its output into lines,
 * which Joined glues together again for searches and failure messages. Three tests check the
 * shipped levels, a set with one extra level lacking pictures, and a fixture folder full of known
 * mistakes. The last builds a level from the author guide's JSON examples in a temporary folder
 * and tolerates only errors about things the examples name but do not bring along.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ManyLevelsAssets.h"
#include "support/TempDir.h"

namespace {

// Runs `neatly --check-levels ARGS`; its exit code, with its console lines in lines.
int RunChecker(const std::string& args, std::vector<std::string>& lines, const std::string& env = "") {
  TempDir out;
  // The shell reads this string, so env has to come first, where NAME='value' still counts as an
  // assignment for the app. args goes in unquoted to allow several arguments or none; a caller
  // passing a path adds its own single quotes.
  std::string command = env + std::string(" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") +
                        NEATLY_APP_PATH + "' --check-levels " + args + " > '" + out.File("console.txt") +
                        "' 2>&1";
  int status = std::system(command.c_str());
  std::istringstream text(out.Read("console.txt"));
  // Lines are appended without clearing the vector, so each caller passes a fresh one.
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  // -1 stands for a shell that did not exit normally or could not be started, so it never equals
  // an exit code a test expects.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(LevelCheckerTest, ShippedLevelsAreClean) {
  std::vector<std::string> lines;
  EXPECT_EQ(RunChecker("", lines), 0) << Joined(lines);
  ASSERT_FALSE(lines.empty());
  // The leading space matters: without it a summary of "10 errors" would match too.
  EXPECT_NE(lines.back().find(" 0 errors"), std::string::npos) << Joined(lines);
}

// A shipped level added without running the picture tool still plays, with a reminder: here a level after
// the shipped ones whose interface shows the first level's picture.
TEST(LevelCheckerTest, ALevelWithoutItsPicturesIsAWarning) {
  std::ifstream in(std::string(NEATLY_ASSETS_DIR) + "/scenes/Main.json");
  const std::string mainScene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int shipped = 0;
  // Counts the levels by how often the path prefix occurs in the scene text; searching on from at
  // + 1 keeps the same hit from being counted twice.
  for (size_t at = mainScene.find("LevelInterfaces/"); at != std::string::npos;
       at = mainScene.find("LevelInterfaces/", at + 1))
    shipped++;
  ASSERT_GT(shipped, 0);
  ManyLevelsAssets assets(shipped + 1);
  const std::string n = std::to_string(shipped + 1);
  std::vector<std::string> lines;
  // Exit code 0 is part of the check: the missing pictures must show up as warnings and not fail
  // the run.
  EXPECT_EQ(RunChecker("", lines, "NEATLY_ASSETS='" + assets.path() + "'"), 0) << Joined(lines);
  const std::string all = Joined(lines);
  EXPECT_NE(all.find("warning: LevelInterfaces/Level" + n + " Interface.json: object 'Level" + n +
                     " Interface' component LevelInterface: field 'UnlockedIcon'"),
            std::string::npos)
      << all;
  EXPECT_NE(
      all.find("level " + n + " has no hint picture 'UI/hints/level" + n + "' (run tools/level_pictures.sh)"),
      std::string::npos)
      << all;
  EXPECT_NE(lines.back().find(" 0 errors"), std::string::npos) << all;
}

// Each broken thing of the fixture folder is reported exactly once, naming its file and field.
TEST(LevelCheckerTest, BrokenLevelsAreEachReportedOnceWithFileAndField) {
  std::vector<std::string> lines;
  ASSERT_EQ(RunChecker(std::string("'") + NEATLY_TESTS_DIR + "/fixtures/broken-levels'", lines), 1)
      << Joined(lines);
  // Each row lists fragments that must all occur in one console line, in any order. The first
  // holds severity and file, so a problem reported against the wrong file does not match.
  const std::vector<std::vector<std::string>> expected = {
      {"error: scenes/Main.json", "LevelInterfaces[3]", "names no level interface file"},
      {"error: LevelInterfaces/Level5 Interface.json", "not in the level manager's list"},
      {"error: LevelInterfaces/Level2 Interface.json", "'UnlockedIcon'", "art/ui/no_such_icon"},
      {"error: LevelInterfaces/Level2 Interface.json", "field 'name'", "duplicate level id 'Level2'",
       "Level2 Again Interface.json"},
      {"error: LevelInterfaces/Level5 Interface.json", "field 'LevelIndex'", "duplicate level number 2"},
      {"error: LevelInterfaces/Level2 Again Interface.json", "field 'LevelIndex'", "gap in level numbers"},
      {"error: LevelInterfaces/Level2 Again Interface.json", "field 'assetsKey'",
       "'Level4' names no content"},
      {"error: Levels/Level1.json", "object 'Level1/Table'", "unknown component type 'Wobbler'"},
      {"error: Levels/Level1.json", "object 'Level1/Table'", "field 'sprite'", "art/objects/no_such_table"},
      {"error: Levels/Level1.json", "object 'Level1/Radio'", "field 'clip'", "audio/no_such_tune"},
      {"error: Levels/Level1.json", "object 'Level1/Cup'", "unknown field 'snapEvnt'"},
      {"error: Levels/Level1.json", "object 'Level1/Cup Two'", "field 'targets[1]'", "Spots/Saucer"},
      {"error: Levels/Level1.json", "object 'Level1/Tidy Table' component Draggables",
       "field 'dragObjects[2]'", "'Mug' can never be placed"},
      {"error: Levels/Level1.json", "object 'Level1/Tidy Table' component Draggables",
       "field 'targetGroups[0]'", "solution 'Spots' can never be completed", "2 objects"},
      {"error: Levels/Level1.json", "object 'Level1' component Level", "field 'skinBoxPos'", "3 entries",
       "4 box skins"},
      {"error: Levels/Level2.json", "object 'Level2/Shelf'", "unknown field 'positon'"},
      {"error: Levels/Level2.json", "object 'Level2/Vase'", "Objects/NoSuchThing"},
      {"error: Levels/Level2.json", "the root has no Level component"},
      {"warning: Levels/Sketch.json", "no level interface names it"},
  };
  for (const auto& parts : expected) {
    // Counts the lines holding every fragment of the row. 0 means the problem was missed, 2 that
    // it was reported twice or that the row is too vague to tell two problems apart.
    int matching = 0;
    for (const std::string& line : lines) {
      bool all = true;
      for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
      matching += all ? 1 : 0;
    }
    EXPECT_EQ(matching, 1) << parts.back() << "\n" << Joined(lines);
  }
  // Nothing else: every line is one of the expected problems or the summary.
  EXPECT_EQ(lines.size(), expected.size() + 1) << Joined(lines);
  // These totals mirror the table above, 18 error rows and 1 warning row, so a new mistake in the
  // fixtures needs both a row and a new total here.
  EXPECT_NE(lines.back().find("18 errors, 1 warning"), std::string::npos) << lines.back();
}

}  // namespace

namespace {

// Every component example of the level author guide loads: no unknown type, field or value. (The examples
// stand alone, so the objects and sprites they name need not exist.)
TEST(LevelCheckerTest, TheGuidesComponentExamplesLoad) {
  std::ifstream in(std::string(NEATLY_ASSETS_DIR) + "/Levels/README.md");
  std::stringstream text;
  text << in.rdbuf();
  std::string guide = text.str();
  size_t reference = guide.find("## Component reference");
  ASSERT_NE(reference, std::string::npos);
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  // Matches a code span that starts with { "type": and ends with }. Excluding backticks keeps a
  // match inside its own span, and group 1 is the JSON without the backticks.
  std::regex example(R"(`(\{ "type": [^`]*\})`)");
  // The iterator keeps pointing into guide and example, so both must stay alive and unchanged
  // during the loop.
  for (auto it = std::sregex_iterator(guide.begin() + reference, guide.end(), example);
       it != std::sregex_iterator(); ++it) {
    // With exceptions turned off, malformed JSON comes back as a discarded value, which lets the
    // next line fail with the example's text.
    auto component = nlohmann::ordered_json::parse((*it)[1].str(), nullptr, false);
    ASSERT_FALSE(component.is_discarded()) << (*it)[1].str();
    // The test supplies its own interface file and level root below, so these two types are not
    // added as children.
    if (component["type"] == "Level" || component["type"] == "LevelInterface") continue;
    // Each example gets an object of its own, named by its position: Example 0, Example 1 and so
    // on.
    children.push_back({{"name", "Example " + std::to_string(children.size())},
                        {"components", nlohmann::ordered_json::array({component})}});
  }
  // Guards against an empty test: if the guide's format changed and the pattern stopped matching,
  // the loop would check nothing and still pass.
  EXPECT_GE(children.size(), 35u);
  TempDir dir;
  std::filesystem::create_directories(dir.File("Levels"));
  std::filesystem::create_directories(dir.File("LevelInterfaces"));
  dir.Write(
      "LevelInterfaces/Level1 Interface.json",
      R"({"name":"Level1 Interface","components":[{"type":"LevelInterface","LevelIndex":1,"assetsKey":"Level1"}]})");
  // The root and its box as in the first shipped level.
  std::ifstream shipped(std::string(NEATLY_ASSETS_DIR) + "/Levels/Level1.json");
  auto first = nlohmann::ordered_json::parse(shipped);
  // array() is spelled out because nlohmann would read bare braces around name and value pairs as
  // an object, while components has to be a list.
  children.push_back(
      {{"name", "Box"}, {"components", nlohmann::ordered_json::array({{{"type", "SpriteRenderer"}}})}});
  nlohmann::ordered_json level = {{"name", "Level1"},
                                  {"components", nlohmann::ordered_json::array({first["components"][0]})},
                                  {"children", children}};
  dir.Write("Levels/Level1.json", level.dump());
  std::vector<std::string> lines;
  // The exit code is ignored on purpose, since examples that name absent objects or images make
  // errors expected; the lines decide instead.
  RunChecker("'" + dir.path() + "'", lines);
  for (const std::string& line : lines) {
    // rfind with position 0 tests only the start of the line, so warnings and the summary are
    // skipped.
    if (line.rfind("error: ", 0) != 0) continue;
    // (A dirt example names no sprite beside it, so it has no dirt to wipe.)
    bool standsAlone = line.find("names no object") != std::string::npos ||
                       line.find("names no SpriteRenderer") != std::string::npos ||
                       line.find("has no component") != std::string::npos ||
                       line.find("missing image file") != std::string::npos;
    EXPECT_TRUE(standsAlone) << line;
  }
}

}  // namespace
