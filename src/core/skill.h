#pragma once
// A special skill. Ids 1001..1006 are the six effects the match gives meaning to: speed, weight
// ball, clone, drop, stamina saving and slowing, in that order.
#include "core/good.h"

class Skill : public Good {
 public:
  Skill() : Good(GoodType::Skill) {}
  bool operator==(const Skill&) const = default;

  float duration = 0;  // seconds, from the skill table; kept with the skill, no rule reads it

  // The first skill of the player's list that is both bought and equipped, or null.
  static Skill* ReturnEquipSkill();
};
