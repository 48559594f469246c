#pragma once
// Small helpers the match components share: the engine's clock and random source, and the mode.
#include "core/enums.h"
#include "engine/scene/engine.h"

class RoleInfoClass;

namespace MatchCommon {

inline eng::Engine& engine() { return *eng::Engine::current(); }
inline float dt() { return engine().time().deltaTime(); }
inline eng::Random& random() { return engine().random(); }
GameModel mode();
bool practice();
// The player's record, or null before a profile exists.
RoleInfoClass* player();

}  // namespace MatchCommon
