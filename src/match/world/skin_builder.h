#pragma once
// Builds meshes skinned to a skeleton in its bind pose: every vertex takes up to four bones with
// weights (the heaviest four, normalised). Parts are lofted tubes along y (the humanoid's limbs
// hang straight in the bind pose), ellipsoids, and rigid meshes glued to one bone.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/skeleton.h"
#include "engine/render/mesh.h"

class SkinBuilder {
 public:
  using Weights = std::vector<std::pair<std::string, float>>;

  // One ring of a tube: height, centre in the x-z plane, radii along x and z, the bones it
  // follows, and the texture row it maps to.
  struct Station {
    float y;
    glm::vec2 centre;  // (x, z)
    glm::vec2 radius;  // (along x, along z)
    Weights weights;
    float v = 0;
  };

  explicit SkinBuilder(const eng::Skeleton& skeleton, std::string name);

  // Scales the segments and rings asked of tube() and ellipsoid() (1: as asked), never below six
  // around and four along: fewer for roles that stand small on screen.
  void setDetail(float detail) { detail_ = detail; }

  // A tube through `stations` (from the top down), closed at either end with a pole when asked.
  // u runs once around from u0 to u1; seam at -x.
  void tube(const std::vector<Station>& stations, int segments, const glm::vec4& color, bool capTop, bool capBottom,
            float u0 = 0, float u1 = 1);
  void ellipsoid(const glm::vec3& centre, const glm::vec3& radii, int segments, int rings, const glm::vec4& color,
                 const Weights& weights);
  // `part` moved by `transform` (model space), every vertex following `weights`.
  void rigid(const eng::Mesh& part, const glm::mat4& transform, const Weights& weights,
             const glm::vec4& tint = glm::vec4(1.0f));

  eng::MeshPtr build() const;
  const eng::Mesh& mesh() const { return *mesh_; }

 private:
  std::pair<glm::u8vec4, glm::vec4> resolve(const Weights& w) const;
  int divisions(int asked, int least) const;
  const eng::Skeleton& skeleton_;
  eng::MeshPtr mesh_;
  float detail_ = 1.0f;
};
