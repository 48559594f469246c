#pragma once
// The profile of one role: the player's (MainMenuPlayerInfo::playerinfo) or a computer role's in a
// match or tournament. Computer roles leave the lists absent and use only attributes, gold,
// experience, trophies, equipment ids and guid.
#include <optional>
#include <string>
#include <vector>

#include "core/cloth.h"
#include "core/enums.h"
#include "core/hair.h"
#include "core/racket.h"
#include "core/skill.h"
#include "core/task.h"

namespace eng {
class Random;
}

// Caps of the derived (equipment-boosted) attributes; training stops at the same values.
inline constexpr float kMaxEnduranceCap = 160;
inline constexpr float kTechnicCap = 125;
inline constexpr float kAgilityCap = 120;

// Position in the player's skill catalogue of the special skill a computer role with `trophy`
// trophies uses, drawn from `random` (whole-number draws exclude their upper bound).
int EnemySkillPosition(int trophy, eng::Random& random);

// Difficulty rank from trophies: below 250 Rank1, below 1000 Rank2, below 3000 Rank3, else Rank4.
RoleRank RankFromTrophy(int trophy);

class RoleInfoClass {
 public:
  std::string name;
  float maxendurance = 0;  // whole numbers only: the files store it as an integer
  float endurance = 0;     // current stamina in a match; saved as maxendurance
  float technic = 0;       // whole numbers only
  float agility = 0;       // whole numbers only
  int gold = 0;            // never below 0
  int xp = 0;              // never below 0
  int Trophy = 0;          // never below 0
  bool isplayer = false;
  std::string guid;  // tournament identity; "player" or empty both mean the player
  bool championShipsClassisnull = false;
  std::optional<std::vector<Task>> playertasklist;  // absent on computer roles and new profiles
  std::optional<std::vector<Skill>> playerskilllist;
  std::optional<std::vector<Cloth>> playerclothlist;
  std::optional<std::vector<Racket>> playerracketlist;
  std::optional<std::vector<Hair>> playerhairlist;
  int playtimes = 0;  // stored and loaded; nothing changes it
  bool replay = false;
  int hairid = 0;
  int clothid = 0;
  int racketid = 0;
  float otherendurance = 0;  // bonus sums of the equipped goods; recomputed by the role display
  float othertechnic = 0;
  float otheragility = 0;

  bool operator==(const RoleInfoClass&) const = default;

  float truemaxendurance() const;  // maxendurance + otherendurance, 0..160
  float truetechnic() const;       // technic + othertechnic, 0..125
  float trueagility() const;       // agility + otheragility, 0..120
  RoleRank rank() const { return RankFromTrophy(Trophy); }

  // The special skill this (computer) role uses, taken by position from the player's catalogue and
  // drawn from the engine's random source. Null, with an error logged, when the player has no
  // catalogue or it holds fewer than six skills.
  Skill* enemyskill() const;
  Skill* enemyskill(eng::Random& random) const;

  // Signed changes that never leave the total below 0; 0 does nothing. In the menu scene they
  // refresh the top bar. None of them saves.
  void GetGold(int count);
  void GetXP(int count);
  void GetTrophy(int count);

  // Advances the player's active, open tasks of one type (always the player's, whatever record
  // this is).
  void GetTaskCount(TaskType taskType, int count);

  // Starts a rewarded video whose gold follows the player's rank, then saves the profile.
  void GetPlayTimes();

 private:
  static void change(int& total, int count);
};
