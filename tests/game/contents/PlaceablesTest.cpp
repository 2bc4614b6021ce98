/*
 * Loads a level whose data holds several bad entries and checks that each gives one precise error
 * while the rest of the level stays playable. An error sink collects log lines from before the
 * scene loads until TearDown. The tests then drag a sliding bin and a sock with the scripted
 * pointer, to show that an open bin accepts the sock and solves the level, and that a shut one
 * does not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/cleaning/CleanableSurface.h"
#include "game/contents/Placeables.h"
#include "game/drag/DragObject.h"
#include "game/drawers/Drawer.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "support/PointerLevelTest.h"

namespace neatly {
namespace {

// The contents fixture: a sliding bin that takes a sock, with badly authored entries around it.
class PlaceablesTest : public PointerLevelTest {
 protected:
  void SetUp() override {
    // Added before the scene loads, so that errors reported during loading are caught. The sink
    // captures the fixture, which is why TearDown has to remove it.
    m_sink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    world.Load("ContentsLevels");
    world.Frames(1);
    input = &engine::ScriptedInput::Install();
    engine::Random::InitState(1234);
    auto task = LevelManager::Instance->StartLevel(1, false, -1);
    ASSERT_TRUE(task.IsDone());
    world.Frames(2);
  }
  void TearDown() override {
    engine::Input::SetSource(nullptr);
    engine::Log::RemoveSink(m_sink);
  }
  // Returns null for a missing object or component without failing the test, so callers check the
  // result before they use it.
  template <class T>
  T* Get(const std::string& path) {
    engine::Transform* t = LevelManager::Instance->ActiveLevelInterface->LevelTransform()->Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
  }
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    Press(from);
    MoveTo(to, 15);
    Release();
  }

  std::vector<std::string> errors;

 private:
  int m_sink = 0;
};

// Each bad entry is one error naming the level file, the object and the field; the level loads and the sock
// put in the bin still solves it.
TEST_F(PlaceablesTest, BadEntriesAreEachReportedOnceAndTheRestPlays) {
  const std::string file = "Levels/ContentsLevels/Tidy.json: object ";
  const std::vector<std::string> expected = {
      file +
          "'Tidy/Tidy Up' component Placeables: field 'objects[1]': path 'Floor:BoxCollider2D' names a "
          "BoxCollider2D, not a LevelObject",
      file + "'Tidy/Smudge' component CleanableSurface: field 'SpriteRenderer': names no SpriteRenderer",
      file + "'Tidy/Crate' component Container: field 'ContentTargetStates': the container has no slots",
      file +
          "'Tidy/Tidy Up' component Placeables: field 'drawers[1]': drawer 'Tidy/Shelf' has no "
          "ObjectsContainer",
  };
  for (const std::string& message : expected) {
    SCOPED_TRACE(message);
    // Searches within each line, since the logged text may carry more than the message. A count of
    // one rules out repeats, and the size check after the loop rules out errors that are not in
    // the list.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const std::string& e) { return e.find(message) != std::string::npos; }),
              1);
  }
  EXPECT_EQ(errors.size(), expected.size()) << ::testing::PrintToString(errors);

  auto* bin = Get<Drawer>("Bin");
  auto* sock = Get<DragObject>("Sock");
  ASSERT_TRUE(bin && sock);
  // Pulls the bin down by 1.5 units to open it. The sock can only be dropped in after this, so the
  // open state is asserted first.
  Drag({-1, 2}, {-1, 0.5f});
  Seconds(0.5f);
  ASSERT_TRUE(bin->Open());
  Drag({-1, -3.5f}, {-1, 1.5f});
  Seconds(0.3f);
  EXPECT_TRUE(bin->ContainsObject(sock));
  Level* level = LevelManager::Instance->ActiveLevelInterface->Level.Get();
  // The bad object and drawer entries must not count as unmet requirements, or the level could not
  // complete with the sock alone.
  EXPECT_TRUE(level->Completed());
  EXPECT_EQ(level->solvedSolutionId, "Placeables_0");
}

// An object let go over a shut drawer stays out of it.
TEST_F(PlaceablesTest, OnlyAnOpenDrawerTakesWhatIsLetGoOverIt) {
  auto* bin = Get<Drawer>("Bin");
  auto* sock = Get<DragObject>("Sock");
  // Carries the sock up without opening the bin first, so the shut state is the reason it is
  // refused.
  Drag({-1, -3.5f}, {-1, 2.5f});
  Seconds(0.3f);
  EXPECT_FALSE(bin->ContainsObject(sock)) << "the bin is shut";
  EXPECT_FALSE(sock->Placed());
}

}  // namespace
}  // namespace neatly
