#pragma once
// The parts of a built role that dressing and the match code reach, as the role's builder set
// them (BuildRole). Both roles carry one; RoleFeature and the opponent's dressing read it.
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

class RoleRig : public eng::Component {
 public:
  eng::Animator* animator = nullptr;
  eng::GameObject* body = nullptr;                 // "Body": scaled, the bones hang under it
  std::vector<eng::GameObject*> hairgos;           // the role models "Model1001" .. "Model1007"
  eng::MaterialPtr clothmaterial, racketmaterial;  // this role's own
  eng::GameObject* foothalo1 = nullptr;            // rings on the floor round the feet
  eng::GameObject* foothalo2 = nullptr;
  eng::GameObject* rackethalo = nullptr;   // round the racket head
  eng::Transform* serveBallPos = nullptr;  // "ServeBallPos": the held serve shuttlecock
  eng::Transform* hitpos = nullptr;        // the racket point, at the racket head
  eng::GameObject* racket = nullptr;       // "RacketModel" under the "racket" bone
};
