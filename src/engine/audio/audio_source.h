#pragma once
// A player on a scene object: its own clip (music: clip, loop, play, pause, resume, stop) and any
// number of overlapping one-shots, all at the source's volume. Muting keeps the volume setting.
// Every operation is safe without an AudioSystem or with the null backend.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  const AudioClipPtr& clip() const { return clip_; }
  void setLoop(bool loop);
  bool loop() const { return loop_; }
  // 0 .. 1; playing sounds follow at once.
  void setVolume(float volume);
  float volume() const { return volume_; }
  void setMute(bool mute);
  bool mute() const { return mute_; }

  // Restarts the own clip from its beginning (and clears a pause).
  void play();
  void stop();  // the own clip and every one-shot
  void pause();
  void unPause();
  bool isPaused() const { return paused_; }
  // The own clip is playing and not paused.
  bool isPlaying() const;
  void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  int oneShotsPlaying() const;

  void OnDestroy() override;

 private:
  // The id in the current system, registering (and applying the settings) when needed.
  AudioSystem* sys() const;
  float effectiveVolume() const { return mute_ ? 0.0f : volume_; }

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool paused_ = false;
  mutable uint64_t epoch_ = 0;
  mutable AudioSystem::SourceId id_ = 0;
};

}  // namespace eng
