/*
 * Implements the Java bridge over JNI: names and declared types become JNI lookups, arguments
 * become jvalues, and Java results come back as plain values or handles owning global references.
 * JniBridge finds a JniClass, whose static calls and fields yield JniObjects, whose Invoke makes
 * the instance calls. Each operation fetches the calling thread's environment from the shared VM
 * pointer, and a failed lookup or Java exception is cleared, logged and turned into a default or
 * null. In the other direction, the constructor binds a native method that queues Java's messages
 * for the scene.
 */
#include "engine/platform/JniBridge.h"

#ifdef NEATLY_HAVE_JNI

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/JavaBridgeSettings.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#endif

namespace engine {

namespace {

// A JNIEnv is valid only on its own thread, so the handles store the VM and ask here at each use.
// A thread the VM does not know yet is attached first; null means that failed too, and callers
// give up without touching Java.
JNIEnv* EnvOf(JavaVM* vm) {
  JNIEnv* env = nullptr;
  jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_OK) return env;
  if (got == JNI_EDETACHED) {
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**, hence the two
    // spellings.
    if (vm->AttachCurrentThread(&env, nullptr) == JNI_OK) return env;
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
#endif
  }
  Log::Error("JavaBridge: this thread cannot reach the Java VM");
  return nullptr;
}

// Copies the characters out and releases the VM's buffer; a null string gives "". The bytes are
// JNI's modified UTF-8, where an embedded NUL takes two nonzero bytes, so the copy does not stop
// early at one.
std::string ToStd(JNIEnv* env, jstring s) {
  if (!s) return {};
  const char* chars = env->GetStringUTFChars(s, nullptr);
  if (!chars) return {};
  std::string out(chars);
  env->ReleaseStringUTFChars(s, chars);
  return out;
}

// Clears a pending Java exception and says what it was ("" when there was none).
std::string TakeException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return {};
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before asking for the text, because JNI forbids most calls, toString included, while
  // an exception is pending.
  env->ExceptionClear();
  std::string text = "an exception";
  jclass cls = env->GetObjectClass(thrown);
  jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
  if (toString) {
    auto s = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (!env->ExceptionCheck()) text = ToStd(env, s);
    env->DeleteLocalRef(s);
  }
  // Covers a failed method lookup or a toString that itself threw; the text then stays "an
  // exception" and the caller continues with nothing pending.
  env->ExceptionClear();
  env->DeleteLocalRef(cls);
  env->DeleteLocalRef(thrown);
  return text;
}

// JNI's FindClass wants slashes: "com.neatly.engine.NeatlyPlayer" becomes
// "com/neatly/engine/NeatlyPlayer". A name already written with slashes passes unchanged.
std::string SlashName(const std::string& name) {
  std::string path = name;
  for (char& c : path)
    if (c == '.') c = '/';
  return path;
}

// Runs on whichever Java thread calls it, so it only copies the three strings and queues them; the
// scene is not touched here. A null string arrives as "".
void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring message) {
  JavaBridge::SendMessage(ToStd(env, object), ToStd(env, method), ToStd(env, message));
}

// Holds a global reference for as long as any handle lives.
class JniObject final : public JavaObject {
 public:
  // Takes over global, which must be a global reference: a local one would die with its frame, and
  // the destructor releases it with DeleteGlobalRef.
  JniObject(JavaVM* vm, jobject global, std::string className)
      : m_vm(vm), m_object(global), m_className(std::move(className)) {}
  // The last handle may be dropped on another thread than the one that made it, so the environment
  // is looked up again.
  ~JniObject() override {
    if (JNIEnv* env = EnvOf(m_vm)) env->DeleteGlobalRef(m_object);
  }

  const std::string& className() const override { return m_className; }
  jobject object() const { return m_object; }

  JavaValue Invoke(const std::string& method, const JavaType& returns, const JavaArgs& args) override;

 private:
  JavaVM* m_vm;
  jobject m_object;
  std::string m_className;
};

// Turns the arguments into JNI values; strings become local references of the current frame.
bool ToValues(JNIEnv* env, const JavaArgs& args, std::vector<jvalue>& out, const std::string& call) {
  // Every slot starts zeroed, so a null object argument needs no code below: its slot already
  // holds Java null.
  out.assign(args.size(), jvalue{});
  for (size_t i = 0; i < args.size(); i++) {
    const JavaArg& a = args[i];
    switch (a.type.kind) {
      case JavaType::Kind::String:
        out[i].l = env->NewStringUTF(a.text.c_str());
        if (!out[i].l) {
          Log::Error("JavaBridge: " + call + ": argument " + std::to_string(i + 1) +
                     " could not become a Java string (" + TakeException(env) + ")");
          return false;
        }
        break;
      case JavaType::Kind::Int:
        // Keeps the low 32 bits; JavaArg::Int takes an int32_t, so its values pass unchanged.
        out[i].i = static_cast<jint>(a.number);
        break;
      case JavaType::Kind::Long:
        out[i].j = static_cast<jlong>(a.number);
        break;
      case JavaType::Kind::Boolean:
        out[i].z = a.number != 0 ? JNI_TRUE : JNI_FALSE;
        break;
      case JavaType::Kind::Object:
        if (a.object) {
          // Only a JniObject carries a jobject; a handle made by another kind of bridge is
          // refused, and the Java call is not made.
          auto* jni = dynamic_cast<JniObject*>(a.object.get());
          if (!jni) {
            Log::Error("JavaBridge: " + call + ": argument " + std::to_string(i + 1) +
                       " is not an object of this Java VM");
            return false;
          }
          // Borrowed, not a new reference: args keeps the handle, and so its global reference,
          // alive during the call.
          out[i].l = jni->object();
        }
        break;
      // Void and Float end here, as no conversion is defined for them as arguments.
      default:
        Log::Error("JavaBridge: " + call + ": argument " + std::to_string(i + 1) + " has no Java value");
        return false;
    }
  }
  return true;
}

