#pragma once
// The seven role models (ids 1001..1007) as designed: a build (girth of shoulders, chest, waist,
// hips and limbs around the shared skeleton), a skin tone and a hair style with its colour. Every
// number a designer would retune for the roles' looks is in role_models.cpp.
#include <array>

#include <glm/glm.hpp>

enum class HairStyle { Crop, Spiky, Ponytail, Buzz, Afro, Headband, Mohawk };

struct RoleBuild {
  float shoulders = 1, chest = 1, waist = 1, hips = 1, arms = 1, legs = 1, neck = 1, head = 1;
  glm::vec4 skin{0.93f, 0.75f, 0.60f, 1.0f};
  HairStyle hair = HairStyle::Crop;
  glm::vec4 hairColor{0.1f, 0.08f, 0.07f, 1.0f};
  glm::vec4 accent{1.0f};  // a headband, a hair tie, the shoes' stripe
};

inline constexpr int kRoleModelCount = 7;
inline constexpr int kFirstGoodId = 1001;

// Model i belongs to role-model id 1001 + i.
const std::array<RoleBuild, kRoleModelCount>& RoleModels();
