#pragma once
// One shuttlecock (real or decoy): turns both sides' strokes into forces, carries the skills that
// act in the air, decides where it landed and who scores, turns nose-first along its flight and
// keeps its trail. The decisions are StrokeRules' and FlightRules'; this component applies them.
#include <glm/glm.hpp>

#include "core/enums.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace eng {
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace eng
class EnemyAI;

class BadmintonballController : public eng::Component {
 public:
  BallType balltype = BallType::Trueball;     // Cloneball on the decoy template
  HitType behittype = HitType::LightHit;      // the stroke that last struck it
  HitType playerhittype = HitType::LightHit;  // the player's last stroke on it
  BallDirection direction = BallDirection::Left;
  bool isactive = true;  // in play; false while held for a serve and after landing
  // The next stroke can connect; shared by both sides.
  static inline bool canhit = true;
  bool playerjump = false;  // a player's jump hit was just played
  eng::Rigidbody* thisrigidbody = nullptr;
  float rotaspeed = 70;                   // nose-down turning speed, degrees per second
  float eul = 225;                        // pitch given by jump hits
  float jumphitwaittime = 0.5f;           // seconds before the opponent reacts to a jump hit
  eng::Transform* playertrans = nullptr;  // the object tagged "Player"
  EnemyAI* enemyai = nullptr;             // the object tagged "Enemy" (not in Practice)
  eng::MaterialPtr cloneballmaterial;     // the decoys' shared material
  eng::TrailRenderer* trail = nullptr;
  // The tutorial step reached (written by the tutorial, read by the player's buttons).
  static inline int toturialprogress = 1;

  ~BadmintonballController() override;
  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const eng::Contact& c) override;
  void OnTriggerEnter(const eng::Contact& c) override;
  void OnDestroy() override;

  void HitToRight(HitType ht);
  void ToLeft(HitType ht);
  bool IsInHitRange(HitType ht);
  bool hituseup();
  void AddForce(const glm::vec3& force);
  static BadmintonballController* ReturnActiveBall();
  void ShowPa(const glm::vec3& pos, int index);
  void BadMintonballRotaX();

  // The shuttlecock in the player's frame (y up, z ahead); the bot and the tutorial read it.
  glm::vec3 PlayerLocal();
  // Sets the pitch (degrees) with yaw and roll 0.
  void SetPitch(float pitch);

 private:
  void Land(bool fromFrame);
  void LaunchDecoys(int side, const glm::vec3& orientation, BallDirection dir, const glm::vec3& f0,
                    const glm::vec3& f1);
  void ApplyFlightSkills();
  bool landed_ = false;
};
