#pragma once
// Procedural meshes, centred on the origin with y up; sizes in metres. A game's arena, figures and
// props are built from these (merged with Mesh::append where parts never move apart).
// Round shapes are smooth-shaded; segments go around the y axis, rings from pole to pole.
// Textures read the right way round from outside: on side faces seen upright the image's top
// row is up and its left column on the left (round shapes put their seam at -x, away from a
// camera beside the scene at +x).
#include "engine/render/mesh.h"

namespace eng::meshes {

// Flat-shaded box, 24 vertices; each face maps the whole texture.
MeshPtr box(const glm::vec3& size = glm::vec3(1.0f));
// Horizontal rectangle in the x-z plane facing +y, split into `divisions` x `divisions` cells.
MeshPtr plane(float width = 10.0f, float depth = 10.0f, int divisions = 1);
// Upright rectangle in the x-y plane facing -z, so an object turned like the camera shows it.
MeshPtr quad(float width = 1.0f, float height = 1.0f);
MeshPtr sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along y, caps flat-shaded.
MeshPtr cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Along y; `height` is the full length including both hemispheres (at least 2 x radius).
MeshPtr capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
// Base at y = -height/2, apex at +height/2.
MeshPtr cone(float radius = 0.5f, float height = 1.0f, int segments = 24);

}  // namespace eng::meshes
