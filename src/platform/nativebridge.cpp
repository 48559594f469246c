/*
 * Carries game requests to the Android host activity and the host's reward report back to the
 * game. Instance creates the component on a persistent scene object, and Init opens the JNI host
 * that the operations use; on Android, before Init or after it failed, they skip the host call
 * with a warning. The Java callback may arrive on another thread, so it only posts a message to
 * the engine, and OnMessage then runs the listeners. Two file-level mutexes guard the engine
 * pointer used for posting and the analytics log.
 */
#include "platform/nativebridge.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#endif

namespace {

constexpr std::string_view kLog = "-------nativebridge--------->>";
constexpr const char* kObjectName = "Nativebridge";
constexpr const char* kRewardMessage = "Callback_RewardAd";

void logOp(std::string_view op) { eng::logInfo(std::string(kLog) + std::string(op)); }
const char* boolText(bool b) { return b ? "True" : "False"; }

// A function-local static is built on first use, so a setter called during static initialisation
// finds it ready.
JniHost::EnvProvider& envProvider() {
#ifdef __ANDROID__
  static JniHost::EnvProvider p = [] { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); };
#else
  static JniHost::EnvProvider p;
#endif
  return p;
}
JniHost::Config& javaHost() {
  static JniHost::Config c;
  return c;
}

// The engine that the host's callback is posted to. Guarded because the host calls from its own
// threads while the bridge may be going away on the main thread.
std::mutex g_postMutex;
eng::Engine* g_postEngine = nullptr;

// The lock is held through postMessage. The destructor clears g_postEngine under the same lock, so
// it cannot finish while a post is under way.
void JNICALL rewardWatched(JNIEnv*, jclass) {
  std::lock_guard<std::mutex> lock(g_postMutex);
  if (g_postEngine)
    g_postEngine->postMessage(kObjectName, kRewardMessage, "");
  else
    eng::logWarning("host bridge: rewarded video reported with no bridge to receive it");
}

std::mutex g_analyticsMutex;
std::FILE* g_analyticsLog = nullptr;

// One report is one line: dump escapes line breaks inside the values, and the lock keeps reports
// from different threads from mixing.
void writeAnalyticsLine(const std::string& eventName, const EventParams& obj) {
  std::lock_guard<std::mutex> lock(g_analyticsMutex);
  if (!g_analyticsLog) return;
  nlohmann::ordered_json j;
  j["event"] = eventName;
  j["page"] = obj.page;
  j["btn_name"] = obj.btn_name;
  j["btn_type"] = obj.btn_type;
  const std::string line = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  if (std::fputs(line.c_str(), g_analyticsLog) < 0 || std::fflush(g_analyticsLog) != 0)
    eng::logError("analytics log: write failed");
}

}  // namespace

std::atomic<Nativebridge*> Nativebridge::nativebridge{nullptr};
std::mutex Nativebridge::syncObject;
#ifdef __ANDROID__
Platforms Nativebridge::defaultPlatform = Platforms::ANDROID;
#else
Platforms Nativebridge::defaultPlatform = Platforms::EDITOR;
#endif

Nativebridge::Nativebridge() : platform(defaultPlatform) {}

Nativebridge::~Nativebridge() {
  Nativebridge* self = this;
  // The exchange succeeds only for the published instance; destroying another one leaves the
  // shared pointers alone.
  if (nativebridge.compare_exchange_strong(self, nullptr)) {
    std::lock_guard<std::mutex> lock(g_postMutex);
    g_postEngine = nullptr;
  }
}

// The first load takes no lock: it pairs with the release store below, so a thread that sees the
// pointer also sees the finished component. Under syncObject the pointer is read again, since
// another thread may have created the bridge meanwhile.
Nativebridge* Nativebridge::Instance() {
  if (Nativebridge* p = nativebridge.load(std::memory_order_acquire)) return p;
  std::lock_guard<std::mutex> lock(syncObject);  // released on every exit, also by a throw
  Nativebridge* p = nativebridge.load(std::memory_order_relaxed);
  if (!p) {
    eng::Engine* engine = eng::Engine::current();
    if (!engine) throw std::logic_error("Nativebridge needs a running engine");
    eng::GameObject& obj = engine->createObject(kObjectName);
    p = &obj.addComponent<Nativebridge>();
    nativebridge.store(p, std::memory_order_release);
    engine->dontDestroyOnLoad(&obj);
    std::lock_guard<std::mutex> postLock(g_postMutex);
    // From here on rewardWatched can post; until then it only logs a warning.
    g_postEngine = engine;
  }
  return p;
}

