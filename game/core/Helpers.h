#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayer.h"
#include "game/core/DateParser.h"
#include "game/core/TextChunks.h"

namespace engine {
class Behaviour;
class BoxCollider2D;
class Collider2D;
class Object;
class RectTransform;
class Renderer2D;
class SortingGroup;
class SpriteRenderer;
}  // namespace engine

namespace neatly {

// Geometry of the camera's view, boxes, scene-graph searches, list and random helpers and the sorting
// rules the pointer and the drag objects share. Main thread only; no state beyond the sorting-layer cache.
class Helpers {
 public:
  // Value of each of "top", "right", "bottom", "left": one world coordinate.
  using ScreenEdges = std::map<std::string, float>;
  // A segment from its first point to its second.
  using Segment = std::array<engine::Vector2, 2>;
  // Value of each of "top", "right", "bottom", "left": one segment, running clockwise round the view.
  using WorldEdges = std::map<std::string, Segment>;

  // ---- Screen, camera and world edges (main camera; all zero, with one logged error, without one) ----

  // The world coordinates of the four edges of the main camera's view, measured afresh on every call.
  static ScreenEdges WorldScreenEdges();
  // One edge of a fresh WorldScreenEdges(); throws std::out_of_range for a name other than the four.
  static float GetWorldEdge(const std::string& edge);
  // (right edge, top edge): the view's half size when the camera is centred on the world origin.
  static engine::Vector2 worldHalfSize();
  // Twice worldHalfSize().
  static engine::Vector2 worldSize();
  // The view's corners: (left, top), (right, top), (right, bottom), (left, bottom).
  static std::array<engine::Vector2, 4> GetWorldCorners();
  // The view's edges, clockwise: top left→right, right top→bottom, bottom right→left, left bottom→top.
  static WorldEdges GetWorldEdges();
  // The view as a box at z 0.
  static engine::Bounds WorldScreenBounds();
  // The world point under a screen point, at the screen depth of the world origin.
  static engine::Vector3 ScreenToWorld(float x, float y);
  // A world rectangle from a screen rectangle (origin and far corner both through ScreenToWorld).
  static engine::Rect ScreenRect(float x, float y, float width, float height);
  // The screen-space box spanned by the screen points of a world box's minimum and maximum corners.
  static engine::Bounds WorldToScreenBounds(const engine::Bounds& worldBounds);
  // World units of a pixel count: through the main menu's canvas scaler when it has one, else the camera.
  static float PixelsToUnits(float pixels);
  // True when the point lies strictly beyond an edge of the view (screen points are converted first).
  static bool PointIsOffscreen(engine::Vector3 point, bool isScreenCoords);

  // ---- UI rectangles ----

  // Upper-right offset y = -top.
  static void SetTop(engine::RectTransform& rect, float top);
  // Upper-right offset x = -right.
  static void SetRight(engine::RectTransform& rect, float right);
  // Lower-left offset y = bottom.
  static void SetBottom(engine::RectTransform& rect, float bottom);
  // Lower-left offset x = left.
  static void SetLeft(engine::RectTransform& rect, float left);
  // SetTop, SetRight, SetBottom and SetLeft, in that order.
  static void SetRect(engine::RectTransform& rect, float top, float right, float bottom, float left);

  // ---- Points, segments and boxes ----

