/*
 * Answers Java bridge calls with in-process C++ objects: a caller finds a class by name, gets an
 * object from a static method or field, and invokes methods whose signature is compared as text
 * before the body runs. Bodies log, append an analytics line, or act on one shared State, which
 * drives the overlay in the current scene. Ad results travel back as code strings through
 * JavaBridge::SendMessage. The objects hold State weakly, so ad and banner calls made after the
 * bridge is gone do nothing.
 */
#include "engine/platform/TestSdkBridge.h"

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JavaBridgeSettings.h"
#include "engine/platform/TestSdkOverlay.h"

namespace engine {

namespace {

namespace S = JavaBridgeSettings;

constexpr const char* REWARD_OPEN = "Zentrix_REWARD_OPEN";
constexpr const char* REWARD_COMPLETE = "Zentrix_REWARD_COMPLETE";
constexpr const char* REWARD_CLOSE = "Zentrix_REWARD_CLOSE";
constexpr const char* INTERSTITIAL_OPEN = "Zentrix_INTERSTITIAL_OPEN";
constexpr const char* INTERSTITIAL_CLOSE = "Zentrix_INTERSTITIAL_CLOSE";

std::string Qualified(const char* package, const char* simpleName) {
  return std::string(package) + "." + simpleName;
}

// Joins the parameter descriptors without separators between the parentheses and puts the return
// type last: parameters A and B returning R give "(AB)R". The result has to match the form of
// JavaMethodDescriptor, because the two are compared as plain strings.
std::string Descriptor(const std::vector<JavaType>& params, const JavaType& returns) {
  std::string d = "(";
  for (const JavaType& p : params) d += p.Descriptor();
  return d + ")" + returns.Descriptor();
}

// Body has one return type for every method, so void methods need a value to return too.
JavaValue Nothing() {
  return JavaValue::DefaultOf(JavaType::Void());
}
JavaValue Boolean(bool value) {
  JavaValue v = JavaValue::DefaultOf(JavaType::Boolean());
  v.boolean = value;
  return v;
}
JavaValue Real(float value) {
  JavaValue v = JavaValue::DefaultOf(JavaType::Float());
  v.real = value;
  return v;
}
JavaValue Text(std::string value) {
  JavaValue v = JavaValue::DefaultOf(JavaType::String());
  v.text = std::move(value);
  return v;
}

// An object of the test SDK: instance methods by name, each with the one signature Java would declare.
class TestObject final : public JavaObject {
 public:
  using Body = std::function<JavaValue(const JavaArgs&)>;

  explicit TestObject(std::string className) : m_className(std::move(className)) {}

  const std::string& className() const override { return m_className; }

  // Declares method(params) -> returns.
  void Define(const std::string& method, std::vector<JavaType> params, JavaType returns, Body body) {
    // Keyed by name alone, so there are no overloads: defining a name again replaces the earlier
    // method.
    m_methods[method] = {std::move(params), std::move(returns), std::move(body)};
  }

  // Builds the called signature from the arguments and the return type the caller expects, and
  // runs the body only when it equals the declared one. Bodies rely on this to index args without
  // checking the count. An unknown name or a mismatch is logged and gives the default of the
  // expected type.
  JavaValue Invoke(const std::string& method, const JavaType& returns, const JavaArgs& args) override {
    std::string called = JavaMethodDescriptor(args, returns);
    auto it = m_methods.find(method);
    if (it == m_methods.end()) {
      Log::Error("TestSdk: " + m_className + " has no method " + method + called);
      return JavaValue::DefaultOf(returns);
    }
    std::string declared = Descriptor(it->second.params, it->second.returns);
    if (declared != called) {
      Log::Error("TestSdk: " + m_className + "." + method + " is declared " + declared + ", called as " +
                 called);
      return JavaValue::DefaultOf(returns);
    }
    return it->second.body(args);
  }

 private:
  struct Method {
    std::vector<JavaType> params;
    JavaType returns;
    Body body;
  };
  std::string m_className;
  std::map<std::string, Method> m_methods;
};

// A class of the test SDK: static methods without arguments that return an object, and static fields.
class TestClass final : public JavaClass {
 public:
  using Getter = std::function<std::shared_ptr<JavaObject>()>;

