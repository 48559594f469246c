#pragma once
// The player's 3D role in the menu scene and in the match scene: wears the equipped goods of the
// profile, previews a good the shop offers, and keeps the equipment bonus totals of the profile.
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng
class Good;
class RoleInfoClass;

class RoleFeature : public eng::Component {
 public:
  static RoleFeature* _instance;

  eng::Animator* anim = nullptr;  // found on the same object at creation
  // Scene-set: the role's cloth and racket materials and its role models by id - 1001.
  eng::MaterialPtr clothmaterial;
  eng::MaterialPtr racketmaterial;
  std::vector<eng::GameObject*> hairgos;

  RoleFeature();
  ~RoleFeature() override;
  void Awake() override;

  // Dresses the role from the profile (cloth, racket, role model) and recomputes the bonus totals;
  // nothing without a profile.
  void UpdateInfo();
  // Shows one good on the role without touching the profile or the totals: a role model, a cloth
  // or a racket (a skill changes nothing).
  void UpdateInfo(const Good& good);
  // otherendurance / othertechnic / otheragility := the sums over the role's cloth, racket and
  // role model found by its clothid, racketid and hairid.
  static void SumEquipBonuses(RoleInfoClass& role);
};
