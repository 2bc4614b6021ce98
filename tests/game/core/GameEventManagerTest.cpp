/*
 * Checks the event bus: who receives an event, in what order, and what happens when listeners
 * change, raise further events or throw during delivery. Recorders write their names into a log
 * owned by the test, so comparing the log shows both the receivers and their order. Events raised
 * here are delivered before the raising call returns. Because the registry outlives each test,
 * listeners are registered through a scope that removes them, and tests that add generic listeners
 * use event types of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"

namespace neatly {
namespace {

// Event types of this file only: the registry is shared by the whole process and never cleared.
class TestEvent_Order final : public Nullable_GameEvent {};
class TestEvent_Outer final : public Nullable_GameEvent {};
class TestEvent_Inner final : public Nullable_GameEvent {};
class TestEvent_Changes final : public Nullable_GameEvent {};
class TestEvent_Duplicates final : public Nullable_GameEvent {};
class TestEvent_Identity final : public Nullable_GameEvent {};
class TestEvent_Throws final : public Nullable_GameEvent {};
// No test may register a listener for this type: an entry stays once it is made, and the test
// checks that there is none.
class TestEvent_NeverListened final : public Nullable_GameEvent {};
class TestEvent_Functions final : public Nullable_GameEvent {};

using Log = std::vector<std::string>;

// A listener that writes its name into a shared log, then runs an optional action.
class Recorder {
 public:
  // The log is kept by reference, so it must be declared before the recorder and outlive it.
  Recorder(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
  virtual ~Recorder() = default;

  void OnEvent(const GameEventData& data) {
    m_log.push_back(m_name);
    // Keeps the address, not a copy. It can be compared with a record the test still holds, but
    // not read after a temporary record is gone.
    m_lastData = &data;
    // A copy, so an action may replace itself while it runs.
    if (std::function<void()> action = m_action) action();
  }
  // These two are virtual so that the identity test can compare pointers to virtual member
  // functions, which have to be told apart by more than the owner.
  virtual void OnFirst(const GameEventData&) { m_log.push_back(m_name + ".first"); }
  virtual void OnSecond(const GameEventData&) { m_log.push_back(m_name + ".second"); }

  std::string m_name;
  Log& m_log;
  std::function<void()> m_action;
  const GameEventData* m_lastData = nullptr;
};

// Removes, when it ends, every registration made through it, so no test leaks listeners into another.
class ListenerScope {
 public:
  // Undoes registrations newest first. A listener that the test already removed itself is no
  // problem, since removing an absent one does nothing. Declare the scope after the recorders: it
  // is then destroyed before them, and the bus never holds a dead owner.
  ~ListenerScope() {
    for (auto it = m_removers.rbegin(); it != m_removers.rend(); ++it) (*it)();
  }

  template <typename T>
  void Listen(Recorder* owner, void (Recorder::*handler)(const GameEventData&) = &Recorder::OnEvent) {
    GameEventManager::AddEventListener<T>(owner, handler);
    // Captures the exact owner and handler, since removal matches on the pair.
    m_removers.push_back([owner, handler] { GameEventManager::RemoveEventListener<T>(owner, handler); });
  }

 private:
  std::vector<std::function<void()>> m_removers;
};

template <typename T>
void Raise() {
  // The temporary record lives until the call returns, which is long enough because these events
  // are delivered within it.
  GameEventManager::AddGameEvent<T>(Nullable_GameEvent::EventData());
}

TEST(GameEventManagerTest, RaisingOrRemovingWithoutListenersChangesNothing) {
  Log log;
  Recorder stranger("stranger", log);
  EXPECT_NO_THROW(Raise<TestEvent_NeverListened>());
  GameEventManager::RemoveEventListener<TestEvent_NeverListened>(&stranger, &Recorder::OnEvent);
  EXPECT_NO_THROW(GameEventManager::TryDispatchPendingEvents());
  // Neither raising nor removing may create an entry as a side effect.
  EXPECT_FALSE(GameEventManager::HasListenerEntry<TestEvent_NeverListened>());
  EXPECT_TRUE(log.empty());
}

TEST(GameEventManagerTest, DeliversOnceToEachListenerInRegistrationOrderWithTheRaisersRecord) {
  Log log;
  Recorder a("a", log), b("b", log), c("c", log);
  ListenerScope scope;
  // Registered in an order that is not alphabetical, so sorting by name could not pass for
  // registration order.
  scope.Listen<TestEvent_Order>(&b);
  scope.Listen<TestEvent_Order>(&a);
  scope.Listen<TestEvent_Order>(&c);

  const Nullable_GameEvent::EventData data;
  GameEventManager::AddGameEvent<TestEvent_Order>(data);
  EXPECT_EQ(log, (Log{"b", "a", "c"}));
  // Equal addresses show that listeners see the raiser's own record and not a copy.
  EXPECT_EQ(a.m_lastData, &data);
  EXPECT_EQ(c.m_lastData, &data);

  // The per-frame pass must not deliver anything a second time.
  GameEventManager::TryDispatchPendingEvents();
  EXPECT_EQ(log.size(), 3u);
}

TEST(GameEventManagerTest, OnlyTheExactConcreteTypeIsDelivered) {
  Log log;
  Recorder family("family", log), complete("complete", log), objectFamily("objectFamily", log);
  ListenerScope scope;
  // Listening to a base event type does not subscribe to the types derived from it. Seven events
  // are raised below, and just the one whose exact type has a listener is logged.
  scope.Listen<Level_GameEvent>(&family);
  scope.Listen<GameEvent_LevelComplete>(&complete);
  scope.Listen<LevelObject_GameEvent>(&objectFamily);

  const Level_GameEvent::EventData level(nullptr, "");
  GameEventManager::AddGameEvent<GameEvent_LevelConditionMet>(level);
  GameEventManager::AddGameEvent<GameEvent_LevelReset>(level);
  GameEventManager::AddGameEvent<GameEvent_LevelTransitionInComplete>(level);
  GameEventManager::AddGameEvent<GameEvent_LevelTransitionOut>(level);
  GameEventManager::AddGameEvent<GameEvent_LevelTransitionOutComplete>(level);
  GameEventManager::AddGameEvent<GameEvent_LevelComplete>(level);
  GameEventManager::AddGameEvent<GameEvent_ObjectPickedUp>(
      LevelObject_GameEvent::EventData(engine::Ref<LevelObject>()));
  EXPECT_EQ(log, (Log{"complete"}));
}

TEST(GameEventManagerTest, ChangesDuringDeliveryApplyFromTheNextEvent) {
  Log log;
  Recorder first("first", log), second("second", log), third("third", log), late("late", log);
  ListenerScope scope;
  scope.Listen<TestEvent_Changes>(&first);
  scope.Listen<TestEvent_Changes>(&second);
  scope.Listen<TestEvent_Changes>(&third);
  // During the first event this removes the second listener and adds a late one, yet second still
  // runs and late does not: the delivery under way keeps the list it started with. The third
  // listener removes itself in the same way, so the next event finds first and late.
  first.m_action = [&] {
    // Clears itself so that the second event does not repeat the changes. This is possible while
    // it runs because OnEvent calls a copy.
    first.m_action = nullptr;
    GameEventManager::RemoveEventListener<TestEvent_Changes>(&second, &Recorder::OnEvent);
    scope.Listen<TestEvent_Changes>(&late);
  };
  third.m_action = [&] {
    third.m_action = nullptr;
    GameEventManager::RemoveEventListener<TestEvent_Changes>(&third, &Recorder::OnEvent);
  };

  Raise<TestEvent_Changes>();
  EXPECT_EQ(log, (Log{"first", "second", "third"}));
  log.clear();
  Raise<TestEvent_Changes>();
  EXPECT_EQ(log, (Log{"first", "late"}));
}

TEST(GameEventManagerTest, EachRegistrationRunsAndRemovalTakesTheMostRecent) {
  Log log;
  Recorder a("a", log), b("b", log);
  ListenerScope scope;
  // The same owner and handler are registered twice on purpose: registrations are not merged, so a
  // runs twice for each event.
  scope.Listen<TestEvent_Duplicates>(&a);
  scope.Listen<TestEvent_Duplicates>(&b);
  scope.Listen<TestEvent_Duplicates>(&a);

  Raise<TestEvent_Duplicates>();
  EXPECT_EQ(log, (Log{"a", "b", "a"}));

  // Dropping the later registration keeps a ahead of b.
  log.clear();
  GameEventManager::RemoveEventListener<TestEvent_Duplicates>(&a, &Recorder::OnEvent);
  Raise<TestEvent_Duplicates>();
  EXPECT_EQ(log, (Log{"a", "b"}));

  log.clear();
  GameEventManager::RemoveEventListener<TestEvent_Duplicates>(&a, &Recorder::OnEvent);
  // The previous line removed the last registration of a, so this one finds nothing and must leave
  // b alone.
  GameEventManager::RemoveEventListener<TestEvent_Duplicates>(&a, &Recorder::OnEvent);
  GameEventManager::RemoveEventListener<TestEvent_Duplicates>(&b, &Recorder::OnEvent);
  Raise<TestEvent_Duplicates>();
  EXPECT_TRUE(log.empty());
  // The emptied type keeps its entry.
  EXPECT_TRUE(GameEventManager::HasListenerEntry<TestEvent_Duplicates>());
  EXPECT_EQ(GameEventManager::GetListenerCount<TestEvent_Duplicates>(), 0u);
}

TEST(GameEventManagerTest, ACallbackIsItsOwnerAndItsHandler) {
  Log log;
  Recorder one("one", log), two("two", log);
  ListenerScope scope;
  // The three registrations differ in owner, in handler or in both. Matching on the owner alone
  // would also drop one.second, and matching on the handler alone would also drop two.first.
  scope.Listen<TestEvent_Identity>(&one, &Recorder::OnFirst);
  scope.Listen<TestEvent_Identity>(&one, &Recorder::OnSecond);
  scope.Listen<TestEvent_Identity>(&two, &Recorder::OnFirst);

  Raise<TestEvent_Identity>();
  EXPECT_EQ(log, (Log{"one.first", "one.second", "two.first"}));

  // Virtual handlers of one class differ only in their slot; the other owner's OnFirst stays.
  log.clear();
  GameEventManager::RemoveEventListener<TestEvent_Identity>(&one, &Recorder::OnFirst);
  Raise<TestEvent_Identity>();
  EXPECT_EQ(log, (Log{"one.second", "two.first"}));
}

// A free function has no object to hold a log, so it writes to this global, which the test clears
// before use.
Log g_functionLog;
void RecordFunctionCall(const GameEventData&) {
  g_functionLog.push_back("function");
}

TEST(GameEventManagerTest, FreeFunctionsAreToldApartByTheirOwnerKey) {
  g_functionLog.clear();
  // Only the addresses matter as keys; the values are not used.
  int keyA = 0, keyB = 0;
  GameEventManager::AddEventListener<TestEvent_Functions>(&keyA, &RecordFunctionCall);
  GameEventManager::AddEventListener<TestEvent_Functions>(&keyB, &RecordFunctionCall);
  Raise<TestEvent_Functions>();
  EXPECT_EQ(g_functionLog.size(), 2u);

  GameEventManager::RemoveEventListener<TestEvent_Functions>(&keyA, &RecordFunctionCall);
  Raise<TestEvent_Functions>();
  // Two calls from the first event and one from the second, as keyB's registration is still there.
  EXPECT_EQ(g_functionLog.size(), 3u);
  GameEventManager::RemoveEventListener<TestEvent_Functions>(&keyB, &RecordFunctionCall);
  // These listeners are not registered through a ListenerScope, so the test has to remove both
  // itself.
  EXPECT_EQ(GameEventManager::GetListenerCount<TestEvent_Functions>(), 0u);
}

TEST(GameEventManagerTest, NestedRaisesAreDeliveredBeforeTheOuterEventGoesOn) {
  Log log;
  Recorder outerA("outerA", log), outerB("outerB", log), inner("inner", log);
  ListenerScope scope;
  scope.Listen<TestEvent_Outer>(&outerA);
  scope.Listen<TestEvent_Outer>(&outerB);
  scope.Listen<TestEvent_Inner>(&inner);
  // Delivery is depth first. outerA raises inner, and inner raises the outer type again, which
  // runs outerA and outerB. Then the calls return and the first outer event goes on to its own
  // outerB, which gives the two outerB entries at the end.
  outerA.m_action = [] { Raise<TestEvent_Inner>(); };
  // The inner listener raises the outer type again once: that delivery runs both outer listeners in full.
  inner.m_action = [&] {
    inner.m_action = nullptr;
    // Without this the nested outer event would make outerA raise the inner event once more.
    outerA.m_action = nullptr;
    Raise<TestEvent_Outer>();
  };

  Raise<TestEvent_Outer>();
  EXPECT_EQ(log, (Log{"outerA", "inner", "outerA", "outerB", "outerB"}));
}

TEST(GameEventManagerTest, AFailingCallbackStopsTheEventAndReachesTheRaiser) {
  Log log;
  Recorder before("before", log), thrower("thrower", log), after("after", log);
  ListenerScope scope;
  scope.Listen<TestEvent_Throws>(&before);
  scope.Listen<TestEvent_Throws>(&thrower);
  scope.Listen<TestEvent_Throws>(&after);
  // The exception passes through the bus to whoever raised the event, and listeners registered
  // after the failing one are not called for that event.
  thrower.m_action = [] { throw std::runtime_error("listener failed"); };

  EXPECT_THROW(Raise<TestEvent_Throws>(), std::runtime_error);
  EXPECT_EQ(log, (Log{"before", "thrower"}));

  // The bus is left usable: the next event reaches everyone once the failure is gone.
  log.clear();
  thrower.m_action = nullptr;
  // No registration is lost through the failure: the same three listeners run in the same order.
  Raise<TestEvent_Throws>();
  EXPECT_EQ(log, (Log{"before", "thrower", "after"}));
}

TEST(GameEventManagerTest, EventDataFillsOnlyItsFieldsAndLeavesTheRestEmpty) {
  // A plain record has to start with zero, false, empty or null fields, as listeners may look at
  // fields that the raised event does not fill.
  const GameEventData empty;
  EXPECT_EQ(empty.StackingIndex, 0);
  EXPECT_EQ(empty.Count, 0);
  EXPECT_FALSE(empty.State);
  EXPECT_TRUE(empty.SolutionId.empty());
  EXPECT_EQ(empty.Collision, nullptr);
  EXPECT_EQ(empty.Position.x, 0.0f);
  EXPECT_EQ(empty.Position.y, 0.0f);
  EXPECT_FALSE(empty.LevelObject || empty.SceneObject || empty.LevelInterface || empty.Interlude ||
               empty.ObjectController || empty.Target || empty.Container || empty.Drawer ||
               empty.CleanableSurface || empty.CollisionGrid || empty.MenuItem || empty.OtherObject);

  // Each constructor fills its own field and leaves the other's at the default: a level record
  // keeps index 0, and a placed record keeps an empty solution id.
  const Level_GameEvent::EventData level(nullptr, "solution-b");
  EXPECT_EQ(level.SolutionId, "solution-b");
  EXPECT_EQ(level.StackingIndex, 0);

  const GameEvent_ObjectPlaced::EventData placed(nullptr, 3);
  EXPECT_EQ(placed.StackingIndex, 3);
  EXPECT_TRUE(placed.SolutionId.empty());
}

TEST(GameEventManagerTest, OnlySolvedControllersWaitForUnpausedGameplay) {
  // A solved controller is held back until gameplay is unpaused, while the click and level
  // completion events go out at once.
  EXPECT_EQ(GameEvent_ObjectControllerSolved().DispatchCondition(), EventDispatchCondition::GameplayUnpaused);
  EXPECT_EQ(GameEvent_ObjectClicked().DispatchCondition(), EventDispatchCondition::Immediate);
  EXPECT_EQ(GameEvent_LevelComplete().DispatchCondition(), EventDispatchCondition::Immediate);
}

}  // namespace
}  // namespace neatly
