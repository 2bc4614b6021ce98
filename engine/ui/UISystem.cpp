#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Canvases draw above every world pass; other overlays (ad banners) pick orders around this one.
constexpr int UI_OVERLAY_ORDER = 0;

[[maybe_unused]] const bool g_hooks = [] {
  FrameHooks::Register(FramePhase::SceneClosed, 0,
                       [](Scene& scene) { UISystem::Instance().ForgetScene(scene); });
  return true;
}();

using Chain = UISystem::Chain;

// A copy of chain to change, made once per object that contributes something.
Chain& Own(std::shared_ptr<const Chain>& chain, std::shared_ptr<Chain>& owned) {
  if (!owned) {
    owned = std::make_shared<Chain>(*chain);
    chain = owned;
  }
  return *owned;
}

// Adds what the components of go contribute to chain; returns the object's graphic, if any. Sets
// ownLayer when go holds a canvas that sorts on its own.
Graphic* Contribute(GameObject& go, std::shared_ptr<const Chain>& chain, bool& ownLayer) {
  Graphic* graphic = nullptr;
  std::shared_ptr<Chain> owned;
  for (const auto& component : go.components()) {
    Component* c = component.get();
    if (c->IsDestroying()) continue;
    // Filters are not UI components and do not announce their changes; raycasts read their flag live.
    if (c->IsKind<IRaycastFilter>()) Own(chain, owned).filters.push_back(Ref<Component>(c));
    if (!c->IsEnabledFlag()) continue;
    if (auto* g = ComponentCast<Graphic>(c)) {
      if (!graphic) graphic = g;
    } else if (auto* group = ComponentCast<CanvasGroup>(c)) {
      Chain& own = Own(chain, owned);
      if (group->ignoreParentGroups()) own.groups.clear();
      own.groups.insert(own.groups.begin(), Ref<CanvasGroup>(group));
    } else if (auto* m = ComponentCast<RectMask2D>(c)) {
      Own(chain, owned).clippers.push_back(Ref<RectMask2D>(m));
    } else if (auto* canvas = ComponentCast<Canvas>(c)) {
      ownLayer = ownLayer || canvas->overrideSorting();
    }
  }
  return graphic;
}

void Collect(Transform& t, std::shared_ptr<const Chain> chain, std::vector<UISystem::Element>& out,
             bool isStart) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf() || go.IsDestroying()) return;
  bool ownLayer = false;
  Graphic* g = Contribute(go, chain, ownLayer);
  // A nested canvas that sorts on its own is collected as a layer of its own.
  if (ownLayer && !isStart) return;
  if (g) out.push_back({Ref<Graphic>(g), chain});
  for (Transform* child : t.children()) Collect(*child, chain, out, false);
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The draw commands of one element: its quads in screen pixels (y down), faded by its groups and clipped
// by its masks.
void BuildCommands(Graphic& g, UIMesh& mesh, float alpha, bool clip, const Rect& clipRect, float screenH,
                   std::vector<DrawCommand>& out) {
  out.clear();
  // Long scrolling lists draw only the rows inside their viewport.
  if (clip && !g.rectTransform().screenRect().Overlaps(clipRect)) return;
  // Draw lists measure y downwards from the top of the screen.
  Rect drawClip{clipRect.x, screenH - clipRect.yMax(), clipRect.width, clipRect.height};
  mesh.Clear();
  g.PopulateMesh(mesh);
  const Matrix4x4& m = g.transform().localToWorldMatrix();
  out.reserve(mesh.quads().size());
  for (const UIQuad& q : mesh.quads()) {
    DrawCommand cmd;
    cmd.texture = q.texture;
    cmd.clip = clip;
    cmd.clipRect = drawClip;
    for (size_t k = 0; k < 4; k++) {
      Vector3 w = m.MultiplyPoint({q.position[k].x, q.position[k].y, 0.0f});
      cmd.quad[k].position = {w.x, screenH - w.y};
      cmd.quad[k].uv = q.uv[k];
      cmd.quad[k].color = {q.color.r, q.color.g, q.color.b, q.color.a * alpha};
    }
    out.push_back(std::move(cmd));
  }
}

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) d++;
  return d;
}
}  // namespace