// Builds the exact JNI signature from the declared types, looks the method up, converts the
// arguments and calls. A text and an int with a void return give "(Ljava/lang/String;I)V". Lookup
// compares descriptors literally, so an object argument must name the parameter's declared class,
// not a subclass of it.
JavaValue JniObject::Invoke(const std::string& method, const JavaType& returns, const JavaArgs& args) {
  JavaValue result = JavaValue::DefaultOf(returns);
  JNIEnv* env = EnvOf(m_vm);
  if (!env) return result;
  std::string signature = JavaMethodDescriptor(args, returns);
  std::string call = m_className + "." + method + signature;
  // The main loop never returns to Java, so every local reference is freed with this frame.
  if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != 0) {
    Log::Error("JavaBridge: " + call + ": out of local references (" + TakeException(env) + ")");
    return result;
  }
  // The lookup uses the object's runtime class, so methods beyond the declared class are found
  // too; m_className serves only the logs.
  jclass cls = env->GetObjectClass(m_object);
  jmethodID id = env->GetMethodID(cls, method.c_str(), signature.c_str());
  std::vector<jvalue> values;
  if (!id) {
    Log::Error("JavaBridge: " + m_className + " has no method " + method + signature + " (" +
               TakeException(env) + ")");
  } else if (ToValues(env, args, values, call)) {
    const jvalue* v = values.empty() ? nullptr : values.data();
    switch (returns.kind) {
      case JavaType::Kind::Void:
        env->CallVoidMethodA(m_object, id, v);
        break;
      case JavaType::Kind::Boolean:
        result.boolean = env->CallBooleanMethodA(m_object, id, v) == JNI_TRUE;
        break;
      case JavaType::Kind::Int:
        result.number = env->CallIntMethodA(m_object, id, v);
        break;
      case JavaType::Kind::Long:
        result.number = env->CallLongMethodA(m_object, id, v);
        break;
      case JavaType::Kind::Float:
        result.real = env->CallFloatMethodA(m_object, id, v);
        break;
      case JavaType::Kind::String:
        // Nothing may touch the returned string while an exception is pending.
        if (auto s = static_cast<jstring>(env->CallObjectMethodA(m_object, id, v)); !env->ExceptionCheck())
          result.text = ToStd(env, s);
        break;
      case JavaType::Kind::Object:
        // The returned local reference dies when the frame is popped, so the handle gets its own
        // global one.
        if (jobject o = env->CallObjectMethodA(m_object, id, v); o && !env->ExceptionCheck())
          result.object = std::make_shared<JniObject>(m_vm, env->NewGlobalRef(o), returns.className);
        break;
    }
    // Checked after each kind of call, since a throwing method leaves its return value
    // meaningless; the result goes back to the default.
    if (std::string thrown = TakeException(env); !thrown.empty()) {
      Log::Error("JavaBridge: " + call + " threw " + thrown);
      result = JavaValue::DefaultOf(returns);
    }
  }
  // Reached from the failed lookup and failed conversion as well: once the frame is pushed,
  // nothing may return before this pop.
  env->PopLocalFrame(nullptr);
  return result;
}

// Owns a global reference to the class, which also keeps the class loaded and its method and field
// IDs valid.
class JniClass final : public JavaClass {
 public:
  JniClass(JavaVM* vm, jclass global, std::string name)
      : m_vm(vm), m_class(global), m_name(std::move(name)) {}
  ~JniClass() override {
    if (JNIEnv* env = EnvOf(m_vm)) env->DeleteGlobalRef(m_class);
  }

  const std::string& name() const override { return m_name; }
  jclass handle() const { return m_class; }

