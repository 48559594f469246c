/*
 * Reaches the Java activity over JNI: open resolves the class and its static activity field,
 * registers the native methods and hands class and activity to the new host as global references.
 * Each call then fetches the calling thread's JNIEnv, looks up the method ID through a cache
 * shared by the overloads, converts string arguments to modified UTF-8 and invokes the method.
 * Pending Java exceptions are cleared between steps, because most JNI functions must not be called
 * while one is pending. The destructor gives both global references back.
 */
#include "platform/jni_host.h"

#include "engine/base/log.h"
#include "platform/modified_utf8.h"

namespace {

// Deletes a local reference at scope exit; host calls may come from a native thread that never
// returns to Java, where local references would otherwise pile up.
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  // A copy would delete the same local reference a second time.
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  jobject get() const { return ref_; }

 private:
  JNIEnv* env_;
  jobject ref_;
};

}  // namespace

std::unique_ptr<JniHost> JniHost::open(EnvProvider envProvider, const Config& config,
                                       const std::vector<JNINativeMethod>& natives) {
  JNIEnv* env = envProvider ? envProvider() : nullptr;
  if (!env) {
    eng::logError("host bridge: no JNIEnv, the host activity cannot be reached");
    return nullptr;
  }
  LocalRef cls(env, env->FindClass(config.className.c_str()));
  // The exception test stands first so that a failed FindClass is logged and cleared; testing the
  // null result alone would leave the exception pending for the next JNI call.
  if (clearException(env, "FindClass " + config.className) || !cls.get()) return nullptr;
  const auto clazz = static_cast<jclass>(cls.get());
  const jfieldID field = env->GetStaticFieldID(clazz, config.activityField.c_str(), config.activityType.c_str());
  if (clearException(env, "GetStaticFieldID " + config.activityField) || !field) return nullptr;
  LocalRef activity(env, env->GetStaticObjectField(clazz, field));
  if (clearException(env, "GetStaticObjectField " + config.activityField)) return nullptr;
  if (!activity.get()) {
    eng::logError("host bridge: " + config.className + "." + config.activityField + " is null");
    return nullptr;
  }
  if (!natives.empty()) {
    if (env->RegisterNatives(clazz, natives.data(), static_cast<jint>(natives.size())) != JNI_OK)
      eng::logError("host bridge: native methods could not be registered on " + config.className);
    // A failed registration can leave a Java exception pending, which has to go before the calls
    // below.
    clearException(env, "RegisterNatives");
  }
  // cls and activity are local references that end with this function, so the host keeps global
  // ones.
  auto globalClass = static_cast<jclass>(env->NewGlobalRef(clazz));
  jobject globalActivity = env->NewGlobalRef(activity.get());
  return std::unique_ptr<JniHost>(new JniHost(std::move(envProvider), globalClass, globalActivity));
}

JniHost::JniHost(EnvProvider envProvider, jclass ajc, jobject activity)
    : envProvider_(std::move(envProvider)), ajc_(ajc), currentActivity_(activity) {}

JniHost::~JniHost() {
  // The provider is asked again, since a JNIEnv belongs to one thread and the host may be
  // destroyed on another than the one that opened it.
  JNIEnv* e = envProvider_ ? envProvider_() : nullptr;
  if (!e) return;  // the VM is gone; nothing left to release
  if (currentActivity_) e->DeleteGlobalRef(currentActivity_);
  if (ajc_) e->DeleteGlobalRef(ajc_);
}

JNIEnv* JniHost::env(const char* method) const {
  JNIEnv* e = envProvider_ ? envProvider_() : nullptr;
  if (!e) eng::logError(std::string("host bridge: no JNIEnv for ") + method);
  return e;
}

// Looks the method up on the activity's runtime class rather than ajc_, so methods of a subclass
// are found too. Name and signature together form the cache key because overloads share a name:
// showBannerAd_QZT with (Z)V is stored as showBannerAd_QZT(Z)V. Failures are not cached, so a
// missing method is looked up and logged again on the next call.
jmethodID JniHost::method(JNIEnv* e, const char* name, const char* signature) {
  const std::string key = std::string(name) + signature;
  if (auto it = methods_.find(key); it != methods_.end()) return it->second;
  LocalRef cls(e, e->GetObjectClass(currentActivity_));
  const jmethodID id = e->GetMethodID(static_cast<jclass>(cls.get()), name, signature);
  if (clearException(e, std::string("GetMethodID ") + name + signature) || !id) return nullptr;
  methods_.emplace(key, id);
  return id;
}

