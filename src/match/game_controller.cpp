/*
 * Turns points, give-ups and restarts into score changes, serve setups and the end of a match. A
 * point passes through ScoreRules and is stored, then UpdateInfoToNewGame evaluates it and starts
 * the next round, offers a continue or closes the match. Each serve set here goes through
 * ApplyServe, which spreads it over the feeder, the player and the opponent. Once outcomeBooked_
 * is set, the match is not booked again until ToNewGame or a fresh Awake clears it.
 */
#include "match/game_controller.h"

#include "core/role_info_class.h"
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "match/championship_match_host.h"
#include "match/enemy_ai.h"
#include "match/enemy_info.h"
#include "match/hud/enemy_state_ui.h"
#include "match/hud/match_to_hud.h"
#include "match/hud/player_state_ui.h"
#include "match/instantiat_ball.h"
#include "match/match_common.h"
#include "match/player_animation_event.h"
#include "match/player_info.h"
#include "match/rules/camera_adapt_rules.h"
#include "match/rules/match_setup_rules.h"
#include "match/world/role_feature.h"

GameController::~GameController() {
  if (_instance == this) _instance = nullptr;
}

void GameController::Awake() {
  _instance = this;
  // gamefinash and gamestop are static, so without this reset a reloaded scene would start with
  // the last match's values.
  gamefinash = false;
  outcomeBooked_ = false;
  replaychance = true;
  gamestop = false;
  const bool battle = MatchSetupRules::ShowsBattleCourt(gamemodel);
  if (BattleScene) BattleScene->setActive(battle);
  if (TraingScene) TraingScene->setActive(!battle);
}

void GameController::Start() {
  const bool battle = MatchSetupRules::ShowsBattleCourt(gamemodel);
  if (BattleScene) BattleScene->setActive(battle);
  if (TraingScene) TraingScene->setActive(!battle);
  if (RoleFeature::_instance) RoleFeature::_instance->UpdateInfo();
  // Must come before the switch: ApplyServe writes the serve state into enemyai and skips that
  // part when it is null.
  if (eng::GameObject* e = engine().findWithTag("Enemy")) enemyai = e->getComponent<EnemyAI>();
  switch (gamemodel) {
    case GameModel::Practice:
      ChangeToPracticeModel();
      break;
    case GameModel::ChampionShips:
      ChangeToChampionModel();
      break;
    default:
      PlayerServeBall();
      break;
  }
  if (EnemyStateUI::_instance && EnemyInfo::enemyinfo) {
    EnemyStateUI::_instance->skill = EnemyInfo::enemyinfo->enemyskill();
    EnemyStateUI::_instance->UpdateSkill();
  }
  if (EnemyInfo::_instance) EnemyInfo::_instance->UpdateInfo();
}

void GameController::Update() {
  // Runs only while a freeze is recovering. Each frame the current scale goes into freeze_ and the
  // result is written back; once recovery ends, the scale is left to others.
  if (pausest) {
    engine().time().setTimeScale(freeze_.Update(engine().time().timeScale()));
    pausest = freeze_.recovering();
  }
}

// Spreads one ServeSetup over the components that act on it. gamemodel goes to the rules as well,
// so the same assignment may give another setup in another mode. Without an opponent, the feeder
// and the player's side are still set.
void GameController::ApplyServe(int assignment) {
  const ServeSetup s = MatchSetupRules::SetupFor(static_cast<ServeAssignment>(assignment), gamemodel);
  InstantiatBall::startIns = s.feederArmed;
  // An empty servalballtimer leaves the player's current timer untouched.
  if (s.servalballtimer && PlayerAnimationEvent::_instance)
    PlayerAnimationEvent::_instance->servalballtimer = *s.servalballtimer;
  PlayerInfo::servevall = s.servevall;
  if (enemyai) {
    enemyai->enemyState = s.enemyState;
    enemyai->serveball = s.serveball;
    if (!s.enemyActive) enemyai->gameObject().setActive(false);
  }
}

void GameController::PlayerServeBall() { ApplyServe(static_cast<int>(ServeAssignment::Player)); }
void GameController::ComputerServeBall() { ApplyServe(static_cast<int>(ServeAssignment::Computer)); }
void GameController::ChangeToPracticeModel() { ApplyServe(static_cast<int>(ServeAssignment::Practice)); }

void GameController::ChangeToChampionModel() {
  ApplyServe(static_cast<int>(MatchSetupRules::ChampionCoinToss(MatchCommon::random())));
}

