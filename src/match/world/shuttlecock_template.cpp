#include "match/world/shuttlecock_template.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "match/world/mesh_kit.h"
#include "match/world/shuttle_aerodynamics.h"
#include "match/world/shuttle_shadow.h"
#include "services/prefabs.h"

namespace ShuttleTemplate {
namespace {

// ---- the model, about twice life size so it reads from the side-on camera
constexpr float kCorkRadius = 0.032f;
constexpr float kSkirtTopRadius = 0.024f;
constexpr float kSkirtRimRadius = 0.078f;
constexpr float kSkirtLength = 0.15f;
const glm::vec4 kCorkColor{0.96f, 0.94f, 0.88f, 1.0f};
const glm::vec4 kBandColor{0.85f, 0.16f, 0.14f, 1.0f};
const glm::vec4 kFeatherColor{1.0f, 1.0f, 1.0f, 1.0f};

eng::MeshPtr buildModel() {
  // Built nose up (+y), then turned so the nose points along -z.
  auto m = std::make_shared<eng::Mesh>("Shuttlecock");
  // The cork is a few pixels across in play: a coarse ball reads the same.
  MeshKit::addEllipsoid(*m, {0, 0.006f, 0}, glm::vec3(kCorkRadius), 10, 6, kCorkColor);
  // The band where the feathers are glued in.
  m->append(*MeshKit::lathe(
                {{kCorkRadius * 0.98f, -0.004f}, {kCorkRadius * 1.02f, -0.012f}, {kCorkRadius * 0.95f, -0.02f}}, 16),
            glm::mat4(1.0f), kBandColor);
  // The skirt, a little scalloped at the rim; feathers alternate in shade.
  eng::MeshPtr skirt =
      MeshKit::lathe({{kSkirtTopRadius, -0.018f},
                      {kSkirtTopRadius + 0.35f * (kSkirtRimRadius - kSkirtTopRadius), -0.018f - 0.4f * kSkirtLength},
                      {kSkirtRimRadius, -0.018f - kSkirtLength}},
                     16, kFeatherColor);
  for (std::size_t i = 0; i < skirt->positions.size(); ++i) {
    const float u = skirt->uvs[i].x * 16.0f;
    const float shade = 0.88f + 0.12f * std::abs(std::cos(u * glm::pi<float>()));
    skirt->colors[i] = {shade, shade, shade * 0.98f, 1.0f};
  }
  m->append(*skirt);
  auto out = std::make_shared<eng::Mesh>("Shuttlecock");
  out->append(*m, glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>(), glm::vec3(1, 0, 0)));
  return out;
}

}  // namespace

eng::MeshPtr ModelMesh() {
  static const eng::MeshPtr mesh = buildModel();
  return mesh;
}

eng::MaterialPtr RealMaterial() {
  static const eng::MaterialPtr m = [] {
    auto mat = std::make_shared<eng::Material>();
    mat->doubleSided = true;  // the skirt is one sheet, seen from inside when it flies away
    mat->specular = 0.2f;
    return mat;
  }();
  return m;
}

eng::MaterialPtr CloneMaterial() {
  static const eng::MaterialPtr m = [] {
    auto mat = std::make_shared<eng::Material>();
    mat->doubleSided = true;
    mat->transparent = true;
    mat->color = {0.75f, 0.9f, 1.0f, 1.0f};
    mat->specular = 0.1f;
    return mat;
  }();
  return m;
}

void FlashCloneMaterial() {
  eng::MaterialPtr mat = CloneMaterial();
  mat->color.a = 1.0f;
  if (!eng::TweenSystem::current()) return;
  eng::Tweens::kill("CloneBallFade");
  eng::Tween::value(1.0f, 0.1f, 1.0f, [mat](float a) { mat->color.a = a; })
      .delay(0.2f)
      .ease(eng::Ease::Linear)
      .id("CloneBallFade");
}

eng::GameObject& Build(eng::Engine& engine, BallType type) {
  const bool clone = type == BallType::Cloneball;
  eng::GameObject& ball = engine.createObject(clone ? kCloneName : kRealName);
  ball.setTag(kTag);
  auto& body = ball.addComponent<eng::Rigidbody>();
  body.mass = kMass;
  body.drag = kDrag;
  body.angularDrag = 0.05f;
  body.continuous = true;
  // Its heading is the match code's to set (nose along the flight), never the contacts'.
  body.constraints = eng::RigidbodyConstraints::FreezeRotation;
  auto& collider = ball.addComponent<eng::SphereCollider>(kRadius);
  collider.bounciness = 0.15f;
  collider.friction = 0.6f;

  eng::GameObject& model = ball.createChild("Model");
  model.addComponent<eng::MeshRenderer>(ModelMesh(), clone ? CloneMaterial() : RealMaterial());
  model.transform().localScale = glm::vec3(kModelScale);
  // After the model: the air finds it on Awake to turn it cork-first.
  auto& air = ball.addComponent<ShuttleAerodynamics>();
  air.airDrag = kAirDrag;
  air.turnOverRate = kTurnOverRate;

  auto& trail = ball.addComponent<eng::TrailRenderer>();
  trail.time = kTrailTime;
  // A decoy is meant to pass for the real one: same colours, but only a wisp of the trail, which
  // a player who watches closely can tell.
  trail.startWidth = clone ? kTrailWidth * 0.3f : kTrailWidth;
  trail.endWidth = 0.0f;
  trail.startColor = glm::vec4(1.0f, 0.98f, 0.85f, clone ? 0.2f : 0.75f);
  trail.endColor = glm::vec4(1.0f, 0.9f, 0.6f, 0.0f);
  ball.addComponent<ShuttleShadow>();
  return ball;
}

}  // namespace ShuttleTemplate

void RegisterWorldPrefabs() {
  Prefabs::Register(ShuttleTemplate::kRealPath,
                    [](eng::Engine& e) -> eng::GameObject& { return ShuttleTemplate::Build(e, BallType::Trueball); });
  Prefabs::Register(ShuttleTemplate::kClonePath,
                    [](eng::Engine& e) -> eng::GameObject& { return ShuttleTemplate::Build(e, BallType::Cloneball); });
}
