#pragma once
// The host activity seen through JNI: the engine's Java player class, the activity object read
// from one of its static fields, and calls to the activity's public methods by name and JNI
// signature. Every call clears (and logs) a pending Java exception, so a throwing host method can
// never leave the JVM in a state where the next JNI call aborts the process.
#include <jni.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class JniHost {
 public:
  // Returns the JNIEnv of the calling thread (attaching it if needed), or null when there is none.
  using EnvProvider = std::function<JNIEnv*()>;

  struct Config {
    std::string className = "com/badminton/game/GameActivity";  // slash-separated, as FindClass wants
    std::string activityField = "currentActivity";
    std::string activityType = "Landroid/app/Activity;";  // the field's JNI type signature
  };

  // Opens the class, reads the activity from its static field and registers `natives` on the
  // class. Null, after logging why, when there is no JNIEnv, the class or field is missing, or the
  // field is null. A failed native registration is logged and the host is still returned.
  static std::unique_ptr<JniHost> open(EnvProvider envProvider, const Config& config,
                                       const std::vector<JNINativeMethod>& natives);
  ~JniHost();
  JniHost(const JniHost&) = delete;
  JniHost& operator=(const JniHost&) = delete;

  // Instance methods of the activity. A missing method or a thrown exception is logged; the bool
  // call then returns false.
  void callVoid(const char* method);                                          // ()V
  void callVoid(const char* method, bool arg);                                // (Z)V
  void callVoid(const char* method, std::string_view arg);                    // (Ljava/lang/String;)V
  void callVoid(const char* method, std::string_view a, std::string_view b);  // (Ljava/lang/String;Ljava/lang/String;)V
  bool callBool(const char* method);                                          // ()Z

  jclass ajc() const { return ajc_; }
  jobject currentActivity() const { return currentActivity_; }

  // Clears a pending Java exception and logs it with `where`; true when there was one.
  static bool clearException(JNIEnv* env, std::string_view where);
  // A new local reference to a Java string holding UTF-8 `text` (converted to modified UTF-8).
  static jstring newString(JNIEnv* env, std::string_view text);
  // The UTF-8 text of a Java string; empty for null.
  static std::string toUtf8(JNIEnv* env, jstring s);

 private:
  JniHost(EnvProvider envProvider, jclass ajc, jobject activity);
  JNIEnv* env(const char* method) const;
  jmethodID method(JNIEnv* env, const char* name, const char* signature);

  EnvProvider envProvider_;
  jclass ajc_ = nullptr;                      // global reference
  jobject currentActivity_ = nullptr;         // global reference
  std::map<std::string, jmethodID> methods_;  // by name + signature; valid while the class is held
};
