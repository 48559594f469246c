#pragma once
// The opponent's record for the match, its stamina rules and its dressing. InitEnemyInfo makes
// a random opponent in the player's rank band for an ordinary match.
#include <memory>
#include <vector>

#include "core/enums.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "match/rules/stamina_model.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng
class RoleInfoClass;

class EnemyInfo : public eng::Component {
 public:
  int sceneid = 2;  // 2: the match opponent (runs the stamina rules); 1: idle blend 0
  static inline std::shared_ptr<RoleInfoClass> enemyinfo;  // the opponent's record
  static inline PlayerState enemystate = PlayerState::Idle;
  static inline bool tired = false;  // stamina below 1
  eng::MaterialPtr clothmaterial;
  eng::MaterialPtr racketmaterial;
  std::vector<eng::GameObject*> hairgos;  // index = hair id - 1001
  static inline EnemyInfo* _instance = nullptr;
  eng::Animator* anim = nullptr;

  ~EnemyInfo() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // A new opponent for the player's rank from the menu's name list.
  static void InitEnemyInfo();
  void UpdateInfo();
  static void AddEndurance(float v);

 private:
  StaminaModel stamina_{StaminaRole::Enemy};
};
