#pragma once
// The game as a player starts it, headless: the loading scene, then the menu scene, with a fresh
// data folder, a language and a screen size. Presses go through the real event system at the
// element's screen centre (so whatever lies on top receives them); the back key goes through the
// input module. Sounds are counted by the null audio system.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "art/game_sounds.h"
#include "core/main_menu_player_info.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/io/io_test_support.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "menu/confirm_tutorials.h"
#include "menu/daily_reward_ui.h"
#include "menu/start_menu_scene_controller.h"
#include "services/scene_names.h"
#include "services/sound_effect_controller.h"

namespace menutest {

struct Options {
  eng::SystemLanguage lang = eng::SystemLanguage::English;
  int width = 1280;
  int height = 720;
  std::optional<std::string> today;                    // "yyyy-MM-dd"; the real date if unset
  std::optional<Platforms> platform;                   // the host platform; the editor if unset
  std::optional<std::filesystem::path> analyticsLog;  // every analytics event, one JSON line each
  // The tutorial offer (first starts) and the login calendar (a new day) open by themselves when
  // the start screen first shows; by default reachMenu answers them as a player going elsewhere
  // would (Cancel, close), so tests of other screens start from the bare start screen.
  bool keepStartDialogs = false;
};

class MenuGame {
 public:
  explicit MenuGame(const std::filesystem::path& data, Options o = {}) : keepStartDialogs(o.keepStartDialogs) {
    GameApp::ResetGameStatics();
    AudioSwitches::musicopen = false;  // as at process start
    AudioSwitches::soundopen = false;
    AppOptions a;
    a.headless = true;
    a.dataDir = data;
    a.seed = 7;
    a.size = std::pair{o.width, o.height};
    a.lang = o.lang;
    a.today = o.today;
    a.platform = o.platform;
    a.analyticsLog = o.analyticsLog;
    app = std::make_unique<GameApp>(a);
    std::string error;
    EXPECT_TRUE(app->Init(&error)) << error;
    // The app may bring its own audio and input; tests need them either way.
    if (!eng::AudioSystem::current()) {
      ownAudio = std::make_unique<eng::AudioSystem>(false);
      ownAudio->attach(engine());
    }
    if (!eng::Input::current()) {
      ownInput = std::make_unique<eng::Input>();
      ownInput->attach(engine());
    }
  }
  ~MenuGame() {
    if (ownInput) ownInput->detach();
    if (ownAudio) ownAudio->detach();
    app.reset();
    ownInput.reset();
    ownAudio.reset();
    GameApp::ResetGameStatics();
  }

  eng::Engine& engine() { return app->engine(); }
  eng::ui::UiSystem& ui() { return app->ui(); }
  eng::io::PrefStore& prefs() { return *eng::io::PrefStore::instance(); }
  eng::AudioSystem& audio() { return *eng::AudioSystem::current(); }
  eng::Input& input() { return *eng::Input::current(); }

