#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

// Contact points further apart than this are not a touch (Bullet keeps points a little beyond
// the surface, and its swept-collision points carry the gap still to close).
constexpr float kTouchDistance = 0.01f;

btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Hands Bullet the pose a kinematic body should reach this step; Bullet derives the body's
// velocity from the move, so it pushes what it meets.
struct FollowMotionState : btMotionState {
  btTransform pose = btTransform::getIdentity();
  void getWorldTransform(btTransform& out) const override { out = pose; }
  void setWorldTransform(const btTransform&) override {}
};

glm::vec3 lockAxes(glm::vec3 v, unsigned constraints, unsigned firstBit) {
  for (int i = 0; i < 3; ++i)
    if (constraints & (firstBit << i)) v[i] = 0.0f;
  return v;
}

}  // namespace

struct PhysicsWorld::Impl {
  struct Entry {
    uint32_t serial = 0;
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    std::vector<Collider*> colliders;

    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the children first, a compound last
    btCollisionShape* shape = nullptr;
    std::unique_ptr<FollowMotionState> motion;
    std::unique_ptr<btCollisionObject> object3d;  // a btRigidBody when the object has a body
    std::vector<float> signature;
    bool built = false;
    bool inWorld = false;

    bool dynamic = false;    // moved by the solver
    bool kinematic = false;  // has a body that follows its Transform
    bool trigger = false;
    int layer = 0;
    glm::vec3 offset{0.0f};  // shape centre in the object's frame (single collider), scaled

    bool poseKnown = false;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 stepVelocity{0.0f};  // velocity going into the last step

    bool hasBody() const { return body != nullptr; }
    btRigidBody* rigid() const { return object3d ? btRigidBody::upcast(object3d.get()) : nullptr; }
  };

  struct Filter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      auto* a = static_cast<Entry*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
      auto* b = static_cast<Entry*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
      if (!a || !b || a == b) return false;
      if (!world->layersCollide(a->layer, b->layer)) return false;
      // Something must move for a touch to mean anything; a trigger also notices kinematic bodies.
      if (a->dynamic || b->dynamic) return true;
      return (a->hasBody() || b->hasBody()) && (a->trigger || b->trigger);
    }
  };

  struct Touch {
    uint64_t key;
    uint32_t first, second;  // serials; `normal` points from second toward first
    glm::vec3 point, normal;
    float depth;
  };

  // Pools for a world of a few dozen bodies: the default ones (4096 contact manifolds and as
  // many collision algorithms) hold about 4 MB from the start. Past its pool Bullet allocates as
  // it goes, so a busier world only costs allocations.
  btDefaultCollisionConfiguration config{[] {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;

  std::vector<std::unique_ptr<Entry>> entries;    // creation order
  std::unordered_map<uint64_t, Entry*> byObject;  // object id -> entry
  std::unordered_map<uint32_t, Entry*> bySerial;
  std::vector<std::unique_ptr<Entry>> retired;  // freed at the next step, never mid-dispatch
  uint32_t nextSerial = 1;
  std::vector<uint64_t> touching;  // sorted pair keys in contact after the last step
  std::vector<Touch> found;        // scratch
  std::vector<float> scratch;

  static uint64_t pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
  }

  Entry& entryFor(GameObject& obj) {
    auto it = byObject.find(obj.id());
    if (it != byObject.end()) return *it->second;
    auto e = std::make_unique<Entry>();
    e->serial = nextSerial++;
    e->object = &obj;
    Entry& ref = *e;
    byObject[obj.id()] = &ref;
    bySerial[ref.serial] = &ref;
    entries.push_back(std::move(e));
    return ref;
  }

  Entry* find(GameObject& obj) {
    auto it = byObject.find(obj.id());
    return it == byObject.end() ? nullptr : it->second;
  }

  void forgetTouches(uint32_t serial) {
    touching.erase(
        std::remove_if(
            touching.begin(), touching.end(),
            [&](uint64_t k) { return static_cast<uint32_t>(k >> 32) == serial || static_cast<uint32_t>(k) == serial; }),
        touching.end());
  }

  void leaveWorld(Entry& e) {
    if (e.inWorld) {
      if (btRigidBody* rb = e.rigid())
        world.removeRigidBody(rb);
      else
        world.removeCollisionObject(e.object3d.get());
      e.inWorld = false;
    }
    forgetTouches(e.serial);
  }

  void release(Entry& e) {
    leaveWorld(e);
    e.object3d.reset();
    e.motion.reset();
    e.shape = nullptr;
    e.shapes.clear();
    e.built = false;
  }

  // An entry with nothing left on it leaves at once; its memory waits for the next step.
  void retireIfEmpty(Entry& e) {
    if (e.body || !e.colliders.empty()) return;
    release(e);
    byObject.erase(e.object->id());
    bySerial.erase(e.serial);
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& p) { return p.get() == &e; });
    retired.push_back(std::move(*it));
    entries.erase(it);
  }

  void describe(const Entry& e, std::vector<float>& sig) const {
    sig.clear();
    if (e.body)
      sig.insert(sig.end(), {1.0f, e.body->isKinematic ? 1.0f : 0.0f, e.body->mass, e.body->continuous ? 1.0f : 0.0f,
                             static_cast<float>(e.body->constraints)});
    const glm::vec3 s = e.object->transform().lossyScale();
    sig.insert(sig.end(), {s.x, s.y, s.z});
    for (const Collider* c : e.colliders) {
      c->describeCommon(sig);
      c->describe(sig);
    }
  }

  btTransform bodyPose(const Entry& e, const glm::vec3& pos, const glm::quat& rot) const {
    return btTransform(toBt(rot), toBt(pos + rot * e.offset));
  }

  void build(Entry& e) {
    release(e);
    const glm::vec3 scale = e.object->transform().lossyScale();
    bool plane = false;
    e.offset = glm::vec3(0.0f);
    e.trigger = !e.colliders.empty();
    e.layer = e.colliders.empty() ? 0 : std::clamp(e.colliders.front()->layer, 0, 31);
    float friction = 0.5f, bounciness = 0.0f;
    if (!e.colliders.empty()) {
      friction = e.colliders.front()->friction;
      bounciness = e.colliders.front()->bounciness;
    }
    for (const Collider* c : e.colliders) {
      e.trigger = e.trigger && c->isTrigger;
      plane = plane || c->isPlane();
    }
    if (e.colliders.size() == 1) {
      e.shapes.push_back(e.colliders.front()->makeShape(scale));
      e.shape = e.shapes.back().get();
      e.offset = e.colliders.front()->center * scale;
    } else if (e.colliders.size() > 1) {
      auto compound = std::make_unique<btCompoundShape>();
      for (const Collider* c : e.colliders) {
        if (c->isPlane()) {
          logWarning("a plane collider cannot share its object with other colliders: " + e.object->name());
          continue;
        }
        e.shapes.push_back(c->makeShape(scale));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(c->center * scale)),
                                e.shapes.back().get());
      }
      e.shapes.push_back(std::move(compound));
      e.shape = e.shapes.back().get();
    }
    e.kinematic = e.body && (e.body->isKinematic || plane);
    e.dynamic = e.body && !e.kinematic;
    e.poseKnown = false;
    e.built = true;
    describe(e, e.signature);
    if (!e.shape) return;  // a body without a collider moves, but touches nothing

    if (e.body) {
      const float mass = e.dynamic ? std::max(e.body->mass, 1e-6f) : 0.0f;
      btVector3 inertia(0, 0, 0);
      if (e.dynamic) e.shape->calculateLocalInertia(mass, inertia);
      e.motion = std::make_unique<FollowMotionState>();
      btRigidBody::btRigidBodyConstructionInfo info(mass, e.motion.get(), e.shape, inertia);
      info.m_linearDamping = 0;  // drag is ours (rigidbody.h)
      info.m_angularDamping = 0;
      auto rb = std::make_unique<btRigidBody>(info);
      rb->setActivationState(DISABLE_DEACTIVATION);
      if (e.kinematic) rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      if (e.dynamic) {
        const unsigned k = e.body->constraints;
        rb->setLinearFactor(toBt(lockAxes(glm::vec3(1.0f), k, RigidbodyConstraints::FreezePositionX)));
        rb->setAngularFactor(toBt(lockAxes(glm::vec3(1.0f), k, RigidbodyConstraints::FreezeRotationX)));
        if (e.body->continuous && e.shape->isConvex()) {
          const float r = e.colliders.front()->inscribedRadius(scale);
          rb->setCcdMotionThreshold(r);
          rb->setCcdSweptSphereRadius(r);
        }
      }
      e.object3d = std::move(rb);
    } else {
      e.object3d = std::make_unique<btCollisionObject>();
      e.object3d->setCollisionShape(e.shape);
      e.object3d->setCollisionFlags(e.object3d->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    }
    if (e.trigger)
      e.object3d->setCollisionFlags(e.object3d->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    e.object3d->setFriction(friction);
    e.object3d->setRestitution(bounciness);
    e.object3d->setUserPointer(&e);
  }

  void enterWorld(Entry& e) {
    if (e.inWorld || !e.object3d) return;
    const btTransform pose = bodyPose(e, e.object->transform().position(), e.object->transform().rotation());
    if (btRigidBody* rb = e.rigid()) {
      rb->setCenterOfMassTransform(pose);
      e.motion->pose = pose;
      world.addRigidBody(rb);
      rb->setGravity(btVector3(0, 0, 0));  // gravity is integrated with the forces
    } else {
      e.object3d->setWorldTransform(pose);
      world.addCollisionObject(e.object3d.get());
    }
    e.inWorld = true;
  }

  // Copies a Transform moved by code (or any kinematic or static one) into Bullet.
  void pullPose(Entry& e) {
    const glm::vec3 pos = e.object->transform().position();
    const glm::quat rot = e.object->transform().rotation();
    const bool moved = !e.poseKnown || pos != e.lastPosition || rot != e.lastRotation;
    e.lastPosition = pos;
    e.lastRotation = rot;
    const bool first = !e.poseKnown;
    e.poseKnown = true;
    if (!moved || !e.object3d) return;
    const btTransform pose = bodyPose(e, pos, rot);
    if (btRigidBody* rb = e.rigid()) {
      e.motion->pose = pose;
      // A kinematic body moves to the pose during the step, so it has a velocity; a teleported
      // dynamic one keeps the velocity it had.
      if (e.dynamic || first) rb->setCenterOfMassTransform(pose);
    } else {
      e.object3d->setWorldTransform(pose);
      world.updateSingleAabb(e.object3d.get());
    }
  }

  void integrate(Entry& e, const glm::vec3& gravity, float dt) {
    Rigidbody& b = *e.body;
    if (!e.dynamic) {
      b.force_ = b.acceleration_ = glm::vec3(0.0f);
      e.stepVelocity = glm::vec3(0.0f);
      return;
    }
    const float mass = std::max(b.mass, 1e-6f);
    glm::vec3 v = b.velocity_ + ((b.useGravity ? gravity : glm::vec3(0.0f)) + b.force_ / mass + b.acceleration_) * dt;
    if (b.drag > 0) v *= 1.0f / (1.0f + b.drag * dt);
    glm::vec3 w = b.angularVelocity_;
    if (b.angularDrag > 0) w *= 1.0f / (1.0f + b.angularDrag * dt);
    v = lockAxes(v, b.constraints, RigidbodyConstraints::FreezePositionX);
    w = lockAxes(w, b.constraints, RigidbodyConstraints::FreezeRotationX);
    b.force_ = b.acceleration_ = glm::vec3(0.0f);
    b.velocity_ = v;
    b.angularVelocity_ = w;
    e.stepVelocity = v;
    if (btRigidBody* rb = e.rigid()) {
      rb->setLinearVelocity(toBt(v));
      rb->setAngularVelocity(toBt(w));
      return;
    }
    // No collider: nothing for Bullet to do, move it here.
    Transform& t = e.object->transform();
    t.setPosition(t.position() + v * dt);
    const float angle = glm::length(w) * dt;
    if (angle > 0) t.setRotation(glm::normalize(glm::angleAxis(angle, glm::normalize(w)) * t.rotation()));
    e.lastPosition = t.position();
    e.lastRotation = t.rotation();
  }

  void pushPose(Entry& e) {
    btRigidBody* rb = e.rigid();
    if (!e.dynamic || !rb || !e.inWorld) return;
    e.body->velocity_ = toGlm(rb->getLinearVelocity());
    e.body->angularVelocity_ = toGlm(rb->getAngularVelocity());
    const btTransform& pose = rb->getWorldTransform();
    const glm::quat rot = glm::normalize(toGlm(pose.getRotation()));
    Transform& t = e.object->transform();
    t.setRotation(rot);
    t.setPosition(toGlm(pose.getOrigin()) - rot * e.offset);
    // Read back what the Transform holds, so rounding through a parent is not taken for a move.
    e.lastPosition = t.position();
    e.lastRotation = t.rotation();
  }

  bool alive(uint32_t serial, Entry*& out) const {
    auto it = bySerial.find(serial);
    if (it == bySerial.end()) return false;
    Entry* e = it->second;
    if (!e->inWorld || e->object->destroyed() || !e->object->activeInHierarchy()) return false;
    out = e;
    return true;
  }

  void collectTouches() {
    found.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      int deepest = -1;
      for (int p = 0; p < m->getNumContacts(); ++p)
        if (m->getContactPoint(p).getDistance() <= kTouchDistance &&
            (deepest < 0 || m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()))
          deepest = p;
      if (deepest < 0) continue;
      auto* a = static_cast<Entry*>(m->getBody0()->getUserPointer());
      auto* b = static_cast<Entry*>(m->getBody1()->getUserPointer());
      if (!a || !b) continue;
      const btManifoldPoint& pt = m->getContactPoint(deepest);
      Touch t;
      t.key = pairKey(a->serial, b->serial);
      // The older body is told first, so the order does not depend on Bullet's pair order.
      const bool swap = a->serial > b->serial;
      t.first = swap ? b->serial : a->serial;
      t.second = swap ? a->serial : b->serial;
      t.point = (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
      t.normal = toGlm(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);  // Bullet's points from body 1 toward body 0
      t.depth = pt.getDistance();
      found.push_back(t);
    }
    // One touch per pair (compound bodies make several manifolds), the deepest.
    std::sort(found.begin(), found.end(),
              [](const Touch& x, const Touch& y) { return x.key != y.key ? x.key < y.key : x.depth < y.depth; });
    found.erase(std::unique(found.begin(), found.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                found.end());
  }

  void deliver(uint32_t selfSerial, uint32_t otherSerial, bool trigger, const glm::vec3& point,
               const glm::vec3& normal) {
    Entry* self = nullptr;
    Entry* other = nullptr;
    if (!alive(selfSerial, self) || !alive(otherSerial, other)) return;
    Contact c;
    c.other = other->object;
    c.otherTag = other->object->tag();
    c.point = point;
    c.normal = normal;
    c.relativeVelocity = self->stepVelocity - other->stepVelocity;
    GameObject* receiver = self->object;
    std::vector<Component*> targets;
    targets.reserve(receiver->components().size());
    for (const auto& comp : receiver->components()) targets.push_back(comp.get());
    for (Component* comp : targets) {
      // Re-checked before every call: the previous handler may have removed either body.
      if (!alive(selfSerial, self) || !alive(otherSerial, other)) return;
      if (comp->destroyed() || !comp->isActiveAndEnabled()) continue;
      if (trigger)
        comp->OnTriggerEnter(c);
      else
        comp->OnCollisionEnter(c);
    }
  }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  impl_->filter.world = this;
  impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
  impl_->world.setGravity(btVector3(0, 0, 0));
  // Static objects are few and moved only by code, which refreshes their bounds itself.
  impl_->world.setForceUpdateAllAabbs(false);
  hook_ = engine_.addHook(Phase::Physics, [this](float dt) { step(dt); });
}

PhysicsWorld::~PhysicsWorld() {
  engine_.removeHook(hook_);
  for (auto& e : impl_->entries) impl_->release(*e);
  for (auto& e : impl_->retired) impl_->release(*e);
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) { return engine.module<PhysicsWorld>(); }

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  BM_ASSERT(a >= 0 && a < 32 && b >= 0 && b < 32);
  if (ignore) {
    ignoreMask_[a] |= 1u << b;
    ignoreMask_[b] |= 1u << a;
  } else {
    ignoreMask_[a] &= ~(1u << b);
    ignoreMask_[b] &= ~(1u << a);
  }
  // Existing broadphase pairs were filtered with the old table: rebuild everything.
  for (auto& e : impl_->entries) e->built = false;
}

