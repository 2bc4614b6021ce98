/*
 * Pins down the order in which a Scene calls component entry points when components are added,
 * enabled, ticked and destroyed, and when the scene closes. Recorder appends the calls it receives
 * to g_calls, and the tests compare that list with the exact sequence they expect. Take empties
 * the list as it reads, so a bare Take() throws away the calls made by setup before the step under
 * test. Hooks on Recorder let a test create or destroy objects from inside a callback.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records every entry point it receives as "label.Entry".
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string label, int order = 0) : m_label(std::move(label)), m_order(order) {}
  // Lower values run first: in the execution order test, 10 starts before 30 although it was added
  // later.
  int ExecutionOrder() const override { return m_order; }
  // The hooks run after their entry has been recorded, so calls they cause come behind it in
  // g_calls.
  std::function<void()> onUpdate;
  std::function<void()> onStart;
  std::function<void()> onAwake;

 protected:
  void Awake() override {
    Add("Awake");
    if (onAwake) onAwake();
  }
  void OnEnable() override { Add("OnEnable"); }
  void OnDisable() override { Add("OnDisable"); }
  void Start() override {
    Add("Start");
    if (onStart) onStart();
  }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void Update() override {
    Add("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* entry) { g_calls.push_back(m_label + "." + entry); }
  std::string m_label;
  int m_order;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    g_calls.clear();
  }
  std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
  Scene scene;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AddingToActiveObjectWakesAndEnablesAtOnceButStartsOnlyAtNextFrame) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  // A tick of 1/60 s holds one fixed step, so a single frame shows the whole order, with Start
  // ahead of FixedUpdate.
  scene.Tick(1.0f / 60);
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, TableOfActivationCases) {
  // act receives an inactive object with one Recorder on it, and expected lists the calls made
  // while act runs.
  struct Case {
    const char* name;
    std::function<void(GameObject*, Recorder*)> act;
    Calls expected;
  };
  std::vector<Case> cases = {
      {"inactive object: nothing until activated", [](GameObject*, Recorder*) {}, {}},
      {"activate: Awake then OnEnable",
       [](GameObject* g, Recorder*) { g->SetActive(true); },
       {"r.Awake", "r.OnEnable"}},
      {"activate, deactivate, activate: Awake once",
       [](GameObject* g, Recorder*) {
         g->SetActive(true);
         g->SetActive(false);
         g->SetActive(true);
       },
       {"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}},
      {"disabled behaviour on activation: Awake without OnEnable",
       [](GameObject* g, Recorder* r) {
         // Awake depends on the object being active, while OnEnable also needs the enabled flag,
         // so switching that off first leaves only Awake.
         r->SetEnabled(false);
         g->SetActive(true);
       },
       {"r.Awake"}},
      {"enable flag toggles on an active object",
       [](GameObject* g, Recorder* r) {
         g->SetActive(true);
         r->SetEnabled(false);
         r->SetEnabled(true);
       },
       {"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}},
      {"parent inactive keeps child asleep",
       [](GameObject* g, Recorder*) {
         GameObject* parent = GameObject::Create("P");
         parent->SetActive(false);
         // The object's own flag becomes true below, but an inactive ancestor still keeps it from
         // waking.
         g->transform().SetParent(&parent->transform());
         g->SetActive(true);
       },
       {}},
  };
  // Objects from earlier cases stay in the scene, but no tick runs in this loop, so they add no
  // calls to later ones.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create("G");
    go->SetActive(false);
    Recorder* r = go->AddComponent<Recorder>("r");
    Take();
    c.act(go, r);
    EXPECT_EQ(Take(), c.expected);
  }
}

TEST_F(LifecycleTest, StartWaitsForEnableAndRunsInExecutionOrder) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>("menu", 30);
  go->AddComponent<Recorder>("game", 10);
  Recorder* data = go->AddComponent<Recorder>("data", 20);
  // Disabling comes before the first tick, so this component has had Awake but its Start is still
  // owed and waits for the flag.
  data->SetEnabled(false);
  Take();
  scene.Tick(1.0f / 60);
  Calls calls = Take();
  Calls starts;
  for (auto& c : calls)
    if (c.ends_with(".Start")) starts.push_back(c);
  EXPECT_EQ(starts, (Calls{"game.Start", "menu.Start"}));
  data->SetEnabled(true);
  Take();
  scene.Tick(1.0f / 60);
  // Pending starts come before all other calls of a frame, so data leads the list even though game
  // has a lower order and updates in the same tick.
  EXPECT_EQ(Take().front(), "data.Start");
}

TEST_F(LifecycleTest, ObjectCreatedDuringStartStartsInTheSamePassNeverInsideTheCall) {
  GameObject* go = GameObject::Create("A");
  Recorder* a = go->AddComponent<Recorder>("a");
  // Awake and OnEnable of b run inside AddComponent, hence before "created". Its Start has to wait
  // until a's Start returns, but still belongs to the same pass.
  a->onStart = [] {
    GameObject::Create("B")->AddComponent<Recorder>("b");
    g_calls.push_back("created");
  };
  Take();
  scene.Tick(1.0f / 60);
  Calls calls = Take();
  Calls expectedPrefix = {"a.Start", "b.Awake", "b.OnEnable", "created", "b.Start"};
  // The slice below takes five entries, so a shorter list must stop the test here.
  ASSERT_GE(calls.size(), expectedPrefix.size());
  EXPECT_EQ(Calls(calls.begin(), calls.begin() + 5), expectedPrefix);
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
  GameObject* victim = GameObject::Create("Victim");
  // Order 10 puts the victim after the killer in each phase, so its Update is still to come when
  // the killer destroys it.
  Recorder* v = victim->AddComponent<Recorder>("v", 10);
  GameObject* killer = GameObject::Create("Killer");
  Recorder* k = killer->AddComponent<Recorder>("k", 0);
  Ref<GameObject> victimRef(victim);
  // This first tick gets both Start calls out of the way, so the list checked later holds one
  // plain frame.
  scene.Tick(1.0f / 60);
  Take();
  k->onUpdate = [&] {
    Destroy(victim);
    EXPECT_TRUE(victimRef.IsValid()) << "handles stay valid until the frame ends";
    k->onUpdate = nullptr;
  };
  (void)v;
  scene.Tick(1.0f / 60);
  // The victim still gets FixedUpdate, which runs before the killer's Update. After Destroy it
  // gets no Update or LateUpdate, and its OnDisable and OnDestroy close the frame.
  EXPECT_EQ(Take(), (Calls{"k.FixedUpdate", "v.FixedUpdate", "k.Update", "k.LateUpdate", "v.OnDisable",
                           "v.OnDestroy"}));
  EXPECT_FALSE(victimRef.IsValid());
  EXPECT_EQ(scene.Find("Victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsSubtreeAndNeverAwokenComponentsGetNoOnDestroy) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", &parent->transform());
  child->AddComponent<Recorder>("child");
  GameObject* sleeper = GameObject::Create("Sleeper", &parent->transform());
  // Deactivating before the component is added means the component never wakes, and so it is owed
  // no farewell calls.
  sleeper->SetActive(false);
  sleeper->AddComponent<Recorder>("sleeper");
  Ref<GameObject> childRef(child);
  Take();
  Destroy(parent);
  scene.FlushDestroyed();
  EXPECT_EQ(Take(), (Calls{"child.OnDisable", "child.OnDestroy"}));
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(scene.Objects().empty());
}

// Fills its memory with garbage as it is freed and keeps it until the test ends, so reading a destroyed
// component crashes in every build, not only under the address sanitizer.
class Scribbled : public Recorder {
 public:
  using Recorder::Recorder;
  // Runs after the destructor has finished. The class declares no operator new, so the block came
  // from the global one and Bury must give it back there.
  static void operator delete(void* memory, std::size_t size) {
    std::memset(memory, 0xA5, size);
    graveyard.push_back(memory);
  }
  // Takes the list away before freeing, so no block can be freed twice by a later call.
  static void Bury() {
    for (void* memory : std::exchange(graveyard, {})) ::operator delete(memory);
  }
  static inline std::vector<void*> graveyard;
};

TEST_F(LifecycleTest, DestroyedComponentsAreNotReadAfterTheyAreFreed) {
  GameObject* go = GameObject::Create("Holder");
  go->AddComponent<Scribbled>("alone");
  auto* kept = go->AddComponent<Recorder>("kept");
  Take();
  Destroy(go->GetComponent<Scribbled>());
  scene.FlushDestroyed();
  EXPECT_EQ(Take(), (Calls{"alone.OnDisable", "alone.OnDestroy"}));
  EXPECT_EQ(go->GetComponent<Scribbled>(), nullptr);
  EXPECT_EQ(go->GetComponent<Recorder>(), kept);
  // A whole object's components go the same way.
  go->AddComponent<Scribbled>("second");
  Destroy(go);
  scene.FlushDestroyed();
  EXPECT_TRUE(scene.Objects().empty());
  // Two blocks show that both ways of destruction reached this class's operator delete: one
  // component on its own, one along with its object.
  EXPECT_EQ(Scribbled::graveyard.size(), 2u);
  Scribbled::Bury();
}

TEST_F(LifecycleTest, ClosingASceneDisablesThenDestroysWhatIsAwake) {
  {
    // Objects created from here on belong to this newer scene, not to the fixture's, so leaving
    // the block ends them.
    Scene closing;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>("a");
    GameObject* b = GameObject::Create("B");
    auto* rb = b->AddComponent<Recorder>("b");
    // Its OnDisable happens here and is dropped by the Take below, so closing the scene owes b
    // only OnDestroy.
    rb->SetEnabled(false);
    GameObject* sleeper = GameObject::Create("Sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>("sleeper");
    Take();
  }
  // Every OnDisable before any OnDestroy; never-awoken components get neither.
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesASceneSwitch) {
  GameObject* keep = GameObject::Create("Keep");
  keep->SetDontDestroyOnLoad(true);
  GameObject::Create("Drop");
  // Works at once: the roots are counted with no tick or flush in between.
  scene.DestroyNonPersistent();
  ASSERT_EQ(scene.Roots().size(), 1u);
  EXPECT_EQ(scene.Roots()[0]->GetName(), "Keep");
}

TEST_F(LifecycleTest, ConstructionDefersAwakeUntilTheTreeIsActivated) {
  GameObject* root;
  {
    Scene::ConstructionScope building(scene);
    root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    root->AddComponent<Recorder>("root");
    child->AddComponent<Recorder>("child");
    EXPECT_TRUE(Take().empty());
  }
  // The walk completes Awake and OnEnable on the parent before it goes down to the child, instead
  // of waking the whole tree first.
  scene.Activate(*root);
  EXPECT_EQ(Take(), (Calls{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, OneFixedStepPerSixtiethOfASecondAndNoneWhilePaused) {
  GameObject::Create("A")->AddComponent<Recorder>("a");
  // Counts steps since the last call, because Take empties the list each time.
  auto fixedSteps = [&] {
    int n = 0;
    for (auto& c : Take())
      if (c == "a.FixedUpdate") n++;
    return n;
  };
  // Over 120 ticks, rounding in the summed time must neither lose a step nor add one.
  for (int i = 0; i < 120; i++) scene.Tick(1.0f / 60);
  EXPECT_EQ(fixedSteps(), 120);
  scene.Tick(1.0f / 30);
  EXPECT_EQ(fixedSteps(), 2);
  Time::timeScale = 0.0f;
  scene.Tick(1.0f / 60);
  EXPECT_EQ(fixedSteps(), 0);
  Time::timeScale = 1.0f;
  // A third of a second at 60 steps per second gives the 20 steps, while the unscaled delta still
  // reports all 5 seconds.
  scene.Tick(5.0f);  // a long hitch simulates at most a third of a second
  EXPECT_EQ(fixedSteps(), 20);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 5.0f);
}

}  // namespace
