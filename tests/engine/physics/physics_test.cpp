#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/plane_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/engine.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kFrame = 1.0f / 60.0f;

// Records every contact its object receives, by the other object's tag.
class ContactLog : public eng::Component {
 public:
  void OnCollisionEnter(const eng::Contact& c) override {
    collisions.push_back(c.otherTag);
    last = c;
  }
  void OnTriggerEnter(const eng::Contact& c) override { triggers.push_back(c.otherTag); }
  std::vector<std::string> collisions, triggers;
  eng::Contact last;
};

// A court in miniature: ground plane at y = 0 and a 2 cm net across z = -2.
struct Court {
  explicit Court(eng::Engine& e) : engine(e) {
    ground = &e.createObject("Ground");
    ground->setTag("Ground");
    ground->addComponent<eng::PlaneCollider>();
    groundLog = &ground->addComponent<ContactLog>();
    net = &e.createObject("Net");
    net->setTag("Net");
    net->transform().localPosition = {0.0f, 1.17f, -2.0f};
    net->addComponent<eng::BoxCollider>(glm::vec3(6.1f, 0.76f, 0.02f));
    netLog = &net->addComponent<ContactLog>();
  }
  eng::GameObject& ball(const glm::vec3& at, float radius = 0.05f) {
    eng::GameObject& b = engine.createObject("Ball");
    b.setTag("Ball");
    b.transform().localPosition = at;
    // Fields set after the component woke, as scene code does: the world must notice.
    auto& s = b.addComponent<eng::SphereCollider>();
    s.radius = radius;
    auto& rb = b.addComponent<eng::Rigidbody>();
    rb.mass = 0.1f;
    return b;
  }
  eng::Engine& engine;
  eng::GameObject* ground;
  eng::GameObject* net;
  ContactLog* groundLog;
  ContactLog* netLog;
};

void frames(eng::Engine& e, int n, float dt = kFrame) {
  for (int i = 0; i < n; ++i) e.step(dt);
}

// ---------------------------------------------------------------- forces, drag, gravity

TEST(PhysicsForces, EachForceModeChangesVelocityByItsRule) {
  struct Case {
    eng::ForceMode mode;
    float mass;
    glm::vec3 f;
    glm::vec3 immediate;  // velocity right after the call
    glm::vec3 afterStep;  // velocity after one fixed step
  };
  const glm::vec3 f(0.0f, 300.0f, 231.0f);
  const Case cases[] = {
      {eng::ForceMode::Force, 2.0f, f, glm::vec3(0.0f), f * kStep / 2.0f},
      {eng::ForceMode::Acceleration, 2.0f, f, glm::vec3(0.0f), f * kStep},
      {eng::ForceMode::Impulse, 2.0f, f, f / 2.0f, f / 2.0f},
      {eng::ForceMode::VelocityChange, 2.0f, f, f, f},
  };
  for (const Case& c : cases) {
    eng::Engine e;
    auto& obj = e.createObject("B");
    obj.addComponent<eng::SphereCollider>(0.05f);
    auto& rb = obj.addComponent<eng::Rigidbody>();
    rb.mass = c.mass;
    rb.useGravity = false;
    rb.AddForce(c.f, c.mode);
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_NEAR(glm::length(rb.velocity() - c.immediate), 0.0f, 1e-4f);
    auto& world = eng::PhysicsWorld::of(e);
    world.step(kStep);
    EXPECT_NEAR(glm::length(rb.velocity() - c.afterStep), 0.0f, 1e-3f);
    // The position follows the new velocity over the step.
    EXPECT_NEAR(glm::length(obj.transform().position() - c.afterStep * kStep), 0.0f, 1e-4f);
    world.step(kStep);  // a force acts for one step only
    EXPECT_NEAR(glm::length(rb.velocity() - c.afterStep), 0.0f, 1e-3f);
  }
}

