/*
 * Lends out copies of a template and takes them back, with the inactive copies waiting in a list
 * used as a stack. Start fills the list, GetObject takes from its end or builds a new copy, and
 * ReturnObject switches a copy off and puts it back. Lent copies are not listed; Reset finds them
 * among the pool's children by their PooledObject mark.
 */
#include "game/audio/ObjectPool.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/PooledObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(ObjectPool)

void ObjectPool::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("prefab", prefab);
  v("initialSize", initialSize);
}

void ObjectPool::Start() {
  for (int32_t i = 0; i < initialSize; i++) {
    engine::GameObject* object = CreateInstance();
    // Stops at the first failure, so a bad template is logged once rather than initialSize times.
    if (!object) break;
    object->SetActive(false);
    instances.emplace_back(object);
  }
}

engine::GameObject* ObjectPool::CreateInstance() {
  std::string error;
  auto tpl = prefab.empty() ? nullptr : engine::Resources::LoadTemplate(prefab, error);
  if (!tpl) {
    engine::Log::Error("ObjectPool on '" + gameObject().GetName() + "': cannot make a copy of prefab '" +
                       prefab + "'" + (error.empty() ? "" : ": " + error));
    return nullptr;
  }
  engine::GameObject* object = engine::Instantiate(*tpl, &transform());
  if (!object) return nullptr;
  object->AddComponent<PooledObject>()->pool = this;
  return object;
}

engine::GameObject* ObjectPool::GetObject() {
  engine::GameObject* object = nullptr;
  // A copy may have been destroyed while it waited, leaving an empty ref; such entries are dropped
  // until a live one turns up or the list runs out.
  while (!object && !instances.empty()) {
    object = instances.back().Get();
    instances.pop_back();
  }
  if (!object) object = CreateInstance();
  if (object) object->SetActive(true);
  return object;
}

void ObjectPool::ReturnObject(engine::GameObject* object) {
  if (!object) return;
  // For an active sound player this also triggers SoundVFx::OnDisable, which cancels its pending
  // return.
  object->SetActive(false);
  // A copy returned twice must not be handed out twice.
  engine::Ref<engine::GameObject> ref(object);
  if (std::find(instances.begin(), instances.end(), ref) == instances.end()) instances.push_back(ref);
}

void ObjectPool::Reset() {
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& object = child->gameObject();
    PooledObject* pooled = object.GetComponent<PooledObject>();
    // Copies already waiting fail the activeSelf test, and children without this pool's mark are
    // left alone.
    if (pooled && pooled->pool.Get() == this && object.activeSelf()) ReturnObject(&object);
  }
}

}  // namespace neatly
