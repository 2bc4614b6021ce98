#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class DrawList;
class Graphic;
class LayoutController;
class RectMask2D;
class Scene;

// Keeps the live canvases, lays them out once a frame and draws them above the world. Also keeps, per
// canvas, the flattened list of its graphics in draw order that raycasts walk.
class UISystem {
 public:
  // What the hierarchy above an element (and the element's own object) brings to it.
  struct Chain {
    // Groups whose alpha and flags apply, nearest first (cut at a group that ignores its parents).
    std::vector<Ref<CanvasGroup>> groups;
    // Raycast filters on the element and its ancestors (rectangle masks included).
    std::vector<Ref<Component>> filters;
    // Rectangle masks that clip the element.
    std::vector<Ref<RectMask2D>> clippers;
    // The clippers' screen rectangles intersected, worked out once per draw for every element that
    // shares the chain (drawStamp says which draw they belong to).
    mutable uint64_t drawStamp = 0;
    mutable bool clip = false;
    mutable Rect clipRect;
  };
  // One graphic of a canvas in draw order; siblings share their chain.
  struct Element {
    Ref<Graphic> graphic;
    std::shared_ptr<const Chain> chain;
  };
  // A canvas that sorts on its own (a root canvas or a nested one overriding the sort) and its elements.
  struct Layer {
    Ref<Canvas> canvas;
    std::vector<Element> elements;
  };

  // The one UI system.
  static UISystem& Instance();

  // Canvases announce themselves while enabled.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  // Layout groups and fitters announce themselves while enabled.
  void Register(LayoutController& controller);
  void Unregister(LayoutController& controller);
  // Something changed that the flattened element lists depend on (a graphic, group, mask or canvas was
  // enabled or disabled); they are rebuilt before the next use.
  void MarkDirty() { m_version++; }

  // Sizes the root canvases for the screen and runs the layout groups and fitters.
  void UpdateCanvases();
  // Appends every canvas's quads but the backdrops' to list, lowest sorting order first (screen pixels,
  // origin top-left).
  void Draw(DrawList& list);
  // Appends the backdrop canvases (drawn before the world).
  void DrawBehindWorld(DrawList& list);
  // Sorting canvases with their elements, lowest sorting order first; rebuilt when stale.
  const std::vector<Layer>& layers();

  // Drops everything that belongs to a scene being torn down.
  void ForgetScene(const Scene& scene);

 private:
  UISystem() = default;
  void Rebuild();
  void EnsureOverlayPass();
  void DrawLayers(DrawList& list, bool behindWorld);

  std::vector<Ref<Canvas>> m_canvases;
  std::vector<Ref<LayoutController>> m_layouts;
  std::vector<Layer> m_layers;
  uint64_t m_version = 1;
  uint64_t m_builtVersion = 0;
  uint64_t m_builtHierarchy = 0;
  uint64_t m_drawStamp = 0;
  bool m_overlayRegistered = false;
  // The frame whose backdrop pass laid the canvases out (the pass above the world then reuses it).
  int64_t m_laidOutBehindWorld = -1;
};

}  // namespace engine
