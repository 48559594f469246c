#pragma once
#include "core/good.h"

class Racket : public Good {
 public:
  Racket() : Good(GoodType::Racket) {}
  bool operator==(const Racket&) const = default;

  // The first good of the player's list that is both bought and equipped, or null. Also stores its
  // id as the profile's `racketid`.
  static Racket* ReturnEquipRacket();
};
