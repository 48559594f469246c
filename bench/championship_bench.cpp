// Tournament costs: a draw of 32 roles, a simulated group round and knockout round, the
// tournament file's save (the write over the template with its self-check, then the atomic
// replace, with and without the flush to disk) and load (read, strict checks, a skeleton drawn and
// filled), and the tournament screen's first show in a headless game.
//
// Targets: a save under 2 ms before the flush, a load under 3 ms, the first show under 10 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/game_app.h"
#include "championship/champion_ships_class.h"
#include "championship/champion_ships_role_class.h"
#include "championship/championship_file.h"
#include "core/main_menu_player_info.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/engine.h"
#include "menu/ui_controller.h"
#include "save/profile_file.h"
#include "services/scene_names.h"

namespace {

namespace fs = std::filesystem;

struct Scratch {
  fs::path folder;
  std::string templateText;
  std::vector<std::string> names;
  std::shared_ptr<RoleInfoClass> player = std::make_shared<RoleInfoClass>();
  eng::Random random{7};
  std::shared_ptr<ChampionShipsClass> knockout;  // in the quarter-finals: every part of the file is written

  Scratch() {
    eng::setLogQuiet(true);
    folder = fs::temp_directory_path() / ("bm_bench_championship_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    templateText = *ChampionshipFile::TemplateText();
    names = ProfileFile::InitNameList();
    player->name = "Benchmark";
    player->maxendurance = player->endurance = 60;
    player->technic = player->agility = 50;
    player->Trophy = 9000;  // first of the group on six points
    std::vector<std::string> n = names;
    knockout = ChampionShipsClass::Draw(RoleRank::Rank2, player, n, random);
    for (int round = 0; round < 4; ++round) {
      ChampionShipsMatch* m = knockout->ReturnPlayerChampionMatch();
      ChampionShipsRoleClass& me = *knockout->championshipplayer;
      ChampionShipsRoleClass& other = m->roleA.get() == &me ? *m->roleB : *m->roleA;
      if (round < 3) {
        me.GroupScore += 2;
        knockout->SimulateGroupRound(random);
      } else {
        me.SetNowTrueScore(2);
        other.SetNowTrueScore(1);
        knockout->SimulateKnockoutRound(random);
      }
    }
    ChampionshipFile::Save(folder, *knockout, templateText, {.fsync = false});
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

void BM_TournamentDraw(benchmark::State& state) {
  Scratch& s = scratch();
  for (auto _ : state) {
    std::vector<std::string> names = s.names;
    benchmark::DoNotOptimize(ChampionShipsClass::Draw(RoleRank::Rank1, s.player, names, s.random));
  }
}
BENCHMARK(BM_TournamentDraw)->Unit(benchmark::kMicrosecond);

// One group round: the other 15 fixtures of the round and the eight standings.
void BM_TournamentGroupRound(benchmark::State& state) {
  Scratch& s = scratch();
  std::vector<std::string> names = s.names;
  auto c = ChampionShipsClass::Draw(RoleRank::Rank1, s.player, names, s.random);
  for (auto _ : state) {
    c->groupround = 1;
    c->SimulateGroupRound(s.random);
  }
}
BENCHMARK(BM_TournamentGroupRound)->Unit(benchmark::kMicrosecond);

// The round of sixteen decided and the quarter-finals drawn.
void BM_TournamentKnockoutRound(benchmark::State& state) {
  Scratch& s = scratch();
  ChampionShipsClass& c = *s.knockout;
  for (auto _ : state) {
    c.championShipsSchedule = ChampionShipsSchedule::SixTeen;
    c.championshipstate = ChampionShipsState::Ing;
    c.GetEightToFour(s.random);
  }
  c.championShipsSchedule = ChampionShipsSchedule::Eight;
}
BENCHMARK(BM_TournamentKnockoutRound)->Unit(benchmark::kMicrosecond);

void BM_TournamentSave(benchmark::State& state) {
  Scratch& s = scratch();
  const bool fsync = state.range(0) != 0;
  for (auto _ : state)
    if (!ChampionshipFile::Save(s.folder, *s.knockout, s.templateText, {.fsync = fsync, .keepBackup = true}))
      state.SkipWithError("save failed");
}
BENCHMARK(BM_TournamentSave)->ArgName("fsync")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The serialisation alone (no file system), to tell CPU cost from I/O.
void BM_TournamentWriteText(benchmark::State& state) {
  Scratch& s = scratch();
  for (auto _ : state) benchmark::DoNotOptimize(ChampionshipFile::Write(*s.knockout, s.templateText));
}
BENCHMARK(BM_TournamentWriteText)->Unit(benchmark::kMicrosecond);

void BM_TournamentLoad(benchmark::State& state) {
  Scratch& s = scratch();
  for (auto _ : state) {
    std::vector<std::string> names = s.names;
    TournamentLoad got = ChampionshipFile::Load(s.folder, s.player, names, s.random);
    if (!got.tournament) state.SkipWithError("tournament did not load");
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(BM_TournamentLoad)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the screen in a headless game

fs::path gameData() { return scratch().folder / "game"; }

std::unique_ptr<GameApp> menuApp(std::string* error) {
  GameApp::ResetGameStatics();
  AppOptions o;
  o.headless = true;
  o.dataDir = gameData();
  o.seed = 1;
  o.today = "2024-03-01";
  o.size = std::pair{1280, 720};
  o.script = "-";
  auto app = std::make_unique<GameApp>(o);
  if (!app->Init(error)) return nullptr;
  for (int i = 0; i < 600 && app->engine().activeSceneName() != SceneNames::StartMenu; ++i) app->frame();
  for (int i = 0; i < 30; ++i) app->frame();
  return app;
}

// A returning player with a tournament in its second group round, once per run.
bool prepareGame(std::string* error) {
  static bool done = false;
  if (done) return true;
  fs::remove_all(gameData());
  auto app = menuApp(error);
  if (!app) return false;
  for (const char* line :
       {"click NameInput", "type Bench", "click CreateRole/Panel/Confirm", "frames 5",
        "click StartMenu/ChampionshipsGameBtn", "frames 40", "click GameDifficultySelect/Back/StartBtn", "frames 40"})
    if (!app->driver().execute(line).value("ok", false)) {
      if (error) *error = std::string("could not draw a tournament at: ") + line;
      return false;
    }
  done = true;
  return true;
}

// From the start screen's press to the screen filled: the first show of a process builds the
// tables' and slots' contents once.
void BM_TournamentScreenFirstShow(benchmark::State& state) {
  std::string error;
  if (!prepareGame(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto app = menuApp(&error);
    if (!app || !UIController::_instance || !ChampionShipsClass::nowChampionShip) {
      state.SkipWithError(("no menu with a tournament: " + error).c_str());
      break;
    }
    state.ResumeTiming();
    UIController::_instance->ShowChampionGroupUI();
    app->frame();
  }
}
BENCHMARK(BM_TournamentScreenFirstShow)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
