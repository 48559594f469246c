#pragma once
// A soft dark blob on the floor straight under the shuttlecock, so a player can judge where it
// will come down. It lies on y = kFloorY whatever the shuttlecock's height or turn, and grows
// wider and fainter as the shuttlecock climbs (the hall's lights are high and many).
#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace eng {
class GameObject;
}

class ShuttleShadow : public eng::Component {
 public:
  static constexpr float kFloorY = 0.012f;  // over the court lines, under nothing else

  float radius = 0.17f;        // metres, on the floor
  float alpha = 0.7f;          // darkness on the floor
  float growPerMetre = 0.09f;  // radius grows by this fraction per metre of height
  float fadePerMetre = 0.16f;  // darkness divides by (1 + this x height)

  // The blob's object (a child "Shadow" made on Awake).
  eng::GameObject* blob() const { return blob_; }
  // Where the blob lies and how big it is for a shuttlecock at `position`.
  glm::vec3 blobPosition(const glm::vec3& position) const { return {position.x, kFloorY, position.z}; }
  float blobScale(float height) const;
  float blobAlpha(float height) const;

  void Awake() override;
  void LateUpdate() override;
  // Places the blob now (LateUpdate does it every frame).
  void place();

 private:
  eng::GameObject* blob_ = nullptr;
  eng::MaterialPtr material_;
};