  explicit TestClass(std::string name) : m_name(std::move(name)) {}

  const std::string& name() const override { return m_name; }

  // The getter runs on every call, so it decides whether callers share an object. The bridge's
  // getters capture one instance and return it each time.
  void DefineStatic(const std::string& method, std::string returnClass, Getter get) {
    m_statics[method] = {std::move(returnClass), std::move(get)};
  }
  void DefineField(const std::string& field, std::string fieldClass, Getter get) {
    m_fields[field] = {std::move(fieldClass), std::move(get)};
  }

  std::shared_ptr<JavaObject> CallStaticObject(const std::string& method, const std::string& returnClass,
                                               const JavaArgs& args) override {
    std::string called = JavaMethodDescriptor(args, JavaType::Object(returnClass));
    auto it = m_statics.find(method);
    if (it == m_statics.end()) {
      Log::Error("TestSdk: " + m_name + " has no static method " + method + called);
      return nullptr;
    }
    // Declared with an empty parameter list, so a call that passes any argument fails the
    // comparison and gets null.
    std::string declared = Descriptor({}, JavaType::Object(it->second.type));
    if (declared != called) {
      Log::Error("TestSdk: " + m_name + "." + method + " is declared " + declared + ", called as " + called);
      return nullptr;
    }
    return it->second.get();
  }

  std::shared_ptr<JavaObject> GetStaticObjectField(const std::string& field,
                                                   const std::string& fieldClass) override {
    auto it = m_fields.find(field);
    // A field has no parameters, so comparing the class name is enough. A missing field and a
    // wrong type end the same way: one log line and null.
    if (it == m_fields.end() || it->second.type != fieldClass) {
      Log::Error("TestSdk: " + m_name + " has no static field " + field + " of type " + fieldClass);
      return nullptr;
    }
    return it->second.get();
  }

 private:
  struct Entry {
    std::string type;
    Getter get;
  };
  std::string m_name;
  std::map<std::string, Entry> m_statics;
  std::map<std::string, Entry> m_fields;
};

// Maps by name instead of casting the number, so the two enums can be reordered independently. The
// return after the switch covers values outside the enum.
TestSdkOverlay::Banner OverlayBanner(TestSdkBridge::Banner banner) {
  switch (banner) {
    case TestSdkBridge::Banner::Standard:
      return TestSdkOverlay::Banner::Standard;
    case TestSdkBridge::Banner::Collapsible:
      return TestSdkOverlay::Banner::Collapsible;
    case TestSdkBridge::Banner::Mrec:
      return TestSdkOverlay::Banner::Mrec;
  }
  return TestSdkOverlay::Banner::Standard;
}

// Every ad code goes to the same object and method, so the text alone tells the receiver which
// event happened.
void SendCallback(const char* code) {
  JavaBridge::SendMessage(S::SDK_CALLBACK_OBJECT, S::SDK_CALLBACK_METHOD, code);
}

}  // namespace

// What the bridge and its objects share. The bridge owns it; method bodies and the ad's end
// callback keep only weak pointers. A strong pointer in a body would form a cycle, because classes
// owns the getters, which own the objects, which own the bodies.
struct TestSdkBridge::State {
  bool rewardReady = true;
  bool interstitialReady = true;
  float adSeconds = AD_SECONDS;
  // The kind of the last ad started. Read it through Showing(), which also asks the overlay
  // whether that ad is still up.
  AdKind showing = AdKind::None;
  Ref<TestSdkOverlay> showingOn;
  // What the show and hide calls asked for, indexed by Banner's value. It is kept even while
  // nothing is drawn.
  bool banners[3] = {false, false, false};
  bool drawBanners = true;
  bool analyticsToLog = false;
  std::map<std::string, std::shared_ptr<TestClass>> classes;

