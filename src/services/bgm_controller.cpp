/*
 * Plays the track of the loaded scene through one audio source that outlives scene changes. Awake
 * claims the single instance and registers for switch changes; each scene load then picks the
 * clip, sets the volume and starts it. Switching music off only mutes the source, so playback goes
 * on and is heard again as soon as the volume returns.
 */
#include "services/bgm_controller.h"

#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "services/sound_effect_controller.h"

BgmController* BgmController::_instance = nullptr;

namespace {
// "MusicOpen" is stored inverted: 0 (or absent) is on, 1 is off.
int musicOpenPref() {
  eng::io::PrefStore* prefs = eng::io::PrefStore::instance();
  return prefs ? prefs->getInt("MusicOpen", 0) : 0;
}
}  // namespace

BgmController::~BgmController() {
  if (_instance == this) _instance = nullptr;
  // The handler captures this, so it must not outlive the object even if OnDestroy, which zeroes
  // the id, never ran.
  if (updateHandler_) AudioSwitches::musicupdate.remove(updateHandler_);
}

void BgmController::Awake() {
  if (_instance && _instance != this) {
    eng::logWarning("BgmController: one already exists; this copy removes itself");
    engine().destroy(&gameObject());
    return;
  }
  _instance = this;
  engine().dontDestroyOnLoad(&gameObject());
  updateHandler_ = AudioSwitches::musicupdate.add([this] { UpdateInfo(); });
  bgm = gameObject().getComponent<eng::AudioSource>();
  if (!bgm) {
    bgm = &gameObject().addComponent<eng::AudioSource>();
    bgm->setLoop(true);
  }
  // Silent until UpdateInfo applies the switch.
  bgm->setVolume(0);
}

void BgmController::OnSceneLoaded(std::string_view sceneName) {
  if (_instance != this || !bgm) return;
  // Only a stored 0 acts here: a stored 1 leaves the switch at its current value, which is false
  // at process start.
  if (musicOpenPref() == 0) AudioSwitches::musicopen = true;
  const std::size_t track = sceneName == "StartMenu" ? 0 : 1;
  if (eng::AudioSystem* audio = eng::AudioSystem::current()) audio->prewarm(bgms);
  if (track >= bgms.size() || !bgms[track]) {
    eng::logWarning("BgmController: no track " + std::to_string(track) + " for scene " + std::string(sceneName));
    bgm->stop();
    return;
  }
  bgm->setClip(bgms[track]);
  UpdateInfo();
  bgm->play();
}

void BgmController::OnDestroy() {
  if (updateHandler_) AudioSwitches::musicupdate.remove(updateHandler_);
  updateHandler_ = 0;
  if (_instance == this) _instance = nullptr;
}

void BgmController::UpdateInfo() {
  if (bgm) bgm->setVolume(AudioSwitches::musicopen ? 0.5f : 0.0f);
}

BgmController& BgmController::Create(eng::Engine& engine, std::vector<eng::AudioClipPtr> tracks) {
  eng::GameObject& go = engine.createObject("BgmController");
  // Added before the controller so that Awake finds this source instead of adding another.
  go.addComponent<eng::AudioSource>().setLoop(true);
  BgmController& c = go.addComponent<BgmController>();
  c.bgms = std::move(tracks);
  return c;
}
