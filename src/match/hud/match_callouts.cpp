/*
 * Turns changes of score and skill state into short pop-ups. Each frame Update compares the
 * referee's score with the last one seen, classifies the change and hands it to onMoment, which
 * fills the texts, starts a timed showing and, at a game's end, sets the roles' animation flags.
 * Skill meters are polled in the same way. The showings run on MatchCommon's frame time, while the
 * serve prompt follows the match state and has no time limit.
 */
#include "match/hud/match_callouts.h"

#include <algorithm>
#include <cmath>

#include "core/orv_kit.h"
#include "core/skill.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/game_controller.h"
#include "match/hud/enemy_state_ui.h"
#include "match/hud/hud_to_match.h"
#include "match/hud/player_state_ui.h"
#include "match/match_common.h"
#include "match/player_animation_event.h"
#include "match/player_info.h"
#include "match/world/crowd_cheer.h"
#include "services/mask_ui.h"

namespace {

constexpr float kPointSeconds = 1.1f;
constexpr float kSummarySeconds = 2.4f;
constexpr float kSkillSeconds = 1.4f;
constexpr float kPop = 0.12f;  // seconds to grow in, and to shrink away

eng::ui::Text* textAt(eng::GameObject* root, const char* path) {
  eng::GameObject* o = root ? root->find(path) : nullptr;
  return o ? o->getComponent<eng::ui::Text>() : nullptr;
}

void setText(eng::GameObject* root, const char* path, const std::string& s) {
  if (eng::ui::Text* t = textAt(root, path)) t->text = s;
}

// True when one more point would reach at least 5 with a lead of two: 4-3 would become 5-3 and
// counts, 4-4 would become 5-4 and does not.
bool gamePointFor(int mine, int theirs) { return mine + 1 >= 5 && mine + 1 - theirs >= 2; }

}  // namespace

ScoreMoment MatchCallouts::Classify(const MatchScore& before, const MatchScore& after) {
  ScoreMoment m;
  // A give-up's transient 3, a continue's reset or a new match: nothing to call.
  if (after.combigscore > 2 || after.playerbigscore > 2) return m;
  const int gamesBefore = before.playerbigscore + before.combigscore;
  const int gamesAfter = after.playerbigscore + after.combigscore;
  // A won game shows up as one more game in total with both point counts back at 0.
  if (gamesAfter == gamesBefore + 1 && after.playerscore == 0 && after.comscore == 0) {
    const bool player = after.playerbigscore == before.playerbigscore + 1;
    m.side = player ? Side::Player : Side::Computer;
    m.kind =
        (player ? after.playerbigscore : after.combigscore) >= 2 ? ScoreMoment::Kind::Match : ScoreMoment::Kind::Game;
    m.game = gamesAfter;
    // The winning point is missing from both snapshots, since the points were reset along with it,
    // so it is added back: 4-2 before gives 5-2.
    m.winnerPoints = (player ? before.playerscore : before.comscore) + 1;
    m.loserPoints = player ? before.comscore : before.playerscore;
    return m;
  }
  // Any other change in the number of games, such as a reset from 1 to 0, calls nothing.
  if (gamesAfter != gamesBefore) return m;
  const bool playerPoint = after.playerscore == before.playerscore + 1 && after.comscore == before.comscore;
  const bool comPoint = after.comscore == before.comscore + 1 && after.playerscore == before.playerscore;
  // Exactly one side must have gained exactly one point; a larger jump or a step down stays
  // silent.
  if (!playerPoint && !comPoint) return m;
  m.kind = ScoreMoment::Kind::Point;
  m.side = playerPoint ? Side::Player : Side::Computer;
  const bool pGame = gamePointFor(after.playerscore, after.comscore);
  const bool cGame = gamePointFor(after.comscore, after.playerscore);
  m.gamePoint = pGame || cGame;
  // Two games decide the match, so game point for a side that already has one is match point too.
  m.matchPoint = (pGame && after.playerbigscore == 1) || (cGame && after.combigscore == 1);
  return m;
}

std::string MatchCallouts::PointText(bool english, Side side) {
  if (side == Side::Player) return english ? "POINT!" : "得分！";
  return english ? "CPU POINT" : "对手得分";
}