  // The overlay of the current scene, showing the banners asked for so far.
  TestSdkOverlay& Overlay() {
    // Callers check Scene::HasCurrent() first. All three strips are set again each time, so a
    // newly created overlay picks up banners requested before it existed.
    TestSdkOverlay& overlay = TestSdkOverlay::InCurrentScene();
    for (Banner b : {Banner::Standard, Banner::Collapsible, Banner::Mrec})
      overlay.SetBannerVisible(OverlayBanner(b), drawBanners && banners[static_cast<int>(b)]);
    return overlay;
  }

  // The stored kind is not enough: an overlay destroyed during an ad does not run its end
  // callback, so showing would stay set and block later ads.
  AdKind Showing() const { return showingOn && showingOn->IsShowingAd() ? showing : AdKind::None; }

  // Checks for an ad already up, then readiness, then a scene, and opens the overlay only when all
  // three pass. A rewarded video watched to the end sends open, complete, close; one closed early
  // sends open, close.
  void ShowAd(AdKind kind, const std::string& placement, const std::weak_ptr<State>& self) {
    const bool rewarded = kind == AdKind::Rewarded;
    // An ad that cannot be shown still ends with its close code, so whoever waits for it is not left
    // waiting for ever (a rewarded request would otherwise stay pending and refuse every later tap).
    // Not while another ad is up: its own codes are still to come, and this one would take its place.
    auto refuse = [rewarded] { SendCallback(rewarded ? REWARD_CLOSE : INTERSTITIAL_CLOSE); };
    if (Showing() != AdKind::None) {
      Log::Warning("TestSdk: an ad is already on screen; '" + placement + "' is not shown");
      return;
    }
    if (!(rewarded ? rewardReady : interstitialReady)) {
      Log::Warning(std::string("TestSdk: no ") + (rewarded ? "rewarded video" : "interstitial") +
                   " is ready for '" + placement + "'");
      refuse();
      return;
    }
    if (!Scene::HasCurrent()) {
      Log::Error("TestSdk: no scene to show '" + placement + "' in");
      refuse();
      return;
    }
    TestSdkOverlay& overlay = Overlay();
    showing = kind;
    showingOn = &overlay;
    SendCallback(rewarded ? REWARD_OPEN : INTERSTITIAL_OPEN);
    Log::Info(std::string("TestSdk: showing a test ") + (rewarded ? "video" : "interstitial") + " for '" +
              placement + "'");
    // The overlay stores this callback and can outlive the bridge, hence the weak pointer. The
    // codes are sent even when the state is gone, so a waiting caller still gets its close.
    overlay.ShowAd(rewarded ? "Test video" : "Test interstitial", placement, adSeconds,
                   [self, rewarded](bool watched) {
                     if (auto state = self.lock()) state->showing = AdKind::None;
                     if (rewarded) {
                       // True only when the countdown ran out; the close button passes false. The
                       // complete code goes first, so the receiver knows of the reward before it
                       // hears that the ad closed.
                       if (watched) SendCallback(REWARD_COMPLETE);
                       SendCallback(REWARD_CLOSE);
                     } else {
                       SendCallback(INTERSTITIAL_CLOSE);
                     }
                   });
  }

