#pragma once
// A match scene as the world builds it (court, both roles with their rigs, the camera, the HUD
// canvas root, the shuttlecock templates) with the match components set up on it, in a fresh
// engine with a fixed seed. The HUD itself is absent: the fixture installs recording hooks in its
// place, and stands in for the continue dialog (ignore, decline or a watched video).
#include <string>
#include <vector>

#include "core/main_menu_player_info.h"
#include "core/role_info_class.h"
#include "engine/base/services.h"
#include "engine/io/io_test_support.h"
#include "engine/io/paths.h"
#include "engine/io/pref_store.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "io_support.h"
#include "match/badmintonball_controller.h"
#include "match/enemy_ai.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "match/hud/match_hud_builder.h"
#include "match/hud/match_to_hud.h"
#include "match/match_scene_setup.h"
#include "match/player_animation_event.h"
#include "match/player_info.h"
#include "match/world/court_builder.h"
#include "match/world/court_layout.h"
#include "match/world/role_builder.h"
#include "match/world/shuttlecock_template.h"
#include "save/profile_file.h"
#include "services/mask_ui.h"
#include "services/prefabs.h"

// What the match asked of the HUD.
// A data folder and preference store for a match whose outcome panel saves the profile, with the
// menu's masking flags down; everything put back when it goes.
struct SavingMatchFolder {
  iotest::TempFolder folder;
  eng::io::PrefStore prefs{folder.path()};
  SavingMatchFolder() {
    eng::io::setDataFolder(folder.path());
    eng::io::PrefStore::setInstance(&prefs);
    MaskUI::masking = false;
    MaskUI::pausebool = false;
  }
  ~SavingMatchFolder() {
    eng::io::PrefStore::setInstance(nullptr);
    MaskUI::masking = false;
    MaskUI::pausebool = false;
  }
  SavingMatchFolder(const SavingMatchFolder&) = delete;
  SavingMatchFolder& operator=(const SavingMatchFolder&) = delete;
};

struct HudCalls {
  std::vector<int> sounds;
  std::vector<GameOverModel> rewardMenus;
  std::vector<int> rounds;
  int continueOffers = 0;
  int outMarkers = 0;
  int shakes = 0;
  int vsMenus = 0;
  int countdowns = 0;
  int playerPoints = 0;  // point sounds: 8 for the player's point, 3 for the computer's
  int comPoints = 0;
  std::vector<std::string> messages;
};

// How the stand-in continue dialog answers an offer (after the frame it was opened in).
enum class ContinueReply { Ignore, Decline, Watch };

struct MatchFixture {
  eng::Engine engine;
  eng::TweenSystem tweens{engine};
  eng::ui::UiSystem ui{engine};
  HudCalls hud;
  ContinueReply continueReply = ContinueReply::Decline;

  // `skillId`: the player's equipped special skill (0 for none equipped).
  // `withHud`: the real HUD and overlays are built too; their hooks then replace the recording
  // ones (hud stays empty) and the continue offer is the real dialog.
  explicit MatchFixture(GameModel mode = GameModel::Battle, int skillId = 1001, uint64_t seed = 7,
                        RoleRank enemyRank = RoleRank::Rank1, bool withHud = false) {
    ResetMatchStatics();
    engine.random().setSeed(seed);
    engine.device().overrideLanguage(eng::SystemLanguage::English);
    GameController::gamemodel = mode;
    auto profile = MatchTestSupport::ProfileFromTable();
    for (Skill& s : *profile->playerskilllist) s.equip = s.bought = (s.id == skillId);
    profile->Trophy = MatchTestSupport::TrophyFor(enemyRank);  // the opponent is drawn in the player's band
    MainMenuPlayerInfo::playerinfo = profile;
    InstallHooks();
    RegisterWorldPrefabs();
    engine.device().setScreenSize(1280, 720);
    engine.registerScene("BattleScene", [withHud](eng::Engine& e) {
      BuildCourt(e);
      BuildRole(e, {"Player", "Player", {CourtLayout::kRoleLineX, 0, CourtLayout::kPlayerHomeZ}, 0});
      BuildRole(e, {"Enemy", "Enemy", {CourtLayout::kRoleLineX, 0, CourtLayout::kEnemyHomeZ}, 180});
      eng::GameObject& cam = e.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.transform().setPosition(CourtLayout::kCameraPosition);
      cam.transform().setEulerAngles(CourtLayout::kCameraEuler);
      cam.addComponent<eng::Camera>();
      eng::GameObject& canvas = eng::ui::createCanvas(e, "UI");
      EnemyInfo::InitEnemyInfo();
      SetupMatchComponents(e);
      if (withHud) BuildMatchOverlays(e, canvas);
    });
    engine.loadSceneNow("BattleScene");
  }
  ~MatchFixture() {
    engine.shutdownScenes();
    ResetMatchStatics();
    MainMenuPlayerInfo::playerinfo.reset();
  }

