#include "engine/platform/JavaBridge.h"

#include <deque>
#include <mutex>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"
#include "engine/platform/JavaBridgeNone.h"
#include "engine/platform/JavaBridgeSettings.h"
#include "engine/platform/JniBridge.h"
#include "engine/platform/TestSdkBridge.h"

namespace engine {

namespace {

// Owns copies of its strings, since the sender's may be gone by the time a frame delivers them.
struct QueuedMessage {
  std::string objectName;
  std::string method;
  std::string message;
};

// The Java side may send from its own threads; everything else here is main-thread only.
std::mutex g_queueMutex;
std::deque<QueuedMessage> g_queue;

// Null until the first Get, and again after Use(nullptr); the next Get then makes the default
// bridge.
std::unique_ptr<JavaBridge> g_bridge;
// Goes up by one whenever a bridge is made or put in place, so code that remembers the number can
// notice that its objects belong to an earlier bridge.
uint64_t g_generation = 0;

// Before the pointer is routed (order 100), so a closed ad's outcome is known to this frame's game code.
constexpr int MESSAGE_DELIVERY_ORDER = 50;

// Exists for its side effect: the initialiser registers the delivery hook during static
// initialisation, and nothing reads the value.
[[maybe_unused]] const bool g_hooks = [] {
  FrameHooks::Register(FramePhase::Input, MESSAGE_DELIVERY_ORDER,
                       [](Scene& scene) { JavaBridge::DeliverMessages(scene); });
  return true;
}();

std::unique_ptr<JavaBridge> MakeDefaultBridge() {
#if defined(__ANDROID__) && defined(NEATLY_HAVE_JNI)
  if (auto jni = JniBridge::ForApp()) return jni;
  Log::Error("JavaBridge: the app's Java VM is not reachable; ads and device tools are off");
  return std::make_unique<NoJavaBridge>();
#else
  // Read when the bridge is made, so the options must be in place before the first Get; a later
  // change does not alter a bridge that already exists.
  const std::string& ads = App::Options().ads;
  if (ads == "none") return std::make_unique<NoJavaBridge>();
  auto sdk = std::make_unique<TestSdkBridge>();
  // Both an empty value and "web" come through here; "web" then also gets the log lines below.
  if (ads != "test") {
    // A desktop player has no ad network: no strips over the game and no interstitials between levels,
    // while the rewarded features stay usable through the labelled video stand-in.
    sdk->SetDrawBanners(false);
    sdk->SetInterstitialReady(false);
  }
  // The page runs the game with "web": the plain run, its analytics lines in the browser's console.
  if (ads == "web") sdk->SetAnalyticsToLog(true);
  return sdk;
#endif
}

void DropQueuedMessages() {
  std::lock_guard<std::mutex> lock(g_queueMutex);
  g_queue.clear();
}

}  // namespace

std::string JavaType::Descriptor() const {
  switch (kind) {
    case Kind::Void:
      return "V";
    case Kind::Boolean:
      return "Z";
    case Kind::Int:
      return "I";
    case Kind::Long:
      return "J";
    case Kind::Float:
      return "F";
    case Kind::String:
      return "Ljava/lang/String;";
    case Kind::Object: {
      // JNI writes class names with slashes: "com.example.Ad" becomes "Lcom/example/Ad;".
      std::string path = className;
      for (char& c : path)
        if (c == '.') c = '/';
      return "L" + path + ";";
    }
  }
  return "V";
}

JavaArg JavaArg::Text(std::string value) {
  JavaArg a;
  a.type = JavaType::String();
  a.text = std::move(value);
  return a;
}

JavaArg JavaArg::Int(int32_t value) {
  JavaArg a;
  a.type = JavaType::Int();
  // Int and Long share the number field, so type is what tells them apart.
  a.number = value;
  return a;
}

JavaArg JavaArg::Long(int64_t value) {
  JavaArg a;
  a.type = JavaType::Long();
  a.number = value;
  return a;
}

// className is the parameter type the Java method declares, which may be a base class or interface
// of the value's own class. JNI matches signatures exactly, so the declared name has to be given.
// It also keeps the signature complete when value is null.
JavaArg JavaArg::Object(std::shared_ptr<JavaObject> value, std::string className) {
  JavaArg a;
  a.type = JavaType::Object(std::move(className));
  a.object = std::move(value);
  return a;
}

JavaArg JavaArg::Activity(std::shared_ptr<JavaObject> value) {
  return Object(std::move(value), JavaBridgeSettings::ACTIVITY_CLASS);
}

// A string and an int returning a boolean give "(Ljava/lang/String;I)Z". Arguments follow each
// other without separators, in call order.
std::string JavaMethodDescriptor(const JavaArgs& args, const JavaType& returns) {
  std::string d = "(";
  for (const JavaArg& a : args) d += a.type.Descriptor();
  return d + ")" + returns.Descriptor();
}

// Readable text for people, not for JNI: a string, an int and a null object come out as "abc", 3,
// null. An object shows its own class name, not the declared parameter type. The "?" covers void,
// boolean and float, which none of the JavaArg makers above produce.
std::string DescribeJavaArgs(const JavaArgs& args) {
  std::string out;
  for (size_t i = 0; i < args.size(); i++) {
    if (i) out += ", ";
    const JavaArg& a = args[i];
    switch (a.type.kind) {
      case JavaType::Kind::String:
        out += "\"" + a.text + "\"";
        break;
      case JavaType::Kind::Int:
      case JavaType::Kind::Long:
        out += std::to_string(a.number);
        break;
      case JavaType::Kind::Object:
        out += a.object ? "<" + a.object->className() + ">" : std::string("null");
        break;
      default:
        out += "?";
        break;
    }
  }
  return out;
}

// Sets only the kind; the other fields keep the values JavaValue starts with.
JavaValue JavaValue::DefaultOf(const JavaType& type) {
  JavaValue v;
  v.kind = type.kind;
  return v;
}

// This and the typed calls below differ only in the return type they pass and the result field
// they read. The type must be the one the Java method declares, because a JNI signature includes
// it.
void JavaObject::Call(const std::string& method, const JavaArgs& args) {
  Invoke(method, JavaType::Void(), args);
}

bool JavaObject::CallBool(const std::string& method, const JavaArgs& args) {
  return Invoke(method, JavaType::Boolean(), args).boolean;
}

int32_t JavaObject::CallInt(const std::string& method, const JavaArgs& args) {
  // Whole numbers come back in the shared number field, so an int is narrowed here.
  return static_cast<int32_t>(Invoke(method, JavaType::Int(), args).number);
}

float JavaObject::CallFloat(const std::string& method, const JavaArgs& args) {
  return Invoke(method, JavaType::Float(), args).real;
}

std::string JavaObject::CallString(const std::string& method, const JavaArgs& args) {
  return Invoke(method, JavaType::String(), args).text;
}

JavaBridge& JavaBridge::Get() {
  if (!g_bridge) {
    g_bridge = MakeDefaultBridge();
    g_generation++;
    Log::Info("JavaBridge: " + g_bridge->Describe());
  }
  return *g_bridge;
}

// Messages already queued belong to the old bridge, so they are dropped and not delivered under
// the new one. Objects obtained from the old bridge are not tracked here; their holders have to
// compare Generation.
void JavaBridge::Use(std::unique_ptr<JavaBridge> bridge) {
  DropQueuedMessages();
  g_bridge = std::move(bridge);
  g_generation++;
}

uint64_t JavaBridge::Generation() {
  // Without this a first call would return 0 and the next Get would raise it to 1, which looks
  // like a changed bridge.
  if (!g_bridge) Get();
  return g_generation;
}

// Only queues the message, so the receiver runs later, on the thread that delivers, and the sender
// gets no answer.
void JavaBridge::SendMessage(const std::string& objectName, const std::string& method,
                             const std::string& message) {
  std::lock_guard<std::mutex> lock(g_queueMutex);
  g_queue.push_back({objectName, method, message});
}

size_t JavaBridge::PendingMessageCount() {
  std::lock_guard<std::mutex> lock(g_queueMutex);
  return g_queue.size();
}

void JavaBridge::DeliverMessages(Scene& scene) {
  std::deque<QueuedMessage> batch;
  {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    // The lock covers only the swap, so a receiver can call SendMessage without a deadlock. What
    // it sends lands in the emptied queue and waits for the next delivery, so messages that cause
    // messages cannot keep this loop going.
    batch.swap(g_queue);
  }
  for (const QueuedMessage& m : batch) {
    std::string call = m.method + "(\"" + m.message + "\")";
    // Looked up again for each message, because handling an earlier one may have created or
    // removed the object. A message without a target is dropped, not kept for later.
    GameObject* target = scene.Find(m.objectName);
    if (!target) {
      Log::Warning("JavaBridge: no active scene object '" + m.objectName + "' for " + call);
      continue;
    }
    // A receiver may change the object's components while it handles the message.
    std::vector<Ref<Component>> components;
    for (const auto& c : target->components()) components.emplace_back(c.get());
    bool handled = false;
    for (const Ref<Component>& c : components) {
      // Checked just before each call, since a receiver earlier in this loop may have destroyed
      // this component.
      if (!c || c->IsDestroying()) continue;
      // All receivers on the object are offered the message, even after one has taken it: the call
      // stands left of the ||, so a true handled does not skip it.
      if (auto* receiver = dynamic_cast<JavaMessageReceiver*>(c.Get()))
        handled = receiver->OnJavaMessage(m.method, m.message) || handled;
    }
    if (!handled) Log::Warning("JavaBridge: nothing on '" + m.objectName + "' takes " + call);
  }
}

}  // namespace engine
