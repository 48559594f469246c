#pragma once
// The player's stamina in the match, tiredness and the serve flag; the record is the profile.
#include <memory>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "match/rules/stamina_model.h"

namespace eng {
class Animator;
}
class RoleInfoClass;

class PlayerInfo : public eng::Component {
 public:
  static inline std::shared_ptr<RoleInfoClass> playerinfo;  // the profile, the same object
  static inline PlayerState playerstate = PlayerState::Idle;
  static inline bool tired = false;      // stamina below 3
  static inline bool servevall = false;  // the player holds or awaits his serve
  float state = 1;                       // "IdleState" blend: 1 rested .. 2 tired
  eng::Animator* anim = nullptr;

  static inline PlayerInfo* _instance = nullptr;

  ~PlayerInfo() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  static void AddEndurance(float v);
  static void AddSkillProgress(float v);
  static void InitPlayerInfo();

 private:
  StaminaModel stamina_{StaminaRole::Player};
};
