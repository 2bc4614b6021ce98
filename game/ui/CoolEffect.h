#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/drag/ISuccessEffect.h"

namespace engine {
class Animation;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace neatly {

// The praise played where an object lands on its target: a word, fireworks and a tail of sparks.
class CoolEffect : public engine::Behaviour, public ISuccessEffect {
 public:
  // Clip names of the word animation.
  static constexpr const char* CLIP_1 = "nice word1";
  static constexpr const char* CLIP_2 = "nice word2";

  engine::Ref<engine::Animation> anima;
  engine::Ref<engine::ParticleSystem> pfxFirework;
  engine::Ref<engine::ParticleSystem> pfxWordTail;
  engine::Ref<engine::SpriteRenderer> wordRenderer;
  // Praise words to pick from.
  std::vector<std::shared_ptr<engine::Sprite>> coolWorldSprites;
  // Words drawn over the word sprite (the art carries no text), one picked per praise.
  std::vector<std::string> praiseWords;
  // The label that shows the word, on a canvas; it follows the word sprite and its fade.
  engine::Ref<engine::Text> wordText;

  const char* TypeName() const override { return "CoolEffect"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Plays the praise at a world position.
  void PlaySuccessEffect(engine::Vector3 position) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;
};

}  // namespace neatly