std::optional<Platforms> Nativebridge::ParsePlatformOption(std::string_view text) {
  if (text == "editor") return Platforms::EDITOR;
  if (text == "android") return Platforms::ANDROID;
  if (text == "ios") return Platforms::IOS;
  return std::nullopt;
}

void Nativebridge::SetJniEnvProvider(JniHost::EnvProvider provider) { envProvider() = std::move(provider); }
void Nativebridge::SetJavaHost(JniHost::Config config) { javaHost() = std::move(config); }

bool Nativebridge::SetAnalyticsLog(const std::string& path, std::string* error) {
  std::lock_guard<std::mutex> lock(g_analyticsMutex);
  // The old log is closed before the new one is opened, so a failed open leaves logging off rather
  // than going on in the old file.
  if (g_analyticsLog) std::fclose(g_analyticsLog);
  g_analyticsLog = nullptr;
  if (path.empty()) return true;
  g_analyticsLog = std::fopen(path.c_str(), "a");
  if (!g_analyticsLog) {
    // errno is read at once, before logging can change it.
    const std::string why = std::strerror(errno);
    eng::logError("analytics log: cannot open " + path + ": " + why);
    if (error) *error = why;
    return false;
  }
  return true;
}

// True means host_ may be dereferenced. Off Android it returns false without a warning, since
// having no host is normal there.
bool Nativebridge::hostCall(const char* what) {
  if (platform != Platforms::ANDROID) return false;
  if (host_) return true;
  eng::logWarning(std::string("host bridge: no host activity for ") + what);
  return false;
}

void Nativebridge::Init() {
  logOp("init nativebridge");
  switch (platform) {
    case Platforms::ANDROID: {
      const std::vector<JNINativeMethod> natives{
          {const_cast<char*>(kRewardWatchedNative), const_cast<char*>("()V"), reinterpret_cast<void*>(&rewardWatched)}};
      // A null result leaves host_ empty, which hostCall then reports for each operation. Running
      // Init again replaces the host, and so picks up a changed provider or Java host setting.
      host_ = JniHost::open(envProvider(), javaHost(), natives);
      break;
    }
    case Platforms::EDITOR:
      eng::logInfo("*********Editor*********");
      break;
    case Platforms::IOS:
      eng::logInfo("IOS not support");
      break;
  }
}

void Nativebridge::ShowBanner(bool show) {
  logOp(std::string("ShowBanner:") + boolText(show));
  if (hostCall("showBannerAd_QZT")) host_->callVoid("showBannerAd_QZT", show);
}

void Nativebridge::ShowRectAd(bool show) {
  logOp(std::string("ShowRectAd:") + boolText(show));
  if (hostCall("showRectAd_QZT")) host_->callVoid("showRectAd_QZT", show);
}

void Nativebridge::ShowInterstitialAd() {
  logOp("ShowInterstitialAd");
  if (hostCall("showInterstitialAd_QZT")) host_->callVoid("showInterstitialAd_QZT");
}

void Nativebridge::ShowRewardedVideoAd() {
  logOp("ShowRewardedVideoAd");
  if (platform == Platforms::EDITOR) {
    Callback_RewardAd();  // a desktop build has no adverts: the video counts as watched
    return;
  }
  if (hostCall("showRewardedVideoAd_QZT")) host_->callVoid("showRewardedVideoAd_QZT");
}

void Nativebridge::Callback_RewardAd() {
  logOp("Callback_RewardAd");
  // Listeners added while these run wait for the next video; copies keep a running listener
  // alive if another one appends to the list.
  const std::size_t n = rewardCallback.size();
  for (std::size_t i = 0; i < n; ++i) {
    rewardCallback_Delegate listener = rewardCallback[i];
    if (listener) listener(" ");
  }
}

void Nativebridge::ShowTips(const std::string& msg) {
  logOp("ShowTips");
  if (hostCall("showTips_QZT")) host_->callVoid("showTips_QZT", msg);
}

bool Nativebridge::IsEnglish() {
  logOp("IsEnglish");
  if (hostCall("isEnglish_QZT")) return host_->callBool("isEnglish_QZT");
  // The answer is also false off Android and when there is no host.
  return false;
}

void Nativebridge::ReportAnalytics(const std::string& eventName, const EventParams& obj) {
  logOp("ReportAnalytics");
  // Written before the platform check, so the log gets the report even when no host receives it.
  writeAnalyticsLine(eventName, obj);
  if (hostCall("postMessage_QZT")) host_->callVoid("postMessage_QZT", eventName, obj.ToJson());
}

void Nativebridge::OnMessage(std::string_view method, std::string_view argument) {
  if (method == kRewardMessage)
    Callback_RewardAd();
  else
    eng::logWarning("host bridge: unknown message " + std::string(method));
}
