/*
 * Pins down the Record JSON style, in which vectors, rotations and colours are objects with named
 * members and enums are integers. Most tests send text through FromJson into an Everything and
 * then check fields, or write the result again and compare it with DEFAULT_EVERYTHING. A table of
 * bad values fixes the exact error messages, and two tests run JsonReader directly to turn on the
 * rejection of unknown members. The last test covers RefField, the view through which a visitor
 * sets a typed reference.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "TestRecords.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"

namespace engine {
namespace {

using test::Everything;
using test::Fruit;
using test::LevelRecord;

// Must match the field order and the default values of Everything character for character, so a
// new field there needs its text here. An empty optional and an empty reference both appear as
// null.
const char* const DEFAULT_EVERYTHING =
    R"({"baseValue":1,"flag":true,"count":-3,"big":9007199254740993,"mask":4000000000,"ratio":0.1,)"
    R"("precise":0.1,"text":"say \"hi\"\\\n\t\u0001 é","fruit":7,"shade":1,"pos":{"x":1.5,"y":-2.0},)"
    R"("scale":{"x":1.0,"y":2.0,"z":0.25},"rot":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
    R"("tint":{"r":1.0,"g":0.5,"b":0.0,"a":1.0},)"
    R"("level":{"levelId":"Level1","numSolutions":2,"solutions":[{"solutionId":"A"}],"hintUsed":true},)"
    R"("numbers":[1,2,3],"levels":[],"bits":[true,false],"grid":[[0.5],[]],"missing":null,)"
    R"("present":{"solutionId":"x"},"target":null})";

// Reads text into a new Everything and expects success.
Everything Read(const std::string& text) {
  Everything record;
  std::string error;
  EXPECT_EQ(FromJson(text, record, error), JsonReadResult::Ok) << error;
  return record;
}

TEST(JsonRecordTest, WritesEveryFieldKindInReflectOrderWithoutWhitespace) {
  EXPECT_EQ(ToJson(Everything{}), DEFAULT_EVERYTHING);
}

// The records have no equality operator, so the original and the copy are compared by their text.
// The target points at a widget, yet the copy's empty target gives the same text: a set reference
// is written as null in this style and does not survive the trip.
TEST(JsonRecordTest, RoundTripRestoresEveryField) {
  test::Widget widget;
  Everything original;
  original.flag = false;
  original.big = INT64_MIN;
  original.mask = UINT32_MAX;
  original.ratio = 1.0f / 3.0f;
  original.precise = 1e300;
  original.fruit = Fruit::Apple;
  original.rot = Quaternion::Euler(0.0f, 0.0f, 30.0f);
  original.levels = {{"Level2", 0, {}, false}, {"Level3", 3, {{"B"}, {"C"}}, true}};
  original.bits = {false, false, true};
  // An empty inner list and a negative zero are easy to lose. The text comparison catches both,
  // because -0.0 is written with its sign although it equals 0.0.
  original.grid = {{}, {1e-5f, -0.0f}};
  original.missing = test::Solution{"found"};
  original.present.reset();
  original.target = &widget;
  std::string text = ToJson(original);

  Everything copy = Read(text);

  EXPECT_EQ(ToJson(copy), text);
  EXPECT_EQ(copy.levels[1].solutions[1].solutionId, "C");
  EXPECT_FALSE(copy.present.has_value());
  EXPECT_EQ(copy.missing->solutionId, "found");
  EXPECT_FALSE(copy.target);
}

TEST(JsonRecordTest, ReadsMembersInAnyOrderAndIgnoresUnknownOnes) {
  // The unknown members sit at three depths: "extra" at the top, "note" inside level and "z"
  // inside the two-part pos. Skipping them must not disturb the known members that follow.
  Everything record = Read(
      R"({"target":null,"extra":{"deep":[1,{"x":2}]},"level":{"hintUsed":false,"solutions":[],"note":"?",)"
      R"("numSolutions":5,"levelId":"L5"},"pos":{"y":4,"x":3,"z":9},"count":12,"baseValue":-1})");

  EXPECT_EQ(record.baseValue, -1);
  EXPECT_EQ(record.count, 12);
  EXPECT_EQ(record.pos.x, 3.0f);
  EXPECT_EQ(record.pos.y, 4.0f);
  EXPECT_EQ(record.level.levelId, "L5");
  EXPECT_EQ(record.level.numSolutions, 5);
  EXPECT_TRUE(record.level.solutions.empty());
  EXPECT_FALSE(record.level.hintUsed);
}

TEST(JsonRecordTest, MissingMembersKeepTheirNewRecordValues) {
  EXPECT_EQ(ToJson(Read("{}")), DEFAULT_EVERYTHING);

  Everything record = Read(R"({"level":{"levelId":"L9"},"pos":{"y":8}})");
  EXPECT_EQ(record.level.levelId, "L9");
  // The 2 comes from Everything's own initialiser for level, not from LevelRecord, whose default
  // is 0. A partly given nested object is therefore read over the existing values.
  EXPECT_EQ(record.level.numSolutions, 2);
  EXPECT_EQ(record.level.solutions.size(), 1u);
  EXPECT_EQ(record.pos.x, 1.5f);
  EXPECT_EQ(record.pos.y, 8.0f);
}

TEST(JsonRecordTest, StoredListsReplaceTheWholeList) {
  Everything record = Read(R"({"numbers":[9],"levels":[{"levelId":"L1"},{}]})");
  EXPECT_EQ(record.numbers, std::vector<int32_t>{9});
  ASSERT_EQ(record.levels.size(), 2u);
  EXPECT_EQ(record.levels[0].levelId, "L1");
  // Unlike the level field, a list element starts as a new LevelRecord, so the empty object gives
  // 0 solutions.
  EXPECT_EQ(record.levels[1].numSolutions, 0);
}

// A null member is not the same as a missing one: it resets the field to its type's empty value,
// so level becomes a plain LevelRecord and loses "Level1". Numbers do not accept null, as the
// count case in the table below shows. A null document gets its own result, Null, and leaves the
// record as it was.
TEST(JsonRecordTest, NullMeansAbsent) {
  Everything record = Read(R"({"text":null,"numbers":null,"level":null,"present":null,"target":null})");
  EXPECT_EQ(record.text, "");
  EXPECT_TRUE(record.numbers.empty());
  EXPECT_EQ(ToJson(record.level), ToJson(LevelRecord{}));
  EXPECT_FALSE(record.present.has_value());

  Everything untouched;
  untouched.count = 77;
  std::string error;
  EXPECT_EQ(FromJson(" null\n", untouched, error), JsonReadResult::Null);
  EXPECT_EQ(untouched.count, 77);
}

TEST(JsonRecordTest, EnumsReadTheirIntegerOrTheirName) {
  EXPECT_EQ(Read(R"({"fruit":1})").fruit, Fruit::Pear);
  EXPECT_EQ(Read(R"({"fruit":"Apple"})").fruit, Fruit::Apple);
  // Values without a name still survive.
  EXPECT_EQ(static_cast<int>(Read(R"({"fruit":42})").fruit), 42);
}

// Holds bare pointers, so the texts must outlive the test run, as string literals do.
struct BadCase {
  const char* text;
  const char* error;
};

class JsonRecordErrorTest : public testing::TestWithParam<BadCase> {};

// A failed read must not leave half of its values behind. In the first case count 5 is valid and
// comes before the bad level, yet count must still be 77 afterwards. In the second, levelId "x" is
// valid but "Level1" must remain.
TEST_P(JsonRecordErrorTest, NamesTheFieldPathAndLeavesTheRecordAlone) {
  Everything record;
  record.count = 77;
  std::string error;

  EXPECT_EQ(FromJson(GetParam().text, record, error), JsonReadResult::Error);

  EXPECT_EQ(error, GetParam().error);
  EXPECT_EQ(record.count, 77);
  EXPECT_EQ(record.level.levelId, "Level1");
}

// Several cases sit just past a limit: 2147483648 is one above the largest int32_t,
// 9223372036854775808 is one above the largest int64_t, and 300 does not fit Shade's uint8_t.
// Indexes in paths count from 0, so levels[2] is the third element. The last two cases fail at the
// root, where there is no path, so their messages have no prefix.
INSTANTIATE_TEST_SUITE_P(
    WrongValues, JsonRecordErrorTest,
    testing::Values(
        BadCase{R"({"count":5,"levels":[{},{},{"numSolutions":"two"}]})",
                "levels[2].numSolutions: expected integer, got string"},
        BadCase{R"({"level":{"levelId":"x","solutions":[{"solutionId":3}]}})",
                "level.solutions[0].solutionId: expected string, got integer"},
        BadCase{R"({"count":1.5})", "count: expected integer, got number"},
        BadCase{R"({"count":null})", "count: expected integer, got null"},
        BadCase{R"({"count":2147483648})", "count: integer 2147483648 is out of range for a 32-bit integer"},
        BadCase{R"({"mask":-1})", "mask: integer -1 is out of range for a 32-bit unsigned integer"},
        BadCase{R"({"big":9223372036854775808})",
                "big: integer 9223372036854775808 is out of range for a 64-bit integer"},
        BadCase{R"({"flag":1})", "flag: expected boolean, got integer"},
        BadCase{R"({"ratio":1e39})", "ratio: number 1e+39 is out of range for a float"},
        BadCase{R"({"ratio":"0.5"})", "ratio: expected number, got string"},
        BadCase{R"({"pos":{"x":"1"}})", "pos.x: expected number, got string"},
        BadCase{R"({"pos":[1,2]})", "pos: expected object, got array"},
        BadCase{R"({"fruit":"Banana"})", "fruit: unknown Fruit name \"Banana\""},
        BadCase{R"({"fruit":true})", "fruit: expected Fruit name or integer, got boolean"},
        BadCase{R"({"shade":300})", "shade: integer 300 is out of range for Shade"},
        BadCase{R"({"grid":[[0.5],[1,"x"]]})", "grid[1][1]: expected number, got string"},
        BadCase{R"({"bits":[true,0]})", "bits[1]: expected boolean, got integer"},
        BadCase{R"({"target":"Shelf/Cup"})", "target: expected null, got string"},
        BadCase{R"({"level":[]})", "level: expected object, got array"},
        BadCase{R"({"present":5})", "present: expected object, got integer"},
        BadCase{R"({"numbers":{}})", "numbers: expected array, got object"},
        BadCase{R"([{"count":1}])", "expected object, got array"},
        BadCase{R"("text")", "expected object, got string"}));

TEST(JsonRecordTest, SyntaxErrorsSayWhere) {
  Everything record;
  std::string error;
  EXPECT_EQ(FromJson(R"({"count":)", record, error), JsonReadResult::Error);
  // The text has 9 characters, so the value is missed at column 10, just past the end.
  EXPECT_NE(error.find("parse error at line 1, column 10"), std::string::npos) << error;
  // Empty text is a syntax error and must not be taken for a null document.
  EXPECT_EQ(FromJson("", record, error), JsonReadResult::Error);
}

TEST(JsonRecordTest, RejectingUnknownMembersNamesTheFirstOne) {
  // The other members are valid, so the stray one is the sole reason to fail. The nested case
  // shows that rejection also applies inside records and reports the full path, "level.extra".
  nlohmann::json root = nlohmann::json::parse(R"({"count":1,"level":{"levelId":"a","extra":1}})");
  Everything record;
  JsonReader reader(root, JsonStyle::Record, JsonReader::UnknownMembers::Reject);
  EXPECT_FALSE(reader.Read(record));
  EXPECT_EQ(reader.Error(), "level.extra: unknown field");

  nlohmann::json top = nlohmann::json::parse(R"({"count":1,"stray":2})");
  JsonReader strict(top, JsonStyle::Record, JsonReader::UnknownMembers::Reject);
  EXPECT_FALSE(strict.Read(record));
  EXPECT_EQ(strict.Error(), "stray: unknown field");
}

// Widget and Gadget are both Objects, so a check for the base type would let the gadget through. A
// refused Set returns false and leaves the reference empty. The field works on the Ref it was
// built from, so Set and Clear show up in ref itself.
TEST(RefFieldTest, SetChecksTheTargetType) {
  test::Widget widget;
  test::Gadget gadget;
  Ref<test::Widget> ref;
  RefField field(ref);

  EXPECT_EQ(field.TargetTypeName(), "Widget");
  EXPECT_FALSE(field.Set(&gadget));
  EXPECT_FALSE(ref);
  EXPECT_TRUE(field.Set(&widget));
  EXPECT_EQ(ref.Get(), &widget);
  EXPECT_EQ(field.Get(), &widget);
  field.Clear();
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine
