/*
 * Lets a test drive the HUD without a running match. SetUp clears the static state and registers
 * the scenes, loadMatch builds the HUD and then replaces its referee link, and from there the test
 * clicks buttons, steps frames and reads texts, counts and flags. The HUD reads and writes the
 * score through the link, so both sides share the fixture's copy. TearDown unhooks everything that
 * points back into the fixture before its members are destroyed.
 */
#pragma once
// The match HUD built over a bare scene: an engine with the UI and tween systems, the canvas "UI",
// a profile in a throw-away data folder, an opponent record, and a referee double that keeps the
// scores and counts the calls the HUD makes. Analytics rows and bridge operations are recorded.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "engine/base/log.h"
#include "engine/io/io_test_support.h"
#include "engine/io/paths.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "match/hud/hud_to_match.h"
#include "match/hud/match_hud_builder.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "match/overlays/play_video_replay_ui.h"
#include "menu/start_menu_scene_controller.h"
#include "platform/nativebridge.h"
#include "save/profile_file.h"
#include "services/game_timer.h"
#include "services/mask_ui.h"

namespace hudtest {

class HudFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // These statics outlive a single test, so each test has to set them back or it would start
    // with what the last one left.
    OrvKit::Reset();
    MaskUI::masking = false;
    MaskUI::pausebool = false;
    GameTimer::ResetStatics();
    PlayVideoRePlayUI::firstadd = true;
    GameController::gamemodel = GameModel::Battle;
    GameController::gamefinash = false;
    StartMenuSceneController::sceneReturnType = SceneReturnType::FirstBegin;
    // Set before the profile is loaded further down, so the throw-away folder is already in place
    // by then.
    eng::io::setDataFolder(folder.path());
    prefs = std::make_unique<eng::io::PrefStore>(folder.path());
    // The instance is a plain pointer to an object the fixture owns, which is why TearDown sets it
    // to null.
    eng::io::PrefStore::setInstance(prefs.get());
    analyticsPath = folder / "analytics.jsonl";
    Nativebridge::SetAnalyticsLog(analyticsPath.string());
    // The sink captures this, so the earlier sink is kept and put back in TearDown. Each line is
    // copied into a string because a view need not outlive the call.
    previousSink = eng::setLogSink([this](eng::LogLevel, std::string_view line) { logLines.emplace_back(line); });

