#pragma once
// A shop item that a profile owns or can buy. The four kinds (Hair, Cloth, Racket, Skill) derive
// from it and set `type` when constructed; the profile keeps them by value in its lists.
#include <array>
#include <string>

#include "core/enums.h"

class Good {
 public:
  int id = 0;        // unique within its kind, from 1001
  std::string name;  // in the display language
  std::string des;   // description in the display language; skills only
  bool equip = false;
  bool bought = false;
  int price = 0;    // gold
  int addend = 0;   // stamina bonus
  int addagi = 0;   // speed bonus
  int addtech = 0;  // stroke-skill bonus
  GoodType type = GoodType::RoleModel;

  bool operator==(const Good&) const = default;

  // The player's equipped cloth, racket and hair, found by the profile's clothid, racketid and
  // hairid (in that order). A position stays null when no good of that kind carries the id.
  static std::array<Good*, 3> GetEquipGood();

 protected:
  explicit Good(GoodType t) : type(t) {}
};
