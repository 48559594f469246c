#pragma once
// The single bridge to the host activity: adverts, the rewarded-video callback, tips, and
// analytics events. It lives on its own persistent scene object named "Nativebridge".
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "platform/event_params.h"

class JniHost;

class Nativebridge : public eng::Component {
 public:
  using rewardCallback_Delegate = std::function<void(const std::string&)>;

  Nativebridge();
  ~Nativebridge() override;

  // The single instance; created (with its object) on first use.
  static Nativebridge* Instance();
  // Which platform new instances take. The game sets it from the command line before start-up.
  static Platforms defaultPlatform;

  Platforms platform;
  std::vector<rewardCallback_Delegate> rewardCallback;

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

 private:
  static Nativebridge* nativebridge;
  static std::mutex syncObject;
  JniHost* host_ = nullptr;  // ANDROID only
};
