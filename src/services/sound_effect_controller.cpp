/*
 * Plays sound effects by clip index through one source that outlives scene changes, and holds the
 * audio switches with the handler list that announces their changes. The controller registers
 * UpdateInfo in that list, so calling musicupdate after changing a switch applies it to the
 * volume. A scene load reads the stored preference first, then sets the volume and prewarms the
 * clips.
 */
#include "services/sound_effect_controller.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

// ---------------------------------------------------------------- MusicUpdate and the switches

int MusicUpdate::add(std::function<void()> fn) {
  // Ids come from a counter, not from list positions, so removing one handler leaves the others'
  // ids valid.
  const int id = next_++;
  handlers_.emplace_back(id, std::move(fn));
  return id;
}

void MusicUpdate::remove(int id) {
  // An unknown or already removed id matches nothing and changes nothing.
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
                  handlers_.end());
}

void MusicUpdate::operator()() const {
  // A handler removed during the round still runs from this copy, and one added during it waits
  // for the next call.
  const auto snapshot = handlers_;  // a handler may add or remove handlers
  for (const auto& [id, fn] : snapshot) fn();
}

bool AudioSwitches::musicopen = false;
bool AudioSwitches::soundopen = false;
MusicUpdate AudioSwitches::musicupdate;

// ---------------------------------------------------------------- SoundEffectController

SoundEffectController* SoundEffectController::_instance = nullptr;

namespace {
// "SoundOpen" is stored inverted: 0 (or absent) is on, 1 is off.
int soundOpenPref() {
  eng::io::PrefStore* prefs = eng::io::PrefStore::instance();
  return prefs ? prefs->getInt("SoundOpen", 0) : 0;
}
}  // namespace

SoundEffectController::~SoundEffectController() {
  if (_instance == this) _instance = nullptr;
  if (updateHandler_) AudioSwitches::musicupdate.remove(updateHandler_);
}

void SoundEffectController::Awake() {
  if (_instance && _instance != this) {
    // A second player would take over the instance and register a second volume update.
    eng::logWarning("SoundEffectController: one already exists; this copy removes itself");
    engine().destroy(&gameObject());
    return;
  }
  _instance = this;
  engine().dontDestroyOnLoad(&gameObject());
  updateHandler_ = AudioSwitches::musicupdate.add([this] { UpdateInfo(); });
  if (!audiosource) audiosource = gameObject().getComponent<eng::AudioSource>();
  if (!audiosource) audiosource = &gameObject().addComponent<eng::AudioSource>();
}

void SoundEffectController::OnSceneLoaded(std::string_view) {
  // A copy turned away in Awake must leave the shared switch alone.
  if (_instance != this) return;
  // A stored 1 leaves soundopen unchanged, so the volume follows the value it already had.
  if (soundOpenPref() == 0) AudioSwitches::soundopen = true;
  UpdateInfo();
  if (eng::AudioSystem* audio = eng::AudioSystem::current()) audio->prewarm(audioclips);
}

void SoundEffectController::OnDestroy() {
  if (updateHandler_) AudioSwitches::musicupdate.remove(updateHandler_);
  updateHandler_ = 0;
  if (_instance == this) _instance = nullptr;
}

void SoundEffectController::Play(int index) {
  if (_instance) _instance->PlayOneShot(index);
}

void SoundEffectController::PlayOneShot(int index) {
  // With 5 clips, index 4 plays, while 5 and -1 are logged and dropped; an empty slot counts as
  // missing too.
  if (index < 0 || index >= static_cast<int>(audioclips.size()) || !audioclips[index]) {
    eng::logWarning("SoundEffectController: no clip " + std::to_string(index));
    return;
  }
  // The switch is not checked here: with sound off, UpdateInfo has set the source's volume to 0.
  if (audiosource) audiosource->playOneShot(audioclips[index]);
}

void SoundEffectController::Stop() {
  if (_instance && _instance->audiosource) _instance->audiosource->stop();
}

void SoundEffectController::UpdateInfo() {
  if (audiosource) audiosource->setVolume(AudioSwitches::soundopen ? 1.0f : 0.0f);
}

SoundEffectController& SoundEffectController::Create(eng::Engine& engine, std::vector<eng::AudioClipPtr> clips) {
  eng::GameObject& go = engine.createObject("SoundEffectController");
  // Added first so that Awake, should it run inside the next addComponent, finds this source and
  // does not add a second one.
  eng::AudioSource& source = go.addComponent<eng::AudioSource>();
  SoundEffectController& c = go.addComponent<SoundEffectController>();
  c.audiosource = &source;
  c.audioclips = std::move(clips);
  return c;
}
