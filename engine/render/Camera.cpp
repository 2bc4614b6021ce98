/*
 * Maps points between world, viewport and screen space for an orthographic camera, tracks which
 * cameras are enabled, and runs callbacks after a render. The screen conversions go through the
 * viewport ones, and both bounds methods project viewport corners, so the view's size is worked
 * out in just two places. The enabled list and the global hooks are shared by all cameras, while
 * other hooks belong to one camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(Camera)

namespace {
// Enabled cameras in creation order; a camera leaves it when disabled or destroyed (scenes tear down
// without OnDisable, so the destructor also removes it).
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

struct GlobalHook {
  int key;
  Camera::PostRenderHook fn;
};
std::vector<GlobalHook>& GlobalHooks() {
  static std::vector<GlobalHook> hooks;
  return hooks;
}
// Global and per-camera keys both count from 1, so the same number can name a hook in each list; a
// key only has meaning for the matching remove function.
int g_nextGlobalKey = 1;

// Does nothing when the camera is not listed, so the destructor may run after OnDisable.
void Remove(Camera* c) {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
}  // namespace

Camera::~Camera() {
  Remove(this);
}

void Camera::OnEnable() {
  auto& list = Enabled();
  if (std::find(list.begin(), list.end(), this) != list.end()) return;
  // Inserting by instance ID puts a re-enabled camera back in its old place: with 3 and 7 listed,
  // enabling 5 gives 3, 5, 7.
  auto pos = std::upper_bound(list.begin(), list.end(), this, [](const Camera* a, const Camera* b) {
    return a->GetInstanceID() < b->GetInstanceID();
  });
  list.insert(pos, this);
}

void Camera::OnDisable() {
  Remove(this);
}

Camera* Camera::main() {
  const auto& list = Enabled();
  for (Camera* c : list)
    if (c->CompareTag("MainCamera")) return c;
  return list.empty() ? nullptr : list.front();
}

// The reference is to the live list, so enabling or disabling a camera while iterating over it
// invalidates the iterators.
const std::vector<Camera*>& Camera::allCameras() {
  return Enabled();
}

float Camera::aspect() const {
  return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / pixelHeight() : 1.0f;
}

int Camera::pixelWidth() const {
  // At least 1, because the screen conversions divide by it.
  return std::max(Screen::width, 1);
}

int Camera::pixelHeight() const {
  return std::max(Screen::height, 1);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  // Undoing position and rotation leaves an offset along the camera's own axes; scale plays no
  // part. With size 5 and aspect 0.5 the view is 5 by 10 units, so a local x of 2.5 lands on
  // viewport x 1.
  Vector3 local = t.rotation().Inverse() * (world - t.position());
  float height = 2.0f * m_orthographicSize;
  float width = height * aspect();
  return {local.x / width + 0.5f, local.y / height + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Transform& t = transform();
  float height = 2.0f * m_orthographicSize;
  float width = height * aspect();
  Vector3 local{(viewport.x - 0.5f) * width, (viewport.y - 0.5f) * height, viewport.z};
  return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Bounds Camera::viewBounds() const {
  Vector3 lo = ViewportToWorldPoint({0, 0, 0}), hi = ViewportToWorldPoint({1, 1, 0});
  Bounds b;
  // A camera turned half round about z swaps the two corners, hence the min and max.
  b.SetMinMax({std::min(lo.x, hi.x), std::min(lo.y, hi.y), 0},
              {std::max(lo.x, hi.x), std::max(lo.y, hi.y), 0});
  return b;
}

Bounds Camera::drawableViewBounds() const {
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  // Drawable pixels run from -columnX to drawableWidth - columnX in column pixels (y likewise, from the top).
  float x0 = -static_cast<float>(Screen::columnX) / w;
  // With a 1000 pixel column starting at 500 in a 2000 pixel drawable, x runs from -0.5 to 1.5.
  float x1 = static_cast<float>(Screen::drawableWidth - Screen::columnX) / w;
  // columnY counts down from the top while viewport y grows upwards, so the top edge comes first
  // and the drawable height is subtracted from it.
  float y1 = 1.0f + static_cast<float>(Screen::columnY) / h;
  float y0 = y1 - static_cast<float>(Screen::drawableHeight) / h;
  Vector3 lo = ViewportToWorldPoint({std::min(x0, 0.0f), std::min(y0, 0.0f), 0});
  Vector3 hi = ViewportToWorldPoint({std::max(x1, 1.0f), std::max(y1, 1.0f), 0});
  Bounds b;
  b.SetMinMax({std::min(lo.x, hi.x), std::min(lo.y, hi.y), 0},
              {std::max(lo.x, hi.x), std::max(lo.y, hi.y), 0});
  return b;
}

int Camera::AddPostRenderHook(PostRenderHook hook) {
  int key = m_nextHookKey++;
  m_hooks.push_back({key, std::move(hook)});
  return key;
}

void Camera::RemovePostRenderHook(int key) {
  m_hooks.erase(std::remove_if(m_hooks.begin(), m_hooks.end(), [key](const Hook& h) { return h.key == key; }),
                m_hooks.end());
}

int Camera::AddGlobalPostRenderHook(PostRenderHook hook) {
  int key = g_nextGlobalKey++;
  GlobalHooks().push_back({key, std::move(hook)});
  return key;
}

void Camera::RemoveGlobalPostRenderHook(int key) {
  auto& hooks = GlobalHooks();
  hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [key](const GlobalHook& h) { return h.key == key; }),
              hooks.end());
}

void Camera::RunPostRenderHooks() {
  // Hooks may add or remove hooks; run over a snapshot of the keys and skip removed ones.
  std::vector<int> keys;
  for (const Hook& h : m_hooks) keys.push_back(h.key);
  for (int key : keys)
    for (const Hook& h : m_hooks)
      if (h.key == key) {
        // The copy keeps the function alive if the hook removes itself, and the break matters
        // because the call may have invalidated the loop's iterators.
        PostRenderHook fn = h.fn;
        fn(*this);
        break;
      }
  keys.clear();
  // Collected only now, so a global hook added by one of this camera's own hooks still runs in
  // this call.
  for (const GlobalHook& h : GlobalHooks()) keys.push_back(h.key);
  for (int key : keys)
    for (const GlobalHook& h : GlobalHooks())
      if (h.key == key) {
        PostRenderHook fn = h.fn;
        fn(*this);
        break;
      }
}

void Camera::Reflect(FieldVisitor& v) {
  Behaviour::Reflect(v);
  v("orthographicSize", m_orthographicSize);
  v("backgroundColor", m_backgroundColor);
}

}  // namespace engine
