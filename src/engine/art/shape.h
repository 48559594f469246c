#pragma once
// Signed-distance shapes for drawing sprites: a distance function (negative inside) with a
// bounding box, combined by union, subtraction and intersection, and moved, rotated, inflated or
// hollowed. Distances are exact for the primitives and lower bounds after combining, which is
// what the rasterizer's anti-aliasing and block skipping need.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace eng::art {

struct Box {
  glm::vec2 min{0};
  glm::vec2 max{0};
  Box grown(float r) const { return {min - glm::vec2(r), max + glm::vec2(r)}; }
  Box unite(const Box& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
  Box intersect(const Box& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
};

struct Shape {
  std::function<float(glm::vec2)> dist;
  Box bounds;
  float operator()(glm::vec2 p) const { return dist(p); }
};

// ---- primitives
Shape circle(glm::vec2 center, float radius);
// Axis-aligned box with rounded corners (radius clamped to the half size).
Shape roundBox(glm::vec2 center, glm::vec2 halfSize, float radius);
// A stroke from a to b with round caps.
Shape capsule(glm::vec2 a, glm::vec2 b, float radius);
// A closed polygon (any winding, may be concave).
Shape polygon(std::vector<glm::vec2> points);
// A circular band of the given width, whole or between two angles (radians, clockwise from +x on
// screen since y points down), with round ends.
Shape ring(glm::vec2 center, float radius, float width);
Shape arc(glm::vec2 center, float radius, float width, float fromAngle, float toAngle);
// An ellipse (approximate distance, fine for drawing).
Shape ellipse(glm::vec2 center, glm::vec2 radii);
// A star of `points` tips, the first pointing along `angle` (radians).
Shape star(glm::vec2 center, float outer, float inner, int points, float angle = -1.5707963f);
// A stroked polyline with round joints.
Shape polyline(const std::vector<glm::vec2>& points, float radius);
// A heraldic shield in the unit frame: a top edge rising to a peak at y -0.86, straight sides
// 0.64 out, curving into a point at y 0.88.
Shape heraldicShield();

// ---- combinations
Shape unite(const Shape& a, const Shape& b);
Shape unite(const std::vector<Shape>& parts);
Shape subtract(const Shape& a, const Shape& b);  // a without b
Shape intersect(const Shape& a, const Shape& b);
Shape inflate(const Shape& a, float r);        // grows by r (rounds corners); negative shrinks
Shape outlineOf(const Shape& a, float width);  // the band of `width` centred on the edge
Shape translate(const Shape& a, glm::vec2 by);
Shape rotate(const Shape& a, float angle, glm::vec2 pivot = glm::vec2(0));
Shape scale(const Shape& a, float factor, glm::vec2 pivot = glm::vec2(0));

}  // namespace eng::art
