/*
 * Builds JSON text in a single pass, appending to m_out as the record's Reflect call visits its
 * fields. Each value begins with one call to Key, which uses the m_first stack to decide whether a
 * comma is due. Begin calls push an entry and End calls pop it, so they must be paired. The style
 * chooses how vectors, rotations, colours and enums are spelled.
 */
#include "engine/assets/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/assets/JsonText.h"

namespace engine {

JsonWriter::JsonWriter(JsonStyle style) : FieldVisitor(false, style == JsonStyle::Authored), m_style(style) {}

std::string JsonWriter::TakeText() {
  std::string text = std::move(m_out);
  // A moved-from string has unspecified contents, so it is cleared explicitly.
  m_out.clear();
  return text;
}

// In {"a":1,"b":2} the flag is true at "a", which gets no comma, and false at "b", which does.
// Array elements pass a null name and get the separator alone. Outside any container there is no
// separator, so two records written in a row simply adjoin.
void JsonWriter::Key(const char* name) {
  if (!m_first.empty()) {
    if (!m_first.back()) m_out += ',';
    m_first.back() = false;
  }
  if (name) {
    JsonText::AppendString(m_out, name);
    m_out += ':';
  }
}

template <typename I>
void JsonWriter::Integer(const char* name, I value) {
  Key(name);
  // The longest value, the lowest int64_t, takes 20 characters. to_chars adds no terminator, so
  // the end comes from r.ptr.
  char buf[24];
  std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  m_out.append(buf, r.ptr);
}

// Places its own commas, so the whole array counts as one value and m_first needs no entry for it.
void JsonWriter::FloatArray(const char* name, const float* values, size_t count) {
  Key(name);
  m_out += '[';
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) m_out += ',';
    JsonText::AppendFloat(m_out, values[i]);
  }
  m_out += ']';
}

void JsonWriter::VisitBool(const char* name, bool& value) {
  Key(name);
  m_out += value ? "true" : "false";
}

void JsonWriter::VisitInt32(const char* name, int32_t& value) {
  Integer(name, value);
}

void JsonWriter::VisitInt64(const char* name, int64_t& value) {
  Integer(name, value);
}

void JsonWriter::VisitUInt32(const char* name, uint32_t& value) {
  Integer(name, value);
}

void JsonWriter::VisitFloat(const char* name, float& value) {
  Key(name);
  JsonText::AppendFloat(m_out, value);
}

void JsonWriter::VisitDouble(const char* name, double& value) {
  Key(name);
  JsonText::AppendDouble(m_out, value);
}

void JsonWriter::VisitString(const char* name, std::string& value) {
  Key(name);
  JsonText::AppendString(m_out, value);
}

void JsonWriter::VisitEnum(const char* name, EnumFieldBase& field) {
  int64_t value = field.Get();
  // The form is chosen before Key is called, because Integer calls Key itself and the name would
  // otherwise appear twice.
  const char* valueName = EnumsByName() ? field.NameOf(value) : nullptr;
  // A value without a name still round-trips as its integer.
  if (valueName) {
    Key(name);
    JsonText::AppendString(m_out, valueName);
  } else {
    Integer(name, value);
  }
}

void JsonWriter::VisitVector2(const char* name, Vector2& value) {
  if (m_style == JsonStyle::Authored) {
    const float xy[] = {value.x, value.y};
    FloatArray(name, xy, 2);
    return;
  }
  BeginObject(name);
  VisitFloat("x", value.x);
  VisitFloat("y", value.y);
  EndObject();
}

void JsonWriter::VisitVector3(const char* name, Vector3& value) {
  if (m_style == JsonStyle::Authored) {
    const float xyz[] = {value.x, value.y, value.z};
    FloatArray(name, xyz, 3);
    return;
  }
  BeginObject(name);
  VisitFloat("x", value.x);
  VisitFloat("y", value.y);
  VisitFloat("z", value.z);
  EndObject();
}

void JsonWriter::VisitQuaternion(const char* name, Quaternion& value) {
  if (m_style == JsonStyle::Authored) {
    Vector3 e = value.eulerAngles();
    // eulerAngles wraps into [0, 360), so a tiny negative tilt reads as almost 360.
    auto flat = [](float a) { return std::fabs(a) < 1e-3f || std::fabs(a - 360.0f) < 1e-3f; };
    // Tilts within 0.001 degrees of 0 or 360 are dropped and only z is written, which the reader
    // turns back into Euler(0, 0, z).
    if (flat(e.x) && flat(e.y)) {
      VisitFloat(name, e.z);
    } else {
      const float xyz[] = {e.x, e.y, e.z};
      FloatArray(name, xyz, 3);
    }
    return;
  }
  BeginObject(name);
  VisitFloat("x", value.x);
  VisitFloat("y", value.y);
  VisitFloat("z", value.z);
  VisitFloat("w", value.w);
  EndObject();
}

void JsonWriter::VisitColor(const char* name, Color& value) {
  if (m_style == JsonStyle::Authored) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string text = "#";
    for (float c : {value.r, value.g, value.b, value.a}) {
      // Channels are clamped, then rounded: 0.5 gives 127.5, so 128 and "80", while 1.7 gives
      // "FF". Values outside 0 to 1 are therefore not preserved in this style.
      int byte = static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
      text += HEX[byte >> 4];
      text += HEX[byte & 0xF];
    }
    Key(name);
    JsonText::AppendString(m_out, text);
    return;
  }
  BeginObject(name);
  VisitFloat("r", value.r);
  VisitFloat("g", value.g);
  VisitFloat("b", value.b);
  VisitFloat("a", value.a);
  EndObject();
}

void JsonWriter::VisitRef(const char* name, RefFieldBase&) {
  // Run-time links have no meaning outside the running scene.
  Key(name);
  m_out += "null";
}

void JsonWriter::VisitAsset(const char* name, AssetFieldBase& asset) {
  std::string path = asset.Path();
  // An empty path is written as null, which the reader answers by clearing the asset.
  if (path.empty()) {
    Key(name);
    m_out += "null";
    return;
  }
  VisitString(name, path);
}

// With a value nothing is written yet, since the visit that follows writes the name. Without one,
// the whole member is written here.
FieldVisitor::Presence JsonWriter::VisitPresence(const char* name, bool hasValue) {
  if (hasValue) return Presence::Value;
  Key(name);
  m_out += "null";
  return Presence::Null;
}

bool JsonWriter::BeginObject(const char* name) {
  // Key comes before the push because the comma belongs to the parent; afterwards the new entry
  // would hide the parent's.
  Key(name);
  m_out += '{';
  m_first.push_back(true);
  return true;
}

void JsonWriter::EndObject() {
  m_out += '}';
  m_first.pop_back();
}

// The count isn't needed, as commas depend only on m_first.
bool JsonWriter::BeginArray(const char* name, size_t&) {
  Key(name);
  m_out += '[';
  m_first.push_back(true);
  return true;
}

void JsonWriter::EndArray() {
  m_out += ']';
  m_first.pop_back();
}

}  // namespace engine
