/*
 * Looks up equipped goods by the profile's stored ids, not by their `equip` flags, so a changed
 * flag shows only once the id follows. The pointers refer into the profile's lists.
 */
#include "core/good.h"

#include "core/main_menu_player_info.h"

namespace {
template <typename G>
Good* withId(std::optional<std::vector<G>>& list, int id) {
  if (!list) return nullptr;
  for (G& g : *list)
    if (g.id == id) return &g;
  return nullptr;
}
}  // namespace

std::array<Good*, 3> Good::GetEquipGood() {
  RoleInfoClass* p = MainMenuPlayerInfo::playerinfo.get();
  if (!p) return {nullptr, nullptr, nullptr};
  return {withId(p->playerclothlist, p->clothid), withId(p->playerracketlist, p->racketid),
          withId(p->playerhairlist, p->hairid)};
}
