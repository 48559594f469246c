#pragma once
// The roles' generated art: the four cloth textures (ids 1001..1004, for ClothDict), the five
// racket textures (ids 1001..1005, for RacketDict), the racket mesh they wrap, and the glowing
// halos of a ready skill. Made once per process and shared.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"
#include "engine/render/mesh.h"

namespace RoleArt {

inline constexpr int kClothCount = 4;
inline constexpr int kRacketCount = 5;

// Element i is the texture of id 1001 + i.
const std::vector<eng::ImagePtr>& ClothTextures();
const std::vector<eng::ImagePtr>& RacketTextures();

// The colours a design is known by, for its shop picture: a cloth's shirt, trim and shorts; a
// racket's frame, accent and grip. Element i is id 1001 + i.
struct Swatch {
  glm::vec4 main, trim, third;
};
std::vector<Swatch> ClothSwatches();
std::vector<Swatch> RacketSwatches();

// The racket in the "racket" bone's frame: the grip at the origin, the shaft along -y, the head
// centred at kRacketHeadCentre in the y-z plane (its face toward +-x, which the side-on camera
// sees). The frame, shaft and grip take the left half of the racket texture, the strings the
// right half.
// `detail` below 1 divides the frame and the strings more coarsely, for rackets small on screen.
eng::MeshPtr RacketMesh(float detail = 1.0f);
inline constexpr float kRacketHeadY = -0.52f;

// Flat rings on the floor (facing +y) and the ring round the racket head (the racket's plane).
eng::MeshPtr FootHaloMesh(float inner, float outer);
eng::MeshPtr RacketHaloMesh();

}  // namespace RoleArt
