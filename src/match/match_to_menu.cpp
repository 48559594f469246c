/*
 * Forwards the match's calls through one process-wide table, which is built on its first use.
 */
#include "match/match_to_menu.h"

namespace MatchToMenu {

Hooks& hooks() {
  static Hooks h;
  return h;
}

void SetSceneReturn(SceneReturnType type) {
  if (hooks().SetSceneReturn) hooks().SetSceneReturn(type);
}
const std::vector<std::string>* NameList() { return hooks().NameList ? hooks().NameList() : nullptr; }

}  // namespace MatchToMenu
