/*
 * Decides what the menu scene opens with, and passes loads and saves on to the profile and
 * tournament storage. The first visit in a process takes the profile from StartDecision; later
 * visits reuse the one in MainMenuPlayerInfo::playerinfo. A profile leads to the main menu, and on
 * to the tournament screen when sceneReturnType asks for it, while no profile leads to role
 * creation. Static members carry state from one visit to the next; the field of view is chosen per
 * instance and again when the screen size changes. A finished video pays its gold through a static
 * callback registered on the first visit.
 */
#include "menu/start_menu_scene_controller.h"

#include "championship/championship_file.h"
#include "championship/championship_store.h"
#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "engine/base/log.h"
#include "engine/io/paths.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "match/world/role_feature.h"
#include "menu/notice_ui.h"
#include "menu/start_notices.h"
#include "menu/top_ui.h"
#include "menu/ui_controller.h"
#include "platform/nativebridge.h"
#include "save/pref_keys.h"
#include "save/profile_file.h"
#include "save/start_decision.h"
#include "services/game_timer.h"
#include "services/mask_ui.h"
#include "services/scene_names.h"

SceneReturnType StartMenuSceneController::sceneReturnType = SceneReturnType::FirstBegin;
StartMenuSceneController* StartMenuSceneController::_instance = nullptr;
bool StartMenuSceneController::firstloadgame = true;
int StartMenuSceneController::playvideogold = 0;
PlayVedioReturnType StartMenuSceneController::playVedioReturnType = PlayVedioReturnType::GetGold;
bool StartMenuSceneController::showcharboot = false;

namespace {
eng::io::PrefStore& prefs() {
  eng::io::PrefStore* p = eng::io::PrefStore::instance();
  BM_ASSERT(p != nullptr);
  return *p;
}
}  // namespace

void StartMenuSceneController::ResetStatics() {
  sceneReturnType = SceneReturnType::FirstBegin;
  firstloadgame = true;
  playvideogold = 0;
  playVedioReturnType = PlayVedioReturnType::GetGold;
  showcharboot = false;
}

StartMenuSceneController::~StartMenuSceneController() {
  // A newer controller may already have taken _instance, and this test keeps the old one from
  // clearing it.
  if (_instance == this) _instance = nullptr;
}

void StartMenuSceneController::Awake() {
  engine().time().setTargetFrameRate(60);
  MaskUI::pausebool = false;

  // The version is stored only after the rewrite, so a rewrite cut short is attempted again at the
  // next start.
  if (PrefKeys::versionid.get(prefs()) != version) {
    ReWriteToLocal();
    PrefKeys::versionid.set(prefs(), version);
  }
  // The names must be ready before the first-visit branch, where LoadChampionShips passes them to
  // the tournament loader.
  InitNameList();
  _instance = this;

  auto addVideoListener = [] {
    Nativebridge::Instance()->rewardCallback.push_back(&StartMenuSceneController::OnPlayVideoForGoldFinish);
  };

  // The first visit of a process decides from the data folder: a profile that loads is a returning
  // player whatever the preferences hold. Later visits (back from a match) keep the profile in
  // memory, which exists only once it was loaded or saved.
  std::string notice;
  if (firstloadgame) {
    const bool english = OrvKit::IFEnglish();
    const std::string* table = ProfileFile::TableText();
    const StartDecision d = StartDecision::Decide(eng::io::dataFolder(), english, PrefKeys::newgame.get(prefs()),
                                                  table ? std::string_view(*table) : std::string_view());
    MainMenuPlayerInfo::playerinfo = d.profile;
    if (d.profile && !d.profile->championShipsClassisnull) LoadChampionShips();
    if (d.markAsMade) PrefKeys::newgame.set(prefs(), 1);
    notice = StartNotices::For(d, english);
  }
  const bool returning = MainMenuPlayerInfo::playerinfo != nullptr;
  if (returning) {
    if (firstloadgame) {
      CreateGameTimer();
      addVideoListener();
    }
    if (UIController::_instance) UIController::_instance->ShowMainMenu();
    if (sceneReturnType == SceneReturnType::ChampionShip && !firstloadgame && MainMenuPlayerInfo::playerinfo &&
        !MainMenuPlayerInfo::playerinfo->championShipsClassisnull && UIController::_instance)
      UIController::_instance->ShowChampionGroupUI();
  } else {
    if (UIController::_instance) {
      UIController::_instance->ShowCreateNewRole();
      if (UIController::_instance->mainMenu) UIController::_instance->mainMenu->setActive(false);
    }
    // A first run of this process registers the listener and the timer once; a later menu visit
    // without a profile (the role was never named) must not add them again.
    if (firstloadgame) {
      addVideoListener();
      CreateGameTimer();
    }
  }
  if (NoticeUI* surface = returning ? startScreenNotice : nameEntryNotice) surface->Show(notice, OrvKit::IFEnglish());
  // Cleared last, because the listener, the timer and the tournament return above all test it.
  firstloadgame = false;

  // Kept before applyFieldOfView overwrites ccameraFieldOfView: otherwise a narrow screen's 30
  // would become the base value, and a later wide screen could not get the scene's own value back.
  sceneFieldOfView_ = ccameraFieldOfView;
  applyFieldOfView();
}

