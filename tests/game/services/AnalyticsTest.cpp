/*
 * Checks which Java method each analytics call ends in and the exact argument text it passes. One
 * table pairs calls with the line the test bridge should log, and two tests share it: the first
 * runs each entry in a fresh world, the second runs them all over a bridge without a Java side and
 * expects no log file. A separate table fixes the JSON written for property maps, on which the
 * expected arguments rest.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/JavaBridgeNone.h"
#include "game/services/Analytics.h"
#include "game/services/AppsflyerEvent.h"
#include "game/services/FirebaseEvent.h"
#include "game/services/ServicesWorld.h"
#include "game/services/TGAEvent.h"
#include "game/services/ThinkingdataEvent.h"

using namespace neatly;

namespace {

// The call is stored, not made, while the table is built, because it needs a ServicesWorld to
// exist first.
struct Case {
  const char* name;
  std::function<void()> call;
  // The line the test SDK logs, or "" when nothing reaches the Java side.
  std::string line;
};

// At namespace scope, so the lambdas below can use it without capturing it.
const EventProperties HINT{{"ad_type", "Hint"}};

// A missing map is not treated alike everywhere: the facade and AppsFlyer events send "null", the
// thinking and Firebase events send an empty string, and the property setters send nothing. Maps
// travel as JSON text inside a JSON string, hence the escaped quotes in the expected lines.
std::vector<Case> Cases() {
  return {
      {"facade event", [] { TGAEvent::TrackEvent("ShowAD", HINT); },
       R"({"method":"TD_Event","args":["ShowAD","{\"ad_type\":\"Hint\"}"]})"},
      {"facade event without a map", [] { TGAEvent::TrackEvent("ShowAD", std::nullopt); },
       R"({"method":"TD_Event","args":["ShowAD","null"]})"},
      {"thinking event",
       [] {
         // An int is written as 3, without a decimal point, whereas the whole float in the "user
         // add" entry keeps its ".0".
         TGAEvent::ThinkingTrackEvent("level_start", EventProperties{{"level", 3}});
       },
       R"({"method":"TrackThinkingEvent","args":["level_start","{\"level\":3}"]})"},
      {"thinking event without a map", [] { TGAEvent::ThinkingTrackEvent("level_start", std::nullopt); },
       R"({"method":"TrackThinkingEvent","args":["level_start",""]})"},
      {"firebase event",
       [] {
         // 1.5 is exact in binary, so this entry tests the routing and not the rounding of floats.
         TGAEvent::FirebaseTrackEvent("tap", EventProperties{{"x", 1.5f}});
       },
       R"({"method":"TrackFirebaseEvent","args":["tap","{\"x\":1.5}"]})"},
      {"firebase event without a map", [] { TGAEvent::FirebaseTrackEvent("tap", std::nullopt); },
       R"({"method":"TrackFirebaseEvent","args":["tap",""]})"},
      {"appsflyer event without a map", [] { TGAEvent::AppsflyerTrackEvent("ad_success", std::nullopt); },
       R"({"method":"TrackAppsflyerEvent","args":["ad_success","null"]})"},
      {"super property", [] { TGAEvent::TrackUserSuperProperty("channel", std::string("store")); },
       R"({"method":"SetThinkingSuperProperties","args":["{\"channel\":\"store\"}"]})"},
      {"user set", [] { TGAEvent::TrackUserUpdateProperty("level", 12); },
       R"({"method":"SetThinkingUserSetProperties","args":["{\"level\":12}"]})"},
      {"user add, a float", [] { TGAEvent::TrackUserAddProperty("coins", 20.0f); },
       R"({"method":"SetThinkingUserAddOnceProperties","args":["{\"coins\":20.0}"]})"},
      {"user set once", [] { TGAEvent::TrackUserSetOnceProperty("first_level", 1); },
       R"({"method":"SetThinkingUserSetOnceProperties","args":["{\"first_level\":1}"]})"},
      {"dovrel super", [] { Dovrel::Analytics::SetThinkSuperProperties(HINT); },
       R"({"method":"setThinkingDataUserSuperProperty","args":["{\"ad_type\":\"Hint\"}"]})"},
      {"dovrel user", [] { Dovrel::Analytics::SetThinkUser(HINT); },
       R"({"method":"setThinkingDataUserProperty","args":["{\"ad_type\":\"Hint\"}"]})"},
      {"dovrel once", [] { Dovrel::Analytics::SetThinkUserOnce(HINT); },
       R"({"method":"setThinkingDataUserOnce","args":["{\"ad_type\":\"Hint\"}"]})"},
      {"dovrel add", [] { Dovrel::Analytics::SetThinkUserAdd(HINT); },
       R"({"method":"setThinkingDataUserAdd","args":["{\"ad_type\":\"Hint\"}"]})"},
      // Empty event names and missing property maps go nowhere.
      {"empty name, facade", [] { TGAEvent::TrackEvent("", HINT); }, ""},
      {"empty name, thinking", [] { TGAEvent::ThinkingTrackEvent("", HINT); }, ""},
      {"empty name, firebase", [] { TGAEvent::FirebaseTrackEvent("", HINT); }, ""},
      {"empty name, appsflyer", [] { TGAEvent::AppsflyerTrackEvent("", HINT); }, ""},
      {"missing map, dovrel user", [] { Dovrel::Analytics::SetThinkUser(std::nullopt); }, ""},
      {"missing map, thinking super", [] { ThinkingdataEvent::SetThinkingSuperProperties(std::nullopt); },
       ""},
      {"missing map, thinking set", [] { ThinkingdataEvent::SetThinkingUserSet(std::nullopt); }, ""},
      {"missing map, thinking add", [] { ThinkingdataEvent::SetThinkingUserAdd(std::nullopt); }, ""},
      {"missing map, thinking once", [] { ThinkingdataEvent::SetThinkingUserSetOnce(std::nullopt); }, ""},
  };
}

TEST(AnalyticsTest, EachCallReachesItsJavaMethodWithTheJsonOfItsMap) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A new world for each case starts with an empty log, so lines from an earlier call cannot
    // satisfy or spoil the comparison.
    ServicesWorld world;
    c.call();
    // Comparing the whole list catches a second, unwanted line as well as a missing one. An empty
    // expected line stands for an empty list.
    EXPECT_EQ(world.AnalyticsLines(), c.line.empty() ? std::vector<std::string>{} : std::vector{c.line});
  }
}

TEST(AnalyticsTest, WithoutAJavaSideEveryCallIsANoOp) {
  // Stays alive through the loop, so every call meets the bridge that has no Java side.
  ServicesWorld world(std::make_unique<engine::NoJavaBridge>());
  for (const Case& c : Cases()) c.call();
  // The log file must not exist at all, which is stricter than finding it empty.
  EXPECT_FALSE(world.data().Exists(engine::TestSdkBridge::ANALYTICS_FILE));
}

TEST(EventPropertiesTest, JsonKeepsKeyOrderEscapesTextAndWritesEachKeyOnce) {
  struct Row {
    EventProperties map;
    const char* json;
  };
  // A repeated key keeps its first position but takes the last value: k=1, other=2, k=3 becomes
  // k=3, other=2. Keys are not sorted, so b stays ahead of a. The float and the double 0.1 must
  // both print as 0.1, each at its own precision, and 1 shifted by 40 is 1099511627776, which
  // needs 64 bits.
  const Row rows[] = {
      {{}, "{}"},
      {{{"ad_type", "Hint"}}, R"({"ad_type":"Hint"})"},
      {{{"b", 1}, {"a", 2}}, R"({"b":1,"a":2})"},
      {{{"k", 1}, {"other", 2}, {"k", 3}}, R"({"k":3,"other":2})"},
      {{{"say \"hi\"", "line\nbreak\\"}}, R"({"say \"hi\"":"line\nbreak\\"})"},
      {{{"f", 0.1f}, {"d", 0.1}, {"big", int64_t{1} << 40}, {"neg", -7}},
       R"({"f":0.1,"d":0.1,"big":1099511627776,"neg":-7})"},
      {{{"w", 3.0f}}, R"({"w":3.0})"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.map.ToJson(), r.json);
  // No map at all gives "null", distinct from the "{}" of an empty map; this is the text that the
  // facade event without a map sends.
  EXPECT_EQ(EventProperties::ToJson(std::nullopt), "null");
}

}  // namespace
