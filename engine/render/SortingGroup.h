#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// Makes the renderers of its object and everything below it sort as one unit: the group takes its own
// place in the draw order (its sorting layer, order, distance) and its members sort among themselves
// inside it. Groups nest.
class SortingGroup : public Behaviour {
 public:
  SortingGroup();
  const char* TypeName() const override { return "SortingGroup"; }

  // The sorting layer the group sorts on (starts on "Default").
  int sortingLayerID() const { return m_sortingLayerID; }
  // Moves to a layer id; an unknown id is logged and ignored.
  void SetSortingLayerID(int id);
  std::string sortingLayerName() const;
  // Moves to a named layer; an unknown name is logged (naming the object) and ignored.
  void SetSortingLayerName(const std::string& name);
  // Order within the layer; higher draws later.
  int sortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }

  // sortingLayerName, sortingOrder.
  void Reflect(FieldVisitor& v) override;

 private:
  int m_sortingLayerID;
  int m_sortingOrder = 0;
};

}  // namespace engine
