#pragma once
// The single bridge to the host activity: adverts, the rewarded-video callback, tips, and
// analytics events. It lives on its own persistent scene object named "Nativebridge".
//
// Each operation writes one debug-log line and then acts by platform: ANDROID calls the host
// activity over JNI; EDITOR shows nothing but counts a rewarded video as watched at once; IOS only
// logs. The host reports a watched video by the engine message "Callback_RewardAd" to the object
// "Nativebridge", which the engine delivers on the main thread between frames.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "platform/event_params.h"
#include "platform/jni_host.h"

class Nativebridge : public eng::Component {
 public:
  using rewardCallback_Delegate = std::function<void(const std::string&)>;

  Nativebridge();
  ~Nativebridge() override;

  // The single instance; created (with its object, which survives scene loads) on first use.
  // Needs a running engine; throws std::logic_error without one.
  static Nativebridge* Instance();
  // Which platform new instances take: EDITOR on desktop builds, ANDROID on Android builds. The
  // game sets it from the command line before start-up.
  static Platforms defaultPlatform;
  // "editor", "android" or "ios", as the command line writes them.
  static std::optional<Platforms> ParsePlatformOption(std::string_view text);

  // How ANDROID reaches Java. Android's SDL glue passes SDL_AndroidGetJNIEnv (the default on
  // Android builds); tests pass their own VM's env. Both take effect at the next Init.
  static void SetJniEnvProvider(JniHost::EnvProvider provider);
  static void SetJavaHost(JniHost::Config config);
  // What the Java player class declares for us:
  //   public static android.app.Activity currentActivity;         (read once by Init)
  //   public static native void onRewardedVideoWatched();         (registered by Init)
  // The host calls the native, from any thread, once per rewarded video watched to the end; it
  // posts "Callback_RewardAd" to this object and nothing else, whatever thread it runs on.
  static constexpr const char* kRewardWatchedNative = "onRewardedVideoWatched";  // ()V

  // Also appends every analytics report, on every platform, as one JSON line to `path` (flushed
  // per line). An empty path stops it. False, after logging, when the file cannot be opened;
  // `error`, when given, then says why.
  static bool SetAnalyticsLog(const std::string& path, std::string* error = nullptr);

  Platforms platform;
  std::vector<rewardCallback_Delegate> rewardCallback;  // appended, never removed; run in order

  void Init();
  void ShowBanner(bool show);
  void ShowRectAd(bool show);
  void ShowInterstitialAd();
  void ShowRewardedVideoAd();
  void Callback_RewardAd();
  void ShowTips(const std::string& msg);
  bool IsEnglish();
  void ReportAnalytics(const std::string& eventName, const EventParams& obj);

  void OnMessage(std::string_view method, std::string_view argument) override;

  // The JNI host opened by Init on ANDROID (null otherwise, or when Init failed).
  JniHost* host() const { return host_.get(); }

 private:
  static std::atomic<Nativebridge*> nativebridge;
  static std::mutex syncObject;
  std::unique_ptr<JniHost> host_;  // ANDROID only
  bool hostCall(const char* what);
};