std::string MatchCallouts::PressureText(bool english, bool matchPoint) {
  if (matchPoint) return english ? "MATCH POINT" : "赛点";
  return english ? "GAME POINT" : "局点";
}

std::string MatchCallouts::GameTitle(bool english, int game) {
  return english ? "GAME " + std::to_string(game) : "第" + std::to_string(game) + "局";
}

std::string MatchCallouts::GameResult(bool english, Side winner, bool match) {
  const bool you = winner == Side::Player;
  if (match) return english ? (you ? "MATCH TO YOU" : "MATCH TO CPU") : (you ? "我方赢得比赛" : "对手赢得比赛");
  return english ? (you ? "GAME TO YOU" : "GAME TO CPU") : (you ? "本局我方胜" : "本局对手胜");
}

std::string MatchCallouts::ServePrompt(bool english) {
  return english ? "YOUR SERVE: TAP A STROKE" : "轮到你发球：点击击球键";
}

std::string MatchCallouts::SkillText(bool english, Side side, const std::string& skillName) {
  const std::string who = side == Side::Player ? "" : (english ? "CPU: " : "对手：");
  return who + skillName + (english ? "!" : "！");
}

void MatchCallouts::Start() {
  english_ = OrvKit::IFEnglish();
  for (eng::GameObject* o : {pointCall, summary, servePrompt, skillBanner})
    if (o) o->setActive(false);
}

namespace {
constexpr float kBreathStep = 0.005f;
// A scale written only when it changes: a UI piece that does not change is not drawn again.
void SetScale(eng::GameObject& o, float k) {
  const glm::vec3 v(k, k, 1);
  if (o.transform().localScale != v) o.transform().localScale = v;
}
}  // namespace

// Starts a showing, or restarts one that is still up from its full time.
void MatchCallouts::show(Showing& s, eng::GameObject* obj, float seconds) {
  if (!obj) return;
  s = {obj, seconds, seconds};
  obj->setActive(true);
  obj->transform().localScale = glm::vec3(0.01f, 0.01f, 1);
}

// Hides the object when its time runs out. A showing whose time was set to 0 elsewhere is skipped,
// so whoever does that must hide the object too.
void MatchCallouts::animate(Showing& s, float dt) {
  if (!s.obj || s.left <= 0) return;
  s.left -= dt;
  if (s.left <= 0) {
    s.obj->setActive(false);
    return;
  }
  const float in = std::min(1.0f, (s.total - s.left) / kPop), out = std::min(1.0f, s.left / kPop);
  // A little overshoot as it pops in.
  const float grow = in < 1 ? in * (1.15f - 0.15f * in) : 1.0f;
  // The smaller ramp wins, so the end shrinks the piece whatever the start did: with 0.03 s left,
  // out is 0.25 and so is the scale.
  const float k = std::max(0.01f, std::min(grow, out));
  SetScale(*s.obj, k);
}

void MatchCallouts::onMoment(const ScoreMoment& m) {
  using K = ScoreMoment::Kind;
  if (m.kind != K::None && CrowdCheer::current) CrowdCheer::current->Cheer(m.side == Side::Player);
  if (m.kind == K::Point) {
    setText(pointCall, "Text", PointText(english_, m.side));
    if (eng::ui::Text* t = textAt(pointCall, "Text"))
      t->color = m.side == Side::Player ? glm::vec4(0.55f, 0.8f, 1, 1) : glm::vec4(1, 0.55f, 0.55f, 1);
    setText(pointCall, "Sub", m.gamePoint ? PressureText(english_, m.matchPoint) : "");
    show(point_, pointCall, kPointSeconds);
    return;
  }
  if (m.kind != K::Game && m.kind != K::Match) return;
  // Stopped and hidden by hand, because animate ignores a showing with no time left.
  point_.left = 0;
  if (pointCall) pointCall->setActive(false);
  // The summary takes the middle of the screen: a skill's banner still up (a drop that won the
  // game is still falling when it fires) shrinks away instead of lying over the score.
  skill_.left = std::min(skill_.left, kPop);
  setText(summary, "Title", GameTitle(english_, m.game));
  const bool you = m.side == Side::Player;
  const int mine = you ? m.winnerPoints : m.loserPoints, theirs = you ? m.loserPoints : m.winnerPoints;
  setText(summary, "Score/Player", std::to_string(mine));
  setText(summary, "Score/Computer", std::to_string(theirs));
  setText(summary, "Result", GameResult(english_, m.side, m.kind == K::Match));
  show(summary_, summary, kSummarySeconds);
  // The match's own end has the outcome's cheer; a game's end gets a shorter one here.
  if (m.kind == K::Game) {
    const HudReferee& r = HudReferee::current();
    r.RoleBool(you ? Side::Player : Side::Computer, "Win", true);
    r.RoleBool(you ? Side::Computer : Side::Player, "Lose", true);
    // Update counts this down and then takes the flags off again.
    cheerLeft_ = cheerSeconds;
  }
}

