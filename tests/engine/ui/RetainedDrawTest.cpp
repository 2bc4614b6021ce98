/*
 * Checks that an element changed after a draw leaves nothing stale in the draw commands kept for
 * it. The main test draws one element, changes it, then builds a second one in the same place,
 * gives it the same change before its first draw, and compares the two halves of a single draw
 * list. The other test draws an untouched screen twice with idle frames between and expects equal
 * commands and the same texture objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// Canvases keep each element's draw commands between frames. An element changed after it was drawn must
// draw exactly what the same element draws when it is built in its final state and drawn for the first
// time.
class RetainedDrawTest : public UIFixture {
 protected:
  // A holder rectangle with one element below it (an image, or a text when asked).
  GameObject* Element(bool text) {
    GameObject* holder = RectTransform::Create("Holder", &canvasObject->transform());
    RT(holder).SetSizeDelta({400, 300});
    GameObject* leaf = RectTransform::Create("Leaf", &holder->transform());
    RT(leaf).SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is added to the parent's size, so the leaf is 360 x
    // 260 inside the 400 x 300 holder and follows it when it is resized.
    RT(leaf).SetSizeDelta({-40, -40});
    if (text) {
      Text* t = leaf->AddComponent<Text>();
      t->SetText("Tidy up the room");
      t->fontSize = 40;
    } else {
      leaf->AddComponent<Image>()->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    }
    return holder;
  }
  // Relies on the leaf being child 0 of the holder, so a change may add components to the holder
  // but must not put another child before the leaf.
  static GameObject* Leaf(GameObject* holder) { return &holder->transform().GetChild(0)->gameObject(); }
};

// Compares textures by presence and size, not by pointer or pixels; a test that needs the same
// texture object has to check that itself.
void ExpectSameCommand(const DrawCommand& a, const DrawCommand& b, const std::string& what) {
  // A failed ASSERT returns from this helper alone, which keeps the block below from reading a
  // null texture, while the caller's loop goes on to the next command.
  ASSERT_EQ(a.texture == nullptr, b.texture == nullptr) << what;
  if (a.texture) {
    EXPECT_EQ(a.texture->width(), b.texture->width()) << what;
    EXPECT_EQ(a.texture->height(), b.texture->height()) << what;
  }
  EXPECT_EQ(a.clip, b.clip) << what;
  if (a.clip) {
    EXPECT_FLOAT_EQ(a.clipRect.x, b.clipRect.x) << what;
    EXPECT_FLOAT_EQ(a.clipRect.y, b.clipRect.y) << what;
    EXPECT_FLOAT_EQ(a.clipRect.width, b.clipRect.width) << what;
    EXPECT_FLOAT_EQ(a.clipRect.height, b.clipRect.height) << what;
  }
  for (size_t k = 0; k < 4; k++) {
    const DrawVertex &va = a.quad[k], &vb = b.quad[k];
    EXPECT_FLOAT_EQ(va.position.x, vb.position.x) << what << " corner " << k;
    EXPECT_FLOAT_EQ(va.position.y, vb.position.y) << what << " corner " << k;
    EXPECT_FLOAT_EQ(va.uv.x, vb.uv.x) << what << " corner " << k;
    EXPECT_FLOAT_EQ(va.uv.y, vb.uv.y) << what << " corner " << k;
    EXPECT_TRUE(va.color == vb.color) << what << " corner " << k;
  }
}

TEST_F(RetainedDrawTest, ChangesAfterADrawShowAsIfDrawnAfresh) {
  // The change receives the holder, so one case can alter the parent while another reaches the
  // element through Leaf.
  struct Case {
    const char* name;
    bool text;
    std::function<void(GameObject* holder)> change;
  };
  const Case cases[] = {
      {"image colour", false,
       [](GameObject* h) {
         Leaf(h)->GetComponent<Image>()->SetColor({0.9f, 0.1f, 0.1f, 1.0f});
       }},
      {"image tint and fade", false,
       [](GameObject* h) {
         Leaf(h)->GetComponent<Image>()->SetTint({0.5f, 0.5f, 0.5f, 1.0f});
         Leaf(h)->GetComponent<Image>()->SetCrossFadeAlpha(0.5f);
       }},
      {"image fill through its public fields", false,
       [](GameObject* h) {
         Image* image = Leaf(h)->GetComponent<Image>();
         image->type = Image::Type::Filled;
         image->fillMethod = FillMethod::Vertical;
         image->SetFillAmount(0.25f);
       }},
      {"element moved", false,
       [](GameObject* h) {
         RT(Leaf(h)).SetAnchoredPosition({30, -12});
       }},
      {"holder moved", false,
       [](GameObject* h) {
         RT(h).SetAnchoredPosition({-100, 250});
       }},
      {"holder rotated", false, [](GameObject* h) { RT(h).SetRotationZ(30.0f); }},
      {"holder resized: the stretched element follows", false,
       [](GameObject* h) {
         // The leaf's rectangle becomes 560 x 80 although nothing on the leaf itself was touched.
         RT(h).SetSizeDelta({600, 120});
       }},
      {"element pivot", false,
       [](GameObject* h) {
         RT(Leaf(h)).SetPivot({0, 1});
       }},
      {"group alpha", false, [](GameObject* h) { h->AddComponent<CanvasGroup>()->SetAlpha(0.4f); }},
      {"clipped by a mask", false,
       [](GameObject* h) {
         // Moved 250 to the right, the 360 wide leaf runs 230 past the holder's right edge, so one
         // part is cut off and 130 units stay visible.
         h->AddComponent<RectMask2D>();
         RT(Leaf(h)).SetAnchoredPosition({250, 0});
       }},
      {"text string", true,
       [](GameObject* h) { Leaf(h)->GetComponent<Text>()->SetText("Every cup has its place"); }},
      {"text size through its public field", true,
       [](GameObject* h) { Leaf(h)->GetComponent<Text>()->fontSize = 64; }},
      {"text alignment through its public field", true,
       [](GameObject* h) { Leaf(h)->GetComponent<Text>()->alignment = TextAnchor::LowerRight; }},
      {"text colour", true, [](GameObject* h) { Leaf(h)->GetComponent<Text>()->SetColor(Color::white()); }},
      {"text box narrowed: the lines wrap again", true,
       [](GameObject* h) {
         // The text box shrinks from 360 to 160 units wide through its parent alone.
         RT(h).SetSizeDelta({200, 300});
       }},
  };
  for (const Case& c : cases) {
    GameObject* drawn = Element(c.text);
    DrawList before = Draw();
    // Proves that the element really was drawn before the change; otherwise both elements would be
    // fresh and the comparison would show nothing.
    ASSERT_FALSE(before.commands().empty()) << c.name;
    c.change(drawn);
    // Built after the first draw, so its commands are made for the first time in the draw below.
    GameObject* fresh = Element(c.text);
    c.change(fresh);
    DrawList after = Draw();
    // Both elements draw in sibling order: first the one drawn before, then the fresh one.
    ASSERT_EQ(after.size() % 2, 0u) << c.name;
    // With four commands, 0 is compared with 2 and 1 with 3.
    size_t half = after.size() / 2;
    for (size_t i = 0; i < half; i++)
      ExpectSameCommand(after.commands()[i], after.commands()[half + i], c.name);
    // Both elements must be gone before the next case, or their commands would join its draw list
    // and upset the split into halves.
    Destroy(drawn);
    Destroy(fresh);
    scene.FlushDestroyed();
  }
}

TEST_F(RetainedDrawTest, AnUnchangedScreenDrawsTheSameCommandsFrameAfterFrame) {
  Element(false);
  Element(true);
  DrawList first = Draw();
  Idle(3);
  DrawList later = Draw();
  // Stops on a mismatch, because the loop indexes both lists by the first one's size.
  ASSERT_EQ(first.size(), later.size());
  for (size_t i = 0; i < first.size(); i++) {
    ExpectSameCommand(first.commands()[i], later.commands()[i], "command " + std::to_string(i));
    EXPECT_EQ(first.commands()[i].texture, later.commands()[i].texture) << "the same pictures are reused";
  }
}

}  // namespace