void StartMenuSceneController::applyFieldOfView() {
  fovWidth_ = engine().device().screenWidth();
  fovHeight_ = engine().device().screenHeight();
  ccameraFieldOfView = MenuFieldOfView(fovWidth_, fovHeight_, sceneFieldOfView_);
  if (onCameraFieldOfView) onCameraFieldOfView(ccameraFieldOfView);
}

void StartMenuSceneController::Update() {
  if (engine().device().screenWidth() != fovWidth_ || engine().device().screenHeight() != fovHeight_)
    applyFieldOfView();
}

void StartMenuSceneController::Start() {
  engine().time().setTimeScale(1.0f);
  if (RoleFeature::_instance) RoleFeature::_instance->UpdateInfo();
  // The flag is static, so the event is reported on the first menu visit and not on later ones.
  if (!showcharboot) {
    showcharboot = true;
    Nativebridge::Instance()->ReportAnalytics("Button", EventParams("video", "chaping", "2"));
  }
}

// Only the profile decides the result: a tournament that fails to load still gives true.
bool StartMenuSceneController::LoadGame() {
  if (!LoadPlayer()) return false;
  if (!MainMenuPlayerInfo::playerinfo->championShipsClassisnull) LoadChampionShips();
  return true;
}

// SaveChampionShips stands before the && so that it runs even when the profile failed to save;
// with a tournament running, the result is true only if both writes succeed.
bool StartMenuSceneController::SaveGame() {
  bool ok = SavePlayer();
  if (MainMenuPlayerInfo::playerinfo && !MainMenuPlayerInfo::playerinfo->championShipsClassisnull)
    ok = SaveChampionShips() && ok;
  return ok;
}

bool StartMenuSceneController::LoadPlayer() { return ProfileFile::LoadPlayer(OrvKit::IFEnglish()); }
bool StartMenuSceneController::SavePlayer() { return ProfileFile::SavePlayer(); }

void StartMenuSceneController::ReWriteToLocal() { ProfileFile::ReWriteToLocal(); }

void StartMenuSceneController::InitNameList() { namelist = ProfileFile::InitNameList(); }

bool StartMenuSceneController::LoadChampionShips() { return ChampionshipFile::LoadChampionShips(namelist); }
bool StartMenuSceneController::SaveChampionShips() { return ChampionshipStore::Save(); }

void StartMenuSceneController::CreateGameTimer() {
  // One timer serves the whole process; it keeps its object alive across scene loads.
  if (GameTimer::_instance) return;
  engine().createObject("GameTimer").addComponent<GameTimer>();
}

int StartMenuSceneController::VideoGoldForRank(RoleRank rank) {
  switch (rank) {
    case RoleRank::Rank1:
      return 150;
    case RoleRank::Rank2:
      return 200;
    case RoleRank::Rank3:
      return 250;
    case RoleRank::Rank4:
      return 300;
  }
  return 150;
}

// 1024 x 768 gives 1.33 and so 30; 1920 x 1080 gives 1.78 and keeps the scene's value. A height of
// zero or less returns early, before the division.
float StartMenuSceneController::MenuFieldOfView(int width, int height, float sceneFov) {
  if (height <= 0) return sceneFov;
  return static_cast<float>(width) / static_cast<float>(height) <= 1.4f ? 30.0f : sceneFov;
}

// A video may finish when another scene is active or no profile exists, so both are tested before
// paying. The profile is saved and the top bar refreshed for other return types too; only the gold
// depends on GetGold.
void StartMenuSceneController::OnPlayVideoForGoldFinish(const std::string&) {
  eng::Engine* e = eng::Engine::current();
  if (!e || e->activeSceneName() != SceneNames::StartMenu) return;
  auto& player = MainMenuPlayerInfo::playerinfo;
  if (!player) return;
  if (playVedioReturnType == PlayVedioReturnType::GetGold) {
    // A playvideogold of 0 means no fixed amount, so a Rank3 player then gets 250.
    player->GetGold(playvideogold != 0 ? playvideogold : VideoGoldForRank(player->rank()));
  }
  ProfileFile::SavePlayer();
  if (TopUI::_instance) TopUI::_instance->UpdateInfo(false);
}
