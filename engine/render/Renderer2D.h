#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/LiveComponents.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteMaskInteraction.h"

namespace engine {

// Anything drawn in the world: its place in the draw order (sorting layer, order) and how it draws.
// Sprite renderers and particle systems derive from it. Draw order: sorting layer, sorting order, then
// distance from the camera (farther first), then creation order; see SortingGroup for subtrees.
class Renderer2D : public Behaviour {
 public:
  Renderer2D();

  // The sorting layer (id from SortingLayer); starts on "Default".
  int sortingLayerID() const { return m_sortingLayerID; }
  // Moves to a layer id; an unknown id is logged and ignored.
  void SetSortingLayerID(int id);
  std::string sortingLayerName() const;
  // Moves to a named layer; an unknown name is logged (naming the object) and ignored.
  void SetSortingLayerName(const std::string& name);
  // Order within the layer; higher draws later (in front).
  int sortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }
  // Whether sprite masks clip it (inside), cut it out (outside) or leave it alone.
  SpriteMaskInteraction maskInteraction() const { return m_maskInteraction; }
  void SetMaskInteraction(SpriteMaskInteraction value) { m_maskInteraction = value; }

  // The material shared with other users (nullptr: the default sprite material).
  const std::shared_ptr<Material>& sharedMaterial() const { return m_sharedMaterial; }
  // Shares a material (drops the own instance, if any).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: a copy of the shared one (or a new default) made on first use.
  Material& material();
  // The material drawing uses: the own instance when one was made, else the shared one (may be null).
  const Material* activeMaterial() const;

  // The world-space box of what it draws.
  virtual Bounds bounds() const = 0;
  // Appends this frame's quads to the context's draw list.
  virtual void Draw(RenderContext& context) = 0;

  // sortingLayerName, sortingOrder, maskInteraction, sharedMaterial.
  void Reflect(FieldVisitor& v) override;

  // The renderers enabled on active objects, in scene order; the render pass draws from it.
  static const LiveComponents<Renderer2D>& Live();

 protected:
  void LiveChanged(bool live) override;

 private:
  int m_sortingLayerID;
  int m_sortingOrder = 0;
  SpriteMaskInteraction m_maskInteraction = SpriteMaskInteraction::None;
  std::shared_ptr<Material> m_sharedMaterial;
  std::shared_ptr<Material> m_instanceMaterial;
};

}  // namespace engine
