#include "match/world/role_models.h"

const std::array<RoleBuild, kRoleModelCount>& RoleModels() {
  static const std::array<RoleBuild, kRoleModelCount> models = [] {
    std::array<RoleBuild, kRoleModelCount> m{};
    // Fields: shoulders, chest, waist, hips, arms, legs, neck, head, skin, hair style, hair, accent.
    // 1001 Rookie: an athlete, black crop.
    m[0] = {1.04f,
            1.0f,
            0.98f,
            1.0f,
            1.04f,
            1.02f,
            1.0f,
            1.0f,
            {0.90f, 0.70f, 0.55f, 1},
            HairStyle::Crop,
            {0.07f, 0.06f, 0.06f, 1},
            {0.9f, 0.2f, 0.2f, 1}};
    // 1002 Sprinter: slim, brown spikes.
    m[1] = {0.93f,
            0.92f,
            0.9f,
            0.94f,
            0.9f,
            0.94f,
            0.96f,
            0.98f,
            {0.97f, 0.82f, 0.70f, 1},
            HairStyle::Spiky,
            {0.36f, 0.21f, 0.11f, 1},
            {0.2f, 0.5f, 0.95f, 1}};
    // 1003 Veteran: broad shoulders, greying hair under a white headband.
    m[2] = {1.18f,
            1.1f,
            1.08f,
            1.04f,
            1.14f,
            1.08f,
            1.08f,
            1.02f,
            {0.86f, 0.64f, 0.50f, 1},
            HairStyle::Headband,
            {0.55f, 0.53f, 0.52f, 1},
            {1.0f, 1.0f, 1.0f, 1}};
    // 1004 Powerhouse: stocky, blond buzz cut.
    m[3] = {1.12f,
            1.16f,
            1.2f,
            1.12f,
            1.14f,
            1.12f,
            1.12f,
            1.03f,
            {0.88f, 0.66f, 0.50f, 1},
            HairStyle::Buzz,
            {0.90f, 0.76f, 0.42f, 1},
            {1.0f, 0.8f, 0.2f, 1}};
    // 1005 Tactician: an afro, dark skin.
    m[4] = {1.0f,
            1.0f,
            0.96f,
            1.0f,
            1.0f,
            1.0f,
            1.0f,
            1.0f,
            {0.45f, 0.30f, 0.21f, 1},
            HairStyle::Afro,
            {0.10f, 0.07f, 0.05f, 1},
            {0.3f, 0.85f, 0.4f, 1}};
    // 1006 Acrobat: slender, auburn ponytail.
    m[5] = {0.88f,
            0.94f,
            0.84f,
            1.04f,
            0.86f,
            0.95f,
            0.92f,
            0.97f,
            {0.98f, 0.84f, 0.74f, 1},
            HairStyle::Ponytail,
            {0.48f, 0.16f, 0.08f, 1},
            {0.95f, 0.35f, 0.6f, 1}};
    // 1007 Legend: lanky, silver mohawk.
    m[6] = {0.96f,
            0.94f,
            0.9f,
            0.92f,
            0.9f,
            0.94f,
            1.04f,
            0.97f,
            {0.95f, 0.78f, 0.64f, 1},
            HairStyle::Mohawk,
            {0.86f, 0.88f, 0.95f, 1},
            {0.55f, 0.3f, 0.95f, 1}};
    return m;
  }();
  return models;
}
