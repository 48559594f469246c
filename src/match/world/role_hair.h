#pragma once
// Hair styles as rigid meshes around the head's centre (x right, y up, z ahead; the head's radii
// are about 0.092 x 0.112 x 0.102 m at scale 1): a scalp shell whose hairline sits lower at the
// back than at the front, with the pieces each style adds (spikes, a ponytail, a band...).
#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "match/world/role_models.h"

// `detail` scales the scalp's segments as SkinBuilder::setDetail does a body's.
eng::MeshPtr HairShape(HairStyle style, const glm::vec4& color, const glm::vec4& accent, float detail = 1.0f);
