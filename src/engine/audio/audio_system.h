#pragma once
// The audio system: voices over SDL2_mixer, or a null backend that keeps the same bookkeeping with
// no device (headless runs, CI, or when no device opens). Every call is safe in both.
//
// Channels: kChannels mixer channels; the first kSourceChannels are reserved for the clip a source
// plays as its own (music), the rest take overlapping one-shots. When every one-shot channel is busy
// the oldest one-shot is cut for the new one.
//
// Time: voices follow real (unscaled) time, so a time scale of 0 does not stop the music. The null
// backend advances its play heads in update(), once per frame after attach().
//
// Every play start is recorded (counts per clip name, and the latest events) for tests and the
// automation driver. One AudioSystem exists at a time; current() returns it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"

struct Mix_Chunk;

namespace eng {

class Engine;

class AudioSystem {
 public:
  enum class Backend { Null, Device };
  static constexpr int kChannels = 32;
  static constexpr int kSourceChannels = 4;
  static constexpr std::size_t kRecentEvents = 64;

  using SourceId = uint64_t;

  struct PlayEvent {
    std::string clip;
    float volume = 0;     // effective volume at the start (0 = silent)
    bool oneShot = true;  // false for a source's own clip
    bool loop = false;
  };

  // Opens the sound device when `wantDevice` is true; falls back to the null backend (with a
  // warning) when the device cannot be opened.
  explicit AudioSystem(bool wantDevice);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // For a system whose process ends right after it: stops every voice and frees the clips'
  // samples, but leaves the device open for the exit to take. Closing a device waits out SDL's
  // drain, up to three buffer periods (about 70 ms here); once silenced the device's thread
  // mixes nothing of ours. Never for a process that opens a device again.
  void leaveDeviceToProcessExit();

  static AudioSystem* current();
  Backend backend() const { return backend_; }
  // Tells sources registered with an earlier system that their ids are stale.
  uint64_t epoch() const { return epoch_; }

  // Advances once per frame on the engine's unscaled frame time.
  void attach(Engine& engine);
  void detach();
  void update(float unscaledSeconds);

  // Renders clips and converts them to the device format on a worker thread, so that no play waits
  // on the main thread. A clip played before it is ready starts within a frame of the worker
  // finishing it (and counts as playing meanwhile). A no-op in the null backend, which never
  // needs samples.
  void prewarm(const std::vector<AudioClipPtr>& clips);

  // Pauses everything while the app is in the background; resuming keeps what was paused before.
  void setSuspended(bool suspended);

  // The sound device went away (unplugged, or the system took it): the game plays on silently on
  // the null backend's bookkeeping, its sources and their state kept, until reopenDevice() finds a
  // device. One-shots that were sounding end there. Does nothing without a device.
  void deviceLost();
  // After deviceLost() (a device came back, or the app returned to the front): opens a device
  // again if this system was made to have one. Clips of their own that were playing (the music)
  // start again from their beginning. True when a device is open.
  bool reopenDevice();
  // The app's SDL audio-device events: an output device removed is the one open (SDL reports
  // removal only for open devices), one added may let sound back on.
  void handleDeviceEvent(uint32_t sdlEventType, bool capture);
  bool suspended() const { return suspended_; }

  // ---- used by AudioSource
  SourceId registerSource();
  void unregisterSource(SourceId id);
  // Plays `clip` once over whatever the source plays; `volumeScale` multiplies the source volume.
  void playOneShot(SourceId id, const AudioClipPtr& clip, float volumeScale);
  // Starts (or restarts) the source's own clip.
  void playMain(SourceId id, const AudioClipPtr& clip, bool loop);
  void stopMain(SourceId id);
  void stopAll(SourceId id);
  void setPaused(SourceId id, bool paused);
  void setLoop(SourceId id, bool loop);
  // Effective volume 0 .. 1 (mute already applied); playing voices follow at once.
  void setVolume(SourceId id, float volume);
  bool mainPlaying(SourceId id) const;  // true while paused too
  int oneShotsPlaying(SourceId id) const;
  int voicesPlaying() const;
  // Voices waiting for the worker to finish their clip (device backend only).
  int voicesWaiting() const;

  // ---- record
  int playCount(const std::string& clip) const;
  // Plays that started with a volume above 0.
  int audibleCount(const std::string& clip) const;
  const std::deque<PlayEvent>& recent() const { return recent_; }
  long long totalPlays() const { return totalPlays_; }
  void clearRecord();

 private:
  struct Voice {
    bool used = false;
    SourceId source = 0;
    AudioClipPtr clip;
    float gain = 1;  // one-shot volume scale
    bool loop = false;
    bool paused = false;   // by its source
    bool main = false;     // the source's own clip, not a one-shot
    bool pending = false;  // device: waiting for a deferred clip's samples before it starts
    double remaining = 0;  // null backend: seconds left in this pass
    uint64_t started = 0;  // start order, for stealing the oldest
  };
  struct Source {
    float volume = 1;
    bool paused = false;
    int mainChannel = -1;  // reserved channel, once it has played its own clip
  };

  // Whether the worker has finished the clip; *chunk is null when it could not convert it.
  bool chunkReady(const AudioClip* clip, Mix_Chunk** chunk);
  static Mix_Chunk* convert(const AudioClip& clip);
  void startOnDevice(int ch, Mix_Chunk* chunk);
  bool voiceLive(int ch) const;
  void startVoice(int ch, SourceId id, const AudioClipPtr& clip, float gain, bool loop, bool main);
  int mainVoice(SourceId id) const;
  void stopVoice(int ch);
  void applyVolume(int ch);
  void record(const AudioClipPtr& clip, float volume, bool oneShot, bool loop);
  int freeOneShotChannel();
  bool openDevice();
  void closeDevice();
  void stopWorker();

  Backend backend_ = Backend::Null;
  bool wantDevice_ = false;
  bool initedSdlAudio_ = false;
  bool leaveToExit_ = false;  // leaveDeviceToProcessExit: the device is never closed
  bool suspended_ = false;
  uint64_t epoch_;
  Voice voices_[kChannels];
  uint64_t startCounter_ = 0;
  std::unordered_map<SourceId, Source> sources_;
  SourceId nextSource_ = 1;
  // Converted chunks; the clip pointer is held so its address cannot be reused while cached. The
  // worker fills it too, hence the lock.
  std::mutex chunkMutex_;
  std::map<const AudioClip*, std::pair<AudioClipPtr, Mix_Chunk*>> chunks_;

  struct Counts {
    int plays = 0;
    int audible = 0;
  };
  std::map<std::string, Counts> counts_;
  std::deque<PlayEvent> recent_;
  long long totalPlays_ = 0;

  Engine* engine_ = nullptr;
  int hook_ = 0;

  std::thread worker_;
  std::mutex workMutex_;
  std::condition_variable workReady_;
  std::deque<AudioClipPtr> workQueue_;
  bool stopWorker_ = false;
};

}  // namespace eng