TEST(PhysicsForces, DragAndGravityFollowTheStepFormula) {
  for (float drag : {0.0f, 0.5f, 2.0f}) {
    eng::Engine e;
    auto& obj = e.createObject("B");
    obj.transform().localPosition = {0.0f, 50.0f, 0.0f};
    obj.addComponent<eng::SphereCollider>(0.05f);
    auto& rb = obj.addComponent<eng::Rigidbody>();
    rb.drag = drag;
    rb.setVelocity({0.0f, 0.0f, 10.0f});
    glm::vec3 v(0.0f, 0.0f, 10.0f);
    auto& world = eng::PhysicsWorld::of(e);
    for (int i = 0; i < 5; ++i) {
      world.step(kStep);
      v = (v + glm::vec3(0.0f, -9.81f, 0.0f) * kStep) / (1.0f + drag * kStep);
    }
    SCOPED_TRACE(drag);
    EXPECT_NEAR(rb.velocity().y, v.y, 1e-4f);
    EXPECT_NEAR(rb.velocity().z, v.z, 1e-4f);
  }
}

TEST(PhysicsForces, GravityIsSettableAndCanBeSwitchedOffPerBody) {
  eng::Engine e;
  auto& world = eng::PhysicsWorld::of(e);
  world.setGravity({0.0f, -2.0f, 0.0f});
  auto& a = e.createObject("A").addComponent<eng::Rigidbody>();
  auto& b = e.createObject("B").addComponent<eng::Rigidbody>();
  b.useGravity = false;
  world.step(kStep);
  EXPECT_NEAR(a.velocity().y, -2.0f * kStep, 1e-6f);
  EXPECT_EQ(b.velocity().y, 0.0f);
  EXPECT_LT(a.transform().position().y, 0.0f);  // a body without a collider still moves
}

TEST(PhysicsTime, TimeScaleDrivesTheNumberOfFixedSteps) {
  struct Case {
    float scale;
    int steps;  // one second of frames at 60 fps
  };
  for (const Case c : {Case{0.0f, 0}, Case{1.0f, 50}, Case{1.2f, 60}}) {
    eng::Engine e;
    e.time().setTimeScale(c.scale);
    auto& obj = e.createObject("B");
    obj.transform().localPosition = {0.0f, 100.0f, 0.0f};
    auto& rb = obj.addComponent<eng::Rigidbody>();
    frames(e, 60);
    const auto& world = eng::PhysicsWorld::of(e);
    SCOPED_TRACE(c.scale);
    EXPECT_NEAR(world.stepCount(), c.steps, 1);
    EXPECT_NEAR(rb.velocity().y, -9.81f * kStep * static_cast<float>(world.stepCount()), 1e-3f);
    if (c.steps == 0) {
      EXPECT_EQ(obj.transform().position().y, 100.0f);
    }
  }
}

// Slowed down, the world moves every frame by that frame's scaled time (no jerks of 0.02 s a
// few frames apart), and a force over one step is a force over that shorter step. Back at normal
// speed the steps are 0.02 s again, and the time left over from before the slow motion is kept.
TEST(PhysicsTime, SlowMotionStepsEveryFrameByItsOwnScaledTime) {
  eng::Engine e;
  auto& obj = e.createObject("B");
  obj.transform().localPosition = {0.0f, 100.0f, 0.0f};
  auto& rb = obj.addComponent<eng::Rigidbody>();
  rb.useGravity = false;
  rb.mass = 0.5f;
  e.time().setTimeScale(1.0f);
  e.step(0.01f);  // half a step left over
  const auto& world = eng::PhysicsWorld::of(e);
  EXPECT_EQ(world.stepCount(), 0);
  e.time().setTimeScale(0.1f);
  rb.AddForce({0.0f, 0.0f, 60.0f});
  e.step(1.0f / 60.0f);
  EXPECT_EQ(world.stepCount(), 1);
  // 60 N on 0.5 kg over 0.1/60 s.
  EXPECT_NEAR(rb.velocity().z, 120.0f * 0.1f / 60.0f, 1e-4f);
  for (int i = 0; i < 9; ++i) e.step(1.0f / 60.0f);
  EXPECT_EQ(world.stepCount(), 10);
  // 0.2 m/s over ten frames of 0.1/60 s.
  EXPECT_NEAR(obj.transform().position().z, 0.2f / 60.0f, 1e-5f);
  // A long frame is cut into steps of at most 0.02 s.
  e.time().setTimeScale(0.5f);
  e.step(0.1f);
  EXPECT_EQ(world.stepCount(), 13);
  e.time().setTimeScale(1.0f);
  e.step(0.01f);  // with the half step kept from before: one whole step
  EXPECT_EQ(world.stepCount(), 14);
}

