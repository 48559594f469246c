// Start-up as the game runs it: the loading scene, then the menu scene's decisions for a first
// run, a returning player and a return from a match.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.h"
#include "core/main_menu_player_info.h"
#include "core/profile_hooks.h"
#include "engine/art/sprites.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "engine/ui/text.h"
#include "match/match_to_menu.h"
#include "menu/load_scene_controller.h"
#include "menu/start_menu_scene_controller.h"
#include "menu/top_ui.h"
#include "menu/ui_controller.h"
#include "platform/nativebridge.h"
#include "save/profile_file.h"
#include "save/profile_test_support.h"
#include "scenes/loading_scene.h"
#include "scenes/start_menu_scene.h"
#include "scenes/world_roles.h"
#include "services/game_timer.h"
#include "services/scene_names.h"

namespace fs = std::filesystem;

namespace {

fs::path freshFolder(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("bm_startup_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// One game process: statics reset as a new process would have them.
struct Game {
  std::unique_ptr<GameApp> app;
  explicit Game(const fs::path& data, std::pair<int, int> size = {1280, 720}) {
    GameApp::ResetGameStatics();
    AppOptions o;
    o.headless = true;
    o.dataDir = data;
    o.seed = 1;
    o.size = size;
    o.lang = eng::SystemLanguage::English;
    app = std::make_unique<GameApp>(o);
    std::string error;
    EXPECT_TRUE(app->Init(&error)) << error;
  }
  ~Game() {
    app.reset();
    GameApp::ResetGameStatics();
  }
  eng::Engine& engine() { return app->engine(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->frame();
  }
  bool reachMenu() {
    for (int i = 0; i < 600 && engine().activeSceneName() != SceneNames::StartMenu; ++i) app->frame();
    app->frame();
    return engine().activeSceneName() == SceneNames::StartMenu;
  }
  eng::io::PrefStore& prefs() { return *eng::io::PrefStore::instance(); }
};

// A profile on disk as role creation leaves it.
void createProfile(const fs::path& data, const std::string& name, int gold) {
  Game g(data);
  ASSERT_TRUE(g.reachMenu());
  MainMenuPlayerInfo::GetPlayerInfo(name);
  StartMenuSceneController::_instance->SaveGame();
  ASSERT_TRUE(StartMenuSceneController::_instance->LoadGame());
  MainMenuPlayerInfo::playerinfo->gold = gold;
  ASSERT_TRUE(StartMenuSceneController::_instance->SaveGame());
  g.prefs().setInt("newgame", 1);
}

TEST(Startup, LoadingBarFillsHalfInOneSecondThenFollowsTheLoad) {
  Game g(freshFolder("bar"));
  auto* ctl = LoadSceneController::_instance;
  ASSERT_NE(ctl, nullptr);
  std::vector<float> fills;
  for (int i = 0; i < 120 && g.engine().activeSceneName() == SceneNames::Loading; ++i) {
    g.frames(1);
    if (LoadSceneController::_instance) fills.push_back(LoadSceneController::_instance->fillAmount());
  }
  ASSERT_GE(fills.size(), 60u);
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  EXPECT_NEAR(fills[29], 0.25f, 0.02f);  // half of the first half after half a second
  EXPECT_NEAR(fills[59], 0.5f, 0.02f);
  EXPECT_GT(fills.back(), 0.5f);
  EXPECT_EQ(g.engine().activeSceneName(), SceneNames::StartMenu);
}

TEST(Startup, FirstRunOpensNameEntryAndStoresTheDataVersion) {
  const auto data = freshFolder("first");
  Game g(data);
  g.prefs().setInt("MusicOpen", 1);  // leftovers of an earlier install are cleared on a first run
  ASSERT_TRUE(g.reachMenu());
  EXPECT_EQ(g.prefs().getInt("versionid"), 11231111);
  EXPECT_EQ(g.prefs().getInt("MusicOpen"), 0);
  ASSERT_NE(UIController::_instance, nullptr);
  EXPECT_EQ(UIController::_instance->lastShown(), "CreateNewRole");
  EXPECT_FALSE(UIController::_instance->mainMenu->activeSelf());
  EXPECT_NE(GameTimer::_instance, nullptr);
  EXPECT_EQ(Nativebridge::Instance()->rewardCallback.size(), 1u);
  EXPECT_EQ(MainMenuPlayerInfo::playerinfo, nullptr);
  EXPECT_FALSE(StartMenuSceneController::firstloadgame);
}

TEST(Startup, ReturningPlayerLoadsTheProfileOnceAndReturnFromAMatchReadsNoFile) {
  const auto data = freshFolder("returning");
  createProfile(data, "Ann", 777);
  Game g(data);
  // A player who has answered the tutorial offer and claimed today's reward: no start dialog.
  g.prefs().setInt("Tutorials", 1);
  g.prefs().setString("LastSignDay", g.engine().device().today());
  ASSERT_TRUE(g.reachMenu());
  ASSERT_NE(MainMenuPlayerInfo::playerinfo, nullptr);
  EXPECT_EQ(MainMenuPlayerInfo::playerinfo->name, "Ann");
  EXPECT_EQ(MainMenuPlayerInfo::playerinfo->gold, 777);
  EXPECT_EQ(UIController::_instance->lastShown(), "MainMenu");
  EXPECT_NE(GameTimer::_instance, nullptr);
  GameTimer* timer = GameTimer::_instance;

  // Back from a match: the menu keeps the in-memory profile and reads nothing from disk.
  MainMenuPlayerInfo::playerinfo->gold = 900;
  fs::remove(data / "RoleInfo.xml");
  StartMenuSceneController::sceneReturnType = SceneReturnType::NormalBattle;
  g.engine().loadScene(SceneNames::StartMenu);
  g.frames(2);
  EXPECT_EQ(MainMenuPlayerInfo::playerinfo->gold, 900);
  EXPECT_EQ(GameTimer::_instance, timer);
  EXPECT_EQ(Nativebridge::Instance()->rewardCallback.size(), 1u);
  EXPECT_EQ(UIController::_instance->lastShown(), "MainMenu");

  // Back from a tournament match with a tournament running: its screen opens over the menu.
  MainMenuPlayerInfo::playerinfo->championShipsClassisnull = false;
  StartMenuSceneController::sceneReturnType = SceneReturnType::ChampionShip;
  g.engine().loadScene(SceneNames::StartMenu);
  g.frames(2);
  EXPECT_EQ(UIController::_instance->lastShown(), "ChampionGroup");
}

TEST(Startup, NewDataVersionKeepsAnExistingProfileAndItsSettings) {
  const auto data = freshFolder("upgrade");
  createProfile(data, "Bo", 321);
  {
    Game g(data);
    g.prefs().setInt("versionid", 11000000);
    g.prefs().setInt("MusicOpen", 1);
  }
  Game g(data);
  ASSERT_TRUE(g.reachMenu());
  EXPECT_EQ(g.prefs().getInt("versionid"), 11231111);
  EXPECT_EQ(g.prefs().getInt("MusicOpen"), 1);
  ASSERT_NE(MainMenuPlayerInfo::playerinfo, nullptr);
  EXPECT_EQ(MainMenuPlayerInfo::playerinfo->gold, 321);
}

TEST(Startup, ProfileThatCannotBeReadStartsAsAFirstRunAndKeepsItsBytes) {
  const auto data = freshFolder("damaged");
  createProfile(data, "Cy", 10);
  fs::remove(eng::io::backupPathFor(data / "RoleInfo.xml"));
  const std::string junk = "<RoleInfo><broken";
  { std::ofstream(data / "RoleInfo.xml") << junk; }
  Game g(data);
  ASSERT_TRUE(g.reachMenu());
  EXPECT_EQ(MainMenuPlayerInfo::playerinfo, nullptr);
  EXPECT_EQ(UIController::_instance->lastShown(), "CreateNewRole");
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().rfind("RoleInfo.xml.broken", 0) == 0)
      kept = kept || eng::io::readFile(entry.path()) == junk;
  EXPECT_TRUE(kept);
}

TEST(Startup, VideoGoldFollowsTheRankOnlyInTheMenu) {
  const auto data = freshFolder("video");
  createProfile(data, "Di", 0);
  Game g(data);
  ASSERT_TRUE(g.reachMenu());
  auto& p = *MainMenuPlayerInfo::playerinfo;
  struct Case {
    int trophy;
    int playvideogold;
    int expected;
  } cases[] = {{0, 0, 150}, {999, 0, 200}, {1000, 0, 250}, {3000, 0, 300}, {1000, 480, 480}};
  for (const auto& c : cases) {
    p.gold = 0;
    p.Trophy = c.trophy;
    StartMenuSceneController::playvideogold = c.playvideogold;
    Nativebridge::Instance()->ShowRewardedVideoAd();  // the desktop host counts it as watched
    EXPECT_EQ(p.gold, c.expected) << c.trophy;
  }
  StartMenuSceneController::playvideogold = 0;
  // Each payout is saved at once.
  const auto text = eng::io::readFile(data / "RoleInfo.xml");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("gold=\"480\""), std::string::npos);

  // A video finished in another scene pays nothing here.
  g.engine().registerScene("Elsewhere", [](eng::Engine&) {});
  g.engine().loadScene("Elsewhere");
  g.frames(1);
  p.gold = 0;
  Nativebridge::Instance()->ShowRewardedVideoAd();
  EXPECT_EQ(p.gold, 0);
}

// The records and the match reach the menu above them only through hook tables; with both
// emptied first, the game must fill them again when it starts.
TEST(Startup, TheGameInstallsTheMenusAnswersToTheRecordsAndTheMatch) {
  const auto data = freshFolder("hooks");
  createProfile(data, "Hook", 150);
  ProfileHooks::hooks() = {};
  MatchToMenu::hooks() = {};
  Game g(data);
  ASSERT_TRUE(g.reachMenu());
  RoleInfoClass& p = *MainMenuPlayerInfo::playerinfo;

  // A change of the records redraws the top bar of the menu scene.
  ASSERT_TRUE(TopUI::_instance && TopUI::_instance->cuptext);
  p.GetTrophy(7);
  EXPECT_EQ(TopUI::_instance->cuptext->text, "7");

  // A task that reaches its target shows the banner; its reward reaches the profile file.
  ASSERT_TRUE(p.playertasklist && !p.playertasklist->empty());
  Task& task = p.playertasklist->front();
  task.accept = true;
  task.compeleted = false;
  task.getreward = false;
  task.count = 0;
  task.completecount = 1;
  task.rewardgold = 40;
  task.nextTaskid = 0;
  {
    profiletest::RecordingBanner banner;
    task.GetCount(1);
    EXPECT_EQ(banner.shown, std::vector<int>{task.id});
  }
  task.GetReward();
  EXPECT_EQ(p.gold, 190);
  auto saved = ProfileFile::LoadPlayer(data, true);
  ASSERT_TRUE(saved.profile);
  EXPECT_EQ(saved.profile->gold, 190);

  // A video for gold asked for by the records pays by rank (the desktop host counts it watched).
  StartMenuSceneController::playvideogold = 480;
  p.GetPlayTimes();
  EXPECT_EQ(p.gold, 190 + 150);

  // The match sets how the menu opens next and reads the menu's name list.
  MatchToMenu::SetSceneReturn(SceneReturnType::ChampionShip);
  EXPECT_EQ(StartMenuSceneController::sceneReturnType, SceneReturnType::ChampionShip);
  EXPECT_EQ(MatchToMenu::NameList(), &StartMenuSceneController::_instance->namelist);
}

TEST(Startup, NarrowScreensGetTheWideMenuFieldOfView) {
  EXPECT_FLOAT_EQ(StartMenuSceneController::MenuFieldOfView(1400, 1000, 40), 30);
  EXPECT_FLOAT_EQ(StartMenuSceneController::MenuFieldOfView(1410, 1000, 40), 40);
  EXPECT_FLOAT_EQ(StartMenuSceneController::MenuFieldOfView(1024, 768, 40), 30);
  EXPECT_FLOAT_EQ(StartMenuSceneController::MenuFieldOfView(2160, 1080, 40), 40);
}

// The sprites drawn ahead while the window opens are all the first two scenes need: building
// them, for a first run and for a returning player, draws nothing more.
TEST(Startup, TheFirstScenesUseOnlySpritesDrawnAhead) {
  PrefetchWorldPictures();
  WaitWorldPictures();  // the shop's pictures are drawn once per process, on their own
  eng::art::clearSpriteCache();
  {
    eng::art::DeferredSprites ahead;
    AskLoadingSceneSprites();
    AskStartMenuSprites();
  }
  const std::size_t drawnAhead = eng::art::cachedSpriteCount();
  const fs::path data = freshFolder("ahead");
  {
    Game firstRun(data);
    ASSERT_TRUE(firstRun.reachMenu());
    firstRun.frames(2);
  }
  createProfile(data, "Ahead", 150);
  {
    Game returning(data);
    ASSERT_TRUE(returning.reachMenu());
    returning.frames(2);
  }
  eng::art::waitForPreloads();
  EXPECT_EQ(eng::art::cachedSpriteCount(), drawnAhead)
      << "a sprite the loading or menu scene draws is missing from AskLoadingSceneSprites or AskStartMenuSprites";
}

TEST(Startup, NoInstancePointerOutlivesTheGame) {
  {
    Game g(freshFolder("dangling"));
    ASSERT_TRUE(g.reachMenu());
  }
  EXPECT_EQ(StartMenuSceneController::_instance, nullptr);
  EXPECT_EQ(UIController::_instance, nullptr);
  EXPECT_EQ(GameTimer::_instance, nullptr);
  EXPECT_EQ(LoadSceneController::_instance, nullptr);
  EXPECT_EQ(eng::Engine::current(), nullptr);
}

}  // namespace
