// Fuzzes the profile reader. Whatever it accepts must save over the shipped table and read back
// with the same player state, and a second save and load must change nothing more.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/io/paths.h"
#include "save/profile_file.h"

namespace {

const std::string& table() {
  static const std::string text = [] {
    eng::setLogQuiet(true);
    auto t = eng::io::loadResourceText(ProfileFile::kTableResource);
    if (!t) __builtin_trap();
    return *t;
  }();
  return text;
}

void check(bool ok) {
  if (!ok) __builtin_trap();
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

std::string saved(const RoleInfoClass& p) {
  const auto text = ProfileFile::Write(p, table());
  check(text.has_value());  // an accepted profile must always be savable
  return *text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto p = ProfileFile::Parse(input, true);
  check(p.has_value() == ProfileFile::Parse(input, false).has_value());  // language never decides validity
  // Read for the game (items the table lacks left out), an accepted profile saves too.
  if (const auto forGame = ProfileFile::Parse(input, true, nullptr, table())) check(ProfileFile::Write(*forGame, table()).has_value());
  if (!p) return 0;

  const auto p2 = ProfileFile::Parse(saved(*p), true);
  check(p2.has_value());
  check(p2->name == p->name && p2->maxendurance == p->maxendurance && p2->endurance == p->maxendurance &&
        p2->technic == p->technic && p2->agility == p->agility && p2->gold == p->gold && p2->xp == p->xp &&
        p2->Trophy == p->Trophy && p2->playtimes == p->playtimes && p2->replay == p->replay &&
        p2->championShipsClassisnull == p->championShipsClassisnull && p2->isplayer);
  for (const Task& b : *p->playertasklist)
    if (const Task* a = withId(*p2->playertasklist, b.id))
      check(a->count == b.count && a->completecount == b.completecount && a->rewardgold == b.rewardgold &&
            a->rewardxp == b.rewardxp && a->accept == b.accept && a->compeleted == b.compeleted &&
            a->getreward == b.getreward);
  sameGoods(*p->playerskilllist, *p2->playerskilllist);
  sameGoods(*p->playerclothlist, *p2->playerclothlist);
  sameGoods(*p->playerracketlist, *p2->playerracketlist);
  sameGoods(*p->playerhairlist, *p2->playerhairlist);

  const auto p3 = ProfileFile::Parse(saved(*p2), true);
  check(p3.has_value() && *p3 == *p2);
  return 0;
}