  void frames(int n) {
    for (int i = 0; i < n && !engine().quitRequested(); ++i) app->frame();
  }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.999f)); }
  // Through the loading scene into the menu, and one frame of it.
  bool reachMenu() {
    for (int i = 0; i < 600 && engine().activeSceneName() != SceneNames::StartMenu; ++i) app->frame();
    app->frame();
    if (!keepStartDialogs) answerStartDialogs();
    return engine().activeSceneName() == SceneNames::StartMenu;
  }
  // Cancels the tutorial offer and closes the login calendar if either is open, and runs the
  // frames of their closing.
  void answerStartDialogs() {
    bool any = false;
    if (ConfirmTutorials* offer = ConfirmTutorials::_instance; offer && offer->isOpen()) {
      offer->OnCancelBtnClick();
      any = true;
    }
    if (DailyRewardUI* daily = DailyRewardUI::_instance; daily && daily->isOpen()) {
      daily->Hide();
      any = true;
    }
    if (any) seconds(0.35f);
  }

  // A press and release at the element's centre; returns the path of what took it.
  std::string click(const std::string& path) {
    const auto r = ui().clickPath(path);
    EXPECT_TRUE(r.ok) << path << ": " << r.error;
    frames(1);
    return r.path;
  }
  void type(const std::string& text) { EXPECT_TRUE(ui().events().textInput(text)) << "no focused field"; }
  void backKey() {
    input().tapKey(eng::Key::Escape);
    frames(2);
  }

  // A full path from the scene root finds inactive objects too; a shorter tail (as the driver
  // takes it) finds the one active element it names.
  eng::GameObject* find(const std::string& path) {
    if (path.rfind("Canvas/", 0) == 0) {
      for (eng::GameObject* root : engine().allRoots())
        if (root->name() == "Canvas" && root->activeSelf()) return root->find(path.substr(7));
      return nullptr;
    }
    std::string error;
    return eng::ui::findUiByPath(engine(), path, &error);
  }
  eng::ui::Text& text(const std::string& path) {
    eng::GameObject* o = find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->getComponent<eng::ui::Text>();
  }
  eng::ui::Image& image(const std::string& path) {
    eng::GameObject* o = find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->getComponent<eng::ui::Image>();
  }
  bool active(const std::string& path) {
    eng::GameObject* o = find(path);
    return o && o->activeInHierarchy();
  }
  int sounds(int index) { return audio().playCount(GameArt::soundEffectClips()[index]->name()); }

  bool keepStartDialogs = false;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<eng::AudioSystem> ownAudio;
  std::unique_ptr<eng::Input> ownInput;
};

// A profile on disk as the name entry leaves it, with `gold` and `trophies`.
inline void createProfile(const std::filesystem::path& data, const std::string& name, int gold, int trophies = 0) {
  MenuGame g(data);
  ASSERT_TRUE(g.reachMenu());
  MainMenuPlayerInfo::GetPlayerInfo(name);
  ASSERT_TRUE(StartMenuSceneController::_instance->SaveGame());
  ASSERT_TRUE(StartMenuSceneController::_instance->LoadGame());
  MainMenuPlayerInfo::playerinfo->gold = gold;
  MainMenuPlayerInfo::playerinfo->Trophy = trophies;
  ASSERT_TRUE(StartMenuSceneController::_instance->SaveGame());
  g.prefs().setInt("newgame", 1);
}

// Paths of the menu scene.
inline constexpr const char* kMainMenu = "Canvas/BackImage/MainMenu";
inline constexpr const char* kCreateRole = "Canvas/BackImage/CreateRole";
inline constexpr const char* kTop = "Canvas/BackImage/MainMenu/Top";
inline constexpr const char* kGoldText = "Canvas/BackImage/MainMenu/Top/GoldIcon/GoldValueBack/GoldValueText";
inline constexpr const char* kCupText = "Canvas/BackImage/MainMenu/Top/CupIcon/CupBack/CupCountValue";
inline constexpr const char* kGoldPlus = "Canvas/BackImage/MainMenu/Top/GoldIcon/GoldValueBack/GoldPlus";
inline constexpr const char* kSettingBtn = "Canvas/BackImage/MainMenu/Top/SettingBtn";
inline constexpr const char* kSettingBack = "Canvas/BackImage/MainMenu/SettingBack";
inline constexpr const char* kSettingPanel = "Canvas/BackImage/MainMenu/SettingBack/Setting";
inline constexpr const char* kQuitBack = "Canvas/BackImage/MainMenu/ConfirmQuitBack";
inline constexpr const char* kQuitPanel = "Canvas/BackImage/MainMenu/ConfirmQuitBack/ConfirmQuit";
inline constexpr const char* kNameInput = "Canvas/BackImage/CreateRole/Panel/NameInput";
inline constexpr const char* kNameConfirm = "Canvas/BackImage/CreateRole/Panel/Confirm";
inline constexpr const char* kMask = "Canvas/MaskUI";

}  // namespace menutest
