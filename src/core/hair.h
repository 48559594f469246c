#pragma once
// A role model: the figure the role is drawn as. Ids run consecutively from 1001, as the role
// display picks the model at position hairid - 1001.
#include "core/good.h"

class Hair : public Good {
 public:
  Hair() : Good(GoodType::RoleModel) {}
  bool operator==(const Hair&) const = default;

  // The first good of the player's list that is both bought and equipped, or null. Also stores its
  // id as the profile's `hairid`.
  static Hair* ReturnEquipHari();
};
