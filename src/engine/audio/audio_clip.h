#pragma once
// A sound in memory: mono 16-bit PCM at its own sample rate. The game's clips are synthesised
// (synth_effects.h, synth_music.h and the game's own). A clip may be deferred: its length is known at once but its
// samples are rendered on first use, from any thread, exactly once. Headless runs never ask for
// samples, and with a device the audio system renders them on a worker ahead of need (prewarm).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  using Renderer = std::function<std::vector<float>()>;

  // Converts float samples (nominally -1 .. 1). With `normalizeTo` > 0 the loudest sample is scaled
  // to that fraction of full scale; anything still outside the range is clamped.
  static AudioClipPtr fromFloat(std::string name, int sampleRate, const std::vector<float>& samples,
                                float normalizeTo = 0.0f);
  static AudioClipPtr fromPcm(std::string name, int sampleRate, std::vector<int16_t> samples);
  // `frames` is the length the renderer will return; a renderer that returns another length is cut
  // or padded with silence to it (and the mismatch logged), so the duration never changes.
  static AudioClipPtr deferred(std::string name, int sampleRate, std::size_t frames, Renderer render,
                               float normalizeTo = 0.0f);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  std::size_t frames() const { return frames_; }
  float duration() const {
    return sampleRate_ > 0 ? static_cast<float>(frames_) / static_cast<float>(sampleRate_) : 0.0f;
  }

  // The samples; renders a deferred clip now (waiting if another thread is rendering it).
  const std::vector<int16_t>& samples() const;
  bool rendered() const { return ready_.load(std::memory_order_acquire); }

  // Largest absolute sample as a fraction of full scale (0 .. 1).
  float peak() const;
  // Root mean square as a fraction of full scale.
  float rms() const;

 private:
  AudioClip() = default;
  static std::vector<int16_t> toPcm(const std::vector<float>& in, float normalizeTo);

  std::string name_;
  int sampleRate_ = 22050;
  std::size_t frames_ = 0;
  float normalizeTo_ = 0;
  Renderer render_;
  mutable std::once_flag once_;
  mutable std::vector<int16_t> samples_;
  mutable std::atomic<bool> ready_{false};
};

}  // namespace eng
