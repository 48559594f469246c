/*
 * Derives world position, rotation and scale by climbing the parent chain, and turns world values
 * back into local ones through the parent's inverse. Only the local fields are stored, so every
 * setter ends in a write to them. Rotations are kept as quaternions, and Euler degrees are
 * converted on the way in and out.
 */
#include "engine/scene/transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.h"

namespace eng {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

// A point is scaled first, then rotated, then moved: with scale 2 and position (1, 0, 0), local
// (1, 0, 0) lands on (3, 0, 0).
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  m = glm::scale(m, localScale);
  return m;
}

glm::mat4 Transform::localToWorldMatrix() const {
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? glm::vec3(p->localToWorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
  const Transform* p = parent();
  // The parent's matrix must be invertible, so no ancestor may have a zero scale on any axis.
  localPosition = p ? glm::vec3(glm::inverse(p->localToWorldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
  const Transform* p = parent();
  localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

glm::quat Transform::eulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first, hence Z, X, Y.
  return qy * qx * qz;
}

glm::vec3 Transform::quatToEuler(const glm::quat& q) {
  // Inverse of eulerToQuat (Y * X * Z order); angles in [0, 360).
  const glm::mat3 m = glm::mat3_cast(q);
  // In this order m[2][1] is -sin(x). The clamp keeps a rounding excess such as 1.0000001 from
  // making asin return NaN.
  float x = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
  float y, z;
  if (std::abs(m[2][1]) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same axis, so
    // z is set to 0 and y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    e[i] = std::fmod(e[i], 360.0f);
    // fmod keeps the sign, so -30 becomes 330 here.
    if (e[i] < 0) e[i] += 360.0f;
  }
  return e;
}

glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { localRotation = eulerToQuat(d); }
glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(eulerToQuat(d)); }

// Multiplies scales per axis and ignores rotation, so it is only approximate under a rotated child
// of an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale : localScale;
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // The offset from the point is turned, then the object by the same rotation, so it keeps the
  // same side towards the point. The axis must not be zero.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  // A target at the object's own position gives no direction to normalize, so the rotation is left
  // alone.
  if (glm::length(dir) < 1e-6f) return;
  // quatLookAtLH makes +z face the direction, matching forward().
  setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

}  // namespace eng
