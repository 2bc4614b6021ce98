/*
 * Builds UI objects from JSON templates below the fixture's canvas and checks the result. Load
 * parses the text, wraps it in a template with a fixed file name and collects the loader's
 * complaints in a string. One test loads a complete panel, lets the canvases lay it out, then
 * checks rectangles, component values and references, and clicks a button. The other feeds in
 * faulty rectangles and expects each to be reported while the valid fields still take effect.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// References are paths from the panel's root, which is itself left out: "Sound/Check:Image" means
// the Image on Check, while the scroll content names an object alone. The Toggle and the
// ScrollRect both refer to objects below their own, so a reference can point to something that
// appears later in the text. Sound, Check and List give no anchors and rely on the defaults.
const char* PANEL = R"({
  "name": "SettingsPanel",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "components": [ { "type": "CanvasGroup", "alpha": 0.5, "interactable": true } ],
  "children": [
    { "name": "Bar",
      "rect": { "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                "sizeDelta": [704, 64], "anchoredPosition": [0, -100] },
      "components": [ { "type": "Image", "color": "#FF8000FF", "imageType": "Filled",
                        "fillMethod": "Horizontal", "fillAmount": 0.25 } ] },
    { "name": "Title",
      "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "offsetMin": [20, -300],
                "offsetMax": [-20, -200] },
      "components": [ { "type": "Text", "text": "Settings", "fontSize": 60, "alignment": "MiddleCenter",
                        "fontStyle": "Bold" } ] },
    { "name": "Close",
      "rect": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [120, 120],
                "anchoredPosition": [-20, -20] },
      "components": [ { "type": "Image" }, { "type": "Button", "targetGraphic": "Close:Image" } ] },
    { "name": "Sound",
      "rect": { "sizeDelta": [200, 100], "anchoredPosition": [0, 300] },
      "components": [ { "type": "Image" }, { "type": "Toggle", "isOn": false, "graphic": "Sound/Check:Image" } ],
      "children": [ { "name": "Check", "rect": { "sizeDelta": [60, 60] },
                      "components": [ { "type": "Image", "raycastTarget": false } ] } ] },
    { "name": "List",
      "rect": { "sizeDelta": [800, 600], "anchoredPosition": [0, -300] },
      "components": [ { "type": "Image" }, { "type": "ScrollRect", "content": "List/Content", "inertia": false } ],
      "children": [ { "name": "Content",
                      "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0] },
                      "components": [ { "type": "VerticalLayoutGroup", "spacing": 10 },
                                      { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" } ],
                      "children": [ { "name": "Row", "rect": { "sizeDelta": [0, 150] } },
                                    { "name": "Row", "rect": { "sizeDelta": [0, 150] } } ] } ] }
  ]
})";

class UITemplateTest : public UIFixture {
 protected:
  // The text must be well-formed JSON, since parse throws otherwise; faults in the fields come
  // back through error. The file name given here is the one the error messages quote.
  GameObject* Load(const char* text, std::string& error) {
    Template tpl("ui/SettingsPanel.json", nlohmann::ordered_json::parse(text));
    return Instantiate(tpl, &canvasObject->transform(), &error);
  }
};

TEST_F(UITemplateTest, PanelLoadsWithRectanglesComponentsAndReferences) {
  std::string error;
  GameObject* panel = Load(PANEL, error);
  ASSERT_TRUE(panel);
  EXPECT_EQ(error, "");
  // Layout has to run before the rectangles are read: the height of List/Content, for one, is
  // worked out from its rows.
  UISystem::Instance().UpdateCanvases();
  Transform& t = panel->transform();
  for (const char* path : {"Bar", "Title", "Close", "Sound", "Sound/Check", "List", "List/Content"}) {
    ASSERT_TRUE(t.Find(path)) << path;
    EXPECT_TRUE(RectTransform::Of(t.Find(path)->gameObject())) << path;
    // The template sets no layer, so the UI layer comes from loading.
    EXPECT_EQ(t.Find(path)->gameObject().layer(), Layers::NameToLayer("UI")) << path;
  }
  EXPECT_TRUE(RectTransform::Of(*panel));

  // The panel fills the 1080 x 1920 canvas and the bar hangs from its top centre with y pointing
  // up: x is (1080 - 704) / 2 = 188 and the top edge is 1920 - 100 = 1820.
  Rect bar = RT(&t.Find("Bar")->gameObject()).screenRect();
  EXPECT_NEAR(bar.x, 188, 1e-3f);
  EXPECT_NEAR(bar.yMax(), 1820, 1e-3f);
  EXPECT_NEAR(bar.width, 704, 1e-3f);
  auto* image = t.Find("Bar")->gameObject().GetComponent<Image>();
  EXPECT_EQ(image->type, Image::Type::Filled);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  // The hex pair 80 is 128, so green must be exactly 128 / 255 and not a rounded 0.5.
  EXPECT_TRUE(image->color() == Color(1.0f, 128 / 255.0f, 0.0f, 1.0f));

  // Placed by offsets from stretched anchors: 20 in from either side leaves 1080 - 40 = 1040, and
  // the top edge is 1920 - 200 = 1720.
  Rect title = RT(&t.Find("Title")->gameObject()).screenRect();
  EXPECT_NEAR(title.x, 20, 1e-3f);
  EXPECT_NEAR(title.width, 1040, 1e-3f);
  EXPECT_NEAR(title.yMax(), 1720, 1e-3f);
  auto* text = t.Find("Title")->gameObject().GetComponent<Text>();
  EXPECT_EQ(text->text(), "Settings");
  EXPECT_EQ(text->fontStyle, FontStyle::Bold);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);

  auto* button = t.Find("Close")->gameObject().GetComponent<Button>();
  EXPECT_EQ(button->targetGraphic(), t.Find("Close")->gameObject().GetComponent<Image>());
  auto* toggle = t.Find("Sound")->gameObject().GetComponent<Toggle>();
  EXPECT_FALSE(toggle->isOn());
  // The toggle loads switched off, so its check mark is already faded out without any click.
  EXPECT_FLOAT_EQ(t.Find("Sound/Check")->gameObject().GetComponent<Image>()->crossFadeAlpha(), 0.0f);

  auto* scroll = t.Find("List")->gameObject().GetComponent<ScrollRect>();
  EXPECT_EQ(scroll->content(), RectTransform::Of(t.Find("List/Content")->gameObject()));
  EXPECT_FALSE(scroll->inertia);
  // The template lists no mask for List; it comes with the ScrollRect.
  EXPECT_TRUE(t.Find("List")->gameObject().GetComponent<RectMask2D>());
  // Two rows of 150 and one gap of 10 make 310, replacing the zero height written in the template.
  EXPECT_FLOAT_EQ(scroll->content()->size().y, 310);
  EXPECT_NEAR(panel->GetComponent<CanvasGroup>()->alpha(), 0.5f, 1e-6f);

  // The loaded button works with the pointer.
  int clicks = 0;
  button->onClick.AddListener([&] { clicks++; });
  // The button is 120 square and 20 in from the top right corner, so its centre is at (1000,
  // 1840), clear of the bar that ends at x = 892.
  Rect close = RT(&t.Find("Close")->gameObject()).screenRect();
  Press(close.center());
  Release(close.center());
  EXPECT_EQ(clicks, 1);
}

// Three different faults: an unknown key, a number where the rectangle's object belongs, and a
// string where a pair of numbers belongs.
TEST_F(UITemplateTest, BadRectFieldsAreReportedWithFileObjectAndField) {
  LogCapture log;
  std::string error;
  GameObject* panel = Load(R"({"name": "P", "rect": {"sizeDelta": [10, 20], "anchorsMin": [0, 0]},
                               "children": [{"name": "Child", "rect": 5},
                                            {"name": "Other", "rect": {"pivot": "middle"}}]})",
                           error);
  // A faulty field does not stop the load; the objects are still created and returned.
  ASSERT_TRUE(panel);
  EXPECT_NE(error.find("ui/SettingsPanel.json: object 'P' rect: unknown field 'anchorsMin'"),
            std::string::npos)
      << error;
  // Object paths in messages begin with the root's name, unlike the paths given to Find in the
  // test above.
  EXPECT_NE(error.find("object 'P/Child': field 'rect': wrong value 5"), std::string::npos) << error;
  EXPECT_NE(error.find("object 'P/Other' rect: field 'pivot'"), std::string::npos) << error;
  // What was valid still applies.
  EXPECT_TRUE(RT(panel).sizeDelta() == Vector2(10, 20));
  // The problem must reach the error log as well as the returned string.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "anchorsMin"));
}

}  // namespace
