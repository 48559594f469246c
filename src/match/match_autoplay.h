#pragma once
// A bot for the player's side: walks to where the shuttlecock will come down (predicted with the
// same gravity and air drag as its flight) and presses the stroke button whose window the
// shuttlecock is in, through the same button actions a person uses. It watches no adverts: an
// open continue offer is declined with its cancel button after a second, so a match always ends.
// In the tutorial it uses only the controls revealed so far, and each one as soon as it appears.
#include "engine/scene/component.h"

class MatchAutoplay : public eng::Component {
 public:
  static inline bool enabled = false;  // the driver's `autoplay on|off`
  static inline MatchAutoplay* _instance = nullptr;
  // The share of incoming shots the bot misjudges (swinging too early), like a person would.
  static inline float mistakeChance = 0.25f;

  ~MatchAutoplay() override;
  void Awake() override;
  void Update() override;

 private:
  int moveHeld_ = 0;  // -1 back, +1 forward, 0 none: the move button the bot holds
  float aimZ_ = 0;
  float serveHeld_ = 0;     // seconds the held serve has waited
  bool shotSeen_ = false;   // the incoming shot has had its draw
  bool mistimed_ = false;   // this shot is misjudged
  float seenFor_ = 0;       // seconds since the incoming shot was struck
  float offerOpenFor_ = 0;  // unscaled seconds the continue offer has been open
  int tutorialStep_ = 0;     // the tutorial step the bot has last seen
  float tutorialRead_ = 0;   // unscaled seconds since it changed (a person reads the hint first)
  void Hold(int dir);
  // In the tutorial: uses the control the current step has just revealed; true when it did
  // something this frame (the ordinary play waits).
  bool PlayTutorialStep();
  bool AnswerContinueOffer();  // true while the offer is open (the bot does nothing else)
};
