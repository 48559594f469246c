#pragma once
// What the profile fuzzers require of a profile that was saved over the shipped table and read
// back: the player's state is kept, and goods and tasks the table still holds keep their flags.
#include <string>
#include <vector>

#include "core/role_info_class.h"
#include "engine/base/log.h"
#include "engine/io/paths.h"
#include "save/profile_file.h"

namespace fuzz {

inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

// The shipped profile table every save is written over (read once, with logging silenced).
inline const std::string& profileTable() {
  static const std::string text = [] {
    eng::setLogQuiet(true);
    auto t = eng::io::loadResourceText(ProfileFile::kTableResource);
    if (!t) __builtin_trap();
    return *t;
  }();
  return text;
}

template <typename T>
const T* withId(const std::vector<T>& list, int id) {
  for (const T& t : list)
    if (t.id == id) return &t;
  return nullptr;
}

// Goods of `before` that the table still holds keep their ownership, unless none of the owned
// ones is left (the reader then gives the starter good), and their equipment, unless the equipped
// good is one the table no longer holds (the reader then equips another).
template <typename T>
void sameGoods(const std::vector<T>& before, const std::vector<T>& after) {
  bool ownedKept = false, equippedKept = false;
  for (const T& b : before) {
    const bool held = withId(after, b.id) != nullptr;
    if (b.bought) ownedKept |= held;
    if (b.equip) equippedKept = held;
  }
  for (const T& b : before)
    if (const T* a = withId(after, b.id))
      check((!ownedKept || a->bought == b.bought) && (!equippedKept || a->equip == b.equip));
}

// `after` is `before` saved over the table and read back.
inline void checkSavedState(const RoleInfoClass& before, const RoleInfoClass& after) {
  check(after.name == before.name && after.maxendurance == before.maxendurance &&
        after.endurance == before.maxendurance && after.technic == before.technic && after.agility == before.agility &&
        after.gold == before.gold && after.xp == before.xp && after.Trophy == before.Trophy &&
        after.playtimes == before.playtimes && after.replay == before.replay &&
        after.championShipsClassisnull == before.championShipsClassisnull && after.isplayer);
  for (const Task& b : *before.playertasklist)
    if (const Task* a = withId(*after.playertasklist, b.id))
      check(a->count == b.count && a->completecount == b.completecount && a->rewardgold == b.rewardgold &&
            a->rewardxp == b.rewardxp && a->accept == b.accept && a->compeleted == b.compeleted &&
            a->getreward == b.getreward);
  sameGoods(*before.playerskilllist, *after.playerskilllist);
  sameGoods(*before.playerclothlist, *after.playerclothlist);
  sameGoods(*before.playerracketlist, *after.playerracketlist);
  sameGoods(*before.playerhairlist, *after.playerhairlist);
}

}  // namespace fuzz