bool PhysicsWorld::layersCollide(int a, int b) const { return (ignoreMask_[a & 31] & (1u << (b & 31))) == 0; }

int PhysicsWorld::bodyCount() const { return impl_->world.getNumCollisionObjects(); }

void PhysicsWorld::colliderEnabled(Collider& c) {
  Impl::Entry& e = impl_->entryFor(c.gameObject());
  if (std::find(e.colliders.begin(), e.colliders.end(), &c) == e.colliders.end()) e.colliders.push_back(&c);
  e.built = false;
}

void PhysicsWorld::colliderDisabled(Collider& c) {
  Impl::Entry* e = impl_->find(c.gameObject());
  if (!e) return;
  e->colliders.erase(std::remove(e->colliders.begin(), e->colliders.end(), &c), e->colliders.end());
  impl_->release(*e);  // leaves the world now; what remains is rebuilt before the next step
  impl_->retireIfEmpty(*e);
}

void PhysicsWorld::rigidbodyEnabled(Rigidbody& b) {
  Impl::Entry& e = impl_->entryFor(b.gameObject());
  e.body = &b;
  e.built = false;
}

void PhysicsWorld::rigidbodyDisabled(Rigidbody& b) {
  Impl::Entry* e = impl_->find(b.gameObject());
  if (!e || e->body != &b) return;
  e->body = nullptr;
  impl_->release(*e);
  impl_->retireIfEmpty(*e);
}

