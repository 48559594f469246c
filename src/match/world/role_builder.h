#pragma once
// A role (the player's or the opponent's): the humanoid skeleton with its animator, the seven
// role models (only the first shown until dressed), a racket in the right hand, the held-serve
// point, the racket point and three halos (hidden).
//
//   <name> (tag)                   Animator on GameArt::humanoidController(), RoleRig
//     "Body"                       scale CourtLayout::kRoleScale; the bone objects below it
//       "hips" / ... / "rightHand" / "racket"
//         "RacketModel"  "hitpos"  "rackethalo"
//     "Model1001" .. "Model1007"   "Skin", "Cloth", "Shoes", "Hair" (skinned to the bones)
//     "ServeBallPos"
//     "foothalo1"  "foothalo2"
//
// The role faces +z at yaw 0 (the player) and -z at yaw 180 (the opponent).
#include <string>

#include <glm/glm.hpp>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

// How finely a role's body is divided, as a share of the segments its parts are modelled with:
// three quarters for the close-up of the menu (more looks no different at that size), less where
// a role stands small on screen (the match), since a software rasteriser pays for every triangle
// each frame.
inline constexpr float kRoleDetailClose = 0.75f;
inline constexpr float kRoleDetailFar = 0.45f;

struct RoleSpec {
  std::string name;
  std::string tag;
  glm::vec3 position{0.0f};
  float yaw = 0;  // degrees about y
  float detail = kRoleDetailClose;
};

eng::GameObject& BuildRole(eng::Engine& engine, const RoleSpec& placing);

// Object names of the role models, by index (id 1001 + index).
std::string RoleModelName(int index);
