/*
 * Derives a rank and a computer role's skill from trophies, caps boosted attributes, and applies
 * gold, experience and trophy changes. The three totals share one clamped adder that also
 * refreshes the top bar. Skills and tasks are looked up in the shared player profile, whichever
 * record the call is made on.
 */
#include "core/role_info_class.h"

#include <algorithm>
#include <climits>

#include "core/main_menu_player_info.h"
#include "core/profile_hooks.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/engine.h"

int EnemySkillPosition(int trophy, eng::Random& random) {
  if (trophy < 250) return random.range(0, 2) == 0 ? 0 : 4;
  if (trophy < 1000) {
    static constexpr int kPos[] = {0, 4, 1};
    // The bound equals the table's length; entries added to the table are not drawn until it grows
    // too.
    return kPos[random.range(0, 3)];
  }
  if (trophy < 3000) {
    static constexpr int kPos[] = {0, 4, 1, 5};
    return kPos[random.range(0, 4)];
  }
  // 1..5 with 4 folded onto 2: positions 1, 2 (twice as likely), 3 and 5.
  const int drawn = random.range(1, 6);
  return drawn == 4 ? 2 : drawn;
}

RoleRank RankFromTrophy(int trophy) {
  if (trophy < 250) return RoleRank::Rank1;
  if (trophy < 1000) return RoleRank::Rank2;
  if (trophy < 3000) return RoleRank::Rank3;
  return RoleRank::Rank4;
}

float RoleInfoClass::truemaxendurance() const {
  return std::clamp(maxendurance + otherendurance, 0.0f, kMaxEnduranceCap);
}
float RoleInfoClass::truetechnic() const { return std::clamp(technic + othertechnic, 0.0f, kTechnicCap); }
float RoleInfoClass::trueagility() const { return std::clamp(agility + otheragility, 0.0f, kAgilityCap); }

Skill* RoleInfoClass::enemyskill() const {
  eng::Engine* engine = eng::Engine::current();
  BM_ASSERT(engine != nullptr);
  return enemyskill(engine->random());
}

Skill* RoleInfoClass::enemyskill(eng::Random& random) const {
  const int position = EnemySkillPosition(Trophy, random);
  RoleInfoClass* player = MainMenuPlayerInfo::playerinfo.get();
  // The drawn position runs from 0 to 5, so a catalogue of five skills fails only when 5 is drawn.
  if (!player || !player->playerskilllist || static_cast<int>(player->playerskilllist->size()) <= position) {
    eng::logError("enemyskill: the player's skill catalogue lacks position " + std::to_string(position));
    return nullptr;
  }
  // The pointer aims into the player's own vector and dangles once that list reallocates.
  return &(*player->playerskilllist)[static_cast<std::size_t>(position)];
}

void RoleInfoClass::change(int& total, int count) {
  if (count == 0) return;
  // Wide arithmetic so a large change can neither wrap nor leave the total negative.
  const long long next = static_cast<long long>(total) + count;
  // A total of 30 changed by -50 gives next = -20 and is stored as 0.
  total = static_cast<int>(std::clamp<long long>(next, 0, INT_MAX));
  ProfileHooks::RefreshTopBar();
}

void RoleInfoClass::GetGold(int count) { change(gold, count); }
void RoleInfoClass::GetXP(int count) { change(xp, count); }
void RoleInfoClass::GetTrophy(int count) { change(Trophy, count); }

void RoleInfoClass::GetTaskCount(TaskType taskType, int count) {
  RoleInfoClass* player = MainMenuPlayerInfo::playerinfo.get();
  if (!player || !player->playertasklist) return;
  for (Task& t : *player->playertasklist)
    if (t.tasktype == taskType && t.accept && !t.compeleted && !t.getreward) t.GetCount(count);
}

void RoleInfoClass::GetPlayTimes() {
  // SOUND: sound effect 1 plays here, before anything else, once the audio player exists.
  ProfileHooks::RequestVideoForGold();
  ProfileHooks::SavePlayer();
}
