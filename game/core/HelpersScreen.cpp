// Helpers: the screen, the main camera and the world edges they show.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/Helpers.h"

namespace neatly {

namespace {

// The component type whose scene object carries the main menu's canvas scaler.
constexpr const char* MAIN_MENU_TYPE = "MainMenuManager";

// The main camera; logs once per stretch without one, so a per-step caller does not flood the console.
engine::Camera* MainCamera() {
  static bool s_reported = false;
  engine::Camera* camera = engine::Camera::main();
  if (!camera && !s_reported) engine::Log::Error("Helpers: there is no main camera; screen edges read as 0");
  // Finding a camera clears the flag, so losing the camera again later is logged anew.
  s_reported = camera == nullptr;
  return camera;
}

// The first scene object with a component registered as the main menu manager.
engine::GameObject* FindMainMenuObject() {
  // Current() is only asked for once a scene is known to exist.
  if (!engine::Scene::HasCurrent()) return nullptr;
  for (engine::GameObject* go : engine::Scene::Current().Objects())
    for (const auto& component : go->components())
      if (!component->IsDestroying() && std::string_view(component->TypeName()) == MAIN_MENU_TYPE) return go;
  return nullptr;
}

}  // namespace

// Takes each edge from one coordinate of a viewport corner, where (0, 0) is bottom left and (1, 1)
// top right. This describes the visible area as long as the camera is not rotated. The four keys
// are present even without a camera, with 0 as their value, so callers can index them freely.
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

// A name other than top, right, bottom or left throws. A missing camera does not: it gives 0.
float Helpers::GetWorldEdge(const std::string& edge) {
  ScreenEdges edges = WorldScreenEdges();
  auto it = edges.find(edge);
  if (it == edges.end()) throw std::out_of_range("Helpers::GetWorldEdge: no edge named '" + edge + "'");
  return it->second;
}

// Returns the right and top edges themselves, which equal half the size while the camera is
// centred on the world origin. worldSize doubles them on the same condition.
engine::Vector2 Helpers::worldHalfSize() {
  ScreenEdges edges = WorldScreenEdges();
  return {edges["right"], edges["top"]};
}

engine::Vector2 Helpers::worldSize() {
  return worldHalfSize() * 2.0f;
}

// Runs clockwise from the top left corner. GetWorldEdges depends on this order to name its
// corners.
std::array<engine::Vector2, 4> Helpers::GetWorldCorners() {
  ScreenEdges e = WorldScreenEdges();
  return {engine::Vector2{e["left"], e["top"]},
          {e["right"], e["top"]},
          {e["right"], e["bottom"]},
          {e["left"], e["bottom"]}};
}

// Each edge starts where the one before it ended, so the four make a closed clockwise loop.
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
  // The depth of the world origin as the camera sees it. Passing it back in makes an unrotated
  // camera place the result on the plane z = 0.
  const float depth = camera->WorldToScreenPoint(engine::Vector3::zero()).z;
  return camera->ScreenToWorldPoint({x, y, depth});
}

// The size is the difference of two converted corners, so the camera's own position cancels out
// and only the scale remains.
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

// With a main menu scaler, its reference value sets the scale. Otherwise the visible height, twice
// the orthographic size, is spread over the pixel height: size 5 and 1000 pixels turn 50 pixels
// into 5 * 50 * 2 / 1000 = 0.5 units. With neither a scaler nor a camera the result is 0.
float Helpers::PixelsToUnits(float pixels) {
  // Until the main menu exists, its scene object is found by the registered name of its component type.
  if (engine::GameObject* menu = FindMainMenuObject())
    if (auto* scaler = menu->GetComponent<engine::CanvasScaler>())
      return pixels / scaler->referencePixelsPerUnit;
  engine::Camera* camera = MainCamera();
  if (!camera) return 0.0f;
  return camera->orthographicSize() * pixels * 2.0f / static_cast<float>(camera->pixelHeight());
}

// The comparisons are strict, so a point exactly on an edge is still on screen. Without a camera
// all edges are 0, and every point whose x or y is not 0 counts as offscreen.
bool Helpers::PointIsOffscreen(engine::Vector3 point, bool isScreenCoords) {
  if (isScreenCoords) {
    if (engine::Camera* camera = MainCamera()) point = camera->ScreenToWorldPoint(point);
  }
  ScreenEdges e = WorldScreenEdges();
  return point.x > e["right"] || point.x < e["left"] || point.y > e["top"] || point.y < e["bottom"];
}

}  // namespace neatly