// Returns a copy, so what the rules change in it takes effect only after setScore.
MatchScore GameController::score() const {
  return {playerscore, comscore, playerbigscore, combigscore, replaychance, lastplayerwin};
}

void GameController::setScore(const MatchScore& s) {
  playerscore = s.playerscore;
  comscore = s.comscore;
  playerbigscore = s.playerbigscore;
  combigscore = s.combigscore;
  replaychance = s.replaychance;
  lastplayerwin = s.lastplayerwin;
}

// The point must be stored before UpdateInfoToNewGame, which reads the score afresh from the
// fields. ComputerAddScore follows the same order.
void GameController::PlayerAddScore() {
  MatchScore s = score();
  const PointResult r = ScoreRules::AddPoint(s, Side::Player);
  setScore(s);
  MatchHud::PlaySound(r.soundEffect);
  UpdateInfoToNewGame();
}

void GameController::ComputerAddScore() {
  MatchScore s = score();
  const PointResult r = ScoreRules::AddPoint(s, Side::Computer);
  setScore(s);
  MatchHud::PlaySound(r.soundEffect);
  UpdateInfoToNewGame();
}

void GameController::UpdateInfoToNewGame() {
  if (outcomeBooked_) {
    // The match is decided and booked; a late call (a give-up after the last point) changes nothing.
    gamestop = true;
    MatchHud::UpdateScore();
    return;
  }
  MatchScore s = score();
  const Verdict v = ScoreRules::Evaluate(s);
  // Written back before the switch, because ToNextRound and BookChampionship read the fields again
  // through score().
  setScore(s);
  switch (v.decision) {
    case MatchDecision::PlayerWon:
      // Closes the match before the task count, the booking and the reward menu, so outcomeBooked_
      // is already set if one of them leads back here.
      EndMatchCommon();
      if (RoleInfoClass* p = MatchCommon::player()) p->GetTaskCount(TaskType::Win, 1);
      BookChampionship();
      MatchHud::ShowRewardMenu(GameOverModel::Win);
      break;
    case MatchDecision::GiveUpBooked:
      EndMatchCommon();
      BookChampionship();
      break;
    case MatchDecision::NextRound:
      ToNextRound();
      break;
    case MatchDecision::OfferContinue:
      // The match stays open: outcomeBooked_ is not set, so a later give-up can still end and book
      // it.
      MatchHud::ShowPlayVideoUI();
      break;
    case MatchDecision::ComputerWon:
      EndMatchCommon();
      BookChampionship();
      MatchHud::ShowRewardMenu(GameOverModel::Lose);
      break;
  }
  // Set after each verdict, the next round included, so play stays stopped until the new serve is
  // struck.
  gamestop = true;
  MatchHud::UpdateScore();
}

void GameController::ToNextRound() {
  const RoundStart r = ScoreRules::NextRound(score());
  ApplyServe(static_cast<int>(MatchSetupRules::ForServer(r.server)));
  // The banner is optional; without one the next serve is set up with no round notice.
  if (r.banner) MatchHud::ShowroundUI(*r.banner);
  MatchHud::UpdateScore();
  RefreshStamina();
}

// Ends a match as the computer's win without playing on. The rules rewrite the score first, since
// BookChampionship records whatever the fields hold; no reward menu is shown.
void GameController::SimComWinChampionMatch() {
  if (outcomeBooked_) return;
  MatchScore s = score();
  ScoreRules::SimComWin(s);
  setScore(s);
  EndMatchCommon();
  BookChampionship();
}

void GameController::GiveUp() {
  if (outcomeBooked_) return;  // nothing left to give up
  // The marker lies outside the normal 0 to 2 games, which lets Evaluate tell a give-up from a
  // played result. At 1:1 in games, the score it sees is 1:3.
  combigscore = ScoreRules::kGiveUpMarker;
  UpdateInfoToNewGame();
}

// The part shared by each way a match ends: both skill panels go inactive and into SkillCD, the
// opponent stops acting, and the outcome is marked as booked. The callers book the championship
// after it, so it must run only once per match.
void GameController::EndMatchCommon() {
  for (RoleStatePanel* p :
       {static_cast<RoleStatePanel*>(PlayerStateUI::_instance), static_cast<RoleStatePanel*>(EnemyStateUI::_instance)})
    if (p) {
      p->active = false;
      p->ChangeModel(SkillModel::SkillCD);
    }
  if (enemyai) {
    enemyai->ChangeState(EnemyState::DoNothing);
    if (enemyai->anim) enemyai->anim->SetFloat("Horizontal", 0);
  }
  gamefinash = true;
  outcomeBooked_ = true;
}

