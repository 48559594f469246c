#include "match/match_autoplay.h"

#include <algorithm>
#include <cmath>

#include "core/role_info_class.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "match/badmintonball_controller.h"
#include "match/game_controller.h"
#include "match/hud/hit_button.h"
#include "match/hud/move_button.h"
#include "match/hud/player_controller_ui.h"
#include "match/match_common.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "match/overlays/play_video_replay_ui.h"
#include "match/player_animation_event.h"
#include "match/player_info.h"
#include "match/rules/player_rules.h"
#include "match/rules/stroke_rules.h"
#include "match/world/shuttle_aerodynamics.h"

namespace {

// Seconds from a press to the stroke's hit frame (the fade into the stroke, then its hit time).
constexpr float kDownDelay = 0.13f;
constexpr float kUpDelay = 0.15f;
constexpr float kJumpDelay = 0.40f;
constexpr float kStandBehind = 0.35f;   // the bot stands this far behind where it meets the shuttlecock
constexpr float kMeetHeight = 1.9f;     // and meets it on its way down at about this height
constexpr float kDeadBand = 0.12f;      // metres: close enough, stop walking
constexpr float kServeWait = 0.4f;      // seconds holding the serve before striking
constexpr float kReactionTime = 0.3f;   // seconds from the opponent's stroke to the first step
constexpr float kOfferReadTime = 1.0f;  // seconds, unscaled, before declining the continue offer
constexpr const char* kOfferCancelPath = "PlayVieo/Cancel";
constexpr float kMistakeLead = 0.22f;  // a misjudged shot is swung at this much too early

struct Flight {
  glm::vec3 p, v;
};

// One 0.02 s step of the shuttlecock's flight, as the physics world and its aerodynamics fly it.
void stepFlight(Flight& f, glm::vec3 g, float airDrag, float dt) {
  const float speed = glm::length(f.v);
  f.v += (g - airDrag * speed * f.v) * dt;
  f.p += f.v * dt;
}

}  // namespace

MatchAutoplay::~MatchAutoplay() {
  if (_instance == this) _instance = nullptr;
}

void MatchAutoplay::Awake() { _instance = this; }

namespace {
// A control the player can see: in the tutorial, one its steps have revealed.
bool Revealed(const eng::Component* c) { return c && c->gameObject().activeInHierarchy(); }
}  // namespace

void MatchAutoplay::Hold(int dir) {
  PlayerControllerUI* ui = PlayerControllerUI::_instance;
  if (!ui || dir == moveHeld_) return;
  if (dir != 0 && !Revealed(dir > 0 ? static_cast<eng::Component*>(ui->forward) : ui->back)) return;
  if (dir > 0 && ui->forward) ui->forward->Press();
  if (dir < 0 && ui->back) ui->back->Press();
  if (dir == 0 && ui->back) ui->back->Release();
  moveHeld_ = dir;
}

bool MatchAutoplay::AnswerContinueOffer() {
  const GameSceneUIController* hud = GameSceneUIController::_instance;
  const PlayVideoRePlayUI* offer = hud ? hud->playvideoui : nullptr;
  if (!offer || !offer->gameObject().activeInHierarchy()) {
    offerOpenFor_ = 0;
    return false;
  }
  Hold(0);
  // The bot watches no adverts: it reads the offer for a moment, then presses its cancel button.
  offerOpenFor_ += engine().time().unscaledDeltaTime();
  if (offerOpenFor_ < kOfferReadTime) return true;
  const eng::GameObject* cancel = offer->gameObject().find(kOfferCancelPath);
  auto* uiSystem = eng::ui::UiSystem::current();
  if (cancel && uiSystem) uiSystem->clickPath(cancel->path());
  offerOpenFor_ = 0;
  return true;
}

bool MatchAutoplay::PlayTutorialStep() {
  PlayerControllerUI* ui = PlayerControllerUI::_instance;
  const int step = BadmintonballController::toturialprogress;
  if (!ui || GameController::gamefinash) return false;
  if (step != tutorialStep_) {
    tutorialStep_ = step;
    tutorialRead_ = 0;
  }
  tutorialRead_ += engine().time().unscaledDeltaTime();
  constexpr float kReadHint = 1.0f;  // seconds, unscaled
  // Step 1 is shown once the serve shuttlecock is in hand and its move buttons are up.
  if (step == 1 && Revealed(ui->forward)) {
    if (tutorialRead_ < kReadHint) return true;
    Hold(1);  // a move opens step 2
    return true;
  }
  const HitType teaches[] = {HitType::LightHit, HitType::HardHit, HitType::JumpHit};
  if (step >= 2 && step <= 4) {
    HitButton* b = ui->ButtonFor(static_cast<int>(teaches[step - 2]));
    if (!Revealed(b)) return false;
    if (tutorialRead_ < kReadHint) {
      Hold(0);
      return true;
    }
    // The press counts only while a rally is on (a shuttlecock in play or in hand).
    if (GameController::gamestop) return false;
    Hold(0);
    b->Press();
    return true;
  }
  return false;
}

