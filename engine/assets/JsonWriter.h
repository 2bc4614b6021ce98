#pragma once

#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/JsonStyle.h"

namespace engine {

// Writes a reflected record as compact JSON: members in Reflect order, no whitespace, names exactly
// as given, numbers in the JsonText form, absent optionals and every reference as null.
class JsonWriter final : public FieldVisitor {
 public:
  // A writer for the given spelling of vectors, colours, rotations and enums.
  explicit JsonWriter(JsonStyle style = JsonStyle::Record);

  // Appends record as one JSON object. Reflect is not const, but writing never changes the record.
  template <typename T>
  void Write(T& record) {
    BeginObject(nullptr);
    record.Reflect(*this);
    EndObject();
  }
  // The text written so far.
  const std::string& Text() const { return m_out; }
  // Hands over the text written so far and starts empty.
  std::string TakeText();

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
  void VisitRef(const char* name, RefFieldBase& ref) override;
  void VisitAsset(const char* name, AssetFieldBase& asset) override;
  Presence VisitPresence(const char* name, bool hasValue) override;
  bool BeginObject(const char* name) override;
  void EndObject() override;
  bool BeginArray(const char* name, size_t& count) override;
  void EndArray() override;

 private:
  // Writes the separator and, for members, the quoted name and colon.
  void Key(const char* name);
  template <typename I>
  void Integer(const char* name, I value);
  // Writes values as a JSON array of floats.
  void FloatArray(const char* name, const float* values, size_t count);

  JsonStyle m_style;
  std::string m_out;
  // Per open object or array: true until its first member has been written.
  std::vector<bool> m_first;
};

// The JSON text of record (see JsonWriter).
template <typename T>
std::string ToJson(const T& record, JsonStyle style = JsonStyle::Record) {
  JsonWriter writer(style);
  writer.Write(const_cast<T&>(record));
  return writer.TakeText();
}

}  // namespace engine
