#pragma once

#include "engine/core/Component.h"

namespace neatly {

// Keeps a piece of the interface clear of the bottom banner: while a banner shows, the rectangle's bottom
// edge (or the whole rectangle) moves up by the banner's height; with no banner (a desktop run) the space
// goes back to the layout.
class BannerInset : public engine::Behaviour {
 public:
  // Move the whole rectangle (a bar of fixed height); otherwise only its bottom edge (a page that fills).
  bool moveWhole = false;

  const char* TypeName() const override { return "BannerInset"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Canvas units moved up now.
  float applied() const { return m_applied; }

 protected:
  void LateUpdate() override;

 private:
  float m_applied = 0.0f;
};

}  // namespace neatly
