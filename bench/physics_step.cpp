// One 0.02 s frame of a rally: two roles (kinematic capsules walking, animators on the humanoid
// skeleton, one of them swinging) and three shuttlecocks with swept collision flying over a court
// with a net. The frame runs exactly one fixed step, so the figure is one physics step plus one
// animator update per role, with the engine's frame around them.
#include <benchmark/benchmark.h>

#include <vector>

#include "art/humanoid_clips.h"
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/plane_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/engine.h"

namespace {

struct Rally {
  explicit Rally(eng::Engine& e) {
    auto& ground = e.createObject("Ground");
    ground.setTag("Ground");
    ground.addComponent<eng::PlaneCollider>();
    auto& net = e.createObject("Net");
    net.setTag("Net");
    net.transform().localPosition = {0, 1.17f, -2};
    net.addComponent<eng::BoxCollider>(glm::vec3(6.1f, 0.76f, 0.02f));
    for (float z : {-6.0f, 2.0f}) {
      auto& role = e.createObject(z < 0 ? "Player" : "Enemy");
      role.transform().localPosition = {0, 0, z};
      auto& capsule = role.addComponent<eng::CapsuleCollider>(0.3f, 1.8f);
      capsule.center = {0, 0.9f, 0};
      role.addComponent<eng::Rigidbody>().isKinematic = true;
      GameArt::humanoidSkeleton()->createBoneObjects(role);
      auto& anim = role.addComponent<eng::Animator>(GameArt::humanoidController(), GameArt::humanoidSkeleton());
      anim.SetFloat("IdleState", 1);
      roles.push_back(&role);
      animators.push_back(&anim);
    }
    for (int i = 0; i < 3; ++i) {
      auto& ball = e.createObject("Ball");
      ball.setTag("Ball");
      ball.addComponent<eng::SphereCollider>(0.04f);
      auto& rb = ball.addComponent<eng::Rigidbody>();
      rb.mass = 0.05f;
      rb.drag = 0.6f;
      rb.continuous = true;
      balls.push_back(&rb);
      launch(i);
    }
  }
  void launch(int i) {
    balls[static_cast<std::size_t>(i)]->transform().localPosition = {0.3f * static_cast<float>(i), 1.5f, -6.0f};
    balls[static_cast<std::size_t>(i)]->setVelocity(
        {0, 6.0f + static_cast<float>(i), 12.0f + 8.0f * static_cast<float>(i)});
  }
  void drive(long long frame) {
    // Roles shuffle back and forth; the player swings every second.
    const float dir = (frame / 40) % 2 == 0 ? 1.0f : -1.0f;
    for (std::size_t r = 0; r < roles.size(); ++r) {
      roles[r]->transform().localPosition.z += dir * 0.06f;
      animators[r]->SetFloat("Horizontal", dir);
    }
    if (frame % 50 == 0) animators[0]->SetTrigger("up");
    for (int i = 0; i < 3; ++i)
      if (balls[static_cast<std::size_t>(i)]->transform().position().y < 0.3f) launch(i);
  }
  std::vector<eng::GameObject*> roles;
  std::vector<eng::Animator*> animators;
  std::vector<eng::Rigidbody*> balls;
};

void BM_RallyFixedStep(benchmark::State& state) {
  eng::setLogQuiet(true);
  eng::Engine e;
  Rally rally(e);
  for (int i = 0; i < 10; ++i) e.step(0.02f);  // settle: bodies built, animators bound
  long long frame = 0;
  for (auto _ : state) {
    rally.drive(frame++);
    e.step(0.02f);
  }
  state.counters["fixedSteps"] = static_cast<double>(eng::PhysicsWorld::of(e).stepCount());
}
BENCHMARK(BM_RallyFixedStep)->Unit(benchmark::kMicrosecond);

// The two halves on their own.
void BM_PhysicsStepOnly(benchmark::State& state) {
  eng::setLogQuiet(true);
  eng::Engine e;
  Rally rally(e);
  auto& world = eng::PhysicsWorld::of(e);
  for (int i = 0; i < 10; ++i) e.step(0.02f);
  long long frame = 0;
  for (auto _ : state) {
    rally.drive(frame++);
    world.step(0.02f);
  }
}
BENCHMARK(BM_PhysicsStepOnly)->Unit(benchmark::kMicrosecond);

void BM_AnimatorsOnly(benchmark::State& state) {
  eng::setLogQuiet(true);
  eng::Engine e;
  Rally rally(e);
  for (int i = 0; i < 10; ++i) e.step(0.02f);
  long long frame = 0;
  for (auto _ : state) {
    rally.drive(frame++);
    for (eng::Animator* a : rally.animators) a->update(0.02f);
  }
}
BENCHMARK(BM_AnimatorsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
