/*
 * Turns float samples into 16-bit PCM and makes clips whose samples either exist from the start or
 * are rendered on demand. Both kinds share one once-flag: fromPcm() spends it at creation, while a
 * deferred clip leaves it for samples(), where the first caller renders and others wait. The ready
 * flag is set after the samples are in place. peak() and rms() read through samples(), so they can
 * trigger a render too.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/log.h"

namespace eng {

std::vector<int16_t> AudioClip::toPcm(const std::vector<float>& in, float normalizeTo) {
  float gain = 1.0f;
  if (normalizeTo > 0) {
    float m = 0;
    for (float s : in) m = std::max(m, std::fabs(s));
    // Silence keeps gain 1, as there is no peak to divide by. A loudest sample of 0.25 with
    // normalizeTo 0.5 gives gain 2.
    if (m > 0) gain = normalizeTo / m;
  }
  std::vector<int16_t> out(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    const float v = std::clamp(in[i] * gain, -1.0f, 1.0f);
    // The cast cuts toward zero, so half a step is added away from zero first: 0.5 becomes 16383.5
    // + 0.5 = 16384.
    out[i] = static_cast<int16_t>(v * 32767.0f + (v >= 0 ? 0.5f : -0.5f));
  }
  return out;
}

AudioClipPtr AudioClip::fromFloat(std::string name, int sampleRate, const std::vector<float>& samples,
                                  float normalizeTo) {
  return fromPcm(std::move(name), sampleRate, toPcm(samples, normalizeTo));
}

AudioClipPtr AudioClip::fromPcm(std::string name, int sampleRate, std::vector<int16_t> samples) {
  std::shared_ptr<AudioClip> c(new AudioClip);
  c->name_ = std::move(name);
  c->sampleRate_ = sampleRate;
  c->frames_ = samples.size();
  c->samples_ = std::move(samples);
  // Without this the first samples() call would find no renderer and overwrite the given samples
  // with silence.
  std::call_once(c->once_, [] {});
  c->ready_.store(true, std::memory_order_release);
  return c;
}

AudioClipPtr AudioClip::deferred(std::string name, int sampleRate, std::size_t frames, Renderer render,
                                 float normalizeTo) {
  std::shared_ptr<AudioClip> c(new AudioClip);
  c->name_ = std::move(name);
  c->sampleRate_ = sampleRate;
  c->frames_ = frames;
  c->render_ = std::move(render);
  c->normalizeTo_ = normalizeTo;
  return c;
}

const std::vector<int16_t>& AudioClip::samples() const {
  std::call_once(once_, [this] {
    std::vector<float> f = render_ ? render_() : std::vector<float>{};
    if (f.size() != frames_) {
      logWarning("audio: clip " + name_ + " rendered " + std::to_string(f.size()) + " samples, expected " +
                 std::to_string(frames_));
      f.resize(frames_, 0.0f);
    }
    samples_ = toPcm(f, normalizeTo_);
    ready_.store(true, std::memory_order_release);
  });
  return samples_;
}

float AudioClip::peak() const {
  int m = 0;
  for (int16_t s : samples()) m = std::max(m, std::abs(static_cast<int>(s)));
  return static_cast<float>(m) / 32767.0f;
}

float AudioClip::rms() const {
  const auto& s = samples();
  if (s.empty()) return 0.0f;
  double sum = 0;
  for (int16_t v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())) / 32767.0);
}

}  // namespace eng
