/*
 * Reads authored JSON into fields through a stack of frames, one for each object or array now
 * open, with the root at the bottom. Each hook asks Lookup for its value in the top frame, checks
 * the kind and stores it; an absent value leaves the field alone, and a wrong one adds a message
 * while reading goes on. Lookup also notes the names asked for, so CheckUnknownMembers can report
 * what is left over once a frame's fields have been visited. Frames point into the root document,
 * which must outlive the reading.
 */
#include "engine/assets/AuthoredReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using json = nlohmann::ordered_json;

namespace {
const char* KindOf(const json& j) {
  switch (j.type()) {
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
      return "value";
  }
}

// Elements are written as they are checked, so a failure can leave out partly filled; callers pass
// a local buffer and copy it to the field on success. The buffer needs room for maxCount floats.
bool ReadFloats(const json& j, float* out, size_t minCount, size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (size_t i = 0; i < j.size(); i++) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

// Reads two hex digits per channel: "#FF8000" gives 255, 128, 0 and so about {1, 0.502, 0, 1},
// alpha staying at 255 when no fourth pair is given. out is assigned after the last digit has
// passed, so bad text leaves it unchanged.
bool ParseHexColor(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i * 2 + 1 < text.size(); i++) {
    unsigned byte = 0;
    for (int k = 0; k < 2; k++) {
      char c = text[1 + i * 2 + k];
      int d = (c >= '0' && c <= '9')   ? c - '0'
              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                       : -1;
      if (d < 0) return false;
      byte = byte * 16 + static_cast<unsigned>(d);
    }
    v[i] = byte;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

AuthoredReader::AuthoredReader(const json& root, std::string context, RefResolver resolver)
    : FieldVisitor(true, true), m_context(std::move(context)), m_resolver(std::move(resolver)) {
  // The root's empty path keeps a leading dot out of the names of top-level fields.
  m_stack.push_back({&root, "", 0, {}});
}

// For an element, Lookup must have run first: it has already moved nextIndex on, hence the minus
// one. With path "items" and nextIndex 3, the element just read is "items[2]".
std::string AuthoredReader::FieldPath(const char* name) const {
  const Frame& f = m_stack.back();
  if (!name) return f.path + "[" + std::to_string(f.nextIndex - 1) + "]";
  return f.path.empty() ? std::string(name) : f.path + "." + name;
}

void AuthoredReader::Fail(const char* name, const std::string& what) {
  m_errors.push_back(m_context + ": field '" + FieldPath(name) + "': " + what);
}

const json* AuthoredReader::Lookup(const char* name) {
  Frame& f = m_stack.back();
  if (!name) {
    if (!f.node->is_array() || f.nextIndex >= f.node->size()) return nullptr;
    return &(*f.node)[f.nextIndex++];
  }
  if (!f.node->is_object()) return nullptr;
  // Noted before the search and before any kind check, so a member holding the wrong kind of value
  // is not reported a second time as unknown.
  f.seen.emplace_back(name);
  auto it = f.node->find(name);
  return it == f.node->end() ? nullptr : &*it;
}

// Must run after the frame's fields are visited and before the frame is popped, because it
// compares the node's keys with the names gathered in seen. The "type" key is passed over at every
// depth, not just at the top.
void AuthoredReader::CheckUnknownMembers() {
  Frame& f = m_stack.back();
  if (!f.node->is_object()) return;
  for (auto it = f.node->begin(); it != f.node->end(); ++it) {
    if (it.key() == "type") continue;  // the component type name sits beside its fields
    if (std::find(f.seen.begin(), f.seen.end(), it.key()) == f.seen.end()) {
      std::string path = f.path.empty() ? it.key() : f.path + "." + it.key();
      m_errors.push_back(m_context + ": unknown field '" + path + "'");
    }
  }
}

void AuthoredReader::VisitBool(const char* name, bool& value) {
  const json* j = Lookup(name);
  if (!j) return;
  if (!j->is_boolean()) return Fail(name, std::string("expected boolean, got ") + KindOf(*j));
  value = j->get<bool>();
}

void AuthoredReader::VisitInt32(const char* name, int32_t& value) {
  const json* j = Lookup(name);
  if (!j) return;
  if (!j->is_number_integer()) return Fail(name, std::string("expected integer, got ") + KindOf(*j));
  // Read at 64 bits first, so that 3000000000 meets the range check instead of being narrowed to a
  // negative number.
  int64_t v = j->get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return Fail(name, "integer out of 32-bit range");
  value = static_cast<int32_t>(v);
}

void AuthoredReader::VisitInt64(const char* name, int64_t& value) {
  const json* j = Lookup(name);
  if (!j) return;
  if (!j->is_number_integer()) return Fail(name, std::string("expected integer, got ") + KindOf(*j));
  value = j->get<int64_t>();
}

void AuthoredReader::VisitUInt32(const char* name, uint32_t& value) {
  const json* j = Lookup(name);
  if (!j) return;
  // The kind is tested first, so the range tests run on integers alone; 4294967295 is the largest
  // value accepted.
  if (!j->is_number_integer() || j->get<int64_t>() < 0 || j->get<int64_t>() > 0xFFFFFFFFll)
    return Fail(name, std::string("expected unsigned 32-bit integer, got ") + KindOf(*j));
  value = static_cast<uint32_t>(j->get<int64_t>());
}

void AuthoredReader::VisitFloat(const char* name, float& value) {
  const json* j = Lookup(name);
  if (!j) return;
  if (!j->is_number()) return Fail(name, std::string("expected number, got ") + KindOf(*j));
  value = j->get<float>();
}

void AuthoredReader::VisitDouble(const char* name, double& value) {
  const json* j = Lookup(name);
  if (!j) return;
  if (!j->is_number()) return Fail(name, std::string("expected number, got ") + KindOf(*j));
  value = j->get<double>();
}

void AuthoredReader::VisitString(const char* name, std::string& value) {
  const json* j = Lookup(name);
  if (!j) return;
  if (!j->is_string()) return Fail(name, std::string("expected string, got ") + KindOf(*j));
  value = j->get<std::string>();
}

// A name is turned into its integer first, then both forms go through Set, which checks the range
// of the underlying type. An integer with no listed name is therefore stored as long as it fits.
void AuthoredReader::VisitEnum(const char* name, EnumFieldBase& field) {
  const json* j = Lookup(name);
  if (!j) return;
  int64_t v = 0;
  if (j->is_string()) {
    if (!field.ValueOf(j->get<std::string>(), v))
      return Fail(name, "'" + j->get<std::string>() + "' is not a value of " + field.TypeName());
  } else if (j->is_number_integer()) {
    v = j->get<int64_t>();
  } else {
    return Fail(name, std::string("expected a name of ") + field.TypeName() + ", got " + KindOf(*j));
  }
  if (!field.Set(v)) Fail(name, "value out of range for " + field.TypeName());
}

void AuthoredReader::VisitVector2(const char* name, Vector2& value) {
  const json* j = Lookup(name);
  if (!j) return;
  float f[3] = {0, 0, 0};
  // A third number is allowed and dropped, so [1, 2, 5] reads as (1, 2); the buffer has three
  // places for that reason.
  if (!ReadFloats(*j, f, 2, 3)) return Fail(name, std::string("expected [x, y], got ") + KindOf(*j));
  value = {f[0], f[1]};
}

void AuthoredReader::VisitVector3(const char* name, Vector3& value) {
  const json* j = Lookup(name);
  if (!j) return;
  float f[3] = {0, 0, 0};
  if (!ReadFloats(*j, f, 2, 3))
    return Fail(name, std::string("expected [x, y] or [x, y, z], got ") + KindOf(*j));
  // With two numbers z becomes 0 and does not keep the field's earlier value.
  value = {f[0], f[1], j->size() == 3 ? f[2] : 0.0f};
}

void AuthoredReader::VisitQuaternion(const char* name, Quaternion& value) {
  const json* j = Lookup(name);
  if (!j) return;
  if (j->is_number()) {
    value = Quaternion::Euler(0, 0, j->get<float>());
    return;
  }
  float f[3] = {0, 0, 0};
  if (!ReadFloats(*j, f, 3, 3))
    return Fail(name, std::string("expected degrees or [x, y, z], got ") + KindOf(*j));
  value = Quaternion::Euler(f[0], f[1], f[2]);
}

void AuthoredReader::VisitColor(const char* name, Color& value) {
  const json* j = Lookup(name);
  if (!j) return;
  if (j->is_string()) {
    if (!ParseHexColor(j->get<std::string>(), value))
      Fail(name, "'" + j->get<std::string>() + "' is not a #RRGGBB or #RRGGBBAA colour");
    return;
  }
  // Alpha starts at 1, so [r, g, b] is opaque. Array components are stored as written, with no
  // division by 255 as in the hex form.
  float f[4] = {1, 1, 1, 1};
  if (!j->is_array() || j->size() < 3 || j->size() > 4) return Fail(name, "expected a colour");
  for (size_t i = 0; i < j->size(); i++) {
    if (!(*j)[i].is_number()) return Fail(name, "expected a colour");
    f[i] = (*j)[i].get<float>();
  }
  value = {f[0], f[1], f[2], f[3]};
}

// Null empties the reference without needing a resolver. A path does need one, and the check comes
// first because calling an empty std::function throws. The default message stands when the
// resolver fails without giving its own.
void AuthoredReader::VisitRef(const char* name, RefFieldBase& ref) {
  const json* j = Lookup(name);
  if (!j) return;
  if (j->is_null()) {
    ref.Clear();
    return;
  }
  if (!j->is_string()) return Fail(name, std::string("expected a path, got ") + KindOf(*j));
  std::string path = j->get<std::string>();
  std::string message = "does not resolve";
  if (!m_resolver) return Fail(name, "references are not allowed here");
  if (!m_resolver(path, ref, message)) Fail(name, "path '" + path + "' " + message);
}

void AuthoredReader::VisitAsset(const char* name, AssetFieldBase& asset) {
  const json* j = Lookup(name);
  if (!j) return;
  if (j->is_null()) return asset.Clear();
  if (!j->is_string()) return Fail(name, std::string("expected a resource path, got ") + KindOf(*j));
  std::string error;
  if (!asset.Load(j->get<std::string>(), error))
    Fail(name, asset.TypeName() + " '" + j->get<std::string>() + "': " + error);
}

// Peeks at the next value without moving nextIndex, since the hook that follows a Value result
// looks it up itself.
FieldVisitor::Presence AuthoredReader::VisitPresence(const char* name, bool) {
  Frame& f = m_stack.back();
  const json* j = nullptr;
  if (!name) {
    if (f.node->is_array() && f.nextIndex < f.node->size()) j = &(*f.node)[f.nextIndex];
  } else if (f.node->is_object()) {
    auto it = f.node->find(name);
    if (it != f.node->end()) j = &*it;
  }
  if (!j) {
    if (name) f.seen.emplace_back(name);
    return Presence::Missing;
  }
  if (j->is_null()) {
    // No hook follows a null, so it is consumed here; otherwise, in [null, 5], the second element
    // would read the null again.
    Lookup(name);  // consume it
    return Presence::Null;
  }
  return Presence::Value;
}

// The path is built while the parent is still the top frame. A member's path can be taken before
// Lookup, but an element's has to wait until Lookup has advanced nextIndex. On false nothing is
// pushed, so EndObject must not be called.
bool AuthoredReader::BeginObject(const char* name) {
  std::string path = name ? FieldPath(name) : "";
  const json* j = Lookup(name);
  if (!name) path = FieldPath(nullptr);
  if (!j) return false;
  if (!j->is_object()) {
    Fail(name, std::string("expected object, got ") + KindOf(*j));
    return false;
  }
  m_stack.push_back({j, path, 0, {}});
  return true;
}

void AuthoredReader::EndObject() {
  CheckUnknownMembers();
  m_stack.pop_back();
}

// count tells the caller how many elements to visit, and each visit then consumes one through
// nextIndex, which starts at 0 in the new frame. An element of the wrong kind is consumed too, so
// later ones keep their places.
bool AuthoredReader::BeginArray(const char* name, size_t& count) {
  std::string path = name ? FieldPath(name) : "";
  const json* j = Lookup(name);
  if (!name) path = FieldPath(nullptr);
  if (!j) return false;
  if (!j->is_array()) {
    Fail(name, std::string("expected array, got ") + KindOf(*j));
    return false;
  }
  count = j->size();
  m_stack.push_back({j, path, 0, {}});
  return true;
}

// Elements have no names, so there are no unknown members to check before popping.
void AuthoredReader::EndArray() {
  m_stack.pop_back();
}

}  // namespace engine
