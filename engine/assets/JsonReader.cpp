/*
 * Fills a record from a parsed JSON tree while the record's own Reflect call drives the visits. A
 * stack of frames marks the open object or array: visits look up a member by name or, given a null
 * name, take the next array element, and Begin/End pairs push and pop. The first error is kept in
 * m_error, and from then on lookups yield nullptr, so the remaining visits change nothing.
 * ReadJsonText joins parsing, the null check and the read.
 */
#include "engine/assets/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonParse.h"
#include "engine/assets/JsonText.h"

namespace engine {

using nlohmann::json;

namespace {

// Accepts six or eight hex digits after '#'; without the last pair alpha stays 1. "#FF8000" gives
// 1.0, 128/255 (about 0.502), 0.0, 1.0. color is assigned only after every digit has passed, so a
// bad string leaves it untouched.
bool ParseHexColor(const std::string& text, Color& color) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    int byte = 0;
    for (size_t k = i; k < i + 2; ++k) {
      char ch = text[k];
      int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                  : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                  : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                           : -1;
      if (digit < 0) return false;
      byte = byte * 16 + digit;
    }
    channels[c] = static_cast<float>(byte) / 255.0f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::string Expected(const std::string& what, const json& value) {
  return "expected " + what + ", got " + JsonReader::KindOf(value);
}

}  // namespace

JsonReader::JsonReader(const json& root, JsonStyle style, UnknownMembers unknown)
    : FieldVisitor(true, style == JsonStyle::Authored), m_root(root), m_style(style), m_unknown(unknown) {}

JsonReader::~JsonReader() = default;

// Both integer storage types share one name, while 2.0 is stored as a float and reported as
// "number"; that is why an integer field can fail with "expected integer, got number".
std::string JsonReader::KindOf(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "integer";
    case json::value_t::number_float:
      return "number";
    case json::value_t::string:
      return "string";
    case json::value_t::array:
      return "array";
    case json::value_t::object:
      return "object";
    default:
      return "binary";
  }
}

bool JsonReader::BeginRoot() {
  // Clearing both lets one reader start again from the root, even after a read that ended in an
  // error.
  m_frames.clear();
  m_error.clear();
  if (!m_root.is_object()) {
    m_error = Expected("object", m_root);
    return false;
  }
  m_frames.push_back({&m_root, "", 0, {}});
  return true;
}

bool JsonReader::EndRoot() {
  // Must run before the pop, since it inspects the top frame, and before the result is computed,
  // since it may record an error itself.
  if (m_unknown == UnknownMembers::Reject) CheckUnknownMembers();
  m_frames.pop_back();
  return !Failed();
}

// Looks without consuming, so a caller can choose a form by kind and then let another visit take
// the value. A null list's frame has no node and yields nothing, as does a name asked of an array
// or an index past the end.
const json* JsonReader::Peek(const char* name) const {
  if (Failed() || m_frames.empty()) return nullptr;
  const Frame& frame = m_frames.back();
  if (!frame.node) return nullptr;
  if (name) {
    if (!frame.node->is_object()) return nullptr;
    auto it = frame.node->find(name);
    return it == frame.node->end() ? nullptr : &*it;
  }
  if (!frame.node->is_array() || frame.next >= frame.node->size()) return nullptr;
  return &(*frame.node)[frame.next];
}

// After an element is taken, next is one past it; PathOf and Push rely on this when they use next
// - 1 as its index. In Reject mode the name is noted even if the member is missing, because the
// list records what was asked for, not what was found.
const json* JsonReader::Take(const char* name) {
  const json* value = Peek(name);
  if (Failed() || m_frames.empty()) return nullptr;
  Frame& frame = m_frames.back();
  if (!name) {
    if (value) ++frame.next;
  } else if (m_unknown == UnknownMembers::Reject) {
    frame.taken.emplace_back(name);
  }
  return value;
}

// Joins the labels below the root, then adds the field. Frames "", ".items", "[1]" with name
// "size" give ".items[1].size", and the leading dot is dropped. With a null name inside an array
// the index is that of the last element taken, so Take must come first.
std::string JsonReader::PathOf(const char* name) const {
  std::string path;
  for (size_t i = 1; i < m_frames.size(); ++i) path += m_frames[i].label;
  if (name) {
    path += '.';
    path += name;
  } else if (!m_frames.empty() && m_frames.back().node && m_frames.back().node->is_array()) {
    path += "[" + std::to_string(m_frames.back().next - 1) + "]";
  }
  if (!path.empty() && path[0] == '.') path.erase(0, 1);
  return path;
}

