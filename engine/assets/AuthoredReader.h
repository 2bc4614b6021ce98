#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"

namespace engine {

// Reads authored values (templates, scenes, catalogues) from JSON into reflected fields.
// Authored form: vectors as arrays ([x, y] or [x, y, z]), colours "#RRGGBB" / "#RRGGBBAA" or [r, g, b, a],
// rotations as a z angle in degrees or [x, y, z] Euler degrees, enums by name (or integer),
// references as paths resolved by the caller. Unknown members and wrong value types are reported with
// the file, the object path and the field, and skipped; everything else is still applied.
class AuthoredReader : public FieldVisitor {
 public:
  // Points ref at the object a path names; false (with a message saying why) when it does not resolve.
  using RefResolver = std::function<bool(const std::string& path, RefFieldBase& ref, std::string& message)>;

  AuthoredReader(const nlohmann::ordered_json& root, std::string context, RefResolver resolver);

  // Every problem found, each a full message.
  const std::vector<std::string>& errors() const { return m_errors; }

  // Reads the members of the current object into a reflected value (top level).
  template <typename T>
  void ReadInto(T& value) {
    value.Reflect(*this);
    CheckUnknownMembers();
  }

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
  struct Frame {
    const nlohmann::ordered_json* node;
    std::string path;
    size_t nextIndex = 0;
    std::vector<std::string> seen;
  };
  // The value for a field of the current frame, or nullptr when absent.
  const nlohmann::ordered_json* Lookup(const char* name);
  std::string FieldPath(const char* name) const;
  void Fail(const char* name, const std::string& what);
  void CheckUnknownMembers();

  std::vector<Frame> m_stack;
  std::string m_context;
  RefResolver m_resolver;
  std::vector<std::string> m_errors;
};

// Parses "#RRGGBB" or "#RRGGBBAA"; false when the text is neither.
bool ParseHexColor(const std::string& text, Color& out);

}  // namespace engine