void JniHost::callVoid(const char* name) {
  JNIEnv* e = env(name);
  if (!e) return;
  if (jmethodID m = method(e, name, "()V")) e->CallVoidMethod(currentActivity_, m);
  clearException(e, name);
}

void JniHost::callVoid(const char* name, bool arg) {
  JNIEnv* e = env(name);
  if (!e) return;
  if (jmethodID m = method(e, name, "(Z)V"))
    e->CallVoidMethod(currentActivity_, m, static_cast<jboolean>(arg ? JNI_TRUE : JNI_FALSE));
  clearException(e, name);
}

void JniHost::callVoid(const char* name, std::string_view arg) {
  JNIEnv* e = env(name);
  if (!e) return;
  jmethodID m = method(e, name, "(Ljava/lang/String;)V");
  if (!m) return;
  LocalRef s(e, newString(e, arg));
  // NewStringUTF can run out of memory; the Java call must not go ahead with that exception
  // pending.
  if (clearException(e, name)) return;
  e->CallVoidMethod(currentActivity_, m, s.get());
  clearException(e, name);
}

void JniHost::callVoid(const char* name, std::string_view a, std::string_view b) {
  JNIEnv* e = env(name);
  if (!e) return;
  jmethodID m = method(e, name, "(Ljava/lang/String;Ljava/lang/String;)V");
  if (!m) return;
  LocalRef sa(e, newString(e, a));
  LocalRef sb(e, newString(e, b));
  if (clearException(e, name)) return;
  e->CallVoidMethod(currentActivity_, m, sa.get(), sb.get());
  clearException(e, name);
}

bool JniHost::callBool(const char* name) {
  JNIEnv* e = env(name);
  if (!e) return false;
  jmethodID m = method(e, name, "()Z");
  if (!m) return false;
  const jboolean r = e->CallBooleanMethod(currentActivity_, m);
  // After an exception the returned value means nothing, so r is dropped before it is read.
  if (clearException(e, name)) return false;
  return r == JNI_TRUE;
}

// Describes the exception by calling toString on it. ExceptionOccurred has to come before
// ExceptionClear, which forgets the throwable, and the clear before FindClass, which may not run
// with an exception pending.
bool JniHost::clearException(JNIEnv* e, std::string_view where) {
  if (!e->ExceptionCheck()) return false;
  LocalRef thrown(e, e->ExceptionOccurred());
  e->ExceptionClear();
  std::string text = "(no description)";
  LocalRef objectClass(e, e->FindClass("java/lang/Object"));
  if (objectClass.get()) {
    const jmethodID toString =
        e->GetMethodID(static_cast<jclass>(objectClass.get()), "toString", "()Ljava/lang/String;");
    if (toString) {
      LocalRef s(e, e->CallObjectMethod(thrown.get(), toString));
      // A toString that throws or returns null leaves the placeholder text.
      if (!e->ExceptionCheck() && s.get()) text = toUtf8(e, static_cast<jstring>(s.get()));
    }
  }
  e->ExceptionClear();  // describing the exception may itself have thrown
  eng::logError("host bridge: Java exception in " + std::string(where) + ": " + text);
  return true;
}

jstring JniHost::newString(JNIEnv* e, std::string_view text) { return e->NewStringUTF(mutf8::fromUtf8(text).c_str()); }

std::string JniHost::toUtf8(JNIEnv* e, jstring s) {
  if (!s) return {};
  const char* chars = e->GetStringUTFChars(s, nullptr);
  if (!chars) {
    e->ExceptionClear();  // out of memory
    return {};
  }
  // Reading up to the first zero byte loses nothing: modified UTF-8 writes U+0000 as C0 80.
  std::string out = mutf8::toUtf8(chars);
  e->ReleaseStringUTFChars(s, chars);
  return out;
}
