#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/assets/TypeName.h"

namespace engine {

// A type loaded from a file under assets/ and referred to by its resource path (sprites, clips, materials):
//   static std::shared_ptr<T> LoadAsset(const std::string& resourcePath, std::string& error);
//   const std::string& assetPath() const;
// A std::shared_ptr<T> field of such a type is reflected as its path.
template <typename T>
concept Asset = requires(const std::string& path, std::string& error, const T& asset) {
  { T::LoadAsset(path, error) } -> std::convertible_to<std::shared_ptr<T>>;
  { asset.assetPath() } -> std::convertible_to<std::string>;
};

// An asset field seen without its type.
class AssetFieldBase {
 public:
  virtual ~AssetFieldBase() = default;
  // The resource path of the current asset ("" for none).
  virtual std::string Path() const = 0;
  // Loads the asset at path into the field; false (field unchanged) with the reason in error.
  virtual bool Load(const std::string& path, std::string& error) = 0;
  // Empties the field.
  virtual void Clear() = 0;
  // The asset type's name, for messages.
  virtual std::string TypeName() const = 0;
};

// The AssetFieldBase view of one std::shared_ptr<T> field.
template <Asset T>
class AssetField final : public AssetFieldBase {
 public:
  explicit AssetField(std::shared_ptr<T>& field) : m_field(field) {}
  std::string Path() const override { return m_field ? std::string(m_field->assetPath()) : std::string(); }
  bool Load(const std::string& path, std::string& error) override {
    std::shared_ptr<T> loaded = T::LoadAsset(path, error);
    if (!loaded) return false;
    m_field = std::move(loaded);
    return true;
  }
  void Clear() override { m_field.reset(); }
  std::string TypeName() const override { return ReadableTypeName(typeid(T)); }

 private:
  std::shared_ptr<T>& m_field;
};

}  // namespace engine