  void InstallHooks() {
    MatchHud::Hooks& h = MatchHud::hooks();
    h.PlaySound = [this](int i) {
      hud.sounds.push_back(i);
      if (i == 8) ++hud.playerPoints;
      if (i == 3) ++hud.comPoints;
    };
    h.ShowRewardMenu = [this](GameOverModel m) { hud.rewardMenus.push_back(m); };
    h.ShowroundUI = [this](int r) { hud.rounds.push_back(r); };
    h.ShowPlayVideoUI = [this] {
      ++hud.continueOffers;
      continuePending_ = true;
    };
    h.ShowOutSideTrans = [this] { ++hud.outMarkers; };
    h.ShakeCamera = [this] { ++hud.shakes; };
    h.ShowVsMenu = [this] { ++hud.vsMenus; };
    h.ShowCountdown = [this] { ++hud.countdowns; };
    h.ShowMessage = [this](const std::string& m) { hud.messages.push_back(m); };
  }

  void step() {
    engine.step(1.0f / 60.0f);
    if (!continuePending_) return;
    continuePending_ = false;
    if (continueReply == ContinueReply::Decline) {
      gc().SimComWinChampionMatch();
      hud.rewardMenus.push_back(GameOverModel::Lose);
    } else if (continueReply == ContinueReply::Watch) {
      gc().playerbigscore = gc().combigscore = 1;
      gc().playerscore = gc().comscore = 0;
      gc().ToNextRound();
    }
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  // Frames until `done` holds or `seconds` of frames have passed; true when it held.
  template <typename F>
  bool until(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  GameController& gc() { return *GameController::_instance; }
  eng::GameObject& player() { return *engine.findWithTag("Player"); }
  eng::GameObject& enemy() { return EnemyAI::enemy->gameObject(); }  // found even while inactive
  RoleInfoClass& profile() { return *PlayerInfo::playerinfo; }

  // Ends the wait for the opening serve, so the next shuttlecock is a rally's.
  void StartRally() {
    PlayerInfo::servevall = false;
    PlayerAnimationEvent::_instance->servalballtimer = 0;
    GameController::gamestop = false;
  }
  // A live real shuttlecock at `pos` flying `dir`, at rest and (unless `gravity`) floating there.
  BadmintonballController& Stage(glm::vec3 pos, BallDirection dir, bool gravity = false) {
    eng::GameObject* o = Prefabs::Instantiate(engine, ShuttleTemplate::kRealPath, pos);
    auto* b = o->getComponent<BadmintonballController>();
    b->isactive = true;
    b->direction = dir;
    b->thisrigidbody->useGravity = gravity;
    b->thisrigidbody->setVelocity(glm::vec3(0));
    return *b;
  }
  void PlacePlayer(float z) {
    glm::vec3 p = player().transform().position();
    p.z = z;
    player().transform().setPosition(p);
  }
  void PlaceEnemy(float z) {
    glm::vec3 p = enemy().transform().position();
    p.z = z;
    enemy().transform().setPosition(p);
  }

 private:
  bool continuePending_ = false;
};