// ---------------------------------------------------------------- contacts

TEST(PhysicsContacts, TagsReachBothSidesOncePerTouchAndAgainAfterSeparating) {
  eng::Engine e;
  Court court(e);
  auto& ball = court.ball({0.0f, 1.0f, -6.0f}, 0.1f);
  auto& log = ball.addComponent<ContactLog>();
  frames(e, 120);  // falls and rests on the ground
  EXPECT_EQ(log.collisions, std::vector<std::string>{"Ground"});
  EXPECT_EQ(court.groundLog->collisions, std::vector<std::string>{"Ball"});
  EXPECT_EQ(log.last.other, court.ground);
  EXPECT_GT(log.last.normal.y, 0.9f);             // from the ground toward the ball
  EXPECT_LT(log.last.relativeVelocity.y, -1.0f);  // it was falling
  // The radius set after the collider woke is the one in use.
  EXPECT_NEAR(ball.transform().position().y, 0.1f, 0.01f);

  // Lifted by code, it separates and touches anew.
  ball.transform().localPosition = {0.0f, 0.5f, -6.0f};
  frames(e, 90);
  EXPECT_EQ(log.collisions, (std::vector<std::string>{"Ground", "Ground"}));
  EXPECT_EQ(court.groundLog->collisions.size(), 2u);
}

TEST(PhysicsContacts, RollingAlongTheGroundIsOneTouch) {
  eng::Engine e;
  Court court(e);
  auto& ball = court.ball({3.0f, 0.1f, -6.0f}, 0.1f);
  auto& log = ball.addComponent<ContactLog>();
  ball.getComponent<eng::Rigidbody>()->setVelocity({-3.0f, 0.0f, 0.0f});
  frames(e, 60);
  EXPECT_LT(ball.transform().position().x, 2.0f);
  EXPECT_EQ(log.collisions.size(), 1u);
}

TEST(PhysicsContacts, TriggerReportsAndDoesNotPush) {
  eng::Engine e;
  Court court(e);
  auto& zone = e.createObject("Zone");
  zone.setTag("Zone");
  zone.transform().localPosition = {0.0f, 2.0f, 0.0f};
  zone.addComponent<eng::BoxCollider>(glm::vec3(1.0f, 0.2f, 1.0f)).isTrigger = true;
  auto& zoneLog = zone.addComponent<ContactLog>();
  auto& ball = court.ball({0.0f, 3.0f, 0.0f});
  auto& log = ball.addComponent<ContactLog>();
  frames(e, 40);
  EXPECT_EQ(log.triggers, std::vector<std::string>{"Zone"});
  EXPECT_EQ(zoneLog.triggers, std::vector<std::string>{"Ball"});
  EXPECT_EQ(std::count(log.collisions.begin(), log.collisions.end(), "Zone"), 0);
  EXPECT_LT(ball.transform().position().y, 1.8f);  // fell straight through
}

TEST(PhysicsContacts, IgnoredLayersNeverTouch) {
  eng::Engine e;
  Court court(e);
  eng::PhysicsWorld::of(e).ignoreLayerCollision(0, 3);
  auto& ball = court.ball({0.0f, 0.5f, -6.0f});
  ball.getComponent<eng::SphereCollider>()->layer = 3;
  auto& log = ball.addComponent<ContactLog>();
  frames(e, 30);
  EXPECT_TRUE(log.collisions.empty());
  EXPECT_LT(ball.transform().position().y, 0.0f);
}

