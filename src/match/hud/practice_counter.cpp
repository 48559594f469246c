/*
 * Counts good returns in practice by watching the active shuttlecock each frame. While one is in
 * play its direction and depth are copied; when the active one changes, those last values decide
 * whether the run grows or restarts, and the texts are rewritten.
 */
#include "match/hud/practice_counter.h"

#include "core/orv_kit.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "match/badmintonball_controller.h"
#include "match/match_common.h"
#include "match/world/court_layout.h"

// The near limit is excluded and the baseline included, so z = -1.998 does not count but a landing
// exactly on the baseline does.
bool PracticeStreak::InFarCourt(float z) { return z > -1.998f && z <= CourtLayout::kOpponentBaselineZ; }

void PracticeStreak::Finish(bool returned, float landingZ) {
  if (returned && InFarCourt(landingZ)) {
    ++current;
    if (current > best) best = current;
  } else {
    // Only the run restarts; best keeps its value. Three good returns, a miss and one more good
    // return leave current at 1 and best at 3.
    current = 0;
  }
}

std::string PracticeCounter::NowText(bool english, const PracticeStreak& s) {
  return (english ? "RETURNS " : "连续回球 ") + std::to_string(s.current);
}

std::string PracticeCounter::BestText(bool english, const PracticeStreak& s) {
  return (english ? "BEST " : "最佳 ") + std::to_string(s.best);
}

void PracticeCounter::Start() {
  practice_ = MatchCommon::practice();
  english_ = OrvKit::IFEnglish();
  if (plate) plate->setActive(practice_);
  // Hidden by scale, so their components run on as the rules have them.
  for (eng::GameObject* o : hideInPractice)
    if (o) o->transform().localScale = practice_ ? glm::vec3(0, 0, 1) : glm::vec3(1);
  redraw();
}

void PracticeCounter::redraw() {
  if (now) now->text = NowText(english_, streak_);
  if (best) best->text = BestText(english_, streak_);
}

void PracticeCounter::Update() {
  if (!practice_) return;
  BadmintonballController* b = BadmintonballController::ReturnActiveBall();
  // Compares addresses only, as the old shuttlecock may already be destroyed.
  if (b != ball_) {
    // The shuttlecock watched has landed (or a new one came): how did it end?
    if (ball_) {
      streak_.Finish(lastDirection_ == BallDirection::Right, lastZ_);
      redraw();
    }
    ball_ = b;
  }
  // With no active ball the last values are left alone.
  if (b) {
    lastDirection_ = b->direction;
    lastZ_ = b->transform().position().z;
  }
}