  // Without a scene the request is only remembered; the next Overlay() call applies it.
  void SetBanner(Banner banner, bool shown) {
    banners[static_cast<int>(banner)] = shown;
    if (Scene::HasCurrent()) Overlay();
  }
};

namespace {

// Writes one call as one line: TD_Event with "a" and "b" becomes
// {"method":"TD_Event","args":["a","b"]}.
void AppendAnalytics(const std::string& method, const JavaArgs& args, bool toLog) {
  // ordered_json keeps insertion order, so the method comes before its arguments; plain json would
  // sort the keys.
  nlohmann::ordered_json line;
  line["method"] = method;
  // This refers to an element inside line. ordered_json keeps its members in a vector, so adding
  // another key to line while list is in use could leave the reference dangling.
  nlohmann::ordered_json& list = line["args"] = nlohmann::ordered_json::array();
  for (const JavaArg& a : args) {
    switch (a.type.kind) {
      case JavaType::Kind::String:
        list.push_back(a.text);
        break;
      case JavaType::Kind::Int:
      case JavaType::Kind::Long:
        list.push_back(a.number);
        break;
      default:
        if (a.object)
          list.push_back("<" + a.object->className() + ">");
        else
          list.push_back(nullptr);
        break;
    }
  }
  // The indent of -1 keeps the record on a single line, as the one-record-per-line file needs.
  // With the default handler dump() throws on invalid UTF-8; replace puts in a substitute
  // character instead.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (toLog) {
    Log::Info("Analytics: " + text);
    return;
  }
  std::string path = TestSdkBridge::AnalyticsPath();
  // Opened again for each call, so the path follows the current data folder and the line is
  // flushed when the stream closes. Binary mode keeps '\n' from turning into CRLF on Windows.
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << text << '\n';
  if (!out) Log::Error("TestSdk: could not append to " + path);
}

using Types = std::vector<JavaType>;

// Bodies that need the state lock it first; when it is gone, the ready queries answer false and
// the show and hide calls do nothing. Method names must stay spelled exactly as callers use them,
// since Invoke looks them up as text.
std::shared_ptr<TestObject> MakeMediationManager(const std::weak_ptr<TestSdkBridge::State>& self) {
  using AdKind = TestSdkBridge::AdKind;
  using Banner = TestSdkBridge::Banner;
  auto o = std::make_shared<TestObject>(Qualified(S::SDK_PACKAGE, "ZentrixMediationManager"));
  const Types text{JavaType::String()};
  o->Define("ZentrixIsRewardADReady", text, JavaType::Boolean(), [self](const JavaArgs&) {
    auto s = self.lock();
    return Boolean(s && s->rewardReady);
  });
  o->Define("ZentrixIsIntertitialADReady", text, JavaType::Boolean(), [self](const JavaArgs&) {
    auto s = self.lock();
    return Boolean(s && s->interstitialReady);
  });
  // Needs no state: native ads are never ready, in line with the show method below, which only
  // logs.
  o->Define("ZentrixIsNativeADReady", text, JavaType::Boolean(),
            [](const JavaArgs&) { return Boolean(false); });
  o->Define("ZentrixShowRewardAdOmnu", text, JavaType::Void(), [self](const JavaArgs& a) {
    // a[0] exists because Invoke has already matched the signature of one string. self is passed
    // on so that the ad's end callback can hold it weakly too.
    if (auto s = self.lock()) s->ShowAd(AdKind::Rewarded, a[0].text, self);
    return Nothing();
  });
  o->Define("ZentrixShowInterstitialOmnu", text, JavaType::Void(), [self](const JavaArgs& a) {
    if (auto s = self.lock()) s->ShowAd(AdKind::Interstitial, a[0].text, self);
    return Nothing();
  });
  o->Define("ZentrixShowNativeOmnu", text, JavaType::Void(), [](const JavaArgs& a) {
    Log::Info("TestSdk: there are no native ads here ('" + a[0].text + "')");
    return Nothing();
  });
  o->Define("ZentrixShowSplashADWithOmnu", text, JavaType::Void(), [](const JavaArgs& a) {
    Log::Info("TestSdk: there are no splash ads here ('" + a[0].text + "')");
    return Nothing();
  });
  o->Define("ZentrixCancelSplashADWithOmnu", {}, JavaType::Void(), [](const JavaArgs&) { return Nothing(); });
  // Each suffix gives a pair of methods: "BannerView" defines ZentrixShowBannerView and
  // ZentrixHideBannerView.
  const std::pair<const char*, Banner> banners[] = {{"CollapsibleBannerView", Banner::Collapsible},
                                                    {"BannerView", Banner::Standard},
                                                    {"MRECBannerView", Banner::Mrec}};
  for (const auto& entry : banners) {
    const char* suffix = entry.first;
    const Banner banner = entry.second;  // a named copy: the lambdas below capture it
    o->Define(std::string("ZentrixShow") + suffix, {}, JavaType::Void(), [self, banner](const JavaArgs&) {
      if (auto s = self.lock()) s->SetBanner(banner, true);
      return Nothing();
    });
    o->Define(std::string("ZentrixHide") + suffix, {}, JavaType::Void(), [self, banner](const JavaArgs&) {
      if (auto s = self.lock()) s->SetBanner(banner, false);
      return Nothing();
    });
  }
  return o;
}

// Uses no shared state, so it takes no pointer to it. Every method has the activity as its first
// argument, which puts the vibration time in a[1].
std::shared_ptr<TestObject> MakeToolsManager() {
  auto o = std::make_shared<TestObject>(Qualified(S::SDK_PACKAGE, "ZentrixToolsManager"));
  const JavaType activity = JavaType::Object(S::ACTIVITY_CLASS);
  o->Define("ZentrixVibrator", {activity, JavaType::Long()}, JavaType::Void(), [](const JavaArgs& a) {
    Log::Info("TestSdk: vibrate for " + std::to_string(a[1].number) + " ms");
    return Nothing();
  });
  o->Define("ZentrixGetVersionName", {activity}, JavaType::String(),
            [](const JavaArgs&) { return Text(TestSdkBridge::VERSION_NAME); });
  o->Define("ZentrixTurnToStoreDetail", {activity}, JavaType::Void(), [](const JavaArgs&) {
    Log::Info("TestSdk: open the app's store page");
    return Nothing();
  });
  // A desktop window has no status bar.
  o->Define("ZentrixGetStatusBarHeight", {activity}, JavaType::Float(),
            [](const JavaArgs&) { return Real(0.0f); });
  return o;
}

// An object whose every method takes strings and is written to the analytics log.
std::shared_ptr<TestObject> MakeAnalyticsObject(const std::weak_ptr<TestSdkBridge::State>& self,
                                                const std::string& className,
                                                const std::vector<std::pair<const char*, int>>& methods) {
  auto o = std::make_shared<TestObject>(className);
  // The number is how many strings the method takes: {"TD_Event", 2} declares two, so a call with
  // one is logged and not recorded.
  for (auto [method, textCount] : methods) {
    // Before C++20 a lambda cannot capture a structured binding, so it captures this named copy.
    std::string name = method;
    o->Define(name, Types(textCount, JavaType::String()), JavaType::Void(), [self, name](const JavaArgs& a) {
      auto s = self.lock();
      // With the state gone, the call goes to the file.
      AppendAnalytics(name, a, s && s->analyticsToLog);
      return Nothing();
    });
  }
  return o;
}

}  // namespace

