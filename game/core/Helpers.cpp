#include "game/core/Helpers.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/assets/AuthoredReader.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace neatly {

namespace {

// The component type whose scene object carries the main menu's canvas scaler.
constexpr const char* MAIN_MENU_TYPE = "MainMenuManager";

// The main camera; logs once per stretch without one, so a per-step caller does not flood the console.
engine::Camera* MainCamera() {
  static bool s_reported = false;
  engine::Camera* camera = engine::Camera::main();
  if (!camera && !s_reported) engine::Log::Error("Helpers: there is no main camera; screen edges read as 0");
  s_reported = camera == nullptr;
  return camera;
}

// The first scene object with a component registered as the main menu manager.
engine::GameObject* FindMainMenuObject() {
  if (!engine::Scene::HasCurrent()) return nullptr;
  for (engine::GameObject* go : engine::Scene::Current().Objects())
    for (const auto& component : go->components())
      if (!component->IsDestroying() && std::string_view(component->TypeName()) == MAIN_MENU_TYPE) return go;
  return nullptr;
}

void CollectTagged(const engine::Transform* parent, const std::string& tag,
                   std::vector<engine::Transform*>& out) {
  for (engine::Transform* child : parent->children()) {
    if (child->gameObject().CompareTag(tag)) out.push_back(child);
    CollectTagged(child, tag, out);
  }
}

engine::GameObject* FirstTagged(const engine::Transform* parent, const std::string& tag) {
  for (engine::Transform* child : parent->children()) {
    if (child->gameObject().CompareTag(tag)) return &child->gameObject();
    if (engine::GameObject* found = FirstTagged(child, tag)) return found;
  }
  return nullptr;
}

void SetLayerOnTree(engine::Transform& t, int layer) {
  t.gameObject().SetLayer(layer);
  for (engine::Transform* child : t.children()) SetLayerOnTree(*child, layer);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  const char* name;
  engine::Color color;
};

constexpr float C(int byte) {
  return static_cast<float>(byte) / 255.0f;
}

// The colour names the markup of our console and texts understands.
constexpr NamedColor NAMED_COLORS[] = {
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, C(0xA0), 1}},
    {"lightblue", {C(0xAD), C(0xD8), C(0xE6), 1}},
    {"purple", {C(0x80), 0, C(0x80), 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {C(0xC0), C(0xC0), C(0xC0), 1}},
    {"grey", {C(0x80), C(0x80), C(0x80), 1}},
    {"gray", {C(0x80), C(0x80), C(0x80), 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, C(0xA5), 0, 1}},
    {"brown", {C(0xA5), C(0x2A), C(0x2A), 1}},
    {"maroon", {C(0x80), 0, 0, 1}},
    {"green", {0, C(0x80), 0, 1}},
    {"olive", {C(0x80), C(0x80), 0, 1}},
    {"navy", {0, 0, C(0x80), 1}},
    {"teal", {0, C(0x80), C(0x80), 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
};

}  // namespace

// ---- Screen, camera and world edges ----

Helpers::ScreenEdges Helpers::WorldScreenEdges() {
  ScreenEdges edges{{"top", 0.0f}, {"right", 0.0f}, {"bottom", 0.0f}, {"left", 0.0f}};
  engine::Camera* camera = MainCamera();
  if (!camera) return edges;
  const float depth = camera->transform().position().z;
  edges["top"] = camera->ViewportToWorldPoint({0, 1, depth}).y;
  edges["right"] = camera->ViewportToWorldPoint({1, 0, depth}).x;
  engine::Vector3 bottomLeft = camera->ViewportToWorldPoint({0, 0, depth});
  edges["bottom"] = bottomLeft.y;
  edges["left"] = bottomLeft.x;
  return edges;
}

float Helpers::GetWorldEdge(const std::string& edge) {
  ScreenEdges edges = WorldScreenEdges();
  auto it = edges.find(edge);
  if (it == edges.end()) throw std::out_of_range("Helpers::GetWorldEdge: no edge named '" + edge + "'");
  return it->second;
}

engine::Vector2 Helpers::worldHalfSize() {
  ScreenEdges edges = WorldScreenEdges();
  return {edges["right"], edges["top"]};
}

engine::Vector2 Helpers::worldSize() {
  return worldHalfSize() * 2.0f;
}

std::array<engine::Vector2, 4> Helpers::GetWorldCorners() {
  ScreenEdges e = WorldScreenEdges();
  return {engine::Vector2{e["left"], e["top"]},
          {e["right"], e["top"]},
          {e["right"], e["bottom"]},
          {e["left"], e["bottom"]}};
}

Helpers::WorldEdges Helpers::GetWorldEdges() {
  std::array<engine::Vector2, 4> c = GetWorldCorners();
  const engine::Vector2 leftTop = c[0], rightTop = c[1], rightBottom = c[2], leftBottom = c[3];
  return {{"top", {leftTop, rightTop}},
          {"right", {rightTop, rightBottom}},
          {"bottom", {rightBottom, leftBottom}},
          {"left", {leftBottom, leftTop}}};
}

engine::Bounds Helpers::WorldScreenBounds() {
  ScreenEdges e = WorldScreenEdges();
  engine::Bounds b;
  b.SetMinMax({e["left"], e["bottom"], 0}, {e["right"], e["top"], 0});
  return b;
}

engine::Vector3 Helpers::ScreenToWorld(float x, float y) {
  engine::Camera* camera = MainCamera();
  if (!camera) return engine::Vector3::zero();
  const float depth = camera->WorldToScreenPoint(engine::Vector3::zero()).z;
  return camera->ScreenToWorldPoint({x, y, depth});
}

engine::Rect Helpers::ScreenRect(float x, float y, float width, float height) {
  engine::Vector3 origin = ScreenToWorld(x, y);
  engine::Vector3 size = ScreenToWorld(x + width, y + height) - origin;
  return {origin.x, origin.y, size.x, size.y};
}

engine::Bounds Helpers::WorldToScreenBounds(const engine::Bounds& worldBounds) {
  engine::Camera* camera = MainCamera();
  if (!camera) return {};
  engine::Vector3 lo = camera->WorldToScreenPoint(worldBounds.min());
  engine::Vector3 hi = camera->WorldToScreenPoint(worldBounds.max());
  engine::Bounds b;
  b.center = (lo + hi) * 0.5f;
  b.extents = (hi - lo) * 0.5f;
  return b;
}

float Helpers::PixelsToUnits(float pixels) {
  // Until the main menu exists, its scene object is found by the registered name of its component type.
  if (engine::GameObject* menu = FindMainMenuObject())
    if (auto* scaler = menu->GetComponent<engine::CanvasScaler>())
      return pixels / scaler->referencePixelsPerUnit;
  engine::Camera* camera = MainCamera();
  if (!camera) return 0.0f;
  return camera->orthographicSize() * pixels * 2.0f / static_cast<float>(camera->pixelHeight());
}

bool Helpers::PointIsOffscreen(engine::Vector3 point, bool isScreenCoords) {
  if (isScreenCoords) {
    if (engine::Camera* camera = MainCamera()) point = camera->ScreenToWorldPoint(point);
  }
  ScreenEdges e = WorldScreenEdges();
  return point.x > e["right"] || point.x < e["left"] || point.y > e["top"] || point.y < e["bottom"];
}

// ---- UI rectangles ----

void Helpers::SetTop(engine::RectTransform& rect, float top) {
  engine::Vector2 m = rect.offsetMax();
  rect.SetOffsetMax({m.x, -top});
}

void Helpers::SetRight(engine::RectTransform& rect, float right) {
  engine::Vector2 m = rect.offsetMax();
  rect.SetOffsetMax({-right, m.y});
}

void Helpers::SetBottom(engine::RectTransform& rect, float bottom) {
  engine::Vector2 m = rect.offsetMin();
  rect.SetOffsetMin({m.x, bottom});
}

void Helpers::SetLeft(engine::RectTransform& rect, float left) {
  engine::Vector2 m = rect.offsetMin();
  rect.SetOffsetMin({left, m.y});
}

void Helpers::SetRect(engine::RectTransform& rect, float top, float right, float bottom, float left) {
  SetTop(rect, top);
  SetRight(rect, right);
  SetBottom(rect, bottom);
  SetLeft(rect, left);
}

// ---- Points, segments and boxes ----

engine::Vector2 Helpers::NearestPointOnLineSegment(engine::Vector2 origin, engine::Vector2 end,
                                                   engine::Vector2 point) {
  engine::Vector2 heading = end - origin;
  float length = heading.magnitude();
  // normalized() gives zero for a segment this short, which pins the answer to the origin.
  engine::Vector2 direction = heading.normalized();
  float along = engine::Mathf::Clamp(engine::Vector2::Dot(point - origin, direction), 0.0f, length);
  return origin + direction * along;
}

float Helpers::VectorInverseLerp(engine::Vector3 a, engine::Vector3 b, engine::Vector3 value) {
  engine::Vector3 ab = b - a;
  return engine::Vector3::Dot(ab, value - a) / engine::Vector3::Dot(ab, ab);
}

bool Helpers::IsInside(const engine::Collider2D* collider, engine::Vector2 point) {
  if (!collider) return false;
  return (collider->ClosestPoint(point) - point).sqrMagnitude() < 1e-10f && collider->enabled();
}

bool Helpers::IsInsideAreas(const std::vector<engine::Collider2D*>& areas, engine::Vector2 point) {
  for (const engine::Collider2D* area : areas)
    if (IsInside(area, point)) return true;
  return false;
}

engine::Bounds Helpers::CalculateBoundsFromPoints(const std::vector<engine::Vector2>& points) {
  if (points.empty()) return {};
  engine::Bounds b(points.front(), engine::Vector3::zero());
  for (engine::Vector2 p : points) b.Encapsulate(engine::Vector3(p));
  return b;
}

engine::Bounds Helpers::Bounds2D(const engine::Bounds& bounds) {
  engine::Bounds b;
  b.center = {bounds.center.x, bounds.center.y, 0};
  b.extents = {bounds.extents.x, bounds.extents.y, 0};
  return b;
}

engine::Bounds Helpers::CalculateCombinedBounds(const std::vector<engine::Bounds>& boundsList) {
  if (boundsList.empty()) return {};
  const engine::Bounds& first = boundsList.front();
  engine::Bounds combined = Bounds2D(first);
  for (const engine::Bounds& b : boundsList) {
    // Vector equality is the engine's tolerance, so near copies of the first add nothing either.
    if (b.center == first.center && b.extents == first.extents) continue;
    combined.Encapsulate(Bounds2D(b));
  }
  return combined;
}

engine::Vector2 Helpers::CalculateGeometricMedian(const std::vector<engine::Transform*>& transforms,
                                                  bool calculateLocal) {
  auto at = [calculateLocal](const engine::Transform* t) {
    return engine::Vector2(calculateLocal ? t->localPosition() : t->position());
  };
  engine::Vector2 lo = at(transforms.at(0)), hi = lo;
  for (const engine::Transform* t : transforms) {
    lo = engine::Vector2::Min(lo, at(t));
    hi = engine::Vector2::Max(hi, at(t));
  }
  return (lo + hi) * 0.5f;
}

std::array<engine::Vector2, 4> Helpers::BoxCorners(const engine::Object* box) {
  engine::Vector2 lo, hi;
  if (auto* rect = dynamic_cast<const engine::RectTransform*>(box)) {
    engine::Vector2 centre = rect->localPosition();
    engine::Vector2 half = rect->rect().size() * 0.5f;
    lo = centre - half;
    hi = centre + half;
  } else if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(box)) {
    engine::Bounds b = sprite->bounds();
    lo = b.min();
    hi = b.max();
  } else if (auto* collider = dynamic_cast<const engine::BoxCollider2D*>(box)) {
    engine::Vector2 half = collider->size() * 0.5f;
    lo = collider->offset() - half;
    hi = collider->offset() + half;
  } else {
    return {};
  }
  return {engine::Vector2{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
}

std::array<Helpers::Segment, 4> Helpers::BoxEdges(const engine::Object* box) {
  std::array<engine::Vector2, 4> c = BoxCorners(box);
  const engine::Vector2 bottomLeft = c[0], bottomRight = c[1], topRight = c[2], topLeft = c[3];
  return {Segment{topLeft, topRight}, Segment{bottomRight, topRight}, Segment{bottomLeft, bottomRight},
          Segment{bottomLeft, topLeft}};
}

bool Helpers::BoxIsOnscreen(const engine::Object* box) {
  for (engine::Vector2 corner : BoxCorners(box))
    if (!PointIsOffscreen(engine::Vector3(corner), false)) return true;
  return false;
}

bool Helpers::PointIsWithinBounds(engine::Vector3 point, const engine::Bounds& bounds) {
  return Bounds2D(bounds).Contains({point.x, point.y, 0});
}

bool Helpers::BoundsIntersect2D(const engine::Bounds& a, const engine::Bounds& b) {
  engine::Vector3 aLo = a.min(), aHi = a.max(), bLo = b.min(), bHi = b.max();
  return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y;
}

bool Helpers::BoundsIsInsideArea(const engine::Bounds& bounds, engine::Bounds area) {
  area.center.z = 0;
  return area.Contains(bounds.min()) && area.Contains(bounds.max());
}

bool Helpers::CollidersIntersect2D(const engine::Collider2D& a, const engine::Collider2D& b) {
  return BoundsIntersect2D(a.bounds(), b.bounds());
}

bool Helpers::ColliderIsInsideArea(const engine::Collider2D& collider, const engine::Collider2D& area) {
  return BoundsIsInsideArea(collider.bounds(), area.bounds());
}

engine::Vector2 Helpers::GetSpritePivotVector(const engine::SpriteRenderer& renderer) {
  engine::Bounds b = renderer.bounds();
  engine::Vector3 offset = renderer.transform().position() - b.min();
  engine::Vector3 size = b.size();
  return {offset.x / size.x, offset.y / size.y};
}

void Helpers::IgnoreCollision(engine::Collider2D& a, engine::Collider2D& b, bool ignore) {
  engine::Physics2D::IgnoreCollision(&a, &b, ignore);
}

std::vector<engine::Vector2> Helpers::TransformPoints(const engine::Transform& transform,
                                                      const std::vector<engine::Vector2>& points) {
  std::vector<engine::Vector2> out;
  out.reserve(points.size());
  for (engine::Vector2 p : points) out.emplace_back(transform.TransformPoint({p.x, p.y, 0}));
  return out;
}

// ---- Scene graph, tags and components ----

bool Helpers::IsAncestor(const engine::Transform* descendant, const engine::Transform* ancestor) {
  return descendant && ancestor && descendant->IsChildOf(ancestor);
}

engine::GameObject* Helpers::FindParentWithTag(const engine::GameObject* child, const std::string& tag) {
  if (!child) return nullptr;
  for (engine::Transform* t = child->transform().parent(); t; t = t->parent())
    if (t->gameObject().CompareTag(tag)) return &t->gameObject();
  return nullptr;
}

engine::GameObject* Helpers::FindChildWithTag(const engine::GameObject* parent, const std::string& tag) {
  return parent ? FirstTagged(&parent->transform(), tag) : nullptr;
}

std::vector<engine::Transform*> Helpers::FindChildrenWithTag(const engine::Transform* parent,
                                                             const std::string& tag) {
  std::vector<engine::Transform*> out;
  if (parent) CollectTagged(parent, tag, out);
  return out;
}

void Helpers::ToggleEnabled(engine::Component* component) {
  auto* behaviour = dynamic_cast<engine::Behaviour*>(component);
  if (!behaviour) return;
  // Passing through the opposite state fires OnDisable/OnEnable (or the reverse) on the way.
  behaviour->SetEnabled(!behaviour->enabled());
  behaviour->SetEnabled(!behaviour->enabled());
}

void Helpers::SetLayerRecursively(engine::GameObject* obj, const std::string& newLayerName) {
  if (!obj) return;
  int layer = engine::Layers::NameToLayer(newLayerName);
  if (layer < 0) {
    engine::Log::Error("Helpers.SetLayerRecursively: no layer named '" + newLayerName + "' for '" +
                       obj->GetName() + "'");
    return;
  }
  SetLayerOnTree(obj->transform(), layer);
}

void Helpers::DestroyContextual(engine::Object* obj) {
  if (!obj) return;
  // The engine has no edit mode: the game always runs, so destruction is always the deferred kind.
  engine::GameObject* go = dynamic_cast<engine::GameObject*>(obj);
  if (auto* t = dynamic_cast<engine::Transform*>(obj)) go = &t->gameObject();
  if (go) {
    go->transform().SetParent(nullptr, false);
    engine::Destroy(go);
  } else if (auto* component = dynamic_cast<engine::Component*>(obj)) {
    engine::Destroy(component);
  }
}

// ---- Lists, random numbers and arithmetic ----

int Helpers::RandomNumber(int min, int max, int previousResult) {
  if (max - min > 1) {
    int result = engine::Random::Range(min, max);
    while (result == previousResult) result = engine::Random::Range(min, max);
    return result;
  }
  engine::Log::Error("Helpers.RandomNumber invalid range " + std::to_string(min) + " to " +
                     std::to_string(max - 1) + " would cause deadlock");
  return min;
}

float Helpers::PosOrNeg(float value) {
  return engine::Random::Range(0, 2) == 0 ? value : -value;
}

engine::Vector2 Helpers::GetRandomPointInsideCollider(const engine::BoxCollider2D& collider) {
  engine::Vector2 half = collider.size() * 0.5f;
  float x = engine::Random::Range(-half.x, half.x);
  float y = engine::Random::Range(-half.y, half.y);
  return collider.transform().TransformPoint({x, y, 0});
}

float Helpers::AngleBetweenPoints(engine::Vector2 p1, engine::Vector2 p2) {
  return std::atan2(p2.y - p1.y, p2.x - p1.x) * 180.0f / engine::Mathf::PI;
}

float Helpers::SignedAngle(float angle) {
  return angle > 180.0f ? angle - 360.0f : angle;
}

float Helpers::Map(float x, float in_min, float in_max, float out_min, float out_max) {
  return (x - in_min) * (out_max - out_min) / (in_max - in_min) + out_min;
}

bool Helpers::FuzzyEquals(float a, float b, float threshold) {
  if (threshold > 0.0f) return std::fabs(a - b) <= threshold;
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(b - a) < tolerance;
}

// ---- Sorting layers and sorting orders ----

int Helpers::SortingLayerId(const std::string& layerName) {
  if (!m_cachedSortingLayers) m_cachedSortingLayers = engine::SortingLayer::layers();
  const std::vector<engine::SortingLayer>& layers = *m_cachedSortingLayers;
  for (size_t i = 0; i < layers.size(); i++)
    if (layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

void Helpers::SetRendererSortOrder(engine::Renderer2D* renderer, int order) {
  if (renderer && renderer->sortingOrder() != order) renderer->SetSortingOrder(order);
}

void Helpers::SetRendererSortOrder(engine::Renderer2D* renderer, int order, int layer) {
  if (!renderer) return;
  if (renderer->sortingLayerID() != layer) renderer->SetSortingLayerID(layer);
  if (renderer->sortingOrder() != order) renderer->SetSortingOrder(order);
}

void Helpers::SetSortingGroupSortOrder(engine::SortingGroup* group, int order) {
  if (group && group->sortingOrder() != order) group->SetSortingOrder(order);
}

void Helpers::SetSortingGroupSortOrder(engine::SortingGroup* group, int order, int layer) {
  if (!group) return;
  if (group->sortingLayerID() != layer) group->SetSortingLayerID(layer);
  if (group->sortingOrder() != order) group->SetSortingOrder(order);
}

engine::SortingGroup* Helpers::GetPrioritySortingGroup(const engine::GameObject* objToTest,
                                                       bool excludeSelf) {
  if (!objToTest) return nullptr;
  std::vector<engine::SortingGroup*> groups = excludeSelf
                                                  ? FindComponentsInParents<engine::SortingGroup>(objToTest)
                                                  : objToTest->GetComponentsInParent<engine::SortingGroup>();
  engine::SortingGroup* best = nullptr;
  int bestId = -999999;
  for (engine::SortingGroup* group : groups) {
    int id = SortingLayerId(group->sortingLayerName());
    if (id > bestId) {
      bestId = id;
      best = group;
    }
  }
  return best;
}

// Which sorting groups decide the draw order of two objects: below their lowest common ancestor, the
// outermost group on each side. Objects of different hierarchies meet at the scene itself, so each side
// gets its outermost group of all.
std::map<std::string, engine::SortingGroup*> Helpers::GetRelativeSortingGroups(engine::Transform* objA,
                                                                               engine::Transform* objB) {
  engine::SortingGroup* groupA =
      objA ? objA->gameObject().GetComponentInParent<engine::SortingGroup>() : nullptr;
  engine::SortingGroup* groupB =
      objB ? objB->gameObject().GetComponentInParent<engine::SortingGroup>() : nullptr;
  if (!groupA || !groupB) return {{"A", groupA}, {"B", groupB}};

  std::vector<engine::Transform*> chainA{objA}, chainB{objB};
  engine::Transform* a = objA;
  engine::Transform* b = objB;
  auto contains = [](const std::vector<engine::Transform*>& chain, const engine::Transform* t) {
    return std::find(chain.begin(), chain.end(), t) != chain.end();
  };
  // Each walker appends its parent, an empty one too; once both ran out, the empty entries meet.
  while (!contains(chainA, b) && !contains(chainB, a)) {
    if (a) {
      a = a->parent();
      chainA.push_back(a);
    }
    if (b) {
      b = b->parent();
      chainB.push_back(b);
    }
  }
  engine::Transform* common = nullptr;
  for (engine::Transform* t : chainA)
    if (contains(chainB, t)) {
      common = t;
      break;
    }

  std::vector<engine::SortingGroup*> groups;
  if (common) {
    groups = common->gameObject().GetComponentsInChildren<engine::SortingGroup>();
  } else {
    groups = objA->gameObject().scene().FindObjectsOfType<engine::SortingGroup>();
  }
  std::vector<engine::Transform*> groupTransforms;
  groupTransforms.reserve(groups.size());
  for (engine::SortingGroup* g : groups) groupTransforms.push_back(&g->transform());

  std::vector<engine::Transform*> sharedA = GetSharedTransformsExcluding(objB, chainA, groupTransforms);
  std::vector<engine::Transform*> sharedB = GetSharedTransformsExcluding(objA, chainB, groupTransforms);
  groupA = sharedA.empty() ? nullptr : sharedA.back()->gameObject().GetComponent<engine::SortingGroup>();
  groupB = sharedB.empty() ? nullptr : sharedB.back()->gameObject().GetComponent<engine::SortingGroup>();
  return {{"A", groupA}, {"B", groupB}};
}

std::vector<engine::Transform*> Helpers::GetSharedTransformsExcluding(
    const engine::Transform* excluded, const std::vector<engine::Transform*>& first,
    const std::vector<engine::Transform*>& second) {
  std::vector<engine::Transform*> shared;
  for (engine::Transform* t : first) {
    if (std::find(second.begin(), second.end(), t) == second.end()) continue;
    if (std::find(shared.begin(), shared.end(), t) != shared.end()) continue;
    shared.push_back(t);
  }
  auto it = std::find(shared.begin(), shared.end(), excluded);
  if (it != shared.end()) shared.erase(it);
  return shared;
}

// ---- Other ----

engine::Color Helpers::HexToColor(const std::string& text) {
  if (!text.empty() && text[0] == '#') {
    const size_t digits = text.size() - 1;
    if (digits == 6 || digits == 8) {
      engine::Color c;
      if (engine::ParseHexColor(text, c)) return c;
      return engine::Color::clear();
    }
    if (digits == 3 || digits == 4) {
      // Short forms: each digit stands for itself twice ("#f80" is "#ff8800").
      float v[4] = {1, 1, 1, 1};
      for (size_t i = 0; i < digits; i++) {
        int d = HexDigit(text[1 + i]);
        if (d < 0) return engine::Color::clear();
        v[i] = static_cast<float>(d * 17) / 255.0f;
      }
      return {v[0], v[1], v[2], v[3]};
    }
    return engine::Color::clear();
  }
  std::string lower(text);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const NamedColor& named : NAMED_COLORS)
    if (lower == named.name) return named.color;
  return engine::Color::clear();
}

DateTime Helpers::DateStringToDateTime(const std::string& dateString, const std::string& stringFormat) {
  const DateTime minDate = DateParser::MinDate();
  DateTime result = DateParser::ParseExact(dateString, stringFormat).value_or(minDate);
  if (result == minDate)
    result = DateParser::Parse(dateString, DateParser::CurrentCulture()).value_or(minDate);
  if (result != minDate) return result;

  // Every known culture reads the text once; the date most of them agree on wins, the earliest-read on a tie.
  std::vector<std::pair<DateTime, int>> groups;
  for (const DateCulture& culture : DateParser::KnownCultures()) {
    std::optional<DateTime> read = DateParser::Parse(dateString, culture);
    if (!read) continue;
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == *read; });
    if (it != groups.end())
      it->second++;
    else
      groups.emplace_back(*read, 1);
  }
  int bestCount = 0;
  for (const auto& [date, count] : groups)
    if (count > bestCount) {
      bestCount = count;
      result = date;
    }
  return result;
}

engine::Task<std::string> Helpers::GetLocalizedString(std::string table, std::string key) {
  (void)table;
  co_return key;
}

}  // namespace neatly
