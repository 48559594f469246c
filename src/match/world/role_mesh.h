#pragma once
// The role's body as meshes skinned to the humanoid skeleton (GameArt::humanoidSkeleton()), in its
// bind pose: bare skin (head, neck, arms, legs), cloth (shirt with sleeves, shorts; mapped onto
// the cloth texture: the shirt on rows 0 .. 0.6, the shorts on 0.64 .. 1, u once around the body
// with the front at u 0.75), shoes with socks, and the hair, which follows the head bone.
#include "engine/anim/skeleton.h"
#include "engine/render/mesh.h"
#include "match/world/role_models.h"

struct RoleMeshes {
  eng::MeshPtr skin, cloth, shoes, hair;
};

// The cloth texture's rows for the shirt and the shorts.
inline constexpr float kShirtV0 = 0.0f, kShirtV1 = 0.6f, kShortsV0 = 0.64f, kShortsV1 = 1.0f;

// `detail` scales how finely limbs, head and shoes are divided (see SkinBuilder::setDetail).
RoleMeshes BuildRoleMeshes(const eng::Skeleton& skeleton, const RoleBuild& build, float detail = 1.0f);
// The hair alone (skinned to "head"), as BuildRoleMeshes makes it.
eng::MeshPtr BuildHairMesh(const eng::Skeleton& skeleton, const RoleBuild& build, float detail = 1.0f);
