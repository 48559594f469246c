#pragma once
// Development keys of the match scene, off unless the command line (--debug-keys) or the
// driver (debugkeys on) turns them on. They show the world working without the match rules:
//
//   1 underhand lift ("down")   2 overhead clear ("up")   3 jump smash ("jump")   4 serve
//   5 win pose   6 lose pose   7 change pose   0 both roles back to "Idle"
//   8 choose the next stroke force (the log names it)   9 launch a shuttlecock with it
//
// The poses play on both roles. A launched shuttlecock is a plain one (no match controller, so
// it scores nothing), struck from where that stroke is played, and goes after 6 s.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace eng {
class Engine;
}

class WorldDebugKeys : public eng::Component {
 public:
  static inline bool enabled = false;

  struct Launch {
    std::string name;
    glm::vec3 from;   // world
    glm::vec3 force;  // applied once, as a stroke is
  };

  // The animator state each pose key plays, by key 1..7.
  static const std::vector<std::string>& PoseStates();
  // The stroke forces to choose from, struck from the roles' places now (player at playerZ,
  // opponent at enemyZ): the rules' own numbers.
  static std::vector<Launch> Launches(float playerZ, float enemyZ);

  int chosen = 0;  // index into Launches

  void Update() override;
  // What the keys do, callable without them.
  void PlayPose(int key);  // 1..7, or 0 for "Idle"
  void ChooseNext();
  eng::GameObject* LaunchChosen();
};

// Puts the development keys in the scene being built ("WorldDebugKeys").
void BuildWorldDebugKeys(eng::Engine& engine);