void PhysicsWorld::step(float dt) {
  Impl& m = *impl_;
  m.retired.clear();
  ++steps_;

  for (auto& ep : m.entries) {
    Impl::Entry& e = *ep;
    if (e.object->destroyed() || !e.object->activeInHierarchy()) {
      // Destroyed this frame: its components leave at the end of the frame, the body leaves now.
      m.leaveWorld(e);
      continue;
    }
    if (e.built) {
      m.describe(e, m.scratch);
      if (m.scratch != e.signature) e.built = false;
    }
    if (!e.built) m.build(e);
    m.enterWorld(e);
    m.pullPose(e);
    if (e.body) m.integrate(e, gravity_, dt);
  }

  m.world.stepSimulation(dt, 0, dt);

  for (auto& ep : m.entries)
    if (!ep->object->destroyed()) m.pushPose(*ep);

  m.collectTouches();
  std::vector<uint64_t> now;
  now.reserve(m.found.size());
  for (const auto& t : m.found) now.push_back(t.key);
  std::vector<Impl::Touch> fresh;
  for (const auto& t : m.found)
    if (!std::binary_search(m.touching.begin(), m.touching.end(), t.key)) fresh.push_back(t);
  m.touching = std::move(now);

  for (const Impl::Touch& t : fresh) {
    Impl::Entry* a = nullptr;
    Impl::Entry* b = nullptr;
    if (!m.alive(t.first, a) || !m.alive(t.second, b)) continue;
    const bool trigger = a->trigger || b->trigger;
    m.deliver(t.first, t.second, trigger, t.point, t.normal);
    m.deliver(t.second, t.first, trigger, t.point, -t.normal);
  }
}

}  // namespace eng
