/*
 * Counts down two independent timers from the frame time: the chest countdown in min and second,
 * and the wait between interstitials. Awake restores the chest countdown from the preferences,
 * Tick stores it at each minute boundary, and Init starts it over. Once either timer runs out, its
 * flag stays set and halts that timer until the flag is cleared.
 */
#include "services/game_timer.h"

#include <nlohmann/json.hpp>

#include "core/timer_rules.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/io/paths.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "save/pref_keys.h"

GameTimer* GameTimer::_instance = nullptr;
int GameTimer::min = 10;
float GameTimer::second = 0;
bool GameTimer::cangetreward = false;
bool GameTimer::canplayinsert = false;
std::function<void()> GameTimer::UpdateCanGetRewardActive;

namespace {

eng::io::PrefStore* Prefs() { return eng::io::PrefStore::instance(); }

void RefreshMarkers() {
  if (GameTimer::UpdateCanGetRewardActive) GameTimer::UpdateCanGetRewardActive();
}

}  // namespace

GameTimer::~GameTimer() {
  if (_instance == this) _instance = nullptr;
}

void GameTimer::Awake() {
  _instance = this;
  engine().dontDestroyOnLoad(&gameObject());
  // A stored 0 reads as missing: the countdown then starts at 9 minutes 59 seconds.
  const int storedMin = Prefs() ? PrefKeys::TimerMin.get(*Prefs()) : 0;
  const float storedSecond = Prefs() ? PrefKeys::TimerSecond.get(*Prefs()) : 0.0f;
  min = storedMin != 0 ? storedMin : 9;
  second = storedSecond != 0 ? storedSecond : 59;
  secondLeft_ = second;
}

void GameTimer::Update() {
  Tick(engine().time().deltaTime());
  // A development aid: the middle mouse button saves the frame into the data folder.
  const eng::Input* input = eng::Input::current();
  if (input && input->getKeyDown(eng::Key::MouseMiddle))
    if (eng::Renderer* r = eng::Renderer::current()) {
      std::string why;
      const std::filesystem::path file = eng::io::dataFolder() / "screencapture.png";
      if (!r->screenshot(file, &why)) eng::logWarning("screenshot " + file.string() + " failed: " + why);
    }
}

void GameTimer::Tick(float dt) {
  // This part comes before the chest's early return, so the interstitial wait goes on counting
  // while a chest is ready to open.
  if (!canplayinsert) {
    insertLeft_ -= dt;
    playinserttimer = static_cast<float>(insertLeft_);
    if (TimerRules::ReachedZero(insertLeft_)) {
      canplayinsert = true;
      insertLeft_ = kInsertPeriod;
      playinserttimer = kInsertPeriod;
    }
  }
  if (cangetreward) return;
  // Minute 0 runs its full 60 seconds before min drops to -1. A stored -1 also lands here on the
  // first tick after a restart, so a chest already earned survives quitting.
  if (min < 0) {
    cangetreward = true;
    eng::Tweens::restart(kBoxTimerAnimation);
    RefreshMarkers();
    return;
  }
  // The seconds may have been set from outside (Init, a test): follow them.
  if (static_cast<float>(secondLeft_) != second) secondLeft_ = second;
  // Counted in double to lose less to rounding over many small steps; the float copy is what the
  // check above compares.
  secondLeft_ -= dt;
  second = static_cast<float>(secondLeft_);
  if (TimerRules::ReachedZero(secondLeft_)) {
    // Overshoot is dropped: with 0.01 left, a step of 0.03 gives -0.02, and the new minute still
    // starts at a full 60.
    secondLeft_ = 60;
    second = 60;
    --min;
    if (eng::io::PrefStore* p = Prefs()) {
      PrefKeys::TimerMin.set(*p, min);
      PrefKeys::TimerSecond.set(*p, second);
    }
  }
}

void GameTimer::OnSceneLoaded(std::string_view /*sceneName*/) {
  if (cangetreward) eng::Tweens::restart(kBoxTimerAnimation);
  RefreshMarkers();
}

void GameTimer::Init() {
  min = 10;
  second = 0;
  // With 0 seconds left, the next tick crosses a boundary and gives min 9 and second 60, so ten
  // full minutes follow. That tick also stores the restarted countdown.
  secondLeft_ = 0;
  cangetreward = false;
  eng::Tweens::pause(kBoxTimerAnimation);
  RefreshMarkers();
}

void GameTimer::ResetStatics() {
  min = 10;
  second = 0;
  cangetreward = false;
  canplayinsert = false;
  UpdateCanGetRewardActive = nullptr;
}

nlohmann::ordered_json GameTimer::DriverState() {
  if (!_instance) return nullptr;
  nlohmann::ordered_json j;
  j["min"] = min;
  j["second"] = second;
  j["cangetreward"] = cangetreward;
  j["canplayinsert"] = canplayinsert;
  return j;
}
