#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;
class JavaObject;

// The Java type of an argument, a return value or a field, as the Java side declares it.
struct JavaType {
  enum class Kind { Void, Boolean, Int, Long, Float, String, Object };
  Kind kind = Kind::Void;
  // Fully qualified class of an Object ("android.app.Activity"); empty for the other kinds.
  std::string className;

  static JavaType Void() { return {Kind::Void, {}}; }
  static JavaType Boolean() { return {Kind::Boolean, {}}; }
  static JavaType Int() { return {Kind::Int, {}}; }
  static JavaType Long() { return {Kind::Long, {}}; }
  static JavaType Float() { return {Kind::Float, {}}; }
  static JavaType String() { return {Kind::String, {}}; }
  static JavaType Object(std::string className) { return {Kind::Object, std::move(className)}; }

  // The JNI type descriptor: "V", "Z", "I", "J", "F", "Ljava/lang/String;", "Landroid/app/Activity;".
  std::string Descriptor() const;
};

// One argument of a Java call: a text, a 32-bit or 64-bit integer, or an object of a declared class.
struct JavaArg {
  JavaType type;
  std::string text;
  int64_t number = 0;
  std::shared_ptr<JavaObject> object;

  // A java.lang.String argument.
  static JavaArg Text(std::string value);
  // An int argument.
  static JavaArg Int(int32_t value);
  // A long argument.
  static JavaArg Long(int64_t value);
  // An object argument whose parameter is declared as className (value may be null).
  static JavaArg Object(std::shared_ptr<JavaObject> value, std::string className);
  // The current Android activity as an android.app.Activity parameter.
  static JavaArg Activity(std::shared_ptr<JavaObject> value);
};
using JavaArgs = std::vector<JavaArg>;

// The JNI method descriptor of a call with these arguments and this return type: "(Ljava/lang/String;J)V".
std::string JavaMethodDescriptor(const JavaArgs& args, const JavaType& returns);
// The arguments as a reader would write them, for logs: "Hint", 30, <android.app.Activity>.
std::string DescribeJavaArgs(const JavaArgs& args);

// What a Java call returned; the default of its kind when the call failed.
struct JavaValue {
  JavaType::Kind kind = JavaType::Kind::Void;
  bool boolean = false;
  int64_t number = 0;
  float real = 0.0f;
  std::string text;
  std::shared_ptr<JavaObject> object;

  // The default value of a return type (false, 0, "", null).
  static JavaValue DefaultOf(const JavaType& type);
};

// A Java object the program holds; the Java side keeps it alive while a handle lives.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
  // Fully qualified class name as the object was declared ("com.zentrix.sdk.ZentrixMediationManager").
  virtual const std::string& className() const = 0;
  // Calls an instance method by name and signature; a missing method or a Java exception is logged and
  // gives the default value of the return type.
  virtual JavaValue Invoke(const std::string& method, const JavaType& returns, const JavaArgs& args) = 0;

  // Calls a void method.
  void Call(const std::string& method, const JavaArgs& args = {});
  // Calls a boolean method (false when it fails).
  bool CallBool(const std::string& method, const JavaArgs& args = {});
  // Calls an int method (0 when it fails).
  int32_t CallInt(const std::string& method, const JavaArgs& args = {});
  // Calls a float method (0 when it fails).
  float CallFloat(const std::string& method, const JavaArgs& args = {});
  // Calls a String method ("" when it fails or returns null).
  std::string CallString(const std::string& method, const JavaArgs& args = {});
};

// A Java class found by its fully qualified name.
class JavaClass {
 public:
  virtual ~JavaClass() = default;
  // Fully qualified name ("com.zentrix.sdk.ZentrixToolsManager").
  virtual const std::string& name() const = 0;
  // Calls a static method returning an object declared as returnClass; null when the call fails (logged)
  // or returns null.
  virtual std::shared_ptr<JavaObject> CallStaticObject(const std::string& method,
                                                       const std::string& returnClass,
                                                       const JavaArgs& args = {}) = 0;
  // Reads a static field declared as fieldClass; null when it is missing (logged) or holds null.
  virtual std::shared_ptr<JavaObject> GetStaticObjectField(const std::string& field,
                                                           const std::string& fieldClass) = 0;
};

// A component that takes the text messages the Java side sends to its scene object, by method name.
class JavaMessageReceiver {
 public:
  virtual ~JavaMessageReceiver() = default;
  // Handles method(message); false when this receiver has no method of that name.
  virtual bool OnJavaMessage(const std::string& method, const std::string& message) = 0;
};

// The way to the Java side of an Android app: classes by name, static and instance calls by method name,
// a static field read, and text messages back to a named scene object. On Android it is JNI; on desktop a
// test SDK in C++ answers the same method names, and `--ads none` gives a bridge with no Java at all.
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;
  // What it calls into, for logs ("JNI", "test SDK", "none").
  virtual std::string Describe() const = 0;
  // The class with that fully qualified name, or null when there is none.
  virtual std::shared_ptr<JavaClass> FindClass(const std::string& name) = 0;
  // Fraction of the screen's height that the banners shown now cover at its bottom edge, when the bridge
  // knows it (the desktop stand-ins do; a phone's SDK draws its banners itself and does not say).
  virtual std::optional<float> BottomBannerFraction() const { return std::nullopt; }

  // The bridge in use, made on first use: JNI on Android; on desktop the test SDK, or none with `--ads none`.
  static JavaBridge& Get();
  // Replaces the bridge (start-up, tests); null goes back to the default at the next use. Queued messages
  // of the old bridge are dropped.
  static void Use(std::unique_ptr<JavaBridge> bridge);
  // Changes whenever the bridge is replaced; whoever keeps Java objects fetches them again when it moved.
  static uint64_t Generation();

  // Queues method(message) for the scene object named objectName; callable from any thread. The frame
  // delivers it on the main thread, at the start of a later frame, in the order sent.
  static void SendMessage(const std::string& objectName, const std::string& method,
                          const std::string& message);
  // Delivers the messages queued before this call to scene's objects (the frame's input phase calls it);
  // messages sent while delivering wait for the next frame.
  static void DeliverMessages(Scene& scene);
  // Number of messages waiting.
  static size_t PendingMessageCount();
};

}  // namespace engine
