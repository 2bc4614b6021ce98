#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace ui_test {

constexpr float FRAME = 1.0f / 60.0f;

// A fresh scene on a screen of a chosen size with one canvas scaled from the 1080 x 1920 reference; the
// pointer is fed by hand, one frame at a time.
class UIFixture : public ::testing::Test {
 protected:
  struct ScreenSize {
    ScreenSize() : width(engine::Screen::width), height(engine::Screen::height) { engine::Time::Reset(); }
    ~ScreenSize() {
      engine::Screen::width = width;
      engine::Screen::height = height;
    }
    int width, height;
  };

  UIFixture() {
    SetScreen(1080, 1920);
    canvasObject = engine::RectTransform::Create("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    engine::EventSystem::Instance().SetPointerSource([this] { return m_pointer; });
    engine::UISystem::Instance().UpdateCanvases();
  }
  ~UIFixture() override { engine::EventSystem::Instance().SetPointerSource(nullptr); }

  void SetScreen(int w, int h) {
    engine::Screen::width = w;
    engine::Screen::height = h;
  }

  // A child rectangle with an image: anchors at one point, a size and an anchored position.
  engine::GameObject* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f}) {
    engine::GameObject* go =
        engine::RectTransform::Create(name, parent ? parent : &canvasObject->transform());
    auto& rt = engine::RectTransform::Ensure(*go);
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    go->AddComponent<engine::Image>();
    return go;
  }
  static engine::RectTransform& RT(engine::GameObject* go) { return engine::RectTransform::Ensure(*go); }

  // One frame of the scene with the pointer as given.
  void Frame(bool pressed, bool released, bool held, engine::Vector2 at) {
    m_pointer = {pressed, released, held, at};
    scene.Tick(FRAME);
  }
  void Press(engine::Vector2 at) { Frame(true, false, true, at); }
  void Hold(engine::Vector2 at) { Frame(false, false, true, at); }
  void Release(engine::Vector2 at) { Frame(false, true, false, at); }
  void Idle(int frames = 1) {
    for (int i = 0; i < frames; i++) Frame(false, false, false, m_pointer.position);
  }

  // Draws every canvas into a fresh list.
  engine::DrawList Draw() {
    engine::DrawList list;
    engine::UISystem::Instance().Draw(list);
    return list;
  }

  ScreenSize m_screen;
  engine::Scene scene;
  engine::PointerState m_pointer;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::CanvasScaler* scaler = nullptr;
};

}  // namespace ui_test
