/*
 * Keeps a renderer's sorting and material settings and the list of live renderers that the draw
 * pass reads. The setters refuse unknown layers, and materials are copied only when a renderer
 * asks for its own.
 */
#include "engine/render/Renderer2D.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayer.h"

namespace engine {

namespace {
// A function-local static exists from its first use, whichever source file asks first.
LiveComponents<Renderer2D>& Registry() {
  static LiveComponents<Renderer2D> live;
  return live;
}
}  // namespace

Renderer2D::Renderer2D() : m_sortingLayerID(SortingLayer::DefaultID()) {}

const LiveComponents<Renderer2D>& Renderer2D::Live() {
  return Registry();
}

void Renderer2D::LiveChanged(bool live) {
  if (live)
    Registry().Add(this);
  else
    Registry().Remove(this);
}

// An id is checked before it is stored, so a failed call leaves the previous layer in place.
void Renderer2D::SetSortingLayerID(int id) {
  if (!SortingLayer::IsValid(id)) {
    Log::Error("Renderer on '" + gameObject().GetName() + "': unknown sorting layer id " +
               std::to_string(id));
    return;
  }
  m_sortingLayerID = id;
}

std::string Renderer2D::sortingLayerName() const {
  return SortingLayer::IDToName(m_sortingLayerID);
}

void Renderer2D::SetSortingLayerName(const std::string& name) {
  int id = SortingLayer::NameToID(name);
  if (id < 0) {
    Log::Error("Renderer on '" + gameObject().GetName() + "': unknown sorting layer '" + name + "'");
    return;
  }
  m_sortingLayerID = id;
}

// The own instance must go, because activeMaterial prefers it and would hide the new shared
// material.
void Renderer2D::SetSharedMaterial(std::shared_ptr<Material> material) {
  m_sharedMaterial = std::move(material);
  m_instanceMaterial.reset();
}

// Once the copy is made, later changes to the shared material don't reach this renderer. The
// reference holds until SetSharedMaterial drops the instance.
Material& Renderer2D::material() {
  if (!m_instanceMaterial)
    m_instanceMaterial =
        m_sharedMaterial ? std::make_shared<Material>(*m_sharedMaterial) : std::make_shared<Material>();
  return *m_instanceMaterial;
}

const Material* Renderer2D::activeMaterial() const {
  return m_instanceMaterial ? m_instanceMaterial.get() : m_sharedMaterial.get();
}

void Renderer2D::Reflect(FieldVisitor& v) {
  Behaviour::Reflect(v);
  // The layer travels by name and is set only when the name read differs, so an unknown name goes
  // through the setter's check.
  std::string layer = sortingLayerName();
  v("sortingLayerName", layer);
  if (v.IsReading() && layer != sortingLayerName()) SetSortingLayerName(layer);
  v("sortingOrder", m_sortingOrder);
  v("maskInteraction", m_maskInteraction);
  std::shared_ptr<Material> shared = m_sharedMaterial;
  v("sharedMaterial", shared);
  // Setting the same material again would throw away the own instance, so an unchanged pointer is
  // left alone.
  if (v.IsReading() && shared != m_sharedMaterial) SetSharedMaterial(std::move(shared));
}

}  // namespace engine
