#include "engine/platform/TestSdkOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowFill.h"

namespace engine {

namespace {

constexpr Color VIDEO_BACKDROP{0.07f, 0.07f, 0.09f, 1.0f};
constexpr Color BANNER_COLOUR{0.23f, 0.43f, 0.65f, 0.95f};
constexpr Color CLOSE_COLOUR{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color LABEL_DARK{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color LABEL_MUTED{0.75f, 0.75f, 0.78f, 1.0f};

// The rectangle banner, as fractions of the screen, above the bottom strips.
constexpr float MREC_HEIGHT = 0.3f;
constexpr float MREC_GAP = 0.02f;

const char* BANNER_LABELS[] = {"Test banner", "Test collapsible banner", "Test MREC banner"};
const char* BANNER_NAMES[] = {"Banner", "CollapsibleBanner", "MRECBanner"};

// A rectangle under parent spanning the anchors' box of its parent.
GameObject* Area(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax) {
  GameObject* go = RectTransform::Create(name, &parent);
  RectTransform& rt = RectTransform::Ensure(*go);
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetSizeDelta({0.0f, 0.0f});
  rt.SetAnchoredPosition({0.0f, 0.0f});
  return go;
}

Text* Label(const std::string& name, Transform& parent, const std::string& text, int size, Color colour,
            Vector2 anchorMin, Vector2 anchorMax, bool bold = false) {
  Text* label = Area(name, parent, anchorMin, anchorMax)->AddComponent<Text>();
  label->SetText(text);
  label->fontSize = size;
  label->SetColor(colour);
  label->alignment = TextAnchor::MiddleCenter;
  label->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
  label->horizontalOverflow = HorizontalWrapMode::Overflow;
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace

TestSdkOverlay& TestSdkOverlay::InCurrentScene() {
  if (TestSdkOverlay* existing = Scene::Current().FindObjectOfType<TestSdkOverlay>(true)) return *existing;
  GameObject* root = RectTransform::Create("TestSdkOverlay");
  root->SetDontDestroyOnLoad(true);
  root->AddComponent<Canvas>()->SetSortingOrder(SORTING_ORDER);
  root->AddComponent<CanvasScaler>();
  return *root->AddComponent<TestSdkOverlay>();
}

void TestSdkOverlay::Awake() {
  Build();
}

void TestSdkOverlay::Build() {
  Transform& root = RectTransform::Ensure(gameObject());

  for (int i = 0; i < static_cast<int>(Banner::Count); i++) {
    GameObject* strip = Area(BANNER_NAMES[i], root, {0.0f, 0.0f}, {1.0f, STANDARD_HEIGHT});
    Image* back = strip->AddComponent<Image>();
    back->SetColor(BANNER_COLOUR);
    // A drawn strip only: it must not take the clicks meant for the game's own buttons.
    back->SetRaycastTarget(false);
    Label("Label", strip->transform(), BANNER_LABELS[i], 48, Color::white(), {0.0f, 0.0f}, {1.0f, 1.0f});
    strip->SetActive(false);
    m_banners[i] = strip;
  }

  GameObject* video = Area("Video", root, {0.0f, 0.0f}, {1.0f, 1.0f});
  // The backdrop takes every press, so nothing under the ad can be clicked.
  video->AddComponent<Image>()->SetColor(VIDEO_BACKDROP);
  // An ad covers the whole window, not only the game's column.
  video->AddComponent<WindowFill>();
  m_title = Label("Title", video->transform(), "Test video", 96, Color::white(), {0.05f, 0.54f},
                  {0.95f, 0.64f}, true);
  m_placement = Label("Placement", video->transform(), "", 56, LABEL_MUTED, {0.05f, 0.47f}, {0.95f, 0.53f});
  // Says what this is, so nobody takes the countdown for a broken ad.
  Label("StandIn", video->transform(), "Stand-in: no ad network on this device", 44, LABEL_MUTED,
        {0.05f, 0.66f}, {0.95f, 0.71f});
  m_countdown =
      Label("Countdown", video->transform(), "", 180, Color::white(), {0.3f, 0.28f}, {0.7f, 0.44f}, true);
  GameObject* close = Area("Close", video->transform(), {0.72f, 0.9f}, {0.96f, 0.97f});
  close->AddComponent<Image>()->SetColor(CLOSE_COLOUR);
  m_close = close->AddComponent<Button>();
  m_close->onClick.AddListener([this] { PressClose(); });
  Label("Label", close->transform(), "Close", 56, LABEL_DARK, {0.0f, 0.0f}, {1.0f, 1.0f}, true);
  video->SetActive(false);
  m_video = video;
}

void TestSdkOverlay::ShowAd(const std::string& title, const std::string& placement, float seconds,
                            AdEnded onEnded) {
  m_title->SetText(title);
  m_placement->SetText(placement);
  m_secondsLeft = seconds;
  m_onEnded = std::move(onEnded);
  RefreshCountdown();
  m_video->SetActive(true);
  // The ad owns the screen: no key reaches the game (Esc must not leave the level behind it).
  Input::BlockKeys(true);
}

bool TestSdkOverlay::IsShowingAd() const {
  return m_video && m_video->activeSelf();
}

void TestSdkOverlay::PressClose() {
  if (IsShowingAd()) EndAd(false);
}

void TestSdkOverlay::OnDestroy() {
  if (IsShowingAd()) Input::BlockKeys(false);
}

void TestSdkOverlay::Update() {
  if (!IsShowingAd()) return;
  // Ads play on the wall clock, whatever the game's time scale.
  m_secondsLeft -= Time::unscaledDeltaTime;
  if (m_secondsLeft <= 0.0f) {
    EndAd(true);
    return;
  }
  RefreshCountdown();
}

void TestSdkOverlay::EndAd(bool watched) {
  m_video->SetActive(false);
  Input::BlockKeys(false);
  m_secondsLeft = 0.0f;
  AdEnded ended = std::move(m_onEnded);
  m_onEnded = nullptr;
  if (ended) ended(watched);
}

std::string TestSdkOverlay::CountdownText() const {
  return m_countdown ? m_countdown->text() : std::string();
}

void TestSdkOverlay::RefreshCountdown() {
  int shown = static_cast<int>(std::ceil(m_secondsLeft));
  m_countdown->SetText(std::to_string(shown < 1 ? 1 : shown));
}

void TestSdkOverlay::SetBannerVisible(Banner banner, bool visible) {
  GameObject* strip = m_banners[static_cast<int>(banner)].Get();
  if (!strip || strip->activeSelf() == visible) return;
  strip->SetActive(visible);
  LayoutBanners();
}

bool TestSdkOverlay::IsBannerVisible(Banner banner) const {
  GameObject* strip = m_banners[static_cast<int>(banner)].Get();
  return strip && strip->activeSelf();
}

void TestSdkOverlay::LayoutBanners() {
  // The bottom strips stack up from the screen's edge; the rectangle banner sits just above them.
  float top = 0.0f;
  const std::pair<Banner, float> bottom[] = {{Banner::Collapsible, COLLAPSIBLE_HEIGHT},
                                             {Banner::Standard, STANDARD_HEIGHT}};
  for (auto [banner, height] : bottom) {
    if (!IsBannerVisible(banner)) continue;
    RectTransform::Ensure(*m_banners[static_cast<int>(banner)]).SetAnchors({0.0f, top}, {1.0f, top + height});
    top += height;
  }
  float mrecBottom = top + MREC_GAP;
  RectTransform::Ensure(*m_banners[static_cast<int>(Banner::Mrec)])
      .SetAnchors({0.1f, mrecBottom}, {0.9f, mrecBottom + MREC_HEIGHT});
}

}  // namespace engine
