/*
 * Checks the Authored JSON style, where vectors are number arrays, colours are hex strings,
 * rotations are degrees and named enums are written by name. ReadAuthored and AuthoredError parse
 * into a default Everything, so a test's text lists just the members it is about and the others
 * keep the defaults from TestRecords.h. The tests compare the written text exactly, then read the
 * accepted forms, send rotations out and back, and match the error messages word for word.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestRecords.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"

namespace engine {
namespace {

using test::Everything;
using test::Fruit;

Everything ReadAuthored(const std::string& text) {
  Everything record;
  std::string error;
  EXPECT_EQ(FromJson(text, record, error, JsonStyle::Authored), JsonReadResult::Ok) << error;
  return record;
}

std::string AuthoredError(const std::string& text) {
  Everything record;
  std::string error;
  EXPECT_EQ(FromJson(text, record, error, JsonStyle::Authored), JsonReadResult::Error) << text;
  return error;
}

// Tint's green of 0.5 becomes 80, since 0.5 * 255 = 127.5 rounds up to 128, which is hex 80. Shade
// has no name table, so it stays the integer 1 while fruit becomes "Plum".
TEST(JsonAuthoredTest, WritesNamesArraysAndHexColours) {
  EXPECT_EQ(
      ToJson(Everything{}, JsonStyle::Authored),
      R"({"baseValue":1,"flag":true,"count":-3,"big":9007199254740993,"mask":4000000000,"ratio":0.1,)"
      R"("precise":0.1,"text":"say \"hi\"\\\n\t\u0001 é","fruit":"Plum","shade":1,"pos":[1.5,-2.0],)"
      R"("scale":[1.0,2.0,0.25],"rot":0.0,"tint":"#FF8000FF",)"
      R"("level":{"levelId":"Level1","numSolutions":2,"solutions":[{"solutionId":"A"}],"hintUsed":true},)"
      R"("numbers":[1,2,3],"levels":[],"bits":[true,false],"grid":[[0.5],[]],"missing":null,)"
      R"("present":{"solutionId":"x"},"target":null})");
}

TEST(JsonAuthoredTest, ReadsTheAuthoredForms) {
  Everything record =
      ReadAuthored(R"({"fruit":"Pear","pos":[0,-1.5],"scale":[3,4],"rot":90,"tint":"#FF000080","shade":0})");

  EXPECT_EQ(record.fruit, Fruit::Pear);
  EXPECT_EQ(record.pos, Vector2(0.0f, -1.5f));
  // [x, y] leaves z alone.
  EXPECT_EQ(record.scale.x, 3.0f);
  EXPECT_EQ(record.scale.z, 0.25f);
  EXPECT_LT(Quaternion::Angle(record.rot, Quaternion::Euler(0.0f, 0.0f, 90.0f)), 1e-3f);
  // Hex 80 is 128, so alpha reads as 128/255, about 0.502, and not as exactly 0.5.
  EXPECT_EQ(record.tint, Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
  EXPECT_EQ(record.shade, test::Shade::Light);

  Everything tilted = ReadAuthored(R"({"rot":[10,20,30],"tint":"#00ff00"})");
  EXPECT_LT(Quaternion::Angle(tilted.rot, Quaternion::Euler(10.0f, 20.0f, 30.0f)), 1e-3f);
  EXPECT_EQ(tilted.tint, Color(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST(JsonAuthoredTest, RotationsRoundTripAsDegrees) {
  Everything record;
  record.rot = Quaternion::Euler(0.0f, 0.0f, 45.0f);
  Everything flat = ReadAuthored(ToJson(record, JsonStyle::Authored));
  EXPECT_LT(Quaternion::Angle(flat.rot, record.rot), 1e-3f);

  // A turn about y as well as z does not fit in one z angle, so the writer must switch to the
  // three-number form. The text search proves the switch, and the angle check proves that the form
  // reads back.
  record.rot = Quaternion::Euler(0.0f, 180.0f, 45.0f);
  std::string text = ToJson(record, JsonStyle::Authored);
  EXPECT_NE(text.find("\"rot\":["), std::string::npos) << text;
  EXPECT_LT(Quaternion::Angle(ReadAuthored(text).rot, record.rot), 1e-3f);
}

TEST(JsonAuthoredTest, WrongFormsNameTheField) {
  EXPECT_EQ(AuthoredError(R"({"tint":"red"})"), R"(tint: expected colour "#RRGGBBAA", got "red")");
  EXPECT_EQ(AuthoredError(R"({"tint":[1,0,0]})"), R"(tint: expected colour "#RRGGBBAA", got array)");
  EXPECT_EQ(AuthoredError(R"({"pos":[1]})"), "pos: expected 2 numbers, got 1");
  EXPECT_EQ(AuthoredError(R"({"pos":{"x":1}})"), "pos: expected array of 2 numbers, got object");
  EXPECT_EQ(AuthoredError(R"({"scale":[1,2,3,4]})"), "scale: expected 2 or 3 numbers, got 4");
  EXPECT_EQ(AuthoredError(R"({"pos":[1,"2"]})"), "pos[1]: expected number, got string");
  EXPECT_EQ(AuthoredError(R"({"rot":"up"})"),
            "rot: expected angle in degrees or [x, y, z] degrees, got string");
  EXPECT_EQ(AuthoredError(R"({"levels":[{"levelId":"a"},{"hintUsed":"yes"}]})"),
            "levels[1].hintUsed: expected boolean, got string");
}

}  // namespace
}  // namespace engine