  std::shared_ptr<JavaObject> CallStaticObject(const std::string& method, const std::string& returnClass,
                                               const JavaArgs& args) override {
    JNIEnv* env = EnvOf(m_vm);
    if (!env) return nullptr;
    // The return class is part of the lookup: no arguments and
    // "com.zentrix.sdk.ZentrixToolsManager" give "()Lcom/zentrix/sdk/ZentrixToolsManager;". A
    // method declared to return a supertype or subtype is not found.
    std::string signature = JavaMethodDescriptor(args, JavaType::Object(returnClass));
    std::string call = m_name + "." + method + signature;
    // Room for one reference per argument plus 8 for the result and the exception handling, so two
    // arguments ask for 10.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != 0) {
      Log::Error("JavaBridge: " + call + ": out of local references (" + TakeException(env) + ")");
      return nullptr;
    }
    std::shared_ptr<JavaObject> result;
    jmethodID id = env->GetStaticMethodID(m_class, method.c_str(), signature.c_str());
    std::vector<jvalue> values;
    if (!id) {
      Log::Error("JavaBridge: " + m_name + " has no static method " + method + signature + " (" +
                 TakeException(env) + ")");
    } else if (ToValues(env, args, values, call)) {
      jobject o = env->CallStaticObjectMethodA(m_class, id, values.empty() ? nullptr : values.data());
      if (std::string thrown = TakeException(env); !thrown.empty())
        Log::Error("JavaBridge: " + call + " threw " + thrown);
      else if (o)
        result = std::make_shared<JniObject>(m_vm, env->NewGlobalRef(o), returnClass);
    }
    env->PopLocalFrame(nullptr);
    return result;
  }

  // Reads the field's value at this moment; a handle obtained earlier does not follow later
  // assignments. No local frame is pushed, so the one local reference is deleted by hand.
  std::shared_ptr<JavaObject> GetStaticObjectField(const std::string& field,
                                                   const std::string& fieldClass) override {
    JNIEnv* env = EnvOf(m_vm);
    if (!env) return nullptr;
    std::string type = JavaType::Object(fieldClass).Descriptor();
    jfieldID id = env->GetStaticFieldID(m_class, field.c_str(), type.c_str());
    if (!id) {
      Log::Error("JavaBridge: " + m_name + " has no static field " + field + " " + type + " (" +
                 TakeException(env) + ")");
      return nullptr;
    }
    jobject o = env->GetStaticObjectField(m_class, id);
    if (!o) return nullptr;
    auto result = std::make_shared<JniObject>(m_vm, env->NewGlobalRef(o), fieldClass);
    env->DeleteLocalRef(o);
    return result;
  }

 private:
  JavaVM* m_vm;
  jclass m_class;
  std::string m_name;
};

}  // namespace

// A missing player class or failed binding leaves the bridge usable for calls into Java; only the
// message direction is off, and MessagesBound stays false.
JniBridge::JniBridge(JavaVM* vm) : m_vm(vm) {
  JNIEnv* env = EnvOf(m_vm);
  if (!env) return;
  jclass player = env->FindClass(SlashName(JavaBridgeSettings::PLAYER_CLASS).c_str());
  if (!player) {
    Log::Warning(std::string("JavaBridge: no player class ") + JavaBridgeSettings::PLAYER_CLASS + " (" +
                 TakeException(env) + "); messages from Java cannot reach the game");
    return;
  }
  // Must match NativeSendMessage's three strings and void return, as well as the Java declaration;
  // registration fails if the player class has no native method of this name and signature.
  static const std::string SIGNATURE = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
  JNINativeMethod method{const_cast<char*>(JavaBridgeSettings::SEND_MESSAGE_METHOD),
                         const_cast<char*>(SIGNATURE.c_str()), reinterpret_cast<void*>(&NativeSendMessage)};
  if (env->RegisterNatives(player, &method, 1) == 0) {
    m_messagesBound = true;
  } else {
    Log::Error(std::string("JavaBridge: could not bind ") + JavaBridgeSettings::PLAYER_CLASS + "." +
               JavaBridgeSettings::SEND_MESSAGE_METHOD + SIGNATURE + " (" + TakeException(env) + ")");
  }
  env->DeleteLocalRef(player);
}

// SDL returns the environment of the calling thread, so only the VM behind it is kept. Builds for
// other platforms get null.
std::unique_ptr<JniBridge> JniBridge::ForApp() {
#ifdef __ANDROID__
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  JavaVM* vm = nullptr;
  if (env && env->GetJavaVM(&vm) == JNI_OK && vm) return std::make_unique<JniBridge>(vm);
#endif
  return nullptr;
}

JNIEnv* JniBridge::Env() const {
  return EnvOf(m_vm);
}

// On Android, a thread attached from native code searches with the system class loader, which does
// not see the app's own classes; look those up on a thread that came from Java.
std::shared_ptr<JavaClass> JniBridge::FindClass(const std::string& name) {
  JNIEnv* env = EnvOf(m_vm);
  if (!env) return nullptr;
  jclass local = env->FindClass(SlashName(name).c_str());
  if (!local) {
    Log::Error("JavaBridge: no class " + name + " (" + TakeException(env) + ")");
    return nullptr;
  }
  auto result = std::make_shared<JniClass>(m_vm, static_cast<jclass>(env->NewGlobalRef(local)), name);
  env->DeleteLocalRef(local);
  return result;
}

}  // namespace engine

#endif  // NEATLY_HAVE_JNI
