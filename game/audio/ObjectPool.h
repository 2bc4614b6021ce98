#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace neatly {

// Keeps inactive copies of a template under itself and hands them out, making more when it runs dry.
class ObjectPool : public engine::Behaviour {
 public:
  // Resource path of the pooled template (a sound player: SoundVFx and AudioSource).
  std::string prefab;
  // Copies made when the pool starts.
  int32_t initialSize = 0;
  // Inactive copies ready to hand out; the last one goes first.
  std::vector<engine::Ref<engine::GameObject>> instances;

  const char* TypeName() const override { return "ObjectPool"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Makes one copy under the pool, marked with a PooledObject; null (logged) when the template fails.
  engine::GameObject* CreateInstance();
  // An active copy: a pooled one when there is one, else a new one; null when none can be made.
  engine::GameObject* GetObject();
  // Deactivates object and keeps it for the next GetObject.
  void ReturnObject(engine::GameObject* object);
  // Returns every active copy under the pool.
  void Reset();

 protected:
  void Start() override;
};

}  // namespace neatly