  // The point of the segment origin→end nearest to point; the origin for a segment of length 1e-5 or less.
  static engine::Vector2 NearestPointOnLineSegment(engine::Vector2 origin, engine::Vector2 end,
                                                   engine::Vector2 point);
  // Where value projects onto a→b, as a fraction of a→b (not clamped).
  static float VectorInverseLerp(engine::Vector3 a, engine::Vector3 b, engine::Vector3 value);
  // True when the collider is enabled and the point lies on or inside it.
  static bool IsInside(const engine::Collider2D* collider, engine::Vector2 point);
  // True when IsInside holds for any of the colliders.
  static bool IsInsideAreas(const std::vector<engine::Collider2D*>& areas, engine::Vector2 point);
  // The smallest box (z 0) holding every point; the zero box for no points.
  static engine::Bounds CalculateBoundsFromPoints(const std::vector<engine::Vector2>& points);
  // The box with z centre and z extent 0.
  static engine::Bounds Bounds2D(const engine::Bounds& bounds);
  // The smallest box (z 0) holding every box in x and y; the zero box for none.
  static engine::Bounds CalculateCombinedBounds(const std::vector<engine::Bounds>& boundsList);
  // Centre of the x/y rectangle round the transforms' (local or world) positions; the list must not be empty.
  static engine::Vector2 CalculateGeometricMedian(const std::vector<engine::Transform*>& transforms,
                                                  bool calculateLocal);
  // Corners bottom-left, bottom-right, top-right, top-left of a box collider (collider-local), a UI
  // rectangle (parent-local) or a sprite renderer (world); four zero points for anything else.
  static std::array<engine::Vector2, 4> BoxCorners(const engine::Object* box);
  // Segments top, right, bottom, left from BoxCorners, each running left→right or bottom→top.
  static std::array<Segment, 4> BoxEdges(const engine::Object* box);
  // True when at least one corner of BoxCorners, read as a world point, is on screen.
  static bool BoxIsOnscreen(const engine::Object* box);
  // True when the point (z dropped) lies in the box flattened to z 0; faces count as inside.
  static bool PointIsWithinBounds(engine::Vector3 point, const engine::Bounds& bounds);
  // True when the boxes overlap in x and in y; touching counts.
  static bool BoundsIntersect2D(const engine::Bounds& a, const engine::Bounds& b);
  // BoundsIntersect2D of the colliders' world boxes.
  static bool CollidersIntersect2D(const engine::Collider2D& a, const engine::Collider2D& b);
  // True when both corners of the box lie in the area (faces inclusive), the area's z centre taken as 0.
  static bool BoundsIsInsideArea(const engine::Bounds& bounds, engine::Bounds area);
  // BoundsIsInsideArea of the colliders' world boxes.
  static bool ColliderIsInsideArea(const engine::Collider2D& collider, const engine::Collider2D& area);
  // Where the renderer's object sits in its drawn sprite, as a fraction of the sprite's size.
  static engine::Vector2 GetSpritePivotVector(const engine::SpriteRenderer& renderer);
  // Sets (ignore true) or clears the physics ignore flag of the pair.
  static void IgnoreCollision(engine::Collider2D& a, engine::Collider2D& b, bool ignore);
  // The points (z 0) carried from the transform's local space into world space, x and y kept.
  static std::vector<engine::Vector2> TransformPoints(const engine::Transform& transform,
                                                      const std::vector<engine::Vector2>& points);

  // ---- Scene graph, tags and components ----

  // True when descendant is ancestor or lies below it.
  static bool IsAncestor(const engine::Transform* descendant, const engine::Transform* ancestor);
  // The nearest ancestor (the object itself excluded) with the tag; nullptr when none.
  static engine::GameObject* FindParentWithTag(const engine::GameObject* child, const std::string& tag);
  // The first descendant with the tag, depth first, each child before its own children; nullptr when none.
  static engine::GameObject* FindChildWithTag(const engine::GameObject* parent, const std::string& tag);
  // Every descendant with the tag, in the order FindChildWithTag searches.
  static std::vector<engine::Transform*> FindChildrenWithTag(const engine::Transform* parent,
                                                             const std::string& tag);

  // The first tagged child (searching untagged children's subtrees on the way) decides: its T, or nullptr.
  template <typename T>
  static T* FindComponentInChildWithTag(const engine::GameObject* parent, const std::string& tag);
  // The Ts of the object and its descendants whose object has the tag; nullopt when it has no T at all.
  // Throws std::invalid_argument for a missing object or an empty tag.
  template <typename T>
  static std::optional<std::vector<T*>> FindComponentsInChildrenWithTag(const engine::GameObject* parent,
                                                                        const std::string& tag,
                                                                        bool forceActive = false);
  // The T of each other child of the object's parent, in sibling order (none for a root).
  template <typename T>
  static std::vector<T*> FindComponentsInSiblings(const engine::GameObject* obj);
  // The nearest T on the object or its ancestors other than the object's own T; nullptr when none.
  template <typename T>
  static T* FindComponentInParent(const engine::GameObject* obj, bool getInactive = false);
  // Every T on the object and its ancestors, nearest first; with more than one, the object's own T dropped.
  template <typename T>
  static std::vector<T*> FindComponentsInParents(const engine::GameObject* obj, bool getInactive = false);

  // Passes a behaviour through the opposite enabled state and back; anything else is left alone.
  static void ToggleEnabled(engine::Component* component);
  // Puts the object and every descendant on the named layer; a missing object is ignored.
  static void SetLayerRecursively(engine::GameObject* obj, const std::string& newLayerName);
  // Unparents (local pose kept) and destroys a scene object, a transform's object, or a component.
  static void DestroyContextual(engine::Object* obj);

  // ---- Lists, random numbers and arithmetic ----