void GameController::BookChampionship() {
  if (gamemodel != GameModel::ChampionShips) return;
  ChampionshipMatchHost* host = ChampionshipMatchHost::current;
  if (!host) {
    eng::logWarning("championship match finished with no tournament running; the result is not booked");
    return;
  }
  // Built from the score as it stands now and the current stage, so setScore must have run before
  // this.
  const ChampionRecord rec = ScoreRules::RecordChampionResult(score(), host->championShipsSchedule());
  // The player's own match goes in before the rest of the stage is simulated. A missing fixture is
  // only logged, and the simulation still runs.
  if (!host->RecordPlayerMatch(rec))
    eng::logWarning("the tournament has no fixture of the player to book the match on");
  if (rec.simulateKnockout())
    host->SimulatedAllKnockOutMatch();
  else
    host->SimulatedAllGroupResult();
}

void GameController::RefreshStamina() {
  if (RoleInfoClass* p = MatchCommon::player()) p->endurance = p->truemaxendurance();
  if (const auto& e = EnemyInfo::enemyinfo) e->endurance = e->truemaxendurance();
}

// Restarts in the same scene, where Awake and Start do not run again, so the poses, panels, flags,
// score, shuttlecocks, serve and opponent are each reset by hand.
void GameController::ToNewGame() {
  if (PlayerInfo::_instance && PlayerInfo::_instance->anim) {
    PlayerInfo::_instance->anim->SetBool("Lose", false);
    PlayerInfo::_instance->anim->SetBool("Win", false);
  }
  if (enemyai && enemyai->anim) {
    enemyai->anim->SetBool("Win", false);
    enemyai->anim->SetBool("Lose", false);
  }
  if (PlayerStateUI::_instance) PlayerStateUI::_instance->active = true;
  if (EnemyStateUI::_instance) EnemyStateUI::_instance->active = true;
  RefreshStamina();
  gamefinash = false;
  outcomeBooked_ = false;
  MatchScore s = score();
  ScoreRules::ResetForNewGame(s);
  setScore(s);
  MatchHud::UpdateScore();
  // Old shuttlecocks are cleared before the new serve is set up, so none is carried into the new
  // match.
  ClearBall();
  // Practice matches neither branch, so its serve setup and opponent stay as they are.
  if (gamemodel == GameModel::Battle) {
    EnemyInfo::InitEnemyInfo();
    PlayerServeBall();
  } else if (gamemodel == GameModel::ChampionShips) {
    ChangeToChampionModel();
    ChampionshipMatchHost* host = ChampionshipMatchHost::current;
    std::shared_ptr<RoleInfoClass> other = host ? host->PlayerMatchOpponent() : nullptr;
    if (other)
      EnemyInfo::enemyinfo = other;
    else
      eng::logDebug("未找到角色所在的比赛");  // no fixture of the current stage holds the player; the opponent stays
  }
  // Repeated because the branches above may have put another record in enemyinfo, which the first
  // refresh did not reach.
  RefreshStamina();
  MatchHud::ShowVsMenu();
  MatchHud::ShowCountdown();
  // The skill panel and the model are filled from the record, so both updates must follow the
  // change of enemyinfo.
  if (EnemyStateUI::_instance && EnemyInfo::enemyinfo) {
    EnemyStateUI::_instance->skill = EnemyInfo::enemyinfo->enemyskill();
    EnemyStateUI::_instance->UpdateSkill();
  }
  if (EnemyInfo::_instance) EnemyInfo::_instance->UpdateInfo();
}

void GameController::ClearBall() {
  for (eng::GameObject* o : engine().findAllWithTag("Ball")) engine().destroy(o);
}

// Start gives the opening scale, and pausest makes Update bring it back over the following frames.
void GameController::PauseTimeScale() {
  pausest = true;
  engine().time().setTimeScale(freeze_.Start());
}

// Ends the recovery without writing the time scale, so the value in force stays.
void GameController::CancelTimeFreeze() {
  freeze_.Cancel();
  pausest = false;
}

void GameController::UIAdapt() {
  if (!ccamera) return;
  const auto& d = engine().device();
  const CameraAdaptResult r = CameraAdaptRules::UIAdapt(d.screenWidth(), d.screenHeight());
  // Angles and field of view are separate optionals; one that is empty leaves the camera's own
  // value.
  if (r.euler) ccamera->transform().setEulerAngles(*r.euler);
  if (r.fieldOfView) ccamera->fieldOfView = *r.fieldOfView;
}
