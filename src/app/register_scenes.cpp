/*
 * Plugs the game into the app: scene builders go to the engine, and small functions that describe
 * parts of the game as JSON go to the app as named state sections. The functions here read the
 * game's static instances at the moment they are called and keep nothing, so they have to cope
 * with a profile, tournament or dialog that does not exist right now and answer null or a default
 * for it. ResetSceneStatics puts shared static state back.
 */
#include "app/register_scenes.h"

#include "app/game_app.h"
#include "app/match_commands.h"
#include "championship/champion_ships_class.h"
#include "championship/champion_ships_role_class.h"
#include "core/main_menu_player_info.h"
#include "core/skill.h"
#include "engine/scene/engine.h"
#include "engine/io/pref_store.h"
#include "match/badmintonball_controller.h"
#include "match/match_scene_setup.h"
#include "match/overlays/game_tutorials.h"
#include "menu/confirm_tutorials.h"
#include "menu/daily_reward_ui.h"
#include "menu/get_box_reward_ui.h"
#include "menu/reward_box_ui.h"
#include "menu/menu_hooks.h"
#include "menu/setting_back_ui.h"
#include "menu/start_menu_scene_controller.h"
#include "scenes/battle_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/start_menu_scene.h"
#include "services/bgm_controller.h"
#include "save/pref_keys.h"
#include "services/game_timer.h"
#include "services/scene_names.h"
#include "services/sound_effect_controller.h"

namespace {
GameApp::Json profileState() {
  const auto& p = MainMenuPlayerInfo::playerinfo;
  // No profile is loaded, or ResetSceneStatics has dropped it: the whole section is null.
  if (!p) return nullptr;
  GameApp::Json j;
  j["name"] = p->name;
  j["gold"] = p->gold;
  j["xp"] = p->xp;
  j["Trophy"] = p->Trophy;
  j["rank"] = enumName(p->rank());
  j["maxendurance"] = p->maxendurance;
  j["technic"] = p->technic;
  j["agility"] = p->agility;
  j["championShipsClassisnull"] = p->championShipsClassisnull;
  j["hairid"] = p->hairid;
  j["clothid"] = p->clothid;
  j["racketid"] = p->racketid;
  const Skill* s = Skill::ReturnEquipSkill();
  j["skill"] = s ? GameApp::Json(s->id) : GameApp::Json(nullptr);
  return j;
}

// The two switches and what the players do with them: the volumes the last scene load applied
// and the music track that is playing (0 menu, 1 match, null when none).
GameApp::Json audioState() {
  GameApp::Json j;
  j["musicopen"] = SettingBackUI::musicopen;
  j["soundopen"] = SettingBackUI::soundopen;
  const BgmController* music = BgmController::_instance;
  // The controller may exist without its source, so the two are tested one after the other, and
  // the volume is null in both cases.
  const eng::AudioSource* bgm = music ? music->bgm : nullptr;
  j["musicvolume"] = bgm ? GameApp::Json(bgm->volume()) : GameApp::Json(nullptr);
  // Stays null unless the playing clip is found in the controller's list, whose index is the track
  // number: the second entry gives 1.
  j["track"] = nullptr;
  if (bgm && bgm->isPlaying())
    for (std::size_t i = 0; i < music->bgms.size(); ++i)
      if (music->bgms[i] == bgm->clip()) j["track"] = i;
  const SoundEffectController* effects = SoundEffectController::_instance;
  const eng::AudioSource* sfx = effects ? effects->audiosource : nullptr;
  j["soundvolume"] = sfx ? GameApp::Json(sfx->volume()) : GameApp::Json(nullptr);
  return j;
}
// The running tournament, null while none runs; the player's group letter, standing (1 to 4) and
// next opponent's name follow the four shared fields.
GameApp::Json championshipState() {
  ChampionShipsClass* c = ChampionShipsClass::nowChampionShip.get();
  if (!c) return nullptr;
  GameApp::Json j;
  j["schedule"] = enumName(c->championShipsSchedule);
  j["state"] = enumName(c->championshipstate);
  j["groupround"] = c->groupround;
  j["levelrank"] = enumName(c->levelrank);
  const ChampionShipsRoleClass* p = c->championshipplayer.get();
  // The group is reached through the player, so without a player both group and position are null.
  const ChampionShipsGroupClass* g = p ? p->group : nullptr;
  j["group"] = g ? GameApp::Json(g->groupName) : GameApp::Json(nullptr);
  // PositionOf counts from 0 and the report from 1, so index 0 is shown as 1.
  j["position"] = g ? GameApp::Json(g->PositionOf(p) + 1) : GameApp::Json(nullptr);
  // A finished tournament is not asked for an opponent; the name is then null.
  const auto other = c->finished() ? nullptr : c->PlayerOpponent();
  j["opponent"] = other && other->roleinfo ? GameApp::Json(other->roleinfo->name) : GameApp::Json(nullptr);
  return j;
}

// The tutorial: whether the offer is still due or open, the step reached, the completion dialog.
GameApp::Json tutorialState() {
  GameApp::Json j;
  const eng::io::PrefStore* p = eng::io::PrefStore::instance();
  // Without a preference store the offer counts as not answered.
  j["answered"] = p ? PrefKeys::Tutorials.get(*p) != 0 : false;
  j["offer"] = ConfirmTutorials::_instance && ConfirmTutorials::_instance->isOpen();
  // A static, so the step can be read with no match running.
  j["step"] = BadmintonballController::toturialprogress;
  j["completed"] = GameTutorials::completedShown();
  return j;
}

// The reward chest's dialog: its stage and, once drawn, each box's gold and the opened box's.
GameApp::Json chestState() {
  const GetBoxRewardUI* d = GetBoxRewardUI::_instance;
  if (!d) return nullptr;
  GameApp::Json j;
  j["stage"] = d->stage();
  GameApp::Json boxes = GameApp::Json::array();
  // An empty slot is written as 0 instead of being skipped, so the list keeps one number per box
  // and its indexes match the dialog's.
  for (const RewardBoxUI* b : d->rewardboxui) boxes.push_back(b ? b->Gold : 0);
  j["boxes"] = boxes;
  j["gold"] = d->gold;
  return j;
}
}  // namespace

void RegisterGameScenes(GameApp& app) {
  InstallMenuHooks();
  eng::Engine& e = app.engine();
  e.registerScene(SceneNames::Loading, BuildLoadingScene);
  // StartMenuSceneSteps and BattleSceneSteps are called here and their results registered, whereas
  // BuildLoadingScene is passed as a function.
  e.registerScene(SceneNames::StartMenu, StartMenuSceneSteps());
  e.registerScene(SceneNames::BattleScene, BattleSceneSteps());
  app.addStateSection("profile", profileState);
  app.addStateSection("championship", championshipState);
  RegisterMatchDriver(app);
  app.addStateSection("timer", GameTimer::DriverState);
  app.addStateSection("daily", DailyRewardUI::DriverState);
  app.addStateSection("tutorial", tutorialState);
  app.addStateSection("chest", chestState);
  app.addStateSection("audio", audioState);
}

// Clears the controllers' state first, then the profile, the player's tournament entry and the
// running tournament. Pointers taken from these before the call must not be used after it.
void ResetSceneStatics() {
  StartMenuSceneController::ResetStatics();
  ResetMatchStatics();
  MainMenuPlayerInfo::playerinfo.reset();
  MainMenuPlayerInfo::championshipplayer.reset();
  ChampionShipsClass::ClearNow();
}