UISystem& UISystem::Instance() {
  static UISystem instance;
  return instance;
}

void UISystem::Register(Canvas& canvas) {
  for (auto& c : m_canvases)
    if (c.Get() == &canvas) return;
  m_canvases.push_back(Ref<Canvas>(&canvas));
  MarkDirty();
  EnsureOverlayPass();
}

void UISystem::Unregister(Canvas& canvas) {
  std::erase_if(m_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
  MarkDirty();
}

void UISystem::Register(LayoutController& controller) {
  for (auto& c : m_layouts)
    if (c.Get() == &controller) return;
  m_layouts.push_back(Ref<LayoutController>(&controller));
}

void UISystem::Unregister(LayoutController& controller) {
  std::erase_if(m_layouts, [&](const Ref<LayoutController>& c) { return !c || c.Get() == &controller; });
}

void UISystem::ForgetScene(const Scene& scene) {
  std::erase_if(m_canvases, [&](const Ref<Canvas>& c) { return !c || &c->gameObject().scene() == &scene; });
  std::erase_if(m_layouts,
                [&](const Ref<LayoutController>& c) { return !c || &c->gameObject().scene() == &scene; });
  m_layers.clear();
  m_laidOutBehindWorld = -1;
  MarkDirty();
}

void UISystem::EnsureOverlayPass() {
  if (m_overlayRegistered) return;
  m_overlayRegistered = true;
  RenderPipeline::AddOverlayPass(UI_OVERLAY_ORDER, [](DrawList& list) { UISystem::Instance().Draw(list); });
  RenderPipeline::AddUnderlayPass(UI_OVERLAY_ORDER,
                                  [](DrawList& list) { UISystem::Instance().DrawBehindWorld(list); });
}

void UISystem::UpdateCanvases() {
  std::erase_if(m_canvases, [](const Ref<Canvas>& c) { return !c; });
  for (const Ref<Canvas>& ref : m_canvases) {
    Canvas* canvas = ref.Get();
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    if (auto* scaler = canvas->gameObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled())
      scaler->Apply(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    canvas->FitToScreen(Screen::width, Screen::height);
    canvas->rectTransform().RefreshLayout();
  }

  std::erase_if(m_layouts, [](const Ref<LayoutController>& c) { return !c; });
  std::vector<std::pair<int, LayoutController*>> fitters, groups;
  for (const Ref<LayoutController>& ref : m_layouts) {
    LayoutController* c = ref.Get();
    if (!c->isActiveAndEnabled()) continue;
    (c->SizesSelf() ? fitters : groups).push_back({Depth(c->transform()), c});
  }
  // Content sizes settle from the leaves up; arrangements then flow from the top down.
  std::stable_sort(fitters.begin(), fitters.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::stable_sort(groups.begin(), groups.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [depth, c] : fitters) c->SetLayout();
  for (auto& [depth, c] : groups) c->SetLayout();
}

const std::vector<UISystem::Layer>& UISystem::layers() {
  // Element lists hold what the hierarchy gives them: which objects are active, which components are
  // enabled, where filters sit. They stay valid until a UI component or the hierarchy changes.
  if (m_builtVersion != m_version || m_builtHierarchy != GameObject::hierarchyVersion()) Rebuild();
  return m_layers;
}

void UISystem::Rebuild() {
  m_layers.clear();
  for (const Ref<Canvas>& ref : m_canvases) {
    Canvas* canvas = ref.Get();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isSortingCanvas()) continue;
    // A nested canvas that sorts on its own still sits inside its parents' groups and masks.
    std::vector<GameObject*> above;
    for (Transform* p = canvas->transform().parent(); p; p = p->parent()) above.push_back(&p->gameObject());
    std::shared_ptr<const Chain> chain = std::make_shared<Chain>();
    bool ignored = false;
    for (auto it = above.rbegin(); it != above.rend(); ++it) Contribute(**it, chain, ignored);
    Layer layer{ref, {}};
    Collect(canvas->transform(), chain, layer.elements, true);
    m_layers.push_back(std::move(layer));
  }
  std::stable_sort(m_layers.begin(), m_layers.end(), [](const Layer& a, const Layer& b) {
    int oa = a.canvas->sortingOrder(), ob = b.canvas->sortingOrder();
    return oa != ob ? oa < ob : a.canvas->GetInstanceID() < b.canvas->GetInstanceID();
  });
  m_builtVersion = m_version;
  m_builtHierarchy = GameObject::hierarchyVersion();
}

void UISystem::DrawBehindWorld(DrawList& list) {
  // Most frames have no backdrop; they lay out once, in the pass above the world.
  bool any = false;
  for (const Ref<Canvas>& c : m_canvases)
    if (c && c->behindWorld() && c->isActiveAndEnabled()) any = true;
  if (!any) return;
  UpdateCanvases();
  // Only the world draws between this pass and the one above it, and it changes no canvas: that pass
  // reuses this layout.
  m_laidOutBehindWorld = Time::frameCount;
  DrawLayers(list, true);
}

void UISystem::Draw(DrawList& list) {
  if (m_laidOutBehindWorld != Time::frameCount) UpdateCanvases();
  m_laidOutBehindWorld = -1;
  DrawLayers(list, false);
}

void UISystem::DrawLayers(DrawList& list, bool behindWorld) {
  m_drawStamp++;
  UIMesh mesh;
  float screenH = static_cast<float>(Screen::height);
  for (const Layer& layer : layers()) {
    Canvas* canvas = layer.canvas.Get();
    if (!canvas || canvas->rootCanvas().behindWorld() != behindWorld) continue;
    mesh.scaleFactor = canvas->scaleFactor();
    mesh.referencePixelsPerUnit = canvas->referencePixelsPerUnit();
    for (const Element& e : layer.elements) {
      Graphic* g = e.graphic.Get();
      if (!g) continue;
      float alpha = 1.0f;
      for (const Ref<CanvasGroup>& group : e.chain->groups)
        if (group) alpha *= group->alpha();
      if (alpha <= 0.0f) continue;

      const Chain& chain = *e.chain;
      if (chain.drawStamp != m_drawStamp) {
        chain.drawStamp = m_drawStamp;
        chain.clip = false;
        chain.clipRect = Rect{};
        for (const Ref<RectMask2D>& m : chain.clippers) {
          if (!m) continue;
          Rect r = m->screenClipRect();
          if (!chain.clip) {
            chain.clipRect = r;
            chain.clip = true;
            continue;
          }
          const Rect& c = chain.clipRect;
          float x0 = std::max(c.xMin(), r.xMin()), y0 = std::max(c.yMin(), r.yMin());
          float x1 = std::min(c.xMax(), r.xMax()), y1 = std::min(c.yMax(), r.yMax());
          chain.clipRect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
      }
      bool clip = chain.clip;
      const Rect& clipRect = chain.clipRect;
      if (clip && (clipRect.width <= 0.0f || clipRect.height <= 0.0f)) continue;

      // An element whose inputs stayed the same draws the commands it made last time.
      Graphic::DrawCache& cache = g->m_drawCache;
      const Transform& t = g->transform();
      uint64_t meshVersion = g->meshVersion();
      Rect rect = g->rectTransform().rect();
      bool same = cache.valid && cache.meshVersion == meshVersion && cache.transformId == t.GetInstanceID() &&
                  cache.worldVersion == t.worldVersion() && SameRect(cache.rect, rect) &&
                  cache.scaleFactor == mesh.scaleFactor &&
                  cache.referencePixelsPerUnit == mesh.referencePixelsPerUnit &&
                  cache.screenHeight == screenH && cache.alpha == alpha && cache.clip == clip &&
                  (!clip || SameRect(cache.clipRect, clipRect));
      if (!same) {
        cache.valid = true;
        cache.meshVersion = meshVersion;
        cache.transformId = t.GetInstanceID();
        cache.worldVersion = t.worldVersion();
        cache.rect = rect;
        cache.scaleFactor = mesh.scaleFactor;
        cache.referencePixelsPerUnit = mesh.referencePixelsPerUnit;
        cache.screenHeight = screenH;
        cache.alpha = alpha;
        cache.clip = clip;
        cache.clipRect = clipRect;
        BuildCommands(*g, mesh, alpha, clip, clipRect, screenH, cache.commands);
      }
      for (const DrawCommand& cmd : cache.commands) list.Add(cmd);
    }
  }
}

}  // namespace engine
