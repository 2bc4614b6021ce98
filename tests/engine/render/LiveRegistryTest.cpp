/*
 * Applies random edits from a fixed seed to a scene and compares the registries of live components
 * with a fresh scan after them. The scan is the reference, and a step label passed down to the
 * comparison tells which edit broke the match. Two shorter tests cover a renderer that disables
 * itself in OnEnable and a second scene that opens and closes beside the fixture's.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "RenderFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Renderers, masks and selectables are kept in registries as they are enabled and disabled; the render and
// mask passes read those instead of walking every object. The registries must always hold exactly what a walk
// over the scene would find, in the same order.
class LiveRegistryTest : public RenderFixture {
 protected:
  // Components marked for destruction are left out even before the flush, so a registry has to
  // drop them without waiting for it.
  template <typename T>
  std::vector<T*> Scanned() {
    std::vector<T*> out;
    for (T* c : m_scene->FindObjectsOfType<T>())
      if (!c->IsDestroying() && c->isActiveAndEnabled()) out.push_back(c);
    return out;
  }
  template <typename T>
  void ExpectMatchesScan(const std::string& step) {
    // Selectable's registry is read through allSelectables() rather than Live(). Whole vectors are
    // compared, so a wrong order or a duplicate fails just as a missing entry does.
    if constexpr (std::is_same_v<T, Selectable>)
      EXPECT_EQ(Selectable::allSelectables().In(*m_scene), Scanned<T>()) << step;
    else
      EXPECT_EQ(T::Live().In(*m_scene), Scanned<T>()) << step;
  }
  void ExpectAllMatchScans(const std::string& step) {
    ExpectMatchesScan<Renderer2D>(step);
    ExpectMatchesScan<SpriteMask>(step);
    ExpectMatchesScan<Selectable>(step);
  }
};

// A particle system turns itself on in its own OnEnable; it is registered all the same.
TEST_F(LiveRegistryTest, FollowsEveryWayOfTurningOnAndOffInScanOrder) {
  // Taking raw mt19937 values by modulus, without a distribution, gives the same numbers with
  // every standard library, so a failing step can be reached again.
  std::mt19937 random(7);
  std::vector<GameObject*> objects;
  for (int i = 0; i < 12; i++) {
    // Objects 0, 3, 6 and 9 are roots; the others go under a randomly picked earlier object.
    Transform* parent =
        objects.empty() || i % 3 == 0 ? nullptr : &objects[random() % objects.size()]->transform();
    GameObject* g = GameObject::Create("Object" + std::to_string(i), parent);
    if (i % 4 == 0) g->AddComponent<ParticleSystem>();
    g->AddComponent<SpriteRenderer>();
    if (i % 5 == 0) g->AddComponent<SpriteMask>();
    if (i % 3 == 1) g->AddComponent<Button>();
    objects.push_back(g);
  }
  ExpectAllMatchScans("built");
  for (int step = 0; step < 300; step++) {
    GameObject* g = objects[random() % objects.size()];
    // Destroyed objects can stay in the list until a flush; the continue also passes over this
    // step's check and flush.
    if (g->IsDestroying()) continue;
    std::string what;
    switch (random() % 7) {
      case 0:
        g->SetActive(!g->activeSelf());
        what = "active flag";
        break;
      case 1:
        if (auto* r = g->GetComponent<SpriteRenderer>()) r->SetEnabled(!r->enabled());
        what = "enabled flag";
        break;
      case 2: {
        GameObject* other = objects[random() % objects.size()];
        if (!other->IsDestroying()) g->transform().SetParent(random() % 2 ? &other->transform() : nullptr);
        what = "new parent";
        break;
      }
      case 3:
        // A renderer added later to an older object still sorts by its object.
        g->AddComponent<SpriteRenderer>();
        what = "renderer added";
        break;
      case 4:
        if (auto* m = g->GetComponent<SpriteMask>())
          m->SetEnabled(!m->enabled());
        else
          g->AddComponent<SpriteMask>();
        if (auto* b = g->GetComponent<Button>()) b->SetEnabled(!b->enabled());
        what = "mask and button";
        break;
      case 5:
        if (random() % 4 == 0) {
          Destroy(g);
          what = "object destroyed";
        } else if (auto* r = g->GetComponent<SpriteRenderer>()) {
          Destroy(r);
          what = "renderer destroyed";
        }
        break;
      default:
        objects.push_back(GameObject::Create("Late" + std::to_string(step), &g->transform()));
        objects.back()->AddComponent<SpriteRenderer>();
        what = "child created";
        break;
    }
    ExpectAllMatchScans("step " + std::to_string(step) + ": " + what);
    if (step % 10 == 0) {
      m_scene->FlushDestroyed();
      // The flush may have freed some of these objects, so the pointers are only compared with the
      // scene's live ones and not dereferenced.
      std::erase_if(objects, [&](GameObject* o) {
        for (GameObject* live : m_scene->Objects())
          if (live == o) return false;
        return true;
      });
      ExpectAllMatchScans("flushed at step " + std::to_string(step));
    }
  }
}

TEST_F(LiveRegistryTest, ARendererThatTurnsItselfOffWhileTurningOnIsNotKept) {
  struct Shy : SpriteRenderer {
    // Switching off here happens while the enabling is still under way, and the registry must not
    // end up holding the renderer.
    void OnEnable() override { SetEnabled(false); }
  };
  GameObject* g = GameObject::Create("Shy");
  g->AddComponent<Shy>();
  EXPECT_TRUE(Renderer2D::Live().In(*m_scene).empty());
  EXPECT_EQ(Scanned<Renderer2D>(), Renderer2D::Live().In(*m_scene));
}

TEST_F(LiveRegistryTest, ClosingTheSceneEmptiesTheRegistries) {
  size_t before = Renderer2D::Live().all().size();
  {
    // Objects created while this scene is open go to it, and leaving the block destroys it
    // together with its renderer.
    Scene other;
    GameObject::Create("Elsewhere")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(Renderer2D::Live().all().size(), before + 1);
    EXPECT_TRUE(Renderer2D::Live().In(*m_scene).size() == Scanned<Renderer2D>().size())
        << "a scene sees only its own renderers";
  }
  EXPECT_EQ(Renderer2D::Live().all().size(), before);
}

}  // namespace
