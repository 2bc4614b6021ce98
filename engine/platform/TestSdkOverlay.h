#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Button;
class GameObject;
class Text;

// What the test SDK draws above everything: a full-screen ad with a countdown and a close button, and the
// banner strips where a phone would show its banners. Built in code on its own canvas, which sorts above
// every authored one, and kept across scene loads.
class TestSdkOverlay : public Behaviour {
 public:
  // The strips a phone shows banners in.
  enum class Banner { Standard, Collapsible, Mrec, Count };
  // Called once when an ad ends: watched to the end (true) or closed early (false).
  using AdEnded = std::function<void(bool watched)>;

  // Canvas sorting order of the overlay: above every canvas the game authors.
  static constexpr int SORTING_ORDER = 30000;
  // Heights of the bottom strips as fractions of the screen's height; they stack up from the bottom edge.
  static constexpr float COLLAPSIBLE_HEIGHT = 0.09f;
  static constexpr float STANDARD_HEIGHT = 0.07f;

  const char* TypeName() const override { return "TestSdkOverlay"; }

  // The overlay of the current scene, created on first use.
  static TestSdkOverlay& InCurrentScene();

  // Shows a full-screen ad titled title (with the placement below it) that counts down seconds of real time.
  void ShowAd(const std::string& title, const std::string& placement, float seconds, AdEnded onEnded);
  // True while an ad covers the screen.
  bool IsShowingAd() const;
  // Seconds left before the ad counts as watched.
  float SecondsLeft() const { return m_secondsLeft; }
  // Does what a click on the close button does: ends the ad early.
  void PressClose();
  // Shows or hides one banner strip.
  void SetBannerVisible(Banner banner, bool visible);
  // True while that strip is shown.
  bool IsBannerVisible(Banner banner) const;
  // The countdown text as shown ("3", "2", "1").
  std::string CountdownText() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void EndAd(bool watched);
  void LayoutBanners();
  void RefreshCountdown();

  Ref<GameObject> m_video;
  Ref<Text> m_title;
  Ref<Text> m_placement;
  Ref<Text> m_countdown;
  Ref<Button> m_close;
  Ref<GameObject> m_banners[static_cast<int>(Banner::Count)];
  float m_secondsLeft = 0.0f;
  AdEnded m_onEnded;
};

}  // namespace engine
