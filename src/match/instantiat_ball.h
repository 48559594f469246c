#pragma once
// The practice feeder: armed by the practice set-up, it throws a shuttlecock toward the player
// after `inscdtimer` seconds; every later one comes from a landing (InsBall).
#include "engine/scene/component.h"
#include "match/rules/flight_rules.h"

class InstantiatBall : public eng::Component {
 public:
  static inline InstantiatBall* _instance = nullptr;
  static inline bool startIns = false;            // the feeder is armed
  float inscdtimer = FlightRules::kFeederPeriod;  // seconds until the armed feeder throws

  ~InstantiatBall() override;
  void Awake() override;
  void Update() override;

  void InsBall();
};
