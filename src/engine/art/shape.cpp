/*
 * Turns shape parameters into closures that measure any point later, paired with a box worked out
 * at once. The closures hold copies of their numbers or source shapes, so a result outlives its
 * inputs. Star and shield produce vertices for polygon, polyline unites capsules, and the
 * combinations call the distance functions they captured. A box must enclose its whole shape,
 * because the list form of unite skips parts by it.
 */
#include "engine/art/shape.h"

#include <algorithm>
#include <cmath>

namespace eng::art {

namespace {
constexpr float kPi = 3.14159265f;
Box boxAround(glm::vec2 c, glm::vec2 half) { return {c - half, c + half}; }
}  // namespace

Shape circle(glm::vec2 c, float r) {
  return {[c, r](glm::vec2 p) { return glm::length(p - c) - r; }, boxAround(c, glm::vec2(r))};
}

Shape roundBox(glm::vec2 c, glm::vec2 half, float r) {
  r = std::clamp(r, 0.0f, std::min(half.x, half.y));
  return {[c, half, r](glm::vec2 p) {
            // q is measured from the inner box whose corners are the centres of the rounding arcs.
            // The length term handles points outside that box, the min term points inside. With
            // half (2, 1) and r 0.5, the centre gives q (-1.5, -0.5) and distance -0.5 - 0.5 = -1.
            const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
            return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
          },
          boxAround(c, half)};
}

Shape capsule(glm::vec2 a, glm::vec2 b, float r) {
  return {[a, b, r](glm::vec2 p) {
            const glm::vec2 pa = p - a, ba = b - a;
            const float l2 = glm::dot(ba, ba);
            // h is the nearest place along the segment, clamped to its ends, which makes the round
            // caps. When a equals b it stays 0 and the shape is a circle.
            const float h = l2 > 0 ? std::clamp(glm::dot(pa, ba) / l2, 0.0f, 1.0f) : 0.0f;
            return glm::length(pa - ba * h) - r;
          },
          Box{glm::min(a, b), glm::max(a, b)}.grown(r)};
}

Shape polygon(std::vector<glm::vec2> v) {
  // Seeded from the first vertex, since a default Box would pull the origin into the bounds. Fewer
  // than three vertices give a shape that is far from every point.
  Box b{v.empty() ? glm::vec2(0) : v[0], v.empty() ? glm::vec2(0) : v[0]};
  for (auto& q : v) b = b.unite({q, q});
  // Edges from vertex j to vertex i, with their inverse squared lengths, worked out once.
  struct Edge {
    glm::vec2 from, e;
    float inv;
  };
  std::vector<Edge> edges;
  // j starts at the last vertex, which closes the outline. For an empty list its value wraps, but
  // the loop never runs.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i];
    const float l2 = glm::dot(e, e);
    // A repeated vertex has no length; the 0 makes its edge act as a single point instead of
    // dividing by zero.
    edges.push_back({v[i], e, l2 > 0 ? 1.0f / l2 : 0.0f});
  }
  return {[edges = std::move(edges)](glm::vec2 p) {
            // Exact distance to a closed polygon with a crossing-number sign (I. Quilez's form).
            if (edges.size() < 3) return 1e9f;
            float d = 1e18f;
            float s = 1.0f;
            for (const Edge& g : edges) {
              const glm::vec2 w = p - g.from;
              const glm::vec2 bb = w - g.e * std::clamp(glm::dot(w, g.e) * g.inv, 0.0f, 1.0f);
              d = std::min(d, glm::dot(bb, bb));
              // An edge flips the sign when it spans p.y and crosses that height on one particular
              // side of p; an odd number of flips means inside. All three true or all three false
              // covers upward and downward edges, so winding does not matter.
              const bool c1 = p.y >= g.from.y, c2 = p.y<g.from.y + g.e.y, c3 = g.e.x * w.y> g.e.y * w.x;
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
          },
          b};
}

Shape ring(glm::vec2 c, float r, float w) {
  // r is the middle of the band: r 10 and w 4 cover radii 8 to 12.
  return {[c, r, w](glm::vec2 p) { return std::fabs(glm::length(p - c) - r) - w * 0.5f; },
          boxAround(c, glm::vec2(r + w * 0.5f))};
}

// An end angle below the start is raised by whole turns, so the arc runs from a0 towards larger
// angles.
Shape arc(glm::vec2 c, float r, float w, float a0, float a1) {
  while (a1 < a0) a1 += 2 * kPi;
  const glm::vec2 e0 = c + r * glm::vec2(std::cos(a0), std::sin(a0));
  const glm::vec2 e1 = c + r * glm::vec2(std::cos(a1), std::sin(a1));
  return {[=](glm::vec2 p) {
            const glm::vec2 q = p - c;
            // atan2 gives -pi to pi, so the angle is shifted into the turn starting at a0 before
            // it is compared with a1. For a0 = 3 and a1 = -3 (raised to 3.28), a point at -3.1
            // becomes 3.18 and lies on the arc.
            float a = std::atan2(q.y, q.x);
            while (a < a0) a += 2 * kPi;
            while (a > a0 + 2 * kPi) a -= 2 * kPi;
            if (a <= a1) return std::fabs(glm::length(q) - r) - w * 0.5f;
            return std::min(glm::length(p - e0), glm::length(p - e1)) - w * 0.5f;
          },
          boxAround(c, glm::vec2(r + w * 0.5f))};
}

Shape ellipse(glm::vec2 c, glm::vec2 rad) {
  return {[c, rad](glm::vec2 p) {
            const glm::vec2 q = (p - c) / rad;
            const float k0 = glm::length(q);
            // At the centre k1 is also 0 and the division below would fail; the shorter radius is
            // the true depth there.
            if (k0 == 0) return -std::min(rad.x, rad.y);
            const float k1 = glm::length(q / rad);
            return k0 * (k0 - 1.0f) / k1;  // first-order distance estimate
          },
          boxAround(c, rad)};
}

Shape star(glm::vec2 c, float outer, float inner, int points, float angle) {
  std::vector<glm::vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate, pi / points apart: 36 degrees for five points.
    const float a = angle + kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 ? inner : outer;
    v.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return polygon(std::move(v));
}

Shape polyline(const std::vector<glm::vec2>& pts, float r) {
  std::vector<Shape> parts;
  // A single point makes no segment, and the empty union then draws nothing.
  for (std::size_t i = 1; i < pts.size(); ++i) parts.push_back(capsule(pts[i - 1], pts[i], r));
  return unite(parts);
}

Shape unite(const Shape& a, const Shape& b) {
  return {[a, b](glm::vec2 p) { return std::min(a.dist(p), b.dist(p)); }, a.bounds.unite(b.bounds)};
}

Shape unite(const std::vector<Shape>& parts) {
  if (parts.empty()) return {[](glm::vec2) { return 1e9f; }, Box{}};
  Box b = parts[0].bounds;
  for (const auto& s : parts) b = b.unite(s.bounds);
  return {[parts](glm::vec2 p) {
            // A part cannot be nearer than its bounding box: skip those that cannot win.
            float d = 1e9f;
            for (const auto& s : parts) {
              // Per-axis gap between p and the part's box, 0 on an axis where p lies within it.
              const glm::vec2 q = glm::max(glm::max(s.bounds.min - p, p - s.bounds.max), glm::vec2(0));
              const float box2 = q.x * q.x + q.y * q.y;
              // Once d is 0 or less, a part whose box p is outside cannot lower it. Otherwise
              // squares are compared to avoid a root: with d = 3, a box 3 across and 4 down away
              // has 25 >= 9 and is skipped.
              if (box2 > 0 && (d <= 0 || box2 >= d * d)) continue;
              d = std::min(d, s.dist(p));
            }
            return d;
          },
          b};
}

Shape subtract(const Shape& a, const Shape& b) {
  // Negating b turns its inside out, so a point must be in a and outside b. Cutting cannot enlarge
  // a, so its box still holds.
  return {[a, b](glm::vec2 p) { return std::max(a.dist(p), -b.dist(p)); }, a.bounds};
}

Shape intersect(const Shape& a, const Shape& b) {
  // Boxes that lie apart give a result whose min exceeds its max on some axis.
  return {[a, b](glm::vec2 p) { return std::max(a.dist(p), b.dist(p)); }, a.bounds.intersect(b.bounds)};
}

Shape inflate(const Shape& a, float r) {
  // A negative r keeps the old box, which is looser than needed but still encloses the shape.
  return {[a, r](glm::vec2 p) { return a.dist(p) - r; }, a.bounds.grown(std::max(r, 0.0f))};
}

Shape outlineOf(const Shape& a, float w) {
  return {[a, w](glm::vec2 p) { return std::fabs(a.dist(p)) - w * 0.5f; }, a.bounds.grown(w * 0.5f)};
}

Shape translate(const Shape& a, glm::vec2 by) {
  return {[a, by](glm::vec2 p) { return a.dist(p - by); }, {a.bounds.min + by, a.bounds.max + by}};
}

Shape rotate(const Shape& a, float angle, glm::vec2 pivot) {
  const float c = std::cos(angle), s = std::sin(angle);
  // Bounds: the rotated corners of the old box.
  Box b{glm::vec2(1e9f), glm::vec2(-1e9f)};
  const glm::vec2 corners[4] = {
      a.bounds.min, {a.bounds.max.x, a.bounds.min.y}, a.bounds.max, {a.bounds.min.x, a.bounds.max.y}};
  for (glm::vec2 q : corners) {
    const glm::vec2 d = q - pivot;
    const glm::vec2 r = pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    // The box starts inverted, so the first corner replaces both limits.
    b = b.unite({r, r});
  }
  return {[a, c, s, pivot](glm::vec2 p) {
            const glm::vec2 d = p - pivot;
            // The point is turned back by the opposite angle and measured against the unrotated
            // shape.
            return a.dist(pivot + glm::vec2(c * d.x + s * d.y, -s * d.x + c * d.y));
          },
          b};
}

Shape scale(const Shape& a, float f, glm::vec2 pivot) {
  // The point is shrunk to the original size and the distance enlarged again, which keeps it in
  // the caller's units: a unit circle scaled by 2, measured 4 from its centre, gives (2 - 1) * 2 =
  // 2. f must be above 0.
  return {[a, f, pivot](glm::vec2 p) { return a.dist(pivot + (p - pivot) / f) * f; },
          {pivot + (a.bounds.min - pivot) * f, pivot + (a.bounds.max - pivot) * f}};
}

Shape heraldicShield() {
  std::vector<glm::vec2> pts = {{-0.64f, -0.66f}, {-0.32f, -0.74f}, {0.0f, -0.86f},
                                {0.32f, -0.74f},  {0.64f, -0.66f},  {0.64f, -0.05f}};
  // The lower edges: quadratic curves from the sides into the point.
  for (int i = 1; i <= 8; ++i) {
    // t = 0 is left out because the side's lower end is already listed; t = 1 adds the tip.
    // Halfway down the point is (0.46, 0.4575).
    const float t = static_cast<float>(i) / 8.0f;
    const glm::vec2 a{0.64f, -0.05f}, c{0.6f, 0.5f}, b{0.0f, 0.88f};
    pts.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b);
  }
  // Runs backwards to climb from the tip to the left side, so the outline stays in order and the
  // tip is not repeated.
  for (int i = 7; i >= 1; --i) {
    const float t = static_cast<float>(i) / 8.0f;
    const glm::vec2 a{-0.64f, -0.05f}, c{-0.6f, 0.5f}, b{0.0f, 0.88f};
    pts.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b);
  }
  pts.push_back({-0.64f, -0.05f});
  return polygon(pts);
}

}  // namespace eng::art
