/*
 * Shows the running match to the driver and lets it switch autoplay. RegisterMatchDriver hands
 * gameState to the app as a function, so it reads the match's static instances and tagged objects
 * afresh whenever it is called. A piece that does not exist at that moment becomes null on its own
 * and does not spoil the rest of the answer.
 */
#include "app/match_commands.h"

#include "app/game_app.h"
#include "core/role_info_class.h"
#include "engine/scene/engine.h"
#include "match/badmintonball_controller.h"
#include "match/enemy_ai.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "match/hud/enemy_state_ui.h"
#include "match/hud/player_state_ui.h"
#include "match/match_autoplay.h"
#include "match/player_info.h"

namespace {

using Json = GameApp::Json;

Json gameState() {
  const GameController* gc = GameController::_instance;
  // Scores and the engine both come from the controller, so without it the whole section is null.
  if (!gc) return nullptr;
  Json j;
  j["mode"] = enumName(GameController::gamemodel);
  j["playerscore"] = gc->playerscore;
  j["comscore"] = gc->comscore;
  j["playerbigscore"] = gc->playerbigscore;
  j["combigscore"] = gc->combigscore;
  j["gamestop"] = GameController::gamestop;
  j["gamefinash"] = GameController::gamefinash;
  j["replaychance"] = gc->replaychance;
  Json pl;
  eng::Engine& e = gc->engine();
  eng::GameObject* po = e.findWithTag("Player");
  pl["z"] = po ? Json(po->transform().position().z) : Json(nullptr);
  pl["endurance"] = PlayerInfo::playerinfo ? Json(PlayerInfo::playerinfo->endurance) : Json(nullptr);
  const PlayerStateUI* ps = PlayerStateUI::_instance;
  pl["skill"] = ps ? Json(enumName(ps->skillmodel())) : Json(nullptr);
  pl["skillprogress"] = ps ? Json(ps->skillprogress()) : Json(nullptr);
  j["player"] = pl;
  Json en;
  const auto& rec = EnemyInfo::enemyinfo;
  // Record, AI and HUD are separate objects that may be missing one by one, so each enemy field
  // tests the one it reads.
  const EnemyAI* ai = EnemyAI::enemy;
  const EnemyStateUI* es = EnemyStateUI::_instance;
  en["name"] = rec ? Json(rec->name) : Json(nullptr);
  en["Trophy"] = rec ? Json(rec->Trophy) : Json(nullptr);
  en["z"] = ai ? Json(ai->transform().position().z) : Json(nullptr);
  en["endurance"] = rec ? Json(rec->endurance) : Json(nullptr);
  en["state"] = ai ? Json(enumName(ai->enemyState)) : Json(nullptr);
  // Needs a skill as well as the HUD; skillmodel and skillprogress below need the HUD alone.
  en["skill"] = es && es->skill ? Json(es->skillId()) : Json(nullptr);
  en["skillmodel"] = es ? Json(enumName(es->skillmodel())) : Json(nullptr);
  en["skillprogress"] = es ? Json(es->skillprogress()) : Json(nullptr);
  j["enemy"] = en;
  Json balls = Json::array();
  for (eng::GameObject* o : e.findAllWithTag("Ball")) {
    const auto* b = o->getComponent<BadmintonballController>();
    // The tag alone is not enough: an object without the controller has no state to report and is
    // left out.
    if (!b) continue;
    const glm::vec3 p = o->transform().position();
    balls.push_back(Json{{"x", p.x},
                         {"y", p.y},
                         {"z", p.z},
                         {"active", b->isactive},
                         {"type", enumName(b->balltype)},
                         {"direction", enumName(b->direction)}});
  }
  j["balls"] = balls;
  return j;
}

}  // namespace

void RegisterMatchDriver(GameApp& app) {
  app.driver().addCommand("autoplay", [](const std::string& a) {
    // The comparison is exact, so `On` or an empty argument is refused and the switch keeps its
    // value.
    if (a == "on")
      MatchAutoplay::enabled = true;
    else if (a == "off")
      MatchAutoplay::enabled = false;
    else
      throw DriverError("autoplay takes on or off, not \"" + a + "\"");
    return Json::object();
  });
  app.addStateSection("game", gameState);
}