  // Equal as multisets: same elements, same repeats, any order; a missing list is never equal.
  template <typename T>
  static bool CompareLists(const std::vector<T>* a, const std::vector<T>* b);
  template <typename T>
  static bool CompareLists(const std::vector<T>& a, const std::vector<T>& b) {
    return CompareLists(&a, &b);
  }
  // True when an element of the first list is in the second (false when either is missing).
  template <typename T>
  static bool ListsIntersect(const std::vector<T>* a, const std::vector<T>* b);
  template <typename T>
  static bool ListsIntersect(const std::vector<T>& a, const std::vector<T>& b) {
    return ListsIntersect(&a, &b);
  }
  // Shuffles in place (each place i swapped with a uniform j in [i, n-1]) and returns the same list.
  template <typename T>
  static std::vector<T>& Shuffle(std::vector<T>& list);

  // A uniform integer in [min, max - 1] other than previousResult; min, with an error logged, when the
  // range has fewer than two values.
  static int RandomNumber(int min, int max, int previousResult);
  // value or -value with equal chance.
  static float PosOrNeg(float value);
  // A uniform point of the collider's size, carried from its local space into world space (offset ignored).
  static engine::Vector2 GetRandomPointInsideCollider(const engine::BoxCollider2D& collider);
  // The direction from p1 to p2 in degrees (atan2).
  static float AngleBetweenPoints(engine::Vector2 p1, engine::Vector2 p2);
  // The angle in (-180, 180] for an angle in [0, 360).
  static float SignedAngle(float angle);
  // x carried linearly from [in_min, in_max] to [out_min, out_max] (not clamped).
  static float Map(float x, float in_min, float in_max, float out_min, float out_max);
  // |a - b| <= threshold for a positive threshold; otherwise equal within a relative epsilon.
  static bool FuzzyEquals(float a, float b, float threshold);

  // ---- Sorting layers and sorting orders ----

  // The place of the named layer in the sorting layers (0 = backmost), cached at first call; -1 if none.
  static int SortingLayerId(const std::string& layerName);
  // Drops the sorting-layer cache so the next SortingLayerId fetches afresh (tests that swap layers).
  static void ForgetSortingLayersForTesting() { m_cachedSortingLayers.reset(); }
  // Writes the sorting order only when it differs.
  static void SetRendererSortOrder(engine::Renderer2D* renderer, int order);
  // Writes the sorting layer id, then the sorting order, each only when it differs.
  static void SetRendererSortOrder(engine::Renderer2D* renderer, int order, int layer);
  // Writes the group's sorting order only when it differs.
  static void SetSortingGroupSortOrder(engine::SortingGroup* group, int order);
  // Writes the group's sorting layer id, then its order, each only when it differs.
  static void SetSortingGroupSortOrder(engine::SortingGroup* group, int order, int layer);
  // The sorting group above (or on, unless excludeSelf) the object whose layer sorts frontmost.
  static engine::SortingGroup* GetPrioritySortingGroup(const engine::GameObject* objToTest, bool excludeSelf);
  // The sorting groups ("A", "B") under which the two objects' drawings meet; see the .cpp.
  static std::map<std::string, engine::SortingGroup*> GetRelativeSortingGroups(engine::Transform* objA,
                                                                               engine::Transform* objB);
  // The elements of first that are also in second, first's order, no repeats, excluded dropped once.
  static std::vector<engine::Transform*> GetSharedTransformsExcluding(
      const engine::Transform* excluded, const std::vector<engine::Transform*>& first,
      const std::vector<engine::Transform*>& second);

  // ---- Other ----

  // The colour of "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; (0, 0, 0, 0) otherwise.
  static engine::Color HexToColor(const std::string& text);
  // The date in dateString: the exact format first, then a free read, then the vote of every known
  // culture; DateParser::MinDate() when nothing reads it.
  static DateTime DateStringToDateTime(const std::string& dateString, const std::string& stringFormat);
  // Lazily, the consecutive pieces of chunkSize characters; a shorter rest is dropped (none when
  // chunkSize < 1).
  static TextChunks Split(std::string text, int chunkSize) { return TextChunks(std::move(text), chunkSize); }
  // The text of key; there are no localisation tables, so the task is complete at once with key.
  static engine::Task<std::string> GetLocalizedString(std::string table, std::string key);

 private:
  // Sorting layers back to front, fetched on first use and never refreshed.
  static inline std::optional<std::vector<engine::SortingLayer>> m_cachedSortingLayers;

