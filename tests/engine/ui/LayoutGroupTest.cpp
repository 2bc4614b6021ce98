#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// A 400 x 600 container whose top-left corner sits at screen (340, 1260).
class LayoutGroupTest : public UIFixture {
 protected:
  LayoutGroupTest() { box = Panel("Box", nullptr, {0, 0}, {400, 600}); }
  GameObject* Child(const char* name, Vector2 size) { return Panel(name, &box->transform(), {0, 0}, size); }
  // Top-left of a child in pixels measured from the container's top-left, y down.
  Vector2 TopLeft(GameObject* go) {
    Rect r = RT(go).screenRect();
    return {r.x - 340, 1260 - r.yMax()};
  }
  void Layout() { UISystem::Instance().UpdateCanvases(); }
  GameObject* box;
};

TEST_F(LayoutGroupTest, VerticalStacksWithPaddingSpacingAndAlignment) {
  auto* v = box->AddComponent<VerticalLayoutGroup>();
  v->padding = {10, 20, 30, 40};
  v->spacing = 5;
  GameObject* a = Child("A", {100, 50});
  GameObject* b = Child("B", {100, 70});
  GameObject* skipped = Child("Skipped", {100, 1000});
  skipped->AddComponent<LayoutElement>()->ignoreLayout = true;
  GameObject* hidden = Child("Hidden", {100, 1000});
  hidden->SetActive(false);
  Layout();
  // Width stretched to the inner width; heights kept.
  EXPECT_TRUE(TopLeft(a) == Vector2(10, 30));
  EXPECT_TRUE(RT(a).size() == Vector2(370, 50));
  EXPECT_TRUE(TopLeft(b) == Vector2(10, 85));
  EXPECT_TRUE(RT(b).size() == Vector2(370, 70));
  EXPECT_FLOAT_EQ(v->preferredHeight(), 30 + 50 + 5 + 70 + 40);

  v->childControlWidth = false;
  v->childAlignment = TextAnchor::LowerRight;
  RT(a).SetSizeDelta({100, 50});
  Layout();
  // The block of 125 sits at the bottom of the 530 inner height, right-aligned.
  EXPECT_TRUE(TopLeft(a) == Vector2(10 + 370 - 100, 30 + 530 - 125));

  v->reverseArrangement = true;
  Layout();
  EXPECT_LT(TopLeft(b).y, TopLeft(a).y);
}

TEST_F(LayoutGroupTest, FitterSizesTheContentToItsRows) {
  auto* v = box->AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  box->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 5; i++) Child("Row", {100, 100});
  Layout();
  EXPECT_FLOAT_EQ(RT(box).size().y, 5 * 100 + 4 * 10);
  Child("Row", {100, 100});
  Layout();
  EXPECT_FLOAT_EQ(RT(box).size().y, 6 * 100 + 5 * 10);
}

TEST_F(LayoutGroupTest, GridFillsCellsFromTheStartCorner) {
  auto* g = box->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {10, 20};
  g->padding = {5, 5, 5, 5};
  std::vector<GameObject*> cells;
  for (int i = 0; i < 7; i++) cells.push_back(Child("Cell", {33, 33}));
  Layout();
  // Flexible: (390 + 10) / 110 = 3 columns, 3 rows.
  int columns = 0, rows = 0;
  g->CellCounts(columns, rows);
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(rows, 3);
  EXPECT_TRUE(TopLeft(cells[0]) == Vector2(5, 5));
  EXPECT_TRUE(TopLeft(cells[4]) == Vector2(115, 105));
  EXPECT_TRUE(TopLeft(cells[6]) == Vector2(5, 205));
  EXPECT_TRUE(RT(cells[6]).size() == Vector2(100, 80));
  EXPECT_FLOAT_EQ(g->preferredHeight(), 5 + 3 * 80 + 2 * 20 + 5);

  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  g->startCorner = GridLayoutGroup::Corner::UpperRight;
  g->childAlignment = TextAnchor::UpperCenter;
  Layout();
  // Two columns of 210 centred in 390: the first cell is in the right column.
  EXPECT_TRUE(TopLeft(cells[0]) == Vector2(5 + 90 + 110, 5));
  EXPECT_TRUE(TopLeft(cells[1]) == Vector2(5 + 90, 5));
  EXPECT_TRUE(TopLeft(cells[2]) == Vector2(5 + 90 + 110, 105));

  g->startAxis = GridLayoutGroup::Axis::Vertical;
  g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  g->constraintCount = 2;
  g->startCorner = GridLayoutGroup::Corner::UpperLeft;
  g->childAlignment = TextAnchor::UpperLeft;
  Layout();
  // Column by column: the second child goes under the first.
  EXPECT_TRUE(TopLeft(cells[1]) == Vector2(5, 105));
  EXPECT_TRUE(TopLeft(cells[2]) == Vector2(115, 5));

  // A grid that skips arrangements nothing changed still puts back a cell something else moved or
  // resized, and follows its own rectangle.
  RT(cells[1]).SetAnchoredPosition({300, -300});
  RT(cells[2]).SetSizeDelta({7, 7});
  Layout();
  EXPECT_TRUE(TopLeft(cells[1]) == Vector2(5, 105));
  EXPECT_TRUE(RT(cells[2]).size() == Vector2(100, 80));
  g->childAlignment = TextAnchor::LowerLeft;
  RT(box).SetSizeDelta({400, 700});
  Layout();
  // The taller box grows about its centre; the block of two 80-high rows sits on its bottom padding.
  EXPECT_FLOAT_EQ(RT(box).screenRect().yMax() - RT(cells[0]).screenRect().yMax(), 700 - 5 - 180);
}

}  // namespace