void JsonReader::Fail(const char* name, const std::string& message) {
  // Only the first error is kept. Problems in the root value itself have no path and are reported
  // as the bare message.
  if (Failed()) return;
  std::string path = PathOf(name);
  m_error = path.empty() ? message : path + ": " + message;
}

void JsonReader::Push(const json* node, const char* name) {
  Frame frame{node, {}, 0, {}};
  // The label is built while the parent is still on top of the stack, and after Take has advanced
  // its next; hence the - 1 for elements.
  frame.label = name ? std::string(".") + name : "[" + std::to_string(m_frames.back().next - 1) + "]";
  m_frames.push_back(std::move(frame));
}

// Compares the object's members with the names passed to Take. A Peek alone doesn't count, so code
// that only peeks at a member must also have it taken, or it is reported here. Stops at the first
// stranger.
void JsonReader::CheckUnknownMembers() {
  if (Failed()) return;
  const Frame& frame = m_frames.back();
  if (!frame.node || !frame.node->is_object()) return;
  for (auto it = frame.node->begin(); it != frame.node->end(); ++it) {
    if (std::find(frame.taken.begin(), frame.taken.end(), it.key()) == frame.taken.end()) {
      Fail(it.key().c_str(), "unknown field");
      return;
    }
  }
}

void JsonReader::VisitBool(const char* name, bool& value) {
  const json* v = Take(name);
  // As in the other visits, nullptr means missing or already failed, and the field keeps its
  // value.
  if (!v) return;
  if (!v->is_boolean()) return Fail(name, Expected("boolean", *v));
  value = v->get<bool>();
}

// Checks the range in the type the JSON library stores, before narrowing. Parsed non-negative
// integers are stored unsigned and negative ones signed: 3000000000 fails for int32_t because it
// exceeds 2147483647, but fits uint32_t.
template <typename I>
void JsonReader::ReadInteger(const char* name, I& value, const char* kind) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_number_integer()) return Fail(name, Expected("integer", *v));
  bool fits;
  if (v->is_number_unsigned()) {
    fits = v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<I>::max());
  } else {
    int64_t n = v->get<int64_t>();
    // For an unsigned target, n >= 0 is tested first; otherwise -1 would be cast to a huge
    // unsigned value before the comparison.
    fits = std::is_signed_v<I> ? n >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
                                     n <= static_cast<int64_t>(std::numeric_limits<I>::max())
                               : n >= 0 && static_cast<uint64_t>(n) <= std::numeric_limits<I>::max();
  }
  if (!fits) return Fail(name, "integer " + v->dump() + " is out of range for " + kind);
  value = v->get<I>();
}

void JsonReader::VisitInt32(const char* name, int32_t& value) {
  ReadInteger(name, value, "a 32-bit integer");
}

void JsonReader::VisitInt64(const char* name, int64_t& value) {
  ReadInteger(name, value, "a 64-bit integer");
}

void JsonReader::VisitUInt32(const char* name, uint32_t& value) {
  ReadInteger(name, value, "a 32-bit unsigned integer");
}

void JsonReader::VisitFloat(const char* name, float& value) {
  const json* v = Take(name);
  if (!v) return;
  double d;
  if (v->is_number()) {
    // A plain cast could land on the neighbouring float, so the conversion goes through
    // FloatFromDouble.
    float f = JsonText::FloatFromDouble(v->get<double>());
    // 1e39 becomes infinity here and is refused; infinity is accepted only when spelled as a
    // string.
    if (std::isinf(f)) return Fail(name, "number " + v->dump() + " is out of range for a float");
    value = f;
  } else if (v->is_string() && JsonText::ParseNonFinite(v->get_ref<const std::string&>(), d)) {
    value = static_cast<float>(d);
  } else {
    Fail(name, Expected("number", *v));
  }
}

void JsonReader::VisitDouble(const char* name, double& value) {
  const json* v = Take(name);
  if (!v) return;
  if (v->is_number()) {
    value = v->get<double>();
  } else if (!(v->is_string() && JsonText::ParseNonFinite(v->get_ref<const std::string&>(), value))) {
    Fail(name, Expected("number", *v));
  }
}