  // Counts of equal elements: hashed when T can be, else compared one by one.
  template <typename T>
  class Tally;
};

// ---- templates ----

template <typename T>
T* Helpers::FindComponentInChildWithTag(const engine::GameObject* parent, const std::string& tag) {
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->transform().children()) {
    engine::GameObject& go = child->gameObject();
    if (go.CompareTag(tag)) return go.GetComponent<T>();
    if (T* found = FindComponentInChildWithTag<T>(&go, tag)) return found;
  }
  return nullptr;
}

template <typename T>
std::optional<std::vector<T*>> Helpers::FindComponentsInChildrenWithTag(const engine::GameObject* parent,
                                                                        const std::string& tag,
                                                                        bool forceActive) {
  if (!parent) throw std::invalid_argument("Helpers::FindComponentsInChildrenWithTag: the object is missing");
  if (tag.empty()) throw std::invalid_argument("Helpers::FindComponentsInChildrenWithTag: the tag is empty");
  std::vector<T*> all = parent->GetComponentsInChildren<T>(forceActive);
  if (all.empty()) return std::nullopt;
  std::vector<T*> tagged;
  for (T* c : all)
    if (c->gameObject().CompareTag(tag)) tagged.push_back(c);
  return tagged;
}

template <typename T>
std::vector<T*> Helpers::FindComponentsInSiblings(const engine::GameObject* obj) {
  std::vector<T*> out;
  if (!obj || !obj->transform().parent()) return out;
  for (engine::Transform* sibling : obj->transform().parent()->children()) {
    if (&sibling->gameObject() == obj) continue;
    if (T* c = sibling->gameObject().GetComponent<T>()) out.push_back(c);
  }
  return out;
}

template <typename T>
T* Helpers::FindComponentInParent(const engine::GameObject* obj, bool getInactive) {
  if (!obj) return nullptr;
  T* own = obj->GetComponent<T>();
  for (T* c : obj->GetComponentsInParent<T>(getInactive))
    if (c != own) return c;
  return nullptr;
}

template <typename T>
std::vector<T*> Helpers::FindComponentsInParents(const engine::GameObject* obj, bool getInactive) {
  if (!obj) return {};
  std::vector<T*> all = obj->GetComponentsInParent<T>(getInactive);
  if (all.size() > 1) {
    T* own = obj->GetComponent<T>();
    all.erase(std::remove(all.begin(), all.end(), own), all.end());
  }
  return all;
}

template <typename T>
class Helpers::Tally {
  static constexpr bool HASHABLE = requires(const T& v) {
    { std::hash<T>{}(v) } -> std::convertible_to<size_t>;
  };

 public:
  // Counts one more of value.
  void Add(const T& value) {
    if constexpr (HASHABLE) {
      m_counts[value]++;
    } else {
      auto it = Find(value);
      if (it != m_counts.end())
        it->second++;
      else
        m_counts.emplace_back(value, 1);
    }
  }
  // Counts one fewer of value, forgetting it at zero; false when none is counted.
  bool Remove(const T& value) {
    auto it = Find(value);
    if (it == m_counts.end()) return false;
    if (--it->second == 0) m_counts.erase(it);
    return true;
  }
  // True when nothing is counted.
  bool Empty() const { return m_counts.empty(); }

 private:
  using Storage = std::conditional_t<HASHABLE, std::unordered_map<T, int>, std::vector<std::pair<T, int>>>;
  auto Find(const T& value) {
    if constexpr (HASHABLE)
      return m_counts.find(value);
    else
      return std::find_if(m_counts.begin(), m_counts.end(), [&](const auto& e) { return e.first == value; });
  }
  Storage m_counts;
};

template <typename T>
bool Helpers::CompareLists(const std::vector<T>* a, const std::vector<T>* b) {
  if (!a || !b) return false;
  if (a->size() != b->size()) return false;
  if (a->empty()) return true;
  Tally<T> tally;
  for (const T& item : *a) tally.Add(item);
  for (const T& item : *b)
    if (!tally.Remove(item)) return false;
  return tally.Empty();
}

template <typename T>
bool Helpers::ListsIntersect(const std::vector<T>* a, const std::vector<T>* b) {
  if (!a || !b) return false;
  for (const T& item : *a)
    if (std::find(b->begin(), b->end(), item) != b->end()) return true;
  return false;
}

template <typename T>
std::vector<T>& Helpers::Shuffle(std::vector<T>& list) {
  const auto n = static_cast<int32_t>(list.size());
  for (int32_t i = 0; i < n; i++) {
    int32_t j = engine::Random::Range(i, n);
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
  return list;
}

}  // namespace neatly
