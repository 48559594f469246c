/*
 * Keeps a source's settings locally and passes them to the current AudioSystem under an id that
 * sys() fetches when first needed. The setters store the value before they call sys(), so a
 * registration made there already carries it. With no system the setting is simply kept for later.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

namespace eng {

AudioSource::~AudioSource() { OnDestroy(); }

AudioSystem* AudioSource::sys() const {
  AudioSystem* s = AudioSystem::current();
  if (!s) return nullptr;
  // An id is valid in one system only. A different epoch means a new system, so the source
  // registers again; the loop flag is not sent here because playMain() takes it.
  if (epoch_ != s->epoch()) {
    epoch_ = s->epoch();
    id_ = s->registerSource();
    s->setVolume(id_, effectiveVolume());
    s->setPaused(id_, paused_);
  }
  return s;
}

void AudioSource::OnDestroy() {
  // Does not use sys(), which could register a source just to remove it. The zeroed epoch makes a
  // second call, from the destructor, do nothing.
  if (AudioSystem* s = AudioSystem::current(); s && epoch_ == s->epoch()) s->unregisterSource(id_);
  epoch_ = 0;
  id_ = 0;
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (AudioSystem* s = sys()) s->setLoop(id_, loop);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* s = sys()) s->setVolume(id_, effectiveVolume());
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  if (AudioSystem* s = sys()) s->setVolume(id_, effectiveVolume());
}

void AudioSource::play() {
  paused_ = false;
  AudioSystem* s = sys();
  if (!s) return;
  s->setPaused(id_, false);
  if (clip_)
    s->playMain(id_, clip_, loop_);
  else
    s->stopMain(id_);
}

void AudioSource::stop() {
  paused_ = false;
  if (AudioSystem* s = sys()) {
    s->stopAll(id_);
    s->setPaused(id_, false);
  }
}

void AudioSource::pause() {
  paused_ = true;
  if (AudioSystem* s = sys()) s->setPaused(id_, true);
}

void AudioSource::unPause() {
  paused_ = false;
  if (AudioSystem* s = sys()) s->setPaused(id_, false);
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = sys();
  return s && !paused_ && s->mainPlaying(id_);
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (AudioSystem* s = sys()) s->playOneShot(id_, clip, volumeScale);
}

int AudioSource::oneShotsPlaying() const {
  AudioSystem* s = sys();
  return s ? s->oneShotsPlaying(id_) : 0;
}

}  // namespace eng
