#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class FieldVisitor;
class RectTransform;

// Base of everything a canvas draws (images, texts): a colour, whether the pointer can hit it, and the
// quads it contributes each frame. One graphic per object.
class Graphic : public Behaviour {
 public:
  // Authored colour.
  Color color() const { return m_color; }
  void SetColor(Color c);
  // Authored colour's alpha alone (fades tween it).
  float alpha() const { return m_color.a; }
  void SetAlpha(float a);
  // True when the pointer can hit this element.
  bool raycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool value) { m_raycastTarget = value; }
  // An extra test a hit must pass (screen point in pixels, origin bottom-left); empty means none.
  void SetRaycastFilter(std::function<bool(Vector2)> filter) { m_raycastFilter = std::move(filter); }

  // Multiplies the colour; button transitions drive it so the authored colour stays untouched.
  Color tint() const { return m_tint; }
  void SetTint(Color c);
  // A second alpha factor for showing and hiding (a toggle's check mark), apart from colour and tint.
  float crossFadeAlpha() const { return m_crossFadeAlpha; }
  void SetCrossFadeAlpha(float a);
  // Colour the quads are drawn with, before canvas groups: colour times tint times cross-fade alpha.
  Color drawColor() const;

  // The rectangle this graphic fills.
  RectTransform& rectTransform() const;
  // The nearest canvas above (or on) this object, or nullptr.
  Canvas* canvas() const;

  // Fills mesh with this frame's quads in local rectangle space.
  virtual void PopulateMesh(UIMesh& mesh);
  // Moves whenever something the quads are made from changes, apart from the rectangle and the canvas
  // settings in the mesh: colour, tint and fade here, and what subclasses add. Canvases keep each
  // element's draw commands and rebuild them only when this, the rectangle, the world matrix, the groups'
  // alpha or the clipping changed. A subclass that draws from anything else calls MeshChanged.
  virtual uint64_t meshVersion() { return m_meshVersion; }
  // True when a screen point lies on the element: inside its rectangle and through the filter.
  virtual bool Raycast(Vector2 screenPoint) const;
  // Size it would like for layouts and fitters (canvas units); negative when it has no opinion.
  virtual float preferredWidth() { return -1.0f; }
  virtual float preferredHeight() { return -1.0f; }

  void Reflect(FieldVisitor& v) override;

 protected:
  void MeshChanged() { m_meshVersion++; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color m_color = Color::white();
  Color m_tint = Color::white();
  float m_crossFadeAlpha = 1.0f;
  // This object's rectangle transform, re-fetched if the transform was swapped since.
  mutable RectTransform* m_rect = nullptr;
  bool m_raycastTarget = true;
  std::function<bool(Vector2)> m_raycastFilter;
  uint64_t m_meshVersion = 1;

  // The draw commands of the last draw and what they were made from; the canvas pass reuses them while
  // they match (see meshVersion).
  friend class UISystem;
  struct DrawCache {
    bool valid = false;
    uint64_t meshVersion = 0;
    uint64_t transformId = 0;
    uint64_t worldVersion = 0;
    Rect rect;
    float scaleFactor = 0.0f;
    float referencePixelsPerUnit = 0.0f;
    float screenHeight = 0.0f;
    float alpha = 0.0f;
    bool clip = false;
    Rect clipRect;
    std::vector<DrawCommand> commands;
  };
  DrawCache m_drawCache;
};

}  // namespace engine
