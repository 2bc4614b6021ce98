#pragma once

#include <vector>

namespace engine {

class Camera;
class Renderer2D;
class Scene;
class SortingGroup;

// The order the world draws in, back to front.
class DrawOrder {
 public:
  // Every active, enabled renderer of the scene in draw order as seen by camera (nullptr: distance
  // is world z).
  static std::vector<Renderer2D*> Collect(const Scene& scene, const Camera* camera);
  // The given renderers in draw order. Siblings (loose renderers and sorting groups on one level) sort
  // by sorting layer value, sorting order, distance from the camera (farther first), creation order;
  // a sorting group's members sort among themselves at the group's place.
  static std::vector<Renderer2D*> Sort(const std::vector<Renderer2D*>& renderers, const Camera* camera);
  // The nearest active, enabled sorting group on the renderer's object or its ancestors, or nullptr.
  static SortingGroup* GroupOf(const Renderer2D& renderer);
};

}  // namespace engine
