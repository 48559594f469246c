/*
 * Runs the music and effect players through scene loads on a recording audio system and checks
 * which plays happened and which could be heard. The Loading scene creates both players, and later
 * scenes reuse them through their static instance pointers. The switches, the update event and the
 * current preference store are static too, so the fixture resets the switches and installs the
 * store before a scene loads. Stored values are inverted: 1 means off, while 0 or a missing key
 * means on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "art/game_sounds.h"
#include "engine/audio/audio_system.h"
#include "engine/io/io_test_support.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "services/bgm_controller.h"
#include "services/sound_effect_controller.h"

namespace {

// The game's three scenes with both players made in the first, as the loading scene makes them;
// a preference store in a throw-away folder and a null audio system that records every play.
class AudioPlayersFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starting from false matters: a test that later finds a switch true knows that loading the
    // players turned it on, not a preceding test.
    AudioSwitches::musicopen = false;  // as at process start
    AudioSwitches::soundopen = false;
    prefs = std::make_unique<eng::io::PrefStore>(folder.path());
    eng::io::PrefStore::setInstance(prefs.get());
    engine.registerScene("Loading", [](eng::Engine& e) {
      SoundEffectController::Create(e, GameArt::soundEffectClips());
      BgmController::Create(e, GameArt::musicTracks());
    });
    engine.registerScene("StartMenu", [](eng::Engine& e) { e.createObject("Canvas"); });
    engine.registerScene("BattleScene", [](eng::Engine& e) { e.createObject("Court"); });
    // Attached before the first scene is loaded, so the plays that scene loading triggers are
    // recorded as well.
    audio.attach(engine);
  }
  // The static holds a raw pointer to a store this fixture owns, so it is cleared before the
  // members are destroyed.
  void TearDown() override { eng::io::PrefStore::setInstance(nullptr); }

  // Requests the scene and runs one frame, so the change has taken place when this returns. The
  // first scene goes through loadSceneNow instead, which needs no frame.
  void load(const std::string& scene) {
    engine.loadScene(scene);
    engine.step(1.0f / 60);
  }
  // The order of the track list is significant: index 0 belongs to the menu and index 1 to the
  // match.
  const std::string& menuTrack() const { return GameArt::musicTracks()[0]->name(); }
  const std::string& matchTrack() const { return GameArt::musicTracks()[1]->name(); }
  const std::string& clip(int i) const { return GameArt::soundEffectClips()[i]->name(); }

  iotest::TempFolder folder;
  std::unique_ptr<eng::io::PrefStore> prefs;
  eng::Engine engine;
  // Declared after the engine it attaches to, so it is destroyed first.
  eng::AudioSystem audio{false};
};
class BgmPlayer : public AudioPlayersFixture {};
class SoundEffectPlayer : public AudioPlayersFixture {};

TEST_F(BgmPlayer, FreshInstallPlaysTheTrackOfEachSceneAndAudibleEffects) {
  engine.loadSceneNow("Loading");
  // The default is not written back: the key stays absent, yet both switches come up on.
  EXPECT_FALSE(prefs->hasKey("MusicOpen"));
  EXPECT_TRUE(AudioSwitches::musicopen);
  EXPECT_TRUE(AudioSwitches::soundopen);

  load("StartMenu");
  BgmController* bgm = BgmController::_instance;
  ASSERT_NE(bgm, nullptr);
  EXPECT_EQ(bgm->bgm->clip()->name(), menuTrack());
  EXPECT_TRUE(bgm->bgm->isPlaying());
  EXPECT_TRUE(bgm->bgm->loop());
  // Music that is switched on plays at half volume, not at 1.
  EXPECT_FLOAT_EQ(bgm->bgm->volume(), 0.5f);

  load("BattleScene");
  EXPECT_EQ(bgm->bgm->clip()->name(), matchTrack());
  EXPECT_GE(audio.audibleCount(matchTrack()), 1);
  load("StartMenu");
  // The counts add up over the whole test: the menu track started on the first visit and again on
  // the return from the match, hence 2.
  EXPECT_EQ(audio.audibleCount(menuTrack()), 2);

  SoundEffectController::Play(1);
  SoundEffectController::Play(9);
  EXPECT_EQ(audio.audibleCount(clip(1)), 1);
  EXPECT_EQ(audio.audibleCount(clip(9)), 1);
}

TEST_F(BgmPlayer, SwitchesStoredOffKeepMusicAndEffectsSilentAcrossLoads) {
  // Both preferences must be in the store before Loading runs, because the players take their
  // switches from it.
  prefs->setInt("MusicOpen", 1);
  prefs->setInt("SoundOpen", 1);
  engine.loadSceneNow("Loading");
  load("StartMenu");
  load("BattleScene");
  SoundEffectController::Play(8);
  SoundEffectController::Play(11);
  EXPECT_FALSE(AudioSwitches::musicopen);
  EXPECT_FALSE(AudioSwitches::soundopen);
  EXPECT_GE(audio.playCount(matchTrack()), 1) << "the track still runs, at volume 0";
  EXPECT_EQ(audio.audibleCount(matchTrack()), 0);
  EXPECT_EQ(audio.audibleCount(menuTrack()), 0);
  // A muted effect is still played, only at no volume, so playCount rises to 1 while audibleCount
  // stays 0.
  EXPECT_EQ(audio.playCount(clip(8)), 1);
  EXPECT_EQ(audio.audibleCount(clip(8)), 0);
  EXPECT_EQ(audio.audibleCount(clip(11)), 0);
}

TEST_F(BgmPlayer, TheVolumeUpdateAppliesASwitchAtOnceAndTheNextLoadRereadsThePreference) {
  engine.loadSceneNow("Loading");
  load("StartMenu");
  BgmController* bgm = BgmController::_instance;
  // What the settings dialog does: flip the switch, store it inverted, raise the update.
  AudioSwitches::musicopen = false;
  prefs->setInt("MusicOpen", 1);
  AudioSwitches::soundopen = false;
  prefs->setInt("SoundOpen", 1);
  // Raising the event changes the track that is already running; without it the new switch value
  // would wait for the next scene load.
  AudioSwitches::musicupdate();
  EXPECT_FLOAT_EQ(bgm->bgm->volume(), 0.0f) << "music silenced at once";
  SoundEffectController::Play(1);
  EXPECT_EQ(audio.audibleCount(clip(1)), 0);

  // The load reads the preference again, which is why the dialog has to store the value as well as
  // flip the switch.
  load("BattleScene");
  EXPECT_FLOAT_EQ(bgm->bgm->volume(), 0.0f) << "a stored 1 leaves the switch off";
  AudioSwitches::soundopen = true;
  prefs->setInt("SoundOpen", 0);
  AudioSwitches::musicupdate();
  SoundEffectController::Play(1);
  // The same clip was also played while switched off, but that play was inaudible, so the count is
  // 1 and not 2.
  EXPECT_EQ(audio.audibleCount(clip(1)), 1) << "switched on again";
}

TEST_F(BgmPlayer, PlayersSurviveSceneLoadsAsOneInstanceEachAndASecondCopyRemovesItself) {
  engine.loadSceneNow("Loading");
  SoundEffectController* sfx = SoundEffectController::_instance;
  BgmController* bgm = BgmController::_instance;
  ASSERT_NE(sfx, nullptr);
  ASSERT_NE(bgm, nullptr);
  // One handler for each of the two players. The same number after Loading runs again shows that
  // the rejected copies left none behind.
  EXPECT_EQ(AudioSwitches::musicupdate.size(), 2u);
  load("StartMenu");
  load("BattleScene");
  EXPECT_EQ(SoundEffectController::_instance, sfx);
  EXPECT_EQ(BgmController::_instance, bgm);
  // Belonging to the persistent scene is what carries the player through the loads above.
  EXPECT_EQ(sfx->gameObject().scene(), &engine.persistentScene());

  load("Loading");  // the first scene again: its players must not double up
  EXPECT_EQ(SoundEffectController::_instance, sfx);
  EXPECT_EQ(BgmController::_instance, bgm);
  EXPECT_EQ(AudioSwitches::musicupdate.size(), 2u);
  // A further frame lets the removal of the surplus copies finish before the components are
  // counted.
  engine.step(1.0f / 60);
  std::vector<BgmController*> all;
  // The search goes over the engine's roots rather than one scene's, since the surviving player
  // sits outside the loaded scene.
  for (eng::GameObject* r : engine.allRoots()) r->getComponentsInChildren(all);
  EXPECT_EQ(all.size(), 1u);
}

TEST_F(SoundEffectPlayer, StopSilencesEveryPlayingEffectBeforeTheWinFanfare) {
  engine.loadSceneNow("Loading");
  SoundEffectController::Play(9);
  SoundEffectController::Play(11);
  SoundEffectController::Play(8);
  eng::AudioSource* src = SoundEffectController::_instance->audiosource;
  // The effects overlap as one-shots on a single source, so three calls give three voices.
  EXPECT_EQ(src->oneShotsPlaying(), 3);
  SoundEffectController::Stop();
  SoundEffectController::Play(7);
  // Stop brought the three down to none, and the clip played after it is the only one left.
  EXPECT_EQ(src->oneShotsPlaying(), 1);
  EXPECT_EQ(audio.recent().back().clip, clip(7));
  EXPECT_TRUE(BgmController::_instance->bgm->isPlaying()) << "the music is another player";
}

TEST_F(SoundEffectPlayer, EveryIndexTheGamePlaysExistsAndAMissingOneIsReportedNotFatal) {
  engine.loadSceneNow("Loading");
  for (int i : {0, 1, 3, 6, 7, 8, 9, 10, 11}) {
    SoundEffectController::Play(i);
    // Comparing names, not just counts, catches a clip list whose order has changed.
    EXPECT_EQ(audio.recent().back().clip, clip(i));
  }
  iotest::LogCapture log;
  const long long before = audio.totalPlays();
  SoundEffectController::Play(12);
  SoundEffectController::Play(-1);
  // Neither the index past the end nor the negative one may reach the audio system, so the total
  // stays as it was.
  EXPECT_EQ(audio.totalPlays(), before);
  EXPECT_TRUE(log.has(eng::LogLevel::Warning, "no clip 12"));
}

TEST(SoundEffectControllerLifetime, InstancePointersAndHandlersAreClearedWithTheEngine) {
  {
    // The engine lives in an inner block so that its destruction, and that of both players, is
    // over before the statics are checked.
    eng::Engine engine;
    engine.registerScene("Loading", [](eng::Engine& e) {
      SoundEffectController::Create(e, GameArt::soundEffectClips());
      BgmController::Create(e, GameArt::musicTracks());
    });
    engine.loadSceneNow("Loading");
    SoundEffectController::Play(1);  // no audio system, no preference store: still safe
    ASSERT_NE(SoundEffectController::_instance, nullptr);
  }
  EXPECT_EQ(SoundEffectController::_instance, nullptr);
  EXPECT_EQ(BgmController::_instance, nullptr);
  EXPECT_EQ(AudioSwitches::musicupdate.size(), 0u);
  // With the instance pointer null, both calls have to return without doing anything; reaching the
  // end of the test is the check.
  SoundEffectController::Play(1);
  SoundEffectController::Stop();
}

}  // namespace