// Fills the class table once. Each object is made here and kept alive by its getter, so repeated
// calls return the same instance. The accessor is getInstance for the mediation and ads classes
// but instance for the tools and Firebase ones, and callers must use the matching name.
TestSdkBridge::TestSdkBridge() : m_state(std::make_shared<State>()) {
  std::weak_ptr<State> self = m_state;
  auto add = [this](const std::string& name) {
    auto c = std::make_shared<TestClass>(name);
    m_state->classes[name] = c;
    return c;
  };

  std::shared_ptr<JavaObject> mediation = MakeMediationManager(self);
  add(mediation->className())->DefineStatic("getInstance", mediation->className(), [mediation] {
    return mediation;
  });

  std::shared_ptr<JavaObject> tools = MakeToolsManager();
  add(tools->className())->DefineStatic("instance", tools->className(), [tools] { return tools; });

  std::shared_ptr<JavaObject> firebase =
      MakeAnalyticsObject(self, Qualified(S::SDK_PACKAGE, "ZentrixFirebaseManager"),
                          {{"ZentrixLogFirebaseEvent", 2}, {"ZentrixLogFirebaseUserProperty", 2}});
  add(firebase->className())->DefineStatic("instance", firebase->className(), [firebase] {
    return firebase;
  });

  std::shared_ptr<JavaObject> ads = MakeAnalyticsObject(self, Qualified(S::ANALYTICS_PACKAGE, "ADsManager"),
                                                        {{"TD_Event", 2},
                                                         {"setThinkingDataUserSuperProperty", 1},
                                                         {"setThinkingDataUserProperty", 1},
                                                         {"setThinkingDataUserOnce", 1},
                                                         {"setThinkingDataUserAdd", 1},
                                                         {"TrackThinkingEvent", 2},
                                                         {"SetThinkingSuperProperties", 1},
                                                         {"SetThinkingUserSetProperties", 1},
                                                         {"SetThinkingUserAddOnceProperties", 1},
                                                         {"SetThinkingUserSetOnceProperties", 1},
                                                         {"TrackFirebaseEvent", 2},
                                                         {"TrackAppsflyerEvent", 2}});
  add(ads->className())->DefineStatic("getInstance", ads->className(), [ads] { return ads; });

  // Has no methods: it is only a value of the activity type to pass to the tools methods, and
  // invoking anything on it logs an error.
  std::shared_ptr<JavaObject> activity = std::make_shared<TestObject>(S::ACTIVITY_CLASS);
  add(S::PLAYER_CLASS)->DefineField(S::CURRENT_ACTIVITY_FIELD, S::ACTIVITY_CLASS, [activity] {
    return activity;
  });
}

