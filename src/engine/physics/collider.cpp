/*
 * Registers enabled colliders with the engine's physics world, which then polls describeCommon to
 * notice edited fields.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace eng {

void Collider::OnEnable() { PhysicsWorld::of(engine()).colliderEnabled(*this); }

void Collider::OnDisable() {
  if (PhysicsWorld* w = engine().findModule<PhysicsWorld>()) w->colliderDisabled(*this);
}

// Appends without clearing, because the world joins the values of all the object's colliders into
// one list to compare.
void Collider::describeCommon(std::vector<float>& out) const {
  out.insert(out.end(),
             {center.x, center.y, center.z, isTrigger ? 1.0f : 0.0f, static_cast<float>(layer), friction, bounciness});
}

}  // namespace eng
