#pragma once
// The sound-effect player: numbered clips played once each, overlapping, at volume 1 while sound
// effects are switched on and 0 while off. Created once in the first scene; it survives every
// scene load and reads the "SoundOpen" preference again at each one.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace eng {
class Engine;
}

// The `MusicUpdate` notification: a multicast callback without arguments. The audio players add
// their volume update when created (and take it out when destroyed); the settings dialog raises it.
class MusicUpdate {
 public:
  int add(std::function<void()> fn);
  void remove(int id);
  void operator()() const;
  std::size_t size() const { return handlers_.size(); }

 private:
  std::vector<std::pair<int, std::function<void()>>> handlers_;
  int next_ = 1;
};

// The two audio switches and their notification, process-wide. They are the settings dialog's
// (SettingBackUI::musicopen, soundopen, musicupdate), which flips and stores them; they live here
// so that the players, made in the first scene, need none of the dialog's screen code.
struct AudioSwitches {
  static bool musicopen;  // music on; false at process start, set from "MusicOpen" at each scene load
  static bool soundopen;  // sound effects on; likewise from "SoundOpen"
  static MusicUpdate musicupdate;
};

class SoundEffectController : public eng::Component {
 public:
  static SoundEffectController* _instance;

  eng::AudioSource* audiosource = nullptr;    // the effect player; the one on this object if unset
  std::vector<eng::AudioClipPtr> audioclips;  // the numbered clips

  ~SoundEffectController() override;
  void Awake() override;
  void OnSceneLoaded(std::string_view sceneName) override;
  void OnDestroy() override;

  // Plays clip `index` once on the instance's player (nothing without an instance).
  static void Play(int index);
  void PlayOneShot(int index);
  // Stops everything the effect player is playing.
  static void Stop();
  // Effect volume 1 while sound effects are on, else 0.
  void UpdateInfo();

  // A root object "SoundEffectController" with its player and the numbered `clips` (the game's:
  // GameArt::soundEffectClips).
  static SoundEffectController& Create(eng::Engine& engine, std::vector<eng::AudioClipPtr> clips);

 private:
  int updateHandler_ = 0;
};