void MatchAutoplay::Update() {
  if (!enabled) {
    if (moveHeld_ != 0) Hold(0);
    return;
  }
  if (AnswerContinueOffer()) return;
  if (GameController::gamemodel == GameModel::Toturial && PlayTutorialStep()) return;
  PlayerControllerUI* ui = PlayerControllerUI::_instance;
  PlayerAnimationEvent* pae = PlayerAnimationEvent::_instance;
  if (!ui || !pae || GameController::gamefinash) {
    Hold(0);
    return;
  }
  const float dt = MatchCommon::dt();
  const glm::vec3 me = pae->transform().position();
  auto press = [&](HitType ht) {
    if (HitButton* b = ui->ButtonFor(static_cast<int>(ht)); Revealed(b)) b->Press();
  };

  // The serve: walk to a good serving place, then strike the held shuttlecock.
  if (PlayerInfo::servevall) {
    aimZ_ = -5.0f;
    const float dz = aimZ_ - me.z;
    Hold(std::fabs(dz) > kDeadBand ? (dz > 0 ? 1 : -1) : 0);
    if (pae->badcontroller && pae->servalballtimer <= 0 && !pae->badcontroller->isactive) {
      serveHeld_ += dt;
      if (serveHeld_ > kServeWait && moveHeld_ == 0)
        press(MatchCommon::random().range(0, 2) == 0 ? HitType::LightHit : HitType::HardHit);
    } else {
      serveHeld_ = 0;
    }
    return;
  }
  serveHeld_ = 0;

  BadmintonballController* ball = BadmintonballController::ReturnActiveBall();
  if (ball && ball->direction == BallDirection::Left && !shotSeen_) {
    // A new shot coming: like a person, the bot now and then misjudges one and swings early.
    shotSeen_ = true;
    seenFor_ = 0;
    mistimed_ = MatchCommon::random().range(0.0f, 1.0f) < mistakeChance;
  }
  if (!ball || ball->direction != BallDirection::Left) shotSeen_ = false;
  if (!ball || ball->direction != BallDirection::Left || !ball->thisrigidbody || !ball->playertrans) {
    // Nothing coming: back to the middle of the court.
    aimZ_ = -5.6f;
    const float dz = aimZ_ - me.z;
    Hold(std::fabs(dz) > 0.3f ? (dz > 0 ? 1 : -1) : 0);
    return;
  }

  // A person needs a moment to read a shot before moving.
  seenFor_ += dt;
  if (seenFor_ < kReactionTime) return;

  glm::vec3 g(0, -9.81f, 0);
  if (auto* w = engine().findModule<eng::PhysicsWorld>()) g = w->gravity();
  float airDrag = 0;
  if (auto* a = ball->gameObject().getComponent<ShuttleAerodynamics>()) airDrag = a->airDrag;
  const float step = 0.02f;
  Flight f{ball->transform().position(), ball->thisrigidbody->velocity()};

  // Where it comes down to meeting height on the near side: walk there.
  Flight path = f;
  float meetZ = f.p.z;
  bool found = false;
  for (int i = 0; i < 300; ++i) {
    stepFlight(path, g, airDrag, step);
    if (path.v.y < 0 && path.p.y <= kMeetHeight && path.p.z < -1.8f) {
      meetZ = path.p.z;
      found = true;
      break;
    }
    if (path.p.y < 0.7f) break;
  }
  if (found) {
    aimZ_ = std::clamp(meetZ - kStandBehind, PlayerRules::kMinZ, PlayerRules::kMaxZ);
    const float dz = aimZ_ - me.z;
    Hold(std::fabs(dz) > kDeadBand ? (dz > 0 ? 1 : -1) : 0);
  } else {
    Hold(0);
  }

  // A stroke whose hit frame will find the shuttlecock in its window.
  if (pae->HitAnimationIsPlay()) return;
  auto localAt = [&](float delay) {
    if (mistimed_) delay += kMistakeLead;
    Flight q = f;
    for (float t = 0; t < delay; t += step) stepFlight(q, g, airDrag, step);
    return ball->playertrans->inverseTransformPoint(q.p) + glm::vec3(0, 0, 0);
  };
  const RoleInfoClass* p = PlayerInfo::playerinfo.get();
  const float endurance = p ? p->endurance : 0;
  // The bot aims for the middle of each window, so a small error in its timing still connects.
  const glm::vec3 jumpLocal = localAt(kJumpDelay);
  if (endurance >= 4 && jumpLocal.y > 2.7f && jumpLocal.y < 3.8f && jumpLocal.z > 0.1f && jumpLocal.z < 1.2f &&
      MatchCommon::random().range(0, 2) == 0) {
    Hold(0);
    press(HitType::JumpHit);
    return;
  }
  const glm::vec3 local = localAt(StrokeRules::HitUseUp(ball->PlayerLocal().y) ? kUpDelay : kDownDelay);
  const bool high = local.y > 1.15f && local.y < 2.85f && local.z > -0.4f && local.z < 0.9f;
  const bool low = local.y > 0.5f && local.y < 0.95f && local.z > -0.3f && local.z < 0.9f;
  if ((high || low) && StrokeRules::InPlayerWindow(HitType::LightHit, local)) {
    Hold(0);
    press(me.z < -5.5f ? HitType::HardHit : HitType::LightHit);
  }
}
