#pragma once
// The gold-fly: a handful of coins that burst sideways from where gold was won and then fly into
// the top bar's gold counter. One flight at a time; a start while one is in the air is ignored.
//   AddGoldTween::addgoldtween->StartTween(claimButton, TopUI::_instance->goldicon);
// The coins live under this component's object (built last on the menu canvas, so they draw over
// the screens) and are borrowed by the target's parent while they land.
#include <vector>

#include "engine/base/random.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng {
class GameObject;
}

class AddGoldTween : public eng::Component {
 public:
  static inline AddGoldTween* addgoldtween = nullptr;

  // The coin images, set by the scene; hidden at scale 0 between flights.
  std::vector<eng::GameObject*> GoldsRect;
  // Set while no flight is running.
  bool canstart = true;

  // Seconds of each leg: the sideways burst, then each coin's own landing time in
  // [kLandMinSeconds, kLandMaxSeconds], and the whole flight until the coins are put away.
  static constexpr float kBurstSeconds = 0.2f;
  static constexpr float kLandMinSeconds = 0.5f;
  static constexpr float kLandMaxSeconds = 1.0f;
  static constexpr float kFlightSeconds = 1.0f;
  // Coin k bursts to x = kBurstStart + kBurstStep * k from the source.
  static constexpr float kBurstStart = -100.0f;
  static constexpr float kBurstStep = 20.0f;

  ~AddGoldTween() override;
  void Awake() override;

  // Both are UI elements: where the coins appear and where they land.
  void StartTween(eng::GameObject* InitTrans, eng::GameObject* TargetTransform);

 private:
  void land(eng::GameObject* target);
  void putAway();
  // Landing times only: a separate source, so a flight never shifts the game's seeded draws.
  eng::Random looks_{0x5EEDC0115ull};
  // Each coin's running move, stopped when the coins are put away so a late landing cannot pull
  // a coin of the next flight.
  std::vector<eng::Tween> moves_;
};
