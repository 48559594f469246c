#pragma once
// The process-wide play-time timer object. It lives from the first menu scene to the end of the
// process and counts scaled time in every scene: the reward chest's ten-minute countdown (kept
// in the preferences at every minute boundary) and the 50-second limit between interstitials.
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/component.h"

class GameTimer : public eng::Component {
 public:
  static GameTimer* _instance;

  static int min;             // whole minutes left on the chest countdown; -1: it has run out
  static float second;        // seconds left in the current minute
  static bool cangetreward;   // the chest is available
  static bool canplayinsert;  // an interstitial may be shown now

  static constexpr float kInsertPeriod = 50;  // seconds between interstitials
  static constexpr const char* kBoxTimerAnimation = "BoxTimer";

  float playinserttimer = kInsertPeriod;  // seconds until canplayinsert is set again

  // Refreshes the start screen's chest markers (set by the start screen; may be empty).
  static std::function<void()> UpdateCanGetRewardActive;

  ~GameTimer() override;
  void Awake() override;
  void Update() override;
  void OnSceneLoaded(std::string_view sceneName) override;

  // Restarts the chest countdown (opening the chest).
  void Init();
  // One frame of `dt` scaled seconds.
  void Tick(float dt);

  // The driver's "timer" state: min, second, cangetreward, canplayinsert; null until the menu
  // has made the timer.
  static nlohmann::ordered_json DriverState();

  // Back to the values of a fresh process (tests).
  static void ResetStatics();

 private:
  double insertLeft_ = kInsertPeriod;
  double secondLeft_ = 0;
};