// Sees a firing as the step from SkillING to SkillCD between two frames. The first call only
// records the state, so a meter already cooling down raises no banner. skillBanner must exist,
// which Update checks before calling.
void MatchCallouts::watchSkill(RoleStatePanel* panel, Side side, std::optional<int>& lastModel) {
  if (!panel) return;
  const int now = static_cast<int>(panel->skillmodel());
  const bool fired = lastModel && *lastModel == static_cast<int>(SkillModel::SkillING) &&
                     now == static_cast<int>(SkillModel::SkillCD) && panel->active && !GameController::gamefinash;
  // Stored before the early return, so one step is reported once.
  lastModel = now;
  if (!fired || !panel->skill) return;
  setText(skillBanner, "Text", SkillText(english_, side, panel->skill->name));
  if (eng::ui::Image* img = skillBanner->getComponent<eng::ui::Image>())
    img->color = side == Side::Player ? glm::vec4(0.16f, 0.4f, 0.9f, 0.92f) : glm::vec4(0.85f, 0.2f, 0.25f, 0.92f);
  show(skill_, skillBanner, kSkillSeconds);
}

void MatchCallouts::Update() {
  const float dt = MatchCommon::dt();
  const bool practice = MatchCommon::practice();
  if (!practice) {
    const MatchScore now = HudReferee::current().Score();
    // The first score seen is only stored, so a HUD that starts at 2-1 makes no call-out for it.
    if (haveLast_ && !(now == last_)) onMoment(Classify(last_, now));
    last_ = now;
    haveLast_ = true;
  }
  if (cheerLeft_ > 0) {
    cheerLeft_ -= dt;
    if (cheerLeft_ <= 0) {
      const HudReferee& r = HudReferee::current();
      // Both flags are cleared on both roles, so the winner need not be remembered.
      for (Side s : {Side::Player, Side::Computer}) {
        r.RoleBool(s, "Win", false);
        r.RoleBool(s, "Lose", false);
      }
    }
  }
  if (skillBanner) {
    watchSkill(PlayerStateUI::_instance, Side::Player, playerModel_);
    watchSkill(EnemyStateUI::_instance, Side::Computer, enemyModel_);
  }
  animate(point_, dt);
  animate(summary_, dt);
  animate(skill_, dt);

  // The serve prompt: the player holds the shuttlecock and nothing else is on screen.
  if (servePrompt) {
    const PlayerAnimationEvent* pe = PlayerAnimationEvent::_instance;
    // The tutorial teaches the serve with its own panels.
    const bool tutorial = MatchCommon::mode() == GameModel::Toturial;
    const bool holding = !practice && !tutorial && PlayerInfo::servevall && pe && pe->servalballtimer <= 0 &&
                         !pe->HitAnimationIsPlay() && !GameController::gamefinash && !MaskUI::masking &&
                         summary_.left <= 0;
    // Acts only on a change, so the breath starts afresh each time the prompt appears.
    if (holding != servePrompt->activeSelf()) {
      servePrompt->setActive(holding);
      serveClock_ = 0;
    }
    if (holding) {
      // Unscaled time keeps the breath at the same pace whatever the match speed.
      serveClock_ += engine().time().unscaledDeltaTime();
      // The breath moves in steps of half a percent (about a pixel at the prompt's edges), so
      // the prompt changes every few frames rather than every frame.
      const float k = 1.0f + kBreathStep * std::round(0.05f / kBreathStep * std::sin(serveClock_ * 5.0f));
      // The swing is at most ten steps either way, from 0.95 to 1.05; a sine of 0.5 gives five
      // steps and a scale of 1.025.
      SetScale(*servePrompt, k);
    }
  }
}
