/*
 * Wires and animates the continue offer and carries out its two answers. Cancel ends the match on
 * the spot, while Play only asks the host for a video, whose result arrives later in the static
 * OnPlayFinish. That callback is bound to no dialog object, so it finds the live one through
 * GameSceneUIController::_instance and checks that the offer is still up before it touches the
 * score.
 */
#include "match/overlays/play_video_replay_ui.h"

#include "core/orv_kit.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/hud/hud_text.h"
#include "match/hud/hud_to_match.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "match/rules/reward_rules.h"
#include "platform/analytics.h"
#include "platform/nativebridge.h"
#include "services/scene_names.h"

bool PlayVideoRePlayUI::firstadd = true;

namespace {
constexpr float kOpenSeconds = 0.3f;
constexpr float kBackAlpha = 0.3f;
}  // namespace

void PlayVideoRePlayUI::Awake() {
  eng::GameObject& root = gameObject();
  if (!recttrans) recttrans = root.find("PlayVieo");
  if (!imageback) imageback = root.getComponent<eng::ui::Image>();
  if (eng::GameObject* b = root.find("PlayVieo/Play"))
    if (auto* btn = b->getComponent<eng::ui::Button>()) btn->onClick.addListener([this] { OnPlayBtnClick(); });
  if (eng::GameObject* b = root.find("PlayVieo/Cancel"))
    if (auto* btn = b->getComponent<eng::ui::Button>()) btn->onClick.addListener([this] { OnCancelBtnClick(); });
  // The listener is a plain static function, so one registration serves the dialogs of later match
  // scenes too; pushing it on each Awake would fill the bridge's list with copies.
  if (firstadd) {
    Nativebridge::Instance()->rewardCallback.push_back(&PlayVideoRePlayUI::OnPlayFinish);
    firstadd = false;
  }
  if (OrvKit::IFEnglish()) {
    const std::pair<eng::ui::Text*, std::string_view> texts[] = {{RePlayDes, RewardRules::kContinueQuestion},
                                                                 {PlayText, RewardRules::kContinueYes},
                                                                 {CancelText, RewardRules::kContinueNo}};
    for (const auto& [text, caption] : texts) {
      if (!text) continue;
      text->text = std::string(caption);
      HudText::ChangeToEn(*text);
    }
  }
}

// Does not activate the game object, so the caller has to. Both tweens are killed first so that an
// earlier animation cannot pull against the new one.
void PlayVideoRePlayUI::Show() {
  tweener.kill();
  fadeTween_.kill();
  if (recttrans) tweener = eng::Tween::scale(*recttrans, glm::vec3(1), kOpenSeconds).ease(eng::Ease::OutBack);
  if (imageback) fadeTween_ = eng::Tween::fade(*imageback, kBackAlpha, kOpenSeconds);
}

void PlayVideoRePlayUI::OnPlayBtnClick() {
  for (const EventParams& row : RewardRules::ContinueYesEvents()) Analytics::Report(row);
  // The offer stays open: only a watched video (OnPlayFinish) closes it.
  Nativebridge::Instance()->ShowRewardedVideoAd();
}

void PlayVideoRePlayUI::Close() {
  tweener.kill();
  fadeTween_.kill();
  gameObject().setActive(false);
}

void PlayVideoRePlayUI::OnCancelBtnClick() {
  gameObject().setActive(false);
  // The referee settles the loss before the outcome panel opens, because that panel reads the
  // referee's score as it is shown.
  HudReferee::Call(HudReferee::current().SimComWinChampionMatch);
  if (GameSceneUIController::_instance) GameSceneUIController::_instance->ShowRewardMenu(GameOverModel::Lose);
}

void PlayVideoRePlayUI::OnPlayFinish(const std::string& /*message*/) {
  eng::Engine* engine = eng::Engine::current();
  // The video's answer can come after the player has left the match, when there is no score to
  // change.
  if (!engine || engine->activeSceneName() != SceneNames::BattleScene) return;
  GameSceneUIController* hud = GameSceneUIController::_instance;
  // Only an offer that is up can be answered: a video watched for something else in this scene
  // must not reset a running match.
  if (!hud || !hud->playvideoui || !hud->playvideoui->gameObject().activeSelf()) return;
  // Hiding the offer also marks it as answered: a second callback would fail the activeSelf test
  // above and not reset the score again.
  hud->playvideoui->gameObject().setActive(false);
  const HudReferee& referee = HudReferee::current();
  // The score is edited as a copy and written back whole, so fields not named here, such as
  // replaychance, keep their values. Games of 1-2 become 1-1 and the points 0-0, and this must be
  // stored before ToNextRound starts the deciding game.
  MatchScore s = referee.Score();
  s.playerbigscore = 1;
  s.combigscore = 1;
  s.playerscore = 0;
  s.comscore = 0;
  referee.SetScore(s);
  HudReferee::Call(referee.ToNextRound);
  Analytics::Report(RewardRules::ContinueWatchedEvent());
}
