/*
 * Creates a separate shadow object at start and keeps it matched to a sprite in each late update.
 * Start first settles which object and sprite are shadowed, since building the shadow reads both.
 * Late updates then copy parent, transform, layer, sort order, flip and sprite, so changes to the
 * original reach the shadow. Enabling and disabling the component shows and hides the shadow, a
 * placement event can hide it, and destroying the component destroys it.
 */
#include "game/drag/SpriteShadow.h"

#include <filesystem>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/Helpers.h"
#include "game/levels/LevelObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(SpriteShadow)

namespace {

// The tag of the object a shadow belongs to when it sits below that object.
constexpr const char* OBJECT_TAG = "Object";

// The shadow material, or nullptr: a missing asset is expected, a broken one is logged.
std::shared_ptr<engine::Material> LoadShadowMaterial() {
  std::string error;
  std::shared_ptr<engine::Material> material =
      engine::Material::LoadAsset(SpriteShadow::SHADOW_MATERIAL, error);
  // A file that is there but did not load is logged; with no file the caller just leaves the
  // renderer's default material in place.
  if (!material && std::filesystem::exists(engine::Resources::FilePath(SpriteShadow::SHADOW_MATERIAL)))
    engine::Log::Error("SpriteShadow: " + error);
  return material;
}

}  // namespace

void SpriteShadow::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("shadowOffset", shadowOffset);
  v("shadowOpacity", shadowOpacity);
  v("deactivateOnPlaced", deactivateOnPlaced);
  v("objectToShadow", objectToShadow);
  v("spriteToShadow", spriteToShadow);
  v("sortingGroup", sortingGroup);
}

void SpriteShadow::OnEnable() {
  GameEventManager::AddEventListener<GameEvent_ObjectPlaced>(this, &SpriteShadow::ObjectPlaced);
  // Does nothing until Start has created the shadow. On a later enable it also brings back a
  // shadow hidden by a placement.
  SetShadowActive(true);
}

void SpriteShadow::OnDisable() {
  GameEventManager::RemoveEventListener<GameEvent_ObjectPlaced>(this, &SpriteShadow::ObjectPlaced);
  SetShadowActive(false);
}

void SpriteShadow::Start() {
  if (!spriteToShadow) spriteToShadow = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!sortingGroup) sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
  if (!objectToShadow) {
    engine::GameObject* tagged = Helpers::FindParentWithTag(&gameObject(), OBJECT_TAG);
    objectToShadow = tagged ? tagged : &gameObject();
  }
  m_levelObj = objectToShadow->GetComponentInParent<LevelObject>(true);
  CreateShadow();
}

void SpriteShadow::CreateShadow() {
  engine::GameObject* go = engine::GameObject::Create("Shadow (" + gameObject().GetName() + ")",
                                                      objectToShadow->transform().parent());
  go->SetTag(SHADOW_TAG);
  shadow = go;
  engine::SpriteRenderer* renderer = go->AddComponent<engine::SpriteRenderer>();
  // Stays off until LateUpdate has placed the shadow and copied the sprite's enabled state, so it
  // is not drawn at its initial position.
  renderer->SetEnabled(false);
  shadowRenderer = renderer;
  if (engine::SpriteRenderer* sprite = spriteToShadow.Get()) {
    renderer->SetSprite(sprite->sprite());
    m_prevSprite = sprite->sprite();
    renderer->SetFlipX(sprite->flipX());
    renderer->SetFlipY(sprite->flipY());
    renderer->SetMaskInteraction(sprite->maskInteraction());
  }
  // The opacity is read only here, so a later change to shadowOpacity does not reach an existing
  // shadow.
  renderer->SetColor({0.0f, 0.0f, 0.0f, shadowOpacity});
  if (std::shared_ptr<engine::Material> material = LoadShadowMaterial())
    renderer->SetSharedMaterial(material);
}

void SpriteShadow::LateUpdate() {
  engine::SpriteRenderer* sprite = spriteToShadow.Get();
  engine::GameObject* go = shadow.Get();
  engine::SpriteRenderer* renderer = shadowRenderer.Get();
  if (!sprite || !go || !renderer) return;
  engine::Transform& spriteTransform = sprite->transform();
  engine::Transform& shadowTransform = go->transform();

  // The shadowed object may have been moved under another parent since the last update; the shadow
  // goes with it to stay its sibling.
  engine::Transform* parent =
      objectToShadow ? objectToShadow->transform().parent() : shadowTransform.parent();
  if (shadowTransform.parent() != parent) shadowTransform.SetParent(parent, true);

  engine::Vector3 at = spriteTransform.position();
  // The x scale serves both axes, and the offset is added in world axes, so it does not turn with
  // the sprite. At (2, 3) with scale 2, the default offset (0.15, -0.1) puts the shadow at (2.3,
  // 2.8).
  float scale = spriteTransform.lossyScale().x;
  shadowTransform.SetPosition({at.x + shadowOffset.x * scale, at.y + shadowOffset.y * scale, at.z});
  shadowTransform.SetRotation(spriteTransform.rotation());
  shadowTransform.SetLocalScale(spriteTransform.localScale());

  if (renderer->enabled() != sprite->enabled()) renderer->SetEnabled(sprite->enabled());
  // One below the sprite: order 5 gives the shadow 4, while the sorting group further down gets 5.
  Helpers::SetRendererSortOrder(renderer, sprite->sortingOrder() - 1, sprite->sortingLayerID());
  if (go->layer() != sprite->gameObject().layer()) go->SetLayer(sprite->gameObject().layer());
  renderer->SetFlipX(sprite->flipX());
  renderer->SetFlipY(sprite->flipY());
  if (sprite->sprite() != m_prevSprite) {
    m_prevSprite = sprite->sprite();
    renderer->SetSprite(m_prevSprite);
  }
  if (engine::SortingGroup* group = sortingGroup.Get())
    Helpers::SetSortingGroupSortOrder(group, sprite->sortingOrder(), sprite->sortingLayerID());
}

void SpriteShadow::OnDestroy() {
  // The shadow is a sibling of the shadowed object, not a child, so it would outlive that object
  // unless destroyed here.
  if (engine::GameObject* go = shadow.Get()) engine::Destroy(go);
}

void SpriteShadow::SetShadowActive(bool active) {
  if (engine::GameObject* go = shadow.Get())
    if (go->activeSelf() != active) go->SetActive(active);
}

void SpriteShadow::ObjectPlaced(const GameEventData& data) {
  if (!deactivateOnPlaced || !data.LevelObject || !objectToShadow) return;
  if (&data.LevelObject->gameObject() == objectToShadow.Get()) SetShadowActive(false);
}

}  // namespace neatly
