#pragma once
#include "core/good.h"

class Cloth : public Good {
 public:
  Cloth() : Good(GoodType::Cloth) {}
  bool operator==(const Cloth&) const = default;

  // The first good of the player's list that is both bought and equipped, or null. Also stores its
  // id as the profile's `clothid`.
  static Cloth* ReturnEquipCloth();
};
