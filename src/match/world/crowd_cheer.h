#pragma once
// The stands answer a point: flags in the scoring side's colour go up across the crowd and wave
// for a moment, then drop out of sight. The painted crowd rows stay still (they are part of the
// hall's static layer); the flags are a few small dynamic meshes, drawn only while they wave.
#include <vector>

#include "engine/scene/component.h"

namespace eng {
class GameObject;
}

class CrowdCheer : public eng::Component {
 public:
  static inline CrowdCheer* current = nullptr;

  struct Spot {
    glm::vec3 position;  // where a fan holds the flag up, on the stands
  };
  float seconds = 1.6f;  // how long the flags wave

  // Builds the flags over the given spots, which come in blocks of six (block 2g for the
  // player's group g, 2g + 1 for the opponent's): `groups` groups per side, each one mesh.
  void Build(const std::vector<Spot>& spots, int groups);
  // A point (or a game) to the player's side (blue flags) or the opponent's (red).
  void Cheer(bool playerSide);
  bool cheering() const { return left_ > 0; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::vector<eng::GameObject*> player_, opponent_, waving_;
  float left_ = 0, clock_ = 0;
};
