#pragma once
// The music player: one looping track per scene (the menu track in "StartMenu", the match track
// elsewhere), at volume 0.5 while music is switched on and 0 while off. Created once in the first
// scene; it survives every scene load and reads the "MusicOpen" preference again at each one.
// Other screens pause and resume `bgm` directly.
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace eng {
class Engine;
}

class BgmController : public eng::Component {
 public:
  static BgmController* _instance;

  eng::AudioSource* bgm = nullptr;      // the player on this object
  std::vector<eng::AudioClipPtr> bgms;  // 0 the menu track, 1 the match track

  ~BgmController() override;
  void Awake() override;
  void OnSceneLoaded(std::string_view sceneName) override;
  void OnDestroy() override;

  // Music volume 0.5 while music is on, else 0.
  void UpdateInfo();

  // A root object "BgmController" with a looping player and `tracks` (the game's: GameArt::musicTracks).
  static BgmController& Create(eng::Engine& engine, std::vector<eng::AudioClipPtr> tracks);

 private:
  int updateHandler_ = 0;
};
