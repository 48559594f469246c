/*
 * Presents the result of a finished match, pays its reward into the profile, saves it, and then
 * leads to the menu or the next match. Show pays and saves at once, while the panel is still
 * opening; the celebration and the interstitial ad wait for OnOpened at the end of the opening
 * tween. OK and Next share the leaving_ latch, so one press is acted on per Show. The music is
 * paused by Show and resumed when the fold started by Next ends.
 */
#include "match/overlays/reward_menu_ui.h"

#include "championship/championship_store.h"
#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "match/hud/hud_text.h"
#include "match/hud/hud_to_match.h"
#include "match/match_to_menu.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "platform/analytics.h"
#include "platform/nativebridge.h"
#include "save/profile_file.h"
#include "services/bgm_controller.h"
#include "services/game_timer.h"
#include "services/mask_ui.h"
#include "services/scene_names.h"

namespace {

constexpr float kOpenSeconds = 0.5f;
constexpr float kBackAlpha = 0.7f;

eng::ui::Text* TextAt(eng::GameObject& root, std::string_view path) {
  eng::GameObject* obj = root.find(path);
  return obj ? obj->getComponent<eng::ui::Text>() : nullptr;
}

void SetText(eng::ui::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}

// Null when there is no music controller, so callers test the result.
eng::AudioSource* Music() { return BgmController::_instance ? BgmController::_instance->bgm : nullptr; }

}  // namespace

// References already set are kept and only null ones are looked up by path. The button captions,
// the title text and the sprite lists have no lookup here: they must be supplied from outside, the
// two captions before Awake runs.
void RewardMenuUI::Awake() {
  eng::GameObject& root = gameObject();
  if (!recttrans) recttrans = root.find("RewardMenuBack");
  if (!imageback) imageback = root.getComponent<eng::ui::Image>();
  if (!PlayerScore) PlayerScore = TextAt(root, "RewardMenuBack/Title/PlayerScore");
  if (!CompuerScore) CompuerScore = TextAt(root, "RewardMenuBack/Title/ComputerScore");
  if (!GoldText) GoldText = TextAt(root, "RewardMenuBack/Gold/Text");
  if (!ExpText) ExpText = TextAt(root, "RewardMenuBack/XP/Text");
  if (!ChampionText) ChampionText = TextAt(root, "RewardMenuBack/Cup/Text");
  if (eng::GameObject* b = root.find("RewardMenuBack/OK"))
    if (auto* btn = b->getComponent<eng::ui::Button>()) btn->onClick.addListener([this] { OnOkBtnClick(); });
  if (eng::GameObject* b = root.find("RewardMenuBack/NextMatch"))
    if (auto* btn = b->getComponent<eng::ui::Button>()) btn->onClick.addListener([this] { OnNextOneBtnClick(); });

  const bool english = OrvKit::IFEnglish();
  if (nextbtntext) {
    nextbtntext->text = std::string(RewardRules::NextCaption(english));
    if (english) HudText::ChangeToEn(*nextbtntext);
  }
  if (backbtntext) {
    // The back caption depends on the game mode, which is read once here; Show does not refresh
    // it.
    backbtntext->text = std::string(RewardRules::BackCaption(english, Championship()));
    if (english) HudText::ChangeToEn(*backbtntext);
  }
}

bool RewardMenuUI::Championship() const { return GameController::gamemodel == GameModel::ChampionShips; }

// Call it once per finished match: each call draws a payout and pays it into the profile, so a
// repeated call would reward the same match twice.
void RewardMenuUI::Show(GameOverModel winorlose) {
  winorloseTemp = winorlose;
  leaving_ = false;
  if (eng::AudioSource* music = Music()) music->pause();

  // Stops a fold still running from OnNextOneBtnClick, whose completion would hide the panel that
  // is being opened.
  tweener.kill();
  fadeTween_.kill();
  if (recttrans)
    tweener = eng::Tween::scale(*recttrans, glm::vec3(1), kOpenSeconds).ease(eng::Ease::OutBack).onComplete([this] {
      OnOpened();
    });
  if (imageback) {
    glm::vec4 c = imageback->color;
    c.a = kBackAlpha;
    fadeTween_ = eng::Tween::color(*imageback, c, kOpenSeconds);
  }

  const HudReferee& referee = HudReferee::current();
  // The give-up goes to the referee before the score is read, so that the title is built from the
  // score as it stands after it.
  if (winorlose == GameOverModel::GiveUp) HudReferee::Call(referee.GiveUp);
  const MatchScore score = referee.Score();
  const OutcomeTitle title = RewardRules::Title(winorlose, score.playerbigscore, score.combigscore);
  SetText(PlayerScore, title.playerScore);
  SetText(CompuerScore, title.computerScore);
  const std::vector<eng::ImagePtr>& sprites = OrvKit::IFEnglish() ? btnsprites_en : btnsprites_cn;
  // The index is checked against the list for the current language. The lose sprite is index 2 and
  // so needs a list of at least three; with a shorter one the picture stays as it was.
  if (!Images.empty() && Images[0] && static_cast<std::size_t>(title.titleSprite) < sprites.size())
    Images[0]->sprite = sprites[static_cast<std::size_t>(title.titleSprite)];
  if (titletext) {
    const bool english = OrvKit::IFEnglish();
    const bool won = title.titleSprite == RewardRules::kWinSprite;
    titletext->text = english ? (won ? "VICTORY" : "DEFEAT") : (won ? "胜利" : "失败");
    if (english) HudText::ChangeToEn(*titletext);
  }

  PayoutInput in;
  in.mode = GameController::gamemodel;
  in.result = winorlose;
  // Stage and level rank are filled in for a championship alone; in other modes they keep the
  // defaults of PayoutInput. The stage held by the HUD takes precedence over the tournament's own.
  if (Championship()) {
    const HudTournament& t = HudTournament::current();
    in.stage = GameSceneUIController::_instance ? GameSceneUIController::_instance->matchStage() : t.Stage();
    in.levelrank = t.LevelRank();
  }
  if (EnemyInfo::enemyinfo) in.opponentTrophy = EnemyInfo::enemyinfo->Trophy;
  // The random source is passed in and the payout is worked out once, so the texts and the profile
  // receive the same amounts.
  const Reward r = RewardRules::Payout(in, engine().random());
  GetRewardAndUpdate(r.gold, r.xp, r.trophy);

  // The outcome is saved whatever it was, a give-up included.
  const auto& profile = MainMenuPlayerInfo::playerinfo;
  // Saving comes after the payout so that the file contains the reward.
  bool saved = ProfileFile::SavePlayer();
  // Save() stands on the left of && on purpose: the championship is then written even when saving
  // the player has failed. With the operands swapped, a first failure would skip it.
  if (profile && !profile->championShipsClassisnull) saved = ChampionshipStore::Save() && saved;
  if (!saved) eng::logError("match outcome: the profile could not be saved; the previous file is kept");
}