void JsonReader::VisitString(const char* name, std::string& value) {
  const json* v = Take(name);
  if (!v) return;
  if (v->is_null()) {
    // Null empties the string, whereas a missing member keeps the old one.
    value.clear();
  } else if (v->is_string()) {
    value = v->get<std::string>();
  } else {
    Fail(name, Expected("string", *v));
  }
}

// Takes an integer or a name whatever the style is. Either way the field's Set has the last word
// and can refuse the number.
void JsonReader::VisitEnum(const char* name, EnumFieldBase& field) {
  const json* v = Take(name);
  if (!v) return;
  int64_t number = 0;
  if (v->is_number_integer()) {
    // 9223372036854775808 would wrap to a negative number in int64_t, so it is ruled out before
    // the conversion, and Set is then not called.
    bool fits = !v->is_number_unsigned() || v->get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX);
    if (fits) number = v->get<int64_t>();
    if (!fits || !field.Set(number))
      Fail(name, "integer " + v->dump() + " is out of range for " + field.TypeName());
  } else if (v->is_string()) {
    const std::string& text = v->get_ref<const std::string&>();
    if (!field.ValueOf(text, number) || !field.Set(number))
      Fail(name, "unknown " + field.TypeName() + " name \"" + text + "\"");
  } else {
    Fail(name, Expected(field.TypeName() + " name or integer", *v));
  }
}

// Returns how many floats were read, or 0 if the field is missing or wrong. Slots beyond the count
// keep what the caller put there. After an error values may be partly overwritten, so callers pass
// a local array and copy it only on a non-zero result.
size_t JsonReader::ReadFloatArray(const char* name, float* values, size_t minCount, size_t maxCount) {
  const json* v = Peek(name);
  if (!v) return 0;
  // The upper limit protects the caller's buffer. Null isn't an array and fails here, although
  // BeginArray would accept it as an empty list.
  if (!v->is_array() || v->size() < minCount || v->size() > maxCount) {
    // Taken only to advance the parent array, so that the error path shows the right index.
    Take(name);
    std::string counts =
        std::to_string(minCount) + (maxCount > minCount ? " or " + std::to_string(maxCount) : "");
    Fail(name, v->is_array() ? "expected " + counts + " numbers, got " + std::to_string(v->size())
                             : Expected("array of " + counts + " numbers", *v));
    return 0;
  }
  size_t count = 0;
  if (!BeginArray(name, count)) return 0;
  // Each call takes the next element of the frame just pushed, so a bad second number is reported
  // as "name[1]".
  for (size_t i = 0; i < count; ++i) VisitFloat(nullptr, values[i]);
  EndArray();
  return Failed() ? 0 : count;
}

// The array form is all or nothing. The object form reads components in place: missing ones keep
// their values, and an error may leave earlier ones already changed.
void JsonReader::VisitVector2(const char* name, Vector2& value) {
  if (m_style == JsonStyle::Authored) {
    float xy[] = {value.x, value.y};
    if (ReadFloatArray(name, xy, 2, 2)) value = {xy[0], xy[1]};
    return;
  }
  if (!BeginObject(name)) return;
  VisitFloat("x", value.x);
  VisitFloat("y", value.y);
  EndObject();
}

void JsonReader::VisitVector3(const char* name, Vector3& value) {
  if (m_style == JsonStyle::Authored) {
    // [x, y] leaves z as it is: most authored positions are flat.
    float xyz[] = {value.x, value.y, value.z};
    if (ReadFloatArray(name, xyz, 2, 3)) value = {xyz[0], xyz[1], xyz[2]};
    return;
  }
  if (!BeginObject(name)) return;
  VisitFloat("x", value.x);
  VisitFloat("y", value.y);
  VisitFloat("z", value.z);
  EndObject();
}

