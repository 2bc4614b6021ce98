#include "engine/physics/PhysicsMaterial2D.h"

#include <unordered_map>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"

namespace engine {

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::LoadAsset(const std::string& resourcePath,
                                                                std::string& error) {
  // Bodies that name the same material share one instance, as they would share the file.
  static std::unordered_map<std::string, std::weak_ptr<PhysicsMaterial2D>> cache;
  if (auto cached = cache[resourcePath].lock()) return cached;
  auto material = std::make_shared<PhysicsMaterial2D>();
  if (!Resources::LoadRecord(resourcePath, *material, error)) return nullptr;
  material->m_assetPath = resourcePath;
  cache[resourcePath] = material;
  return material;
}

void PhysicsMaterial2D::Reflect(FieldVisitor& v) {
  v("friction", friction);
  v("bounciness", bounciness);
}

}  // namespace engine
