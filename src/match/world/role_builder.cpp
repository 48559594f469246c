/*
 * Assembles a whole role under one root object and records in its RoleRig the parts that other
 * code needs later. The bones are made first, then the animator, the skinned models that follow
 * it, and the racket and its halo hung from the hand. Meshes and the skin, shoe and hair materials
 * are shared between roles, while the cloth and racket materials are made for each role, so
 * dressing one leaves the other alone.
 */
#include "match/world/role_builder.h"

#include <algorithm>

#include <array>

#include "art/humanoid_clips.h"
#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/engine.h"
#include "match/world/court_layout.h"
#include "match/world/halo_glow.h"
#include "match/world/role_art.h"
#include "match/world/role_mesh.h"
#include "match/world/role_rig.h"

namespace {

using ModelMeshes = std::array<RoleMeshes, kRoleModelCount>;
// Element i follows the order of RoleModels(), the same index that BuildRole uses for names and
// hairgos.
ModelMeshes buildModelMeshes(float detail) {
  ModelMeshes m;
  for (int i = 0; i < kRoleModelCount; ++i)
    m[static_cast<std::size_t>(i)] =
        BuildRoleMeshes(*GameArt::humanoidSkeleton(), RoleModels()[static_cast<std::size_t>(i)], detail);
  return m;
}
// There are only two sets, whatever detail is asked for: 0.6 is below the close level of 0.75 and
// so gets the far one. A set is built when first needed, so a process that shows only small roles
// does not pay for the close one.
const ModelMeshes& modelMeshes(float detail) {
  if (detail >= kRoleDetailClose) {
    static const ModelMeshes close = buildModelMeshes(kRoleDetailClose);
    return close;
  }
  static const ModelMeshes far = buildModelMeshes(kRoleDetailFar);
  return far;
}

// Returns a new material on each call; the sharing comes from the statics in the functions below.
eng::MaterialPtr sharedLit(float specular, float shininess) {
  auto m = std::make_shared<eng::Material>();
  m->specular = specular;
  m->shininess = shininess;
  return m;
}

// The same object on all roles, so a change made through one role shows on the others.
eng::MaterialPtr skinMaterial() {
  static const eng::MaterialPtr m = sharedLit(0.12f, 12.0f);
  return m;
}
eng::MaterialPtr shoeMaterial() {
  static const eng::MaterialPtr m = sharedLit(0.3f, 20.0f);
  return m;
}
eng::MaterialPtr hairMaterial() {
  static const eng::MaterialPtr m = sharedLit(0.35f, 28.0f);
  return m;
}

// Unlit so that the scene's lights do not shade the glow, and double-sided so that a flat ring
// shows from behind as well.
eng::MaterialPtr glowMaterial(const glm::vec4& color) {
  auto m = std::make_shared<eng::Material>();
  m->unlit = true;
  m->transparent = true;
  m->doubleSided = true;
  m->color = color;
  return m;
}

// The renderer and the HaloGlow hold the same material, made for this halo alone, so a change to
// it leaves other halos as they are. The object starts hidden and must be set active to show.
eng::GameObject& halo(eng::GameObject& parent, const char* name, eng::MeshPtr mesh, const glm::vec4& color,
                      float spin) {
  eng::GameObject& h = parent.createChild(name);
  auto mat = glowMaterial(color);
  h.addComponent<eng::MeshRenderer>(std::move(mesh), mat);
  auto& glow = h.addComponent<HaloGlow>();
  glow.material = mat;
  glow.degreesPerSecond = spin;
  h.setActive(false);
  return h;
}

}  // namespace

std::string RoleModelName(int index) { return "Model" + std::to_string(kFirstGoodId + index); }