// Without a profile the amounts are still shown and remembered, but nothing is paid.
void RewardMenuUI::GetRewardAndUpdate(int gold, int xp, int cup) {
  lastReward_ = Reward{gold, xp, cup};
  const std::array<std::string, 3> texts = RewardRules::RewardTexts(lastReward_);
  SetText(GoldText, texts[0]);
  SetText(ExpText, texts[1]);
  SetText(ChampionText, texts[2]);
  if (MainMenuPlayerInfo::playerinfo) RewardRules::PayInto(*MainMenuPlayerInfo::playerinfo, lastReward_);
}

// Runs as the completion of the opening tween, so it is not reached when recttrans is null or when
// the tween is killed first.
void RewardMenuUI::OnOpened() {
  if (winorloseTemp == GameOverModel::Win) {
    if (GameSceneUIController* hud = GameSceneUIController::_instance) {
      hud->ShowCaidai();
      if (hud->playCelebration) hud->playCelebration();
    }
  }
  // The flag is lowered after the ad is requested, so each time it is raised allows one
  // interstitial and not one after every match.
  if (GameTimer::canplayinsert) {
    Analytics::Report(RewardRules::InterstitialEvent());
    Nativebridge::Instance()->ShowInterstitialAd();
    GameTimer::canplayinsert = false;
  }
}

void RewardMenuUI::OnOkBtnClick() {
  if (leaving_) return;
  leaving_ = true;
  ReturnToMenu();
}

// Does not test leaving_, because both callers have already set it: OK, and Next when the
// tournament is over. The return type is stored before the scene load is requested.
void RewardMenuUI::ReturnToMenu() {
  const bool championship = Championship();
  for (const EventParams& row : RewardRules::OkEvents(championship, winorloseTemp)) Analytics::Report(row);
  MatchToMenu::SetSceneReturn(RewardRules::ReturnTypeFor(championship));
  // A give-up left the pause dialog's modal flag raised; it must not block the menu's back key.
  MaskUI::masking = false;
  engine().loadScene(SceneNames::StartMenu);
}

void RewardMenuUI::OnNextOneBtnClick() {
  if (leaving_) return;
  leaving_ = true;
  const bool championship = Championship();
  // Taken before ToNewGame can change the tournament, and used twice below: for the event rows and
  // for the choice between menu and next match.
  const bool over = championship && RewardRules::TournamentOver(HudTournament::current().State());
  // Next in a finished tournament also goes back as OK does, which reports its own row: send
  // Next's alone here.
  const std::vector<EventParams> rows = RewardRules::NextEvents(championship, winorloseTemp, over);
  if (!rows.empty()) Analytics::Report(rows.front());
  MaskUI::pausebool = false;
  // Keeps the modal flag up while the panel folds and the next match is prepared. The end of the
  // round banner lowers it (ShowRoundUI::Update), or ReturnToMenu does so on the way out.
  MaskUI::masking = true;
  if (GameSceneUIController* hud = GameSceneUIController::_instance) {
    hud->HideCaidai();
    hud->CloseContinueOffer();  // the next match starts with no dialog of the last one left
    hud->NoteNextMatch();
  }

  tweener.kill();
  fadeTween_.kill();
  if (imageback) fadeTween_ = eng::Tween::fade(*imageback, 0.0f, kOpenSeconds);
  eng::GameObject* self = &gameObject();
  // The fold runs on while the code below already starts the next match. Its completion resumes
  // the music and deactivates the panel, so neither happens without recttrans.
  if (recttrans)
    tweener = eng::Tween::scale(*recttrans, glm::vec3(0), kOpenSeconds).onComplete([self] {
      if (eng::AudioSource* music = Music()) music->unPause();
      self->setActive(false);
    });

  MatchScore s = HudReferee::current().Score();
  // Set again before ToNewGame so that the next match starts with its chance unused.
  s.replaychance = true;
  HudReferee::current().SetScore(s);

  if (RewardRules::AfterNext(championship, over) == NextAction::ReturnToMenu)
    ReturnToMenu();
  else
    HudReferee::Call(HudReferee::current().ToNewGame);
}
