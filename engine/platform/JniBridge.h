#pragma once

// The real Java side through JNI: built for Android, and on desktop when a JDK provides jni.h (the build
// then defines NEATLY_HAVE_JNI).
#ifdef NEATLY_HAVE_JNI

#include <jni.h>

#include <memory>
#include <string>

#include "engine/platform/JavaBridge.h"

namespace engine {

// Calls Java through a JVM: classes by name (dots or slashes), methods by name with the JNI signature made
// from the argument and return types, the player class's static fields, and the player class's native
// SendMessage(String, String, String), which queues messages for the scene from any Java thread.
class JniBridge final : public JavaBridge {
 public:
  // Calls into vm; registers the native message method when the player class is there.
  explicit JniBridge(JavaVM* vm);

  // The bridge of the running Android app, or null when its VM cannot be reached.
  static std::unique_ptr<JniBridge> ForApp();

  std::string Describe() const override { return "JNI"; }
  // The class, or null (logged) when the class loader cannot find it.
  std::shared_ptr<JavaClass> FindClass(const std::string& name) override;

  // The JNI environment of the calling thread, attaching the thread when needed.
  JNIEnv* Env() const;
  // True once the player class's SendMessage is bound to the engine.
  bool MessagesBound() const { return m_messagesBound; }

 private:
  JavaVM* m_vm;
  bool m_messagesBound = false;
};

}  // namespace engine

#endif  // NEATLY_HAVE_JNI
