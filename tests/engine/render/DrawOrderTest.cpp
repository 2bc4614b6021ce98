#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingGroup.h"

using namespace engine;

namespace {

class DrawOrderTest : public RenderFixture {
 protected:
  // A renderer on a layer with an order at depth z, optionally under a parent; each gets its own texture
  // so the draw list shows which one drew.
  SpriteRenderer* Make(const std::string& name, const std::string& layer, int order, float z,
                       Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetPosition({0, 0, z});
    auto* r = g->AddComponent<SpriteRenderer>();
    auto texture = Texture::Create(4, 4);
    texture->SetName(name);
    r->SetSprite(Sprite::Create(texture));
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
  }
  SortingGroup* Group(const std::string& name, const std::string& layer, int order, float z,
                      Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetPosition({0, 0, z});
    auto* group = g->AddComponent<SortingGroup>();
    group->SetSortingLayerName(layer);
    group->SetSortingOrder(order);
    return group;
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (Renderer2D* r : DrawOrder::Collect(*m_scene, camera)) names.push_back(r->gameObject().GetName());
    return names;
  }
  // Names of the textures in the last frame's draw list, in drawing order.
  static std::vector<std::string> DrawnTextures() {
    std::vector<std::string> names;
    for (const DrawCommand& c : RenderPipeline::LastFrame().commands()) names.push_back(c.texture->name());
    return names;
  }
};

struct RendererRow {
  const char* name;
  const char* layer;
  int order;
  float z;
};
struct OrderCase {
  const char* what;
  std::vector<RendererRow> renderers;  // created in this order
  std::vector<std::string> expected;
};

TEST_F(DrawOrderTest, LayerThenOrderThenDistanceThenCreation) {
  const std::vector<OrderCase> cases = {
      {"layer beats order",
       {{"front", "Foreground", -5, 0}, {"back", "Background", 10, 0}, {"mid", "Default", 0, 0}},
       {"back", "mid", "front"}},
      {"order within a layer", {{"two", "Default", 2, 0}, {"one", "Default", 1, 0}}, {"one", "two"}},
      {"order beats distance", {{"near1", "Default", 1, -5}, {"far0", "Default", 0, 5}}, {"far0", "near1"}},
      {"farther first at equal order",
       {{"near", "Default", 0, -1}, {"far", "Default", 0, 2}, {"mid", "Default", 0, 0}},
       {"far", "mid", "near"}},
      {"creation breaks full ties",
       {{"first", "Default", 0, 0}, {"second", "Default", 0, 0}},
       {"first", "second"}},
      {"negative orders", {{"zero", "Background", 0, 0}, {"minus", "Background", -3, 0}}, {"minus", "zero"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GameObject*> made;
    for (const RendererRow& s : c.renderers)
      made.push_back(&Make(s.name, s.layer, s.order, s.z)->gameObject());
    EXPECT_EQ(Order(), c.expected);
    // The frame draws in the same order.
    RenderPipeline::RenderFrame(*m_scene);
    EXPECT_EQ(DrawnTextures(), c.expected);
    for (GameObject* g : made) m_scene->Destroy(g);
    m_scene->FlushDestroyed();
  }
}

TEST_F(DrawOrderTest, InactiveAndDisabledRenderersAreSkipped) {
  Make("shown", "Default", 0, 0);
  Make("disabled", "Default", 1, 0)->SetEnabled(false);
  Make("inactive", "Default", 2, 0)->gameObject().SetActive(false);
  EXPECT_EQ(Order(), std::vector<std::string>({"shown"}));
}

TEST_F(DrawOrderTest, SortingGroupSortsItsSubtreeAsOneUnit) {
  SortingGroup* group = Group("Group", "Default", 5, 0);
  Make("inside-high", "Default", 100, 0, &group->transform());
  Make("inside-low", "Default", -100, 0, &group->transform());
  // A member on another layer still draws at the group's place.
  Make("inside-front-layer", "Foreground", 0, 0, &group->transform());
  Make("loose-6", "Default", 6, 0);
  Make("loose-4", "Default", 4, 0);
  EXPECT_EQ(Order(), std::vector<std::string>(
                         {"loose-4", "inside-low", "inside-high", "inside-front-layer", "loose-6"}));

  // Switched off, the members sort on their own again.
  group->SetEnabled(false);
  EXPECT_EQ(Order(), std::vector<std::string>(
                         {"inside-low", "loose-4", "loose-6", "inside-high", "inside-front-layer"}));
}

TEST_F(DrawOrderTest, NestedGroupsAndDeepMembers) {
  SortingGroup* outer = Group("Outer", "Foreground", 0, 0);
  SortingGroup* inner = Group("Inner", "Default", -1, 0, &outer->transform());
  GameObject* holder = GameObject::Create("Holder", &inner->transform());
  Make("deep", "Default", 50, 0, &holder->transform());
  Make("inner-member", "Default", 0, 0, &inner->transform());
  Make("outer-member", "Default", 0, 0, &outer->transform());
  Make("background", "Background", 99, 0);
  // Inner (order -1) draws before outer-member (order 0) inside Outer; Outer is on the front layer.
  EXPECT_EQ(Order(), std::vector<std::string>({"background", "inner-member", "deep", "outer-member"}));
}

TEST_F(DrawOrderTest, GroupsCompeteByDistanceWithLooseRenderers) {
  SortingGroup* group = Group("Far group", "Default", 0, 3);
  Make("member", "Default", 0, -9, &group->transform());
  Make("loose-mid", "Default", 0, 1);
  // The group's own z places it, not its member's.
  EXPECT_EQ(Order(), std::vector<std::string>({"member", "loose-mid"}));
}

// A world that stays put is drawn in its last order without sorting again; whatever moves the order
// in between must show in the next frame's order exactly as a fresh sort gives it.
TEST_F(DrawOrderTest, ChangesBetweenFramesShowAsAFreshSortGivesThem) {
  SortingGroup* group = Group("Group", "Default", 2, 0);
  SpriteRenderer* member = Make("member", "Default", 1, 0, &group->transform());
  Make("member-2", "Default", 3, 0, &group->transform());
  SpriteRenderer* a = Make("a", "Default", 1, 0);
  SpriteRenderer* b = Make("b", "Default", 3, 0);
  SpriteRenderer* c = Make("c", "Background", 0, 0);
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"sorting order", [&] { a->SetSortingOrder(5); }},
      {"sorting layer", [&] { c->SetSortingLayerName("Foreground"); }},
      {"depth",
       [&] {
         b->transform().SetPosition({0, 0, 4});
       }},
      {"group order", [&] { group->SetSortingOrder(9); }},
      {"group depth",
       [&] {
         group->transform().SetPosition({0, 0, -3});
       }},
      {"camera depth",
       [&] {
         camera->transform().SetPosition({0, 0, 20});
       }},
      {"group switched off", [&] { group->SetEnabled(false); }},
      {"group switched on", [&] { group->SetEnabled(true); }},
      {"member leaves the group", [&] { member->transform().SetParent(nullptr); }},
      {"renderer disabled", [&] { b->SetEnabled(false); }},
      {"renderer added", [&] { Make("d", "Default", 2, 0, &group->transform()); }},
      {"object deactivated", [&] { a->gameObject().SetActive(false); }},
  };
  for (const Case& k : cases) {
    Order();
    k.change();
    std::vector<std::string> fresh;
    for (Renderer2D* r : DrawOrder::Sort(Renderer2D::Live().In(*m_scene), camera))
      fresh.push_back(r->gameObject().GetName());
    EXPECT_EQ(Order(), fresh) << k.what;
  }
}

TEST_F(DrawOrderTest, UnknownSortingLayerIsReportedAndKept) {
  SpriteRenderer* r = Make("r", "Foreground", 0, 0);
  LogCapture log;
  r->SetSortingLayerName("Nope");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown sorting layer 'Nope'"));
  EXPECT_TRUE(log.Contains("'r'"));
  EXPECT_EQ(r->sortingLayerName(), "Foreground");
}

TEST_F(DrawOrderTest, SortingLayersComeFromTheProjectFile) {
  ASSERT_EQ(SortingLayer::layers().size(), 3u);
  EXPECT_EQ(SortingLayer::NameToID("Background"), 0);
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Foreground"), 2);
  EXPECT_EQ(SortingLayer::NameToID("Missing"), -1);
  EXPECT_EQ(SortingLayer::IDToName(1), "Default");
  EXPECT_EQ(SortingLayer::DefaultID(), 1);
  // A new renderer starts on Default, wherever it sits in the list.
  EXPECT_EQ(Make("fresh", "Default", 0, 0)->sortingLayerID(), SortingLayer::DefaultID());

  // A project without "Default" still gets one, at the back.
  WriteFile("project.json", R"({"sortingLayers": ["Sky", "Ground"]})");
  SortingLayer::SetLayers({});
  Resources::SetAssetsRoot(m_assets.path());
  EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Ground"), 2);

  // A malformed list is reported with the file and the field.
  WriteFile("project.json", R"({"sortingLayers": ["Sky", 3]})");
  SortingLayer::SetLayers({});
  LogCapture log;
  Resources::SetAssetsRoot(m_assets.path() + "/");
  EXPECT_EQ(SortingLayer::layers().size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "project.json: field 'sortingLayers[1]'"));
}

}  // namespace