// A shuttlecock smashed at 60 m/s moves 1.2 m per step, sixty times the net's thickness.
TEST(PhysicsCcd, FastSphereStopsAtThinNetOnlyWithSweptCollision) {
  for (bool continuous : {true, false}) {
    int crossed = 0, netTouches = 0;
    // Several starting points, so the net falls at every phase of a step's motion.
    for (int k = 0; k < 12; ++k) {
      eng::Engine e;
      Court court(e);
      auto& ball = court.ball({0.0f, 1.2f, -6.0f + 0.1f * static_cast<float>(k)});
      auto* rb = ball.getComponent<eng::Rigidbody>();
      rb->continuous = continuous;
      rb->useGravity = false;
      rb->setVelocity({0.0f, 0.0f, 60.0f});
      frames(e, 30);
      if (ball.transform().position().z > -2.0f) ++crossed;
      netTouches += static_cast<int>(court.netLog->collisions.size());
    }
    SCOPED_TRACE(continuous);
    if (continuous) {
      EXPECT_EQ(crossed, 0);
      EXPECT_EQ(netTouches, 12);  // every ball told the net exactly once
    } else {
      EXPECT_GT(crossed, 0);  // the failure the swept test exists for
    }
  }
}

TEST(PhysicsCcd, NetHandlerStoppingTheBallDropsItOnItsOwnSide) {
  // What the shuttlecock does on "Net": velocity to zero, then it falls where it is.
  class StopOnNet : public eng::Component {
   public:
    void OnCollisionEnter(const eng::Contact& c) override {
      if (c.otherTag == "Net") gameObject().getComponent<eng::Rigidbody>()->setVelocity(glm::vec3(0.0f));
    }
  };
  eng::Engine e;
  Court court(e);
  auto& ball = court.ball({0.0f, 1.3f, -7.0f});
  ball.addComponent<StopOnNet>();
  auto* rb = ball.getComponent<eng::Rigidbody>();
  rb->continuous = true;
  rb->setVelocity({0.0f, 2.0f, 60.0f});
  frames(e, 120);
  EXPECT_LT(ball.transform().position().z, -2.0f);
  EXPECT_GT(ball.transform().position().z, -2.2f);
  EXPECT_NEAR(ball.transform().position().y, 0.05f, 0.01f);
}

// ---------------------------------------------------------------- lifetime

TEST(PhysicsLifecycle, HandlerRemovingAnObjectMidDispatchIsSafe) {
  // On touching the ground the ball removes an object: itself or the ground, by destroy or by
  // deactivation. Nothing more is delivered to or about the removed object, and nothing crashes.
  enum class Act { DestroySelf, DeactivateSelf, DestroyOther, DeactivateOther };
  class Remover : public eng::Component {
   public:
    explicit Remover(Act a) : act(a) {}
    void OnCollisionEnter(const eng::Contact& c) override {
      eng::GameObject* target = (act == Act::DestroySelf || act == Act::DeactivateSelf) ? &gameObject() : c.other;
      if (act == Act::DestroySelf || act == Act::DestroyOther)
        engine().destroy(target);
      else
        target->setActive(false);
    }
    Act act;
  };
  // Counts into the test's own variables, which outlive a destroyed object.
  class Counter : public eng::Component {
   public:
    explicit Counter(int& n) : count(n) {}
    void OnCollisionEnter(const eng::Contact&) override { ++count; }
    int& count;
  };
  for (Act act : {Act::DestroySelf, Act::DeactivateSelf, Act::DestroyOther, Act::DeactivateOther}) {
    SCOPED_TRACE(static_cast<int>(act));
    eng::Engine e;
    int ballAfter = 0, groundTold = 0;
    auto& ball = e.createObject("Ball");
    ball.transform().localPosition = {0.0f, 0.5f, 0.0f};
    ball.addComponent<eng::SphereCollider>(0.05f);
    ball.addComponent<eng::Rigidbody>();
    ball.addComponent<Remover>(act);
    ball.addComponent<Counter>(ballAfter);  // runs after the remover on the same object
    // The ground is made after the ball, so the ball's side of the pair is delivered first.
    auto& ground = e.createObject("Ground");
    ground.setTag("Ground");
    ground.addComponent<eng::PlaneCollider>();
    ground.addComponent<Counter>(groundTold);
    auto& world = eng::PhysicsWorld::of(e);
    frames(e, 40);
    EXPECT_EQ(ballAfter, 0);
    EXPECT_EQ(groundTold, 0);
    EXPECT_EQ(world.bodyCount(), 1);
  }
}