    engine.device().setScreenSize(1280, 720);
    MainMenuPlayerInfo::GetPlayerInfo("Ann");
    EnemyInfo::enemyinfo = std::make_shared<RoleInfoClass>();
    EnemyInfo::enemyinfo->name = "Bo";
    EnemyInfo::enemyinfo->Trophy = 999;
    // Registering stores the builder; Build runs when loadMatch loads the scene. StartMenu holds a
    // single object, enough for a HUD action that leaves the match.
    engine.registerScene("BattleScene", [this](eng::Engine& e) { Build(e); });
    engine.registerScene("StartMenu", [](eng::Engine& e) { e.createObject("Menu"); });
  }

  void TearDown() override {
    // Scenes go first, while the profile, the opponent and the referee link that HUD objects may
    // use still exist.
    engine.shutdownScenes();
    eng::setLogSink(previousSink);
    Nativebridge::SetAnalyticsLog("");
    eng::io::PrefStore::setInstance(nullptr);
    MainMenuPlayerInfo::playerinfo.reset();
    EnemyInfo::enemyinfo.reset();
    // Assigning an empty link drops the lambdas that captured this fixture.
    HudReferee::current() = HudReferee{};
    HudTournament::current() = HudTournament{};
    // Checks that the HUD cleared its static pointer when its scene was shut down; a stale one
    // would reach into the next test.
    EXPECT_EQ(GameSceneUIController::_instance, nullptr);
    OrvKit::Reset();
  }

  void useLanguage(eng::SystemLanguage lang) {
    OrvKit::Reset();
    engine.device().overrideLanguage(lang);
  }

  // Loads the match scene with the HUD and a referee double in place.
  void loadMatch() {
    engine.loadSceneNow("BattleScene");
    hud = GameSceneUIController::_instance;
    // In a helper, ASSERT leaves only the helper and not the calling test.
    ASSERT_NE(hud, nullptr);
    installReferee();
  }

  void Build(eng::Engine& e) {
    eng::GameObject& canvas = eng::ui::createCanvas(e, "UI");
    BuildMatchOverlays(e, canvas);
  }

  // Over the link the HUD made when it woke.
  void installReferee() {
    HudReferee& r = HudReferee::current();
    r.score = [this] { return score; };
    r.setScore = [this](const MatchScore& s) { score = s; };
    // Makes a handler that just counts its calls under the given name. The name is captured as a
    // pointer, so it must be a string literal or live as long as the handler.
    auto count = [this](const char* name) { return [this, name] { ++calls[name]; }; };
    r.ToNewGame = count("ToNewGame");
    r.ToNextRound = count("ToNextRound");
    r.ClearBall = count("ClearBall");
    r.SimComWinChampionMatch = [this] {
      ++calls["SimComWinChampionMatch"];
      score.combigscore = 2;
    };
    r.GiveUp = [this] {
      ++calls["GiveUp"];
      score.combigscore = 2;  // the give-up marker 3 is booked as a computer win
    };
    r.CancelTimeFreeze = count("CancelTimeFreeze");
    r.SetRoleBool = [this](Side side, std::string_view param, bool on) {
      // Keeps the last value for each side and parameter, under keys such as "player." followed by
      // the parameter.
      roleFlags[(side == Side::Player ? "player." : "enemy.") + std::string(param)] = on;
    };
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0f / 60.0f);
  }
  // Rounds up to whole frames: 0.51 seconds are 30.6 frames, and 30.6 + 0.999 is cut to 31. Adding
  // slightly less than 1 keeps an exact 30 at 30.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.999f)); }

  // The object whose path from its scene root ends in `path` at a "/" boundary, as the driver
  // finds them (inactive ones too).
  eng::GameObject* findTail(std::string_view path) const {
    eng::GameObject* found = nullptr;
    // Visits a parent before its children and keeps the first match. The length test comes before
    // the "/" test so that the index cannot fall below zero. "Panel/Close" matches
    // "UI/Panel/Close" but not "UI/BigPanel/Close".
    std::function<void(eng::GameObject&)> walk = [&](eng::GameObject& o) {
      const std::string full = o.path();
      if (!found && (full == path ||
                     (full.size() > path.size() && full.compare(full.size() - path.size(), path.size(), path) == 0 &&
                      full[full.size() - path.size() - 1] == '/')))
        found = &o;
      for (const auto& c : o.children()) walk(*c);
    };
    for (eng::GameObject* r : engine.allRoots()) walk(*r);
    return found;
  }
  // False for a missing object as well as for an inactive one, so a mistyped path looks like
  // something hidden.
  bool active(std::string_view path) const {
    eng::GameObject* o = findTail(path);
    return o && o->activeInHierarchy();
  }
  eng::GameObject& object(std::string_view path) const {
    eng::GameObject* o = findTail(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // A missing object or component gives a marker holding the path, so a failed comparison shows
  // where it looked.
  std::string text(std::string_view path) const {
    eng::GameObject* o = findTail(path);
    auto* t = o ? o->getComponent<eng::ui::Text>() : nullptr;
    return t ? t->text : std::string("<no text at ") + std::string(path) + ">";
  }
  void click(std::string_view path) {
    eng::GameObject& o = object(path);
    auto* b = o.getComponent<eng::ui::Button>();
    ASSERT_NE(b, nullptr) << path;
    // Runs the handlers directly, with no pointer position or hit test involved.
    b->onClick.invoke();
  }

  // "page/btn_name/btn_type" of every analytics row sent so far.
  std::vector<std::string> analytics() const {
    std::vector<std::string> rows;
    std::ifstream in(analyticsPath);
    for (std::string line; std::getline(in, line);) {
      // Plain text search, not a JSON parser: it takes what stands between the quotes after the
      // key, and gives "?" if the key is absent or its value is not a string.
      auto field = [&](const std::string& key) {
        const std::string k = "\"" + key + "\":\"";
        const auto a = line.find(k);
        if (a == std::string::npos) return std::string("?");
        const auto b = line.find('"', a + k.size());
        return line.substr(a + k.size(), b - a - k.size());
      };
      rows.push_back(field("page") + "/" + field("btn_name") + "/" + field("btn_type"));
    }
    return rows;
  }
  // Counts log lines that end with the given text, so a short operation name also counts longer
  // ones with the same ending.
  int bridgeOps(std::string_view op) const {
    int n = 0;
    for (const std::string& l : logLines)
      if (l.size() >= op.size() && l.compare(l.size() - op.size(), op.size(), op) == 0) ++n;
    return n;
  }

  iotest::TempFolder folder;
  std::unique_ptr<eng::io::PrefStore> prefs;
  std::filesystem::path analyticsPath;
  std::vector<std::string> logLines;
  eng::LogSink previousSink;
  // Must stay above ui and tweens, which are built on it; members are destroyed in reverse order,
  // so both go before the engine does.
  eng::Engine engine;
  eng::ui::UiSystem ui{engine};
  eng::TweenSystem tweens{engine};
  GameSceneUIController* hud = nullptr;
  MatchScore score;
  std::map<std::string, int> calls;
  std::map<std::string, bool> roleFlags;
};

}  // namespace hudtest