TestSdkBridge::~TestSdkBridge() = default;

std::shared_ptr<JavaClass> TestSdkBridge::FindClass(const std::string& name) {
  auto it = m_state->classes.find(name);
  if (it != m_state->classes.end()) return it->second;
  Log::Error("TestSdk: no class " + name);
  return nullptr;
}

TestSdkBridge* TestSdkBridge::Active() {
  // The cast gives null when the bridge in use is of another class.
  return dynamic_cast<TestSdkBridge*>(&JavaBridge::Get());
}

void TestSdkBridge::SetRewardReady(bool ready) {
  // Read when a ready query or a show request comes in. Showing an ad does not use it up, and an
  // ad already on screen is not affected.
  m_state->rewardReady = ready;
}

void TestSdkBridge::SetInterstitialReady(bool ready) {
  m_state->interstitialReady = ready;
}

void TestSdkBridge::SetAnalyticsToLog(bool toLog) {
  m_state->analyticsToLog = toLog;
}

void TestSdkBridge::SetDrawBanners(bool draw) {
  // Only the drawing changes. The requests in banners stay, so turning drawing back on brings the
  // same strips back.
  m_state->drawBanners = draw;
  // Strips already drawn follow at once; an overlay is not made only to show nothing.
  if (Scene::HasCurrent() && Scene::Current().FindObjectOfType<TestSdkOverlay>(true)) m_state->Overlay();
}

std::string TestSdkBridge::Describe() const {
  return m_state->drawBanners ? "test SDK (ads shown as test overlays)"
                              : "test SDK (rewarded videos as a labelled stand-in; no banners drawn)";
}

// The two bottom strips stack, so their heights add up, as in the overlay's own layout. The MREC
// banner floats above them and is not counted.
std::optional<float> TestSdkBridge::BottomBannerFraction() const {
  if (!m_state->drawBanners) return 0.0f;
  float cover = 0.0f;
  if (m_state->banners[static_cast<int>(Banner::Collapsible)]) cover += TestSdkOverlay::COLLAPSIBLE_HEIGHT;
  if (m_state->banners[static_cast<int>(Banner::Standard)]) cover += TestSdkOverlay::STANDARD_HEIGHT;
  return cover;
}

void TestSdkBridge::SetAdSeconds(float seconds) {
  // Passed on by the next ShowAd; a countdown already running keeps its length.
  m_state->adSeconds = seconds;
}

TestSdkBridge::AdKind TestSdkBridge::ShowingAd() const {
  return m_state->Showing();
}

float TestSdkBridge::AdSecondsLeft() const {
  // showingOn may be empty, so it is used only after ShowingAd() has confirmed that an overlay is
  // showing an ad.
  return ShowingAd() == AdKind::None ? 0.0f : m_state->showingOn->SecondsLeft();
}

void TestSdkBridge::PressClose() {
  // Ends the ad as not watched, so a rewarded video sends its close code without the complete
  // code.
  if (ShowingAd() != AdKind::None) m_state->showingOn->PressClose();
}

bool TestSdkBridge::IsBannerShown(Banner banner) const {
  // Answers from the requests, not from the overlay, so it is true for a requested banner even
  // while drawing is off.
  return m_state->banners[static_cast<int>(banner)];
}

std::string TestSdkBridge::AnalyticsPath() {
  return DataFolder::PathFor(ANALYTICS_FILE);
}

}  // namespace engine