TEST(PhysicsLifecycle, InactiveObjectsAreOutOfTheWorld) {
  eng::Engine e;
  Court court(e);
  auto& ball = court.ball({0.0f, 1.0f, -6.0f});
  auto& log = ball.addComponent<ContactLog>();
  auto& world = eng::PhysicsWorld::of(e);
  frames(e, 2);
  EXPECT_EQ(world.bodyCount(), 3);
  ball.setActive(false);
  EXPECT_EQ(world.bodyCount(), 2);  // at once, not at the next step
  const glm::vec3 held = ball.transform().position();
  frames(e, 30);
  EXPECT_EQ(ball.transform().position(), held);
  ball.setActive(true);
  frames(e, 60);
  EXPECT_EQ(log.collisions, std::vector<std::string>{"Ground"});

  // Without its ground, the ball falls through the floor.
  court.ground->setActive(false);
  ball.transform().localPosition = {0.0f, 0.5f, -6.0f};
  frames(e, 30);
  EXPECT_LT(ball.transform().position().y, -0.5f);
  EXPECT_EQ(log.collisions.size(), 1u);
}

TEST(PhysicsLifecycle, DestroyedBodyLeavesTheWorldBeforeTheNextStep) {
  eng::Engine e;
  Court court(e);
  auto& ball = court.ball({0.0f, 0.3f, -6.0f});
  auto& world = eng::PhysicsWorld::of(e);
  e.step(kFrame);
  e.destroy(&ball);
  world.step(kStep);  // same frame: the object is marked, its components not yet gone
  EXPECT_EQ(world.bodyCount(), 2);
  e.step(kFrame);
  EXPECT_EQ(e.find("Ball"), nullptr);
  EXPECT_EQ(world.bodyCount(), 2);
}

// ---------------------------------------------------------------- transforms and kinematics

TEST(PhysicsSync, BodiesFollowTransformsMovedByCode) {
  eng::Engine e;
  Court court(e);
  // A kinematic role capsule walks into a resting ball and pushes it along +z.
  auto& role = e.createObject("Role");
  role.transform().localPosition = {0.0f, 0.9f, -7.0f};
  role.addComponent<eng::CapsuleCollider>(0.3f, 1.8f);
  role.addComponent<eng::Rigidbody>().isKinematic = true;
  auto& ball = court.ball({0.0f, 0.1f, -6.2f}, 0.1f);
  frames(e, 10);
  for (int i = 0; i < 30; ++i) {
    role.transform().localPosition.z += 0.05f;  // 3 m/s
    e.step(kFrame);
  }
  EXPECT_NEAR(role.transform().position().z, -5.5f, 1e-4f);  // never moved by the solver
  EXPECT_GT(ball.transform().position().z, -5.5f);
  EXPECT_GT(ball.getComponent<eng::Rigidbody>()->velocity().z, 0.5f);

  // A dynamic body placed by code continues from its new place; a frozen axis stays put.
  auto* rb = ball.getComponent<eng::Rigidbody>();
  ball.transform().localPosition = {1.0f, 3.0f, 2.0f};
  rb->setVelocity(glm::vec3(0.0f));
  rb->constraints = eng::RigidbodyConstraints::FreezePositionY;
  frames(e, 10);
  EXPECT_NEAR(ball.transform().position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().z, 2.0f, 1e-3f);
}

}  // namespace

namespace {

// Replays need the same flight bit for bit from the same inputs.
TEST(PhysicsDeterminism, SameSceneSameFlight) {
  auto run = [] {
    eng::Engine e;
    Court court(e);
    std::vector<eng::Rigidbody*> balls;
    for (int i = 0; i < 3; ++i) {
      auto& b = court.ball({0.2f * static_cast<float>(i), 1.5f, -6.0f});
      auto* rb = b.getComponent<eng::Rigidbody>();
      rb->continuous = true;
      rb->drag = 0.5f;
      rb->AddForce({0.0f, 60.0f + 10.0f * static_cast<float>(i), 40.0f + 30.0f * static_cast<float>(i)});
      balls.push_back(rb);
    }
    frames(e, 150);
    std::vector<float> out;
    for (auto* rb : balls)
      for (const glm::vec3& v : {rb->position(), rb->velocity()}) out.insert(out.end(), {v.x, v.y, v.z});
    return out;
  };
  const std::vector<float> first = run();
  EXPECT_EQ(first, run());
}

}  // namespace
