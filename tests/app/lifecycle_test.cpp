// The app's trips to the background: the order of what happens, and the whole game doing it
// through the driver's `app` command.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_lifecycle.h"
#include "app/game_app.h"
#include "championship/champion_ships_class.h"
#include "core/main_menu_player_info.h"
#include "core/role_info_class.h"
#include "engine/art/sprites.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "match/overlays/game_pause_ui.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "menu/start_menu_scene_controller.h"
#include "save/profile_file.h"
#include "services/mask_ui.h"
#include "services/scene_names.h"

#include <SDL.h>

namespace fs = std::filesystem;

namespace {

// The first event that leaves the foreground does all three steps, and further ones are silent
// until a return. In "there and back twice", FocusLost gives psw, WillEnterBackground nothing,
// WillEnterForeground r, the next two nothing, and the second departure psw again. Low memory and
// termination act each time, whether the app is away or not.
TEST(AppLifecycle, EachTripAwayPausesSuspendsAndSavesOnceAndTheReturnOnlyResumesSound) {
  using E = AppEvent;
  struct Case {
    const char* name;
    std::vector<AppEvent> events;
    const char* actions;  // one letter an action: p pause, s suspend, r resume, w write, d drop
  } cases[] = {
      {"a phone's background", {E::FocusLost, E::WillEnterBackground, E::DidEnterBackground}, "psw"},
      {"did-enter alone", {E::DidEnterBackground}, "psw"},
      {"there and back twice",
       {E::FocusLost, E::WillEnterBackground, E::WillEnterForeground, E::DidEnterForeground, E::FocusGained,
        E::WillEnterBackground, E::FocusLost},
       "pswrpsw"},
      {"a return without leaving", {E::WillEnterForeground, E::FocusGained}, ""},
      {"low memory, in front or away", {E::LowMemory, E::FocusLost, E::LowMemory}, "dpswd"},
      {"terminating saves even when saved already", {E::Terminating, E::FocusLost, E::Terminating}, "wpsww"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string got;
    // Each action appends its letter to one string, so the comparison checks the order of the
    // steps as well as how often they ran.
    AppLifecycle::Actions a;
    a.pauseMatch = [&] { got += 'p'; };
    a.suspendAudio = [&](bool on) { got += on ? 's' : 'r'; };
    a.save = [&] { got += 'w'; };
    a.dropCaches = [&] { got += 'd'; };
    AppLifecycle life(a);
    for (AppEvent e : c.events) life.handle(e);
    EXPECT_EQ(got, c.actions);
  }
}

// The second argument tells window events apart and is 0 for the others. Events that are no step
// of the lifecycle, such as a resize or a key press, give nullopt.
TEST(AppLifecycle, SdlEventsMapToTheirSteps) {
  EXPECT_EQ(AppLifecycle::FromSdl(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST), AppEvent::FocusLost);
  EXPECT_EQ(AppLifecycle::FromSdl(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED), AppEvent::FocusGained);
  EXPECT_EQ(AppLifecycle::FromSdl(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESIZED), std::nullopt);
  EXPECT_EQ(AppLifecycle::FromSdl(SDL_APP_WILLENTERBACKGROUND, 0), AppEvent::WillEnterBackground);
  EXPECT_EQ(AppLifecycle::FromSdl(SDL_APP_DIDENTERBACKGROUND, 0), AppEvent::DidEnterBackground);
  EXPECT_EQ(AppLifecycle::FromSdl(SDL_APP_WILLENTERFOREGROUND, 0), AppEvent::WillEnterForeground);
  EXPECT_EQ(AppLifecycle::FromSdl(SDL_APP_DIDENTERFOREGROUND, 0), AppEvent::DidEnterForeground);
  EXPECT_EQ(AppLifecycle::FromSdl(SDL_APP_LOWMEMORY, 0), AppEvent::LowMemory);
  EXPECT_EQ(AppLifecycle::FromSdl(SDL_APP_TERMINATING, 0), AppEvent::Terminating);
  EXPECT_EQ(AppLifecycle::FromSdl(SDL_KEYDOWN, 0), std::nullopt);
}

fs::path freshFolder(const std::string& name) {
  // The process id keeps test processes running side by side out of each other's folders.
  fs::path p = fs::temp_directory_path() / ("bm_lifecycle_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// One headless game on `data`, with a role named and saved.
struct Game {
  std::unique_ptr<GameApp> app;
  explicit Game(const fs::path& data) {
    // Statics outlive a GameApp, so what an earlier test left in them has to go before this game
    // starts.
    GameApp::ResetGameStatics();
    AppOptions o;
    o.headless = true;
    o.dataDir = data;
    o.seed = 1;
    o.size = std::pair{1280, 720};
    o.lang = eng::SystemLanguage::English;
    app = std::make_unique<GameApp>(o);
    std::string error;
    EXPECT_TRUE(app->Init(&error)) << error;
    // The limit of 600 frames ends the wait if the menu is never reached, instead of hanging the
    // test.
    for (int i = 0; i < 600 && app->engine().activeSceneName() != SceneNames::StartMenu; ++i) app->frame();
    app->frame();
    // Needs the menu scene, whose controller does the saving. The file written here is the
    // starting point from which the tests tell later saves.
    MainMenuPlayerInfo::GetPlayerInfo("Ann");
    EXPECT_TRUE(StartMenuSceneController::_instance->SaveGame());
  }
  ~Game() {
    // Destroyed by hand because members otherwise go only after the destructor body, and the
    // statics would then be reset under a living game.
    app.reset();
    GameApp::ResetGameStatics();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->frame();
  }
  // The driver's reply to one command line.
  Driver::Json run(const std::string& line) { return app->driver().execute(line); }
  Driver::Json appState() { return run("app status"); }
};

// Reads the gold from the profile file and not from memory, so a test can tell whether a save took
// place; -1 means that no profile could be loaded.
int savedGold(const fs::path& data) {
  const ProfileLoad got = ProfileFile::LoadPlayer(data, true);
  return got.profile ? got.profile->gold : -1;
}

TEST(AppLifecycle, GoingToTheBackgroundPausesTheMatchAndSavesAndItStaysPausedOnReturn) {
  const fs::path data = freshFolder("match");
  Game g(data);
  ASSERT_TRUE(g.run("load BattleScene Battle").value("ok", false));
  g.frames(240);  // into play
  ASSERT_NE(GameSceneUIController::_instance, nullptr);
  GamePauseUI* pause = GameSceneUIController::_instance->gamepauseui;
  ASSERT_NE(pause, nullptr);
  // The dialog is hidden and time is running before the trip, so the checks after it show a real
  // change.
  ASSERT_FALSE(pause->gameObject().activeInHierarchy());
  ASSERT_GT(g.app->engine().time().timeScale(), 0.0f);

  MainMenuPlayerInfo::playerinfo->gold = 4321;  // not on disk yet
  // Proves that the file still holds another amount; without this, finding 4321 later would not
  // show that the background saved it.
  ASSERT_NE(savedGold(data), 4321);
  EXPECT_TRUE(g.run("app background").value("ok", false));
  // The pause dialog needs some frames to come in, and time stops only after that.
  g.frames(60);
  EXPECT_TRUE(pause->gameObject().activeInHierarchy());
  EXPECT_TRUE(MaskUI::masking);
  EXPECT_EQ(g.app->engine().time().timeScale(), 0.0f) << "frozen once the dialog is in";
  EXPECT_EQ(g.appState()["away"], true);
  EXPECT_EQ(g.appState()["audiosuspended"], true);
  // Asks the audio system itself as well, since the driver's status is only a report.
  EXPECT_TRUE(eng::AudioSystem::current()->suspended());
  EXPECT_EQ(savedGold(data), 4321);

  // A second background while away writes nothing and does not start the dialog over.
  MainMenuPlayerInfo::playerinfo->gold = 5000;
  EXPECT_TRUE(g.run("app background").value("ok", false));
  EXPECT_EQ(savedGold(data), 4321);

  // Back in front: sound again, and the match waits for the player.
  EXPECT_TRUE(g.run("app foreground").value("ok", false));
  // Many frames pass to show that the match does not go on by itself; it takes the click on
  // continue below.
  g.frames(120);
  EXPECT_EQ(g.appState()["away"], false);
  EXPECT_FALSE(eng::AudioSystem::current()->suspended());
  EXPECT_TRUE(pause->gameObject().activeInHierarchy());
  EXPECT_EQ(g.app->engine().time().timeScale(), 0.0f);
  pause->ContinueClick();
  g.frames(30);
  EXPECT_GT(g.app->engine().time().timeScale(), 0.0f);

  // The system ends the app: the latest profile is written.
  EXPECT_TRUE(g.run("app terminate").value("ok", false));
  // The 5000 was set while the app was away and left unwritten by the second background.
  EXPECT_EQ(savedGold(data), 5000);

  const Driver::Json bad = g.run("app sideways");
  // The default is the opposite of what is expected, so a reply without an "ok" field fails the
  // check too.
  EXPECT_EQ(bad.value("ok", true), false);
  EXPECT_NE(bad.value("error", "").find("background, foreground, lowmemory, terminate or status"), std::string::npos)
      << bad.dump();
  fs::remove_all(data);
}

TEST(AppLifecycle, InTheMenuABackgroundSavesAndLowMemoryDropsTheSpriteCache) {
  const fs::path data = freshFolder("menu");
  Game g(data);
  MainMenuPlayerInfo::playerinfo->gold = 777;
  // A running tournament is written too.
  std::vector<std::string> names = ProfileFile::InitNameList();
  ASSERT_TRUE(ChampionShipsClass::New(RoleRank::Rank1, names));
  // Removing returns true only if the file was there, so this also shows that creating the
  // tournament wrote it. Its reappearance after the background command then proves a new save.
  ASSERT_TRUE(fs::remove(data / "ChampionShips.xml"));
  EXPECT_TRUE(g.run("app background").value("ok", false));
  EXPECT_EQ(savedGold(data), 777);
  EXPECT_TRUE(fs::is_regular_file(data / "ChampionShips.xml"));
  EXPECT_EQ(g.app->engine().activeSceneName(), SceneNames::StartMenu);
  EXPECT_TRUE(g.run("app foreground").value("ok", false));

  // The cache must hold something first, or the count of 0 after the low-memory command would
  // prove nothing.
  ASSERT_GT(g.appState()["cachedsprites"].get<int>(), 0);
  EXPECT_TRUE(g.run("app lowmemory").value("ok", false));
  EXPECT_EQ(g.appState()["cachedsprites"].get<int>(), 0);
  g.frames(10);  // the menu goes on
  EXPECT_EQ(g.app->engine().activeSceneName(), SceneNames::StartMenu);
  fs::remove_all(data);
}

}  // namespace
