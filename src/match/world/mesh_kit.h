#pragma once
// Small procedural shapes the world is made of, beyond the renderer's basic builders: lathed
// profiles, flat discs and rings with colour gradients, tubes between two points, banners. All
// follow the Mesh winding rule (counter-clockwise about the outward normal) and carry vertex
// colours so parts of one material can be told apart.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace MeshKit {

// A surface of revolution about the y axis through (radius, y) points from the top down,
// smooth-shaded; a radius of 0 closes the shape at that end. v runs 0 at the top to 1 at the
// bottom, u once around.
eng::MeshPtr lathe(const std::vector<glm::vec2>& profile, int segments, const glm::vec4& color = glm::vec4(1.0f));

// A flat disc in the x-z plane facing +y; colour fades from the centre to the rim.
eng::MeshPtr disc(float radius, int segments, const glm::vec4& centre, const glm::vec4& rim);
// A flat ring in the x-z plane facing +y between two radii; colours at the inner and outer edges.
eng::MeshPtr ring(float inner, float outer, int segments, const glm::vec4& innerColor, const glm::vec4& outerColor);

// Appends a box of `size` centred at `centre` (flat-shaded) in one colour.
void addBox(eng::Mesh& m, const glm::vec3& centre, const glm::vec3& size, const glm::vec4& color);
// Appends a rectangle in the x-z plane facing +y (a court line, a floor patch).
// uvs run 0..1 over the rectangle, or `uvPerMetre` repeats per metre when it is above 0.
void addFloorRect(eng::Mesh& m, float x0, float x1, float z0, float z1, float y, const glm::vec4& color,
                  float uvPerMetre = 0.0f);
// Appends a cylinder of `radius` from `a` to `b` (smooth sides, flat caps).
void addRod(eng::Mesh& m, const glm::vec3& a, const glm::vec3& b, float radius, int segments, const glm::vec4& color);
// Appends an upright rectangle facing `normal` (horizontal), centred at `centre`, with uvs 0..1.
void addPanel(eng::Mesh& m, const glm::vec3& centre, float width, float height, const glm::vec3& normal,
              const glm::vec4& color);
// Appends an ellipsoid (smooth) centred at `centre` with semi-axes `radii`.
void addEllipsoid(eng::Mesh& m, const glm::vec3& centre, const glm::vec3& radii, int segments, int rings,
                  const glm::vec4& color);

}  // namespace MeshKit