// Peeks first to choose between a single angle and three. 90 becomes Euler(0, 0, 90); an array
// must have exactly three numbers, so [0, 90] is an error.
void JsonReader::VisitQuaternion(const char* name, Quaternion& value) {
  if (m_style == JsonStyle::Authored) {
    const json* v = Peek(name);
    if (!v) return;
    if (v->is_number()) {
      float z = 0.0f;
      VisitFloat(name, z);
      // On failure z is still 0, and storing it would reset the rotation.
      if (!Failed()) value = Quaternion::Euler(0.0f, 0.0f, z);
    } else if (v->is_array()) {
      float e[3] = {0.0f, 0.0f, 0.0f};
      if (ReadFloatArray(name, e, 3, 3)) value = Quaternion::Euler(e[0], e[1], e[2]);
    } else {
      Take(name);
      Fail(name, Expected("angle in degrees or [x, y, z] degrees", *v));
    }
    return;
  }
  if (!BeginObject(name)) return;
  VisitFloat("x", value.x);
  VisitFloat("y", value.y);
  VisitFloat("z", value.z);
  VisitFloat("w", value.w);
  EndObject();
}

// The field changes only if the whole string parses. The message quotes a bad string but names
// just the kind of anything else.
void JsonReader::VisitColor(const char* name, Color& value) {
  if (m_style == JsonStyle::Authored) {
    const json* v = Take(name);
    if (!v) return;
    if (!v->is_string() || !ParseHexColor(v->get_ref<const std::string&>(), value))
      Fail(name, "expected colour \"#RRGGBBAA\", got " + (v->is_string() ? v->dump() : KindOf(*v)));
    return;
  }
  if (!BeginObject(name)) return;
  VisitFloat("r", value.r);
  VisitFloat("g", value.g);
  VisitFloat("b", value.b);
  VisitFloat("a", value.a);
  EndObject();
}

void JsonReader::VisitRef(const char* name, RefFieldBase& ref) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_null()) return Fail(name, Expected("null", *v));
  ref.Clear();
}

void JsonReader::VisitAsset(const char* name, AssetFieldBase& asset) {
  const json* v = Take(name);
  if (!v) return;
  if (v->is_null()) return asset.Clear();
  if (!v->is_string()) return Fail(name, Expected("string", *v));
  std::string error;
  if (!asset.Load(v->get<std::string>(), error)) Fail(name, error);
}

// A present value is left for the visit that follows under the same name. Null is consumed here,
// which moves an array on to its next element and marks the member as known.
FieldVisitor::Presence JsonReader::VisitPresence(const char* name, bool) {
  const json* v = Peek(name);
  if (!v) return Presence::Missing;
  if (!v->is_null()) return Presence::Value;
  Take(name);
  return Presence::Null;
}

// False means no frame was pushed, so EndObject must not be called.
bool JsonReader::BeginObject(const char* name) {
  const json* v = Take(name);
  if (!v) return false;
  if (!v->is_object()) {
    Fail(name, Expected("object", *v));
    return false;
  }
  Push(v, name);
  return true;
}

void JsonReader::EndObject() {
  if (m_unknown == UnknownMembers::Reject) CheckUnknownMembers();
  m_frames.pop_back();
}

bool JsonReader::BeginArray(const char* name, size_t& count) {
  const json* v = Take(name);
  if (!v) return false;
  if (v->is_null()) {
    // A frame without a node is still pushed, so that EndArray has its own frame to pop.
    count = 0;
    Push(nullptr, name);
    return true;
  }
  if (!v->is_array()) {
    Fail(name, Expected("array", *v));
    return false;
  }
  count = v->size();
  Push(v, name);
  return true;
}

// Elements nobody took are not reported, even in Reject mode.
void JsonReader::EndArray() {
  m_frames.pop_back();
}

// A null root returns before any reader exists, so read is never called. The reader keeps its
// default of ignoring unknown members in both styles. JSON library exceptions become an Error
// result; other exceptions pass through.
JsonReadResult ReadJsonText(std::string_view text, JsonStyle style,
                            const std::function<bool(JsonReader&)>& read, std::string& error) {
  json root;
  if (!ParseJson(text, root, error)) return JsonReadResult::Error;
  if (root.is_null()) return JsonReadResult::Null;
  JsonReader reader(root, style);
  try {
    if (!read(reader)) {
      error = reader.Error();
      return JsonReadResult::Error;
    }
  } catch (const json::exception& e) {
    // The reader checks every kind it takes; this is the net for what it might still miss.
    error = JsonErrorText(e);
    return JsonReadResult::Error;
  }
  return JsonReadResult::Ok;
}

}  // namespace engine
