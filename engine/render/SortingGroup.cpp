/*
 * Holds the layer a group sorts on and accepts a new one only if SortingLayer knows it. Both
 * setters look the layer up first and keep the old id when that fails. Reflect loads through the
 * name setter, so stored data gets the same check.
 */
#include "engine/render/SortingGroup.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayer.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(SortingGroup)

SortingGroup::SortingGroup() : m_sortingLayerID(SortingLayer::DefaultID()) {}

void SortingGroup::SetSortingLayerID(int id) {
  if (!SortingLayer::IsValid(id)) {
    Log::Error("Sorting group on '" + gameObject().GetName() + "': unknown sorting layer id " +
               std::to_string(id));
    return;
  }
  m_sortingLayerID = id;
}

std::string SortingGroup::sortingLayerName() const {
  return SortingLayer::IDToName(m_sortingLayerID);
}

void SortingGroup::SetSortingLayerName(const std::string& name) {
  int id = SortingLayer::NameToID(name);
  if (id < 0) {
    Log::Error("Sorting group on '" + gameObject().GetName() + "': unknown sorting layer '" + name + "'");
    return;
  }
  m_sortingLayerID = id;
}

void SortingGroup::Reflect(FieldVisitor& v) {
  Behaviour::Reflect(v);
  std::string layer = sortingLayerName();
  v("sortingLayerName", layer);
  // The layer is stored by name, because ids shift when the project's list changes. An unchanged
  // name skips the lookup.
  if (v.IsReading() && layer != sortingLayerName()) SetSortingLayerName(layer);
  v("sortingOrder", m_sortingOrder);
}

}  // namespace engine