eng::GameObject& BuildRole(eng::Engine& engine, const RoleSpec& placing) {
  eng::GameObject& role = engine.createObject(placing.name);
  role.setTag(placing.tag);
  role.transform().localPosition = placing.position;
  role.transform().setLocalEulerAngles({0.0f, placing.yaw, 0.0f});

  eng::GameObject& body = role.createChild("Body");
  // The scale sits on the body, not on the root. The racket, its halo and hitpos hang from a bone
  // and are scaled with it; the foot halos and the serve point are children of the role and keep
  // their own sizes.
  body.transform().localScale = glm::vec3(CourtLayout::kRoleScale);
  const auto skeleton = GameArt::humanoidSkeleton();
  // Must come before the racket is attached, as the search for its bone walks these objects.
  skeleton->createBoneObjects(body);
  auto& animator = role.addComponent<eng::Animator>(GameArt::humanoidController(), skeleton);
  animator.SetFloat("IdleState", 1.0f);

  auto& rig = role.addComponent<RoleRig>();
  rig.animator = &animator;
  rig.body = &body;
  // Made here rather than shared because dressing swaps its texture. Until then the role wears the
  // first design, id 1001.
  rig.clothmaterial = sharedLit(0.12f, 10.0f);
  rig.clothmaterial->mainTexture = RoleArt::ClothTextures().front();
  rig.racketmaterial = sharedLit(0.45f, 30.0f);
  rig.racketmaterial->transparent = true;  // the strings are see-through
  rig.racketmaterial->doubleSided = true;
  rig.racketmaterial->mainTexture = RoleArt::RacketTextures().front();

  // All the models are built and kept, and changing model only switches which is active. They must
  // enter hairgos in index order, since ShowModel takes id minus 1001 as the position.
  for (int i = 0; i < kRoleModelCount; ++i) {
    eng::GameObject& model = role.createChild(RoleModelName(i));
    const RoleMeshes& meshes = modelMeshes(placing.detail)[static_cast<std::size_t>(i)];
    const std::pair<const char*, std::pair<eng::MeshPtr, eng::MaterialPtr>> parts[] = {
        {"Skin", {meshes.skin, skinMaterial()}},
        {"Cloth", {meshes.cloth, rig.clothmaterial}},
        {"Shoes", {meshes.shoes, shoeMaterial()}},
        {"Hair", {meshes.hair, hairMaterial()}},
    };
    for (const auto& [name, part] : parts) {
      auto& r = model.createChild(name).addComponent<eng::SkinnedMeshRenderer>(part.first, part.second, &animator);
      r.rootSpace = &body.transform();
    }
    model.setActive(i == 0);
    rig.hairgos.push_back(&model);
  }

  // The path must match the skeleton's bone names exactly, as the result is used straight away.
  eng::GameObject* racketBone =
      body.find("hips/spine/chest/rightShoulder/rightUpperArm/rightLowerArm/rightHand/racket");
  eng::GameObject& racket = racketBone->createChild("RacketModel");
  // The racket's frame is a thin ring a few dozen pixels across even in the close-up.
  racket.addComponent<eng::MeshRenderer>(RoleArt::RacketMesh(std::min(placing.detail, 0.6f)), rig.racketmaterial);
  rig.racket = &racket;
  eng::GameObject& hit = racketBone->createChild("hitpos");
  // The centre of the racket's head in the bone's frame, so it follows the swing.
  hit.transform().localPosition = {0.0f, RoleArt::kRacketHeadY, 0.0f};
  rig.hitpos = &hit.transform();
  rig.rackethalo = &halo(*racketBone, "rackethalo", RoleArt::RacketHaloMesh(), {1.0f, 0.62f, 0.18f, 0.9f}, 0.0f);

  eng::GameObject& serve = role.createChild("ServeBallPos");
  serve.transform().localPosition = CourtLayout::kServeBallLocal;
  rig.serveBallPos = &serve.transform();

  // The bands, 0.34 to 0.5 and 0.52 to 0.64, leave a gap of 0.02 and turn opposite ways, so the
  // two stay distinct when both are lit.
  rig.foothalo1 = &halo(role, "foothalo1", RoleArt::FootHaloMesh(0.34f, 0.5f), {1.0f, 0.82f, 0.3f, 0.9f}, 45.0f);
  rig.foothalo2 = &halo(role, "foothalo2", RoleArt::FootHaloMesh(0.52f, 0.64f), {0.35f, 0.85f, 1.0f, 0.8f}, -30.0f);
  // Lifted a little so that the rings do not share a plane with a floor at the role's feet, which
  // would make them flicker.
  for (eng::GameObject* h : {rig.foothalo1, rig.foothalo2}) h->transform().localPosition = {0.0f, 0.016f, 0.0f};
  return role;
}
