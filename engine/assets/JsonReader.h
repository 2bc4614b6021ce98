#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/JsonStyle.h"

namespace engine {

// What reading a JSON text produced.
enum class JsonReadResult {
  Ok,     // the record was read
  Null,   // the text is the literal null: there is no record
  Error,  // the text or a value in it is wrong; the error names the field path
};

// Reads a reflected record from parsed JSON. Members may come in any order; missing members keep
// the record's current values; a value of the wrong kind stops the read with an error naming its
// path ("levelCompletionData[2].numSolutions: expected integer, got string").
//
// Null stands for "absent": it reads as an empty string, an empty list, a new nested record, an
// empty optional and a null reference. Stored lists replace the field's list, their elements
// starting from new-record values. Numbers for float fields must fit a float; floats also accept
// "NaN", "Infinity" and "-Infinity". Enums accept their integer or, when named, their name.
class JsonReader : public FieldVisitor {
 public:
  // Whether members that no field asks for are ignored (save files) or reported (authored files).
  enum class UnknownMembers { Ignore, Reject };

  // Reads from root, which must outlive the reader.
  explicit JsonReader(const nlohmann::json& root, JsonStyle style = JsonStyle::Record,
                      UnknownMembers unknown = UnknownMembers::Ignore);
  ~JsonReader() override;

  // Reads record's fields from the root object; false when an error was found (see Error()).
  template <typename T>
  bool Read(T& record) {
    if (!BeginRoot()) return false;
    record.Reflect(*this);
    return EndRoot();
  }
  // True once an error was found; later fields are then left alone.
  bool Failed() const { return !m_error.empty(); }
  // The first error, with its field path; empty when none.
  const std::string& Error() const { return m_error; }
  // "integer", "string", ...: the kind of a value, for messages.
  static std::string KindOf(const nlohmann::json& value);

 protected:
  void VisitBool(const char* name, bool& value) override;
  void VisitInt32(const char* name, int32_t& value) override;
  void VisitInt64(const char* name, int64_t& value) override;
  void VisitUInt32(const char* name, uint32_t& value) override;
  void VisitFloat(const char* name, float& value) override;
  void VisitDouble(const char* name, double& value) override;
  void VisitString(const char* name, std::string& value) override;
  void VisitEnum(const char* name, EnumFieldBase& field) override;
  void VisitVector2(const char* name, Vector2& value) override;
  void VisitVector3(const char* name, Vector3& value) override;
  void VisitQuaternion(const char* name, Quaternion& value) override;
  void VisitColor(const char* name, Color& value) override;
  // Reads null only; a loader that resolves paths overrides this.
  void VisitRef(const char* name, RefFieldBase& ref) override;
  void VisitAsset(const char* name, AssetFieldBase& asset) override;
  Presence VisitPresence(const char* name, bool hasValue) override;
  bool BeginObject(const char* name) override;
  void EndObject() override;
  bool BeginArray(const char* name, size_t& count) override;
  void EndArray() override;

  // The stored value for a field (or the next array element, which it consumes); nullptr when the
  // member is missing or an error was already found.
  const nlohmann::json* Take(const char* name);
  // Records an error at the field last taken under name (null name: the last element taken).
  void Fail(const char* name, const std::string& message);

 private:
  struct Frame {
    const nlohmann::json* node;      // the object or array being read; nullptr for a null list
    std::string label;               // ".name" or "[i]": how this frame is reached from its parent
    size_t next = 0;                 // next array element to take
    std::vector<std::string> taken;  // member names asked for, when unknown members are rejected
  };

  bool BeginRoot();
  bool EndRoot();
  const nlohmann::json* Peek(const char* name) const;
  std::string PathOf(const char* name) const;
  void Push(const nlohmann::json* node, const char* name);
  void CheckUnknownMembers();
  template <typename I>
  void ReadInteger(const char* name, I& value, const char* kind);
  // Reads a JSON array of count floats (between minCount and maxCount) into values.
  size_t ReadFloatArray(const char* name, float* values, size_t minCount, size_t maxCount);

  const nlohmann::json& m_root;
  JsonStyle m_style;
  UnknownMembers m_unknown;
  std::vector<Frame> m_frames;
  std::string m_error;
};

// Parses text and, unless it is null, hands its root to read; used by FromJson.
JsonReadResult ReadJsonText(std::string_view text, JsonStyle style,
                            const std::function<bool(JsonReader&)>& read, std::string& error);

// Reads the JSON text of a record into out. On Ok, out holds the record; on Null and Error, out is
// unchanged, and on Error, error says what is wrong (a syntax error, or a field path and problem).
template <typename T>
JsonReadResult FromJson(std::string_view text, T& out, std::string& error,
                        JsonStyle style = JsonStyle::Record) {
  T record = out;
  JsonReadResult result = ReadJsonText(
      text, style, [&](JsonReader& reader) { return reader.Read(record); }, error);
  if (result == JsonReadResult::Ok) out = std::move(record);
  return result;
}

}  // namespace engine
