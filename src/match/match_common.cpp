/*
 * Reads the mode and the player's record from their owners' statics, so match_common.h needs
 * neither header.
 */
#include "match/match_common.h"

#include "match/game_controller.h"
#include "match/player_info.h"

namespace MatchCommon {

GameModel mode() { return GameController::gamemodel; }
bool practice() { return GameController::gamemodel == GameModel::Practice; }
RoleInfoClass* player() { return PlayerInfo::playerinfo.get(); }

}  // namespace MatchCommon
