/*
 * Plays generated tones through AudioSource components and checks what the AudioSystem reports:
 * voices playing, plays counted by clip name, and the volume each was started with. The fixture
 * uses the null backend, where sounds advance with the engine's steps and the results are exact.
 * The device tests open SDL's audio, skip themselves if there is none, and have to wait in real
 * time for a clip's samples before they check its voice. Between them they cover losing a device,
 * getting one back and leaving one open at exit.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"

namespace {

// The sample count fixes the clip's length: 0.5 s gives 11025 samples at 22050 Hz. The name is
// what the system counts plays by, so two clips made with the same name add to one count.
eng::AudioClipPtr tone(const std::string& name, float seconds) {
  std::vector<float> s(static_cast<std::size_t>(seconds * 22050));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
  return eng::AudioClip::fromFloat(name, 22050, s);
}

// An engine with one object carrying the sources under test, and a null audio system stepped by it.
class AudioNullTest : public ::testing::Test {
 protected:
  AudioNullTest() : audio(false) {
    audio.attach(engine);
    engine.registerScene("S", [](eng::Engine&) {});
    engine.loadSceneNow("S");
    go = &engine.createObject("Player");
    music = &go->addComponent<eng::AudioSource>();
    effects = &go->addComponent<eng::AudioSource>();
  }
  void runSeconds(float s) {
    // Rounds up to whole steps, so no less than the asked time passes: 0.51 s would be 30.6 steps
    // and runs 31.
    for (int i = 0; i < static_cast<int>(std::ceil(s * 60)); ++i) engine.step(1.0f / 60);
  }
  // Declared before audio, so that audio is destroyed first, while the engine it is attached to
  // still exists.
  eng::Engine engine;
  eng::AudioSystem audio;
  eng::GameObject* go = nullptr;
  eng::AudioSource* music = nullptr;
  eng::AudioSource* effects = nullptr;
};

TEST_F(AudioNullTest, OneShotsOverlapAndAreRecordedWithTheirVolume) {
  ASSERT_EQ(audio.backend(), eng::AudioSystem::Backend::Null);
  auto hit = tone("hit", 0.5f);
  effects->playOneShot(hit);
  effects->playOneShot(hit);
  // A play is recorded with the volume of its moment: the two earlier hits stay audible in the
  // count, while the third is played and occupies a voice but is not counted as audible.
  effects->setVolume(0);
  effects->playOneShot(hit);
  EXPECT_EQ(effects->oneShotsPlaying(), 3);
  EXPECT_EQ(audio.playCount("hit"), 3);
  EXPECT_EQ(audio.audibleCount("hit"), 2);
  ASSERT_EQ(audio.recent().size(), 3u);
  EXPECT_FLOAT_EQ(audio.recent().back().volume, 0.0f);
  EXPECT_TRUE(audio.recent().back().oneShot);
  runSeconds(0.6f);
  EXPECT_EQ(effects->oneShotsPlaying(), 0) << "one-shots end after their length";
}

TEST_F(AudioNullTest, StopEndsEveryOneShotOfThatSourceOnly) {
  auto hit = tone("hit", 2.0f);
  effects->playOneShot(hit);
  effects->playOneShot(hit);
  music->setClip(tone("song", 5.0f));
  music->setLoop(true);
  music->play();
  // No step has run and the hits last 2 s, so nothing but this call can have ended them. The music
  // is on the same object but is a separate source.
  effects->stop();
  EXPECT_EQ(effects->oneShotsPlaying(), 0);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioNullTest, MusicLoopsUntilStoppedAndAPlainClipEnds) {
  music->setClip(tone("song", 1.0f));
  music->setLoop(true);
  music->play();
  runSeconds(3.5f);
  EXPECT_TRUE(music->isPlaying());
  music->stop();
  EXPECT_FALSE(music->isPlaying());

  music->setLoop(false);
  music->play();
  runSeconds(0.5f);
  EXPECT_TRUE(music->isPlaying());
  runSeconds(0.6f);
  EXPECT_FALSE(music->isPlaying());
  // Counts calls to play, not passes of the loop: the looping run went through the clip three and
  // a half times and still counts once.
  EXPECT_EQ(audio.playCount("song"), 2);
  EXPECT_FALSE(audio.recent().front().oneShot);
}

TEST_F(AudioNullTest, PauseHoldsThePlayHeadAndResumeContinues) {
  music->setClip(tone("song", 1.0f));
  music->play();
  runSeconds(0.5f);
  music->pause();
  EXPECT_FALSE(music->isPlaying());
  runSeconds(2.0f);  // paused time does not count
  music->unPause();
  EXPECT_TRUE(music->isPlaying());
  // The head stood at 0.5 s when paused, so this brings it to 0.8 of 1.0 s, and the 0.4 s after it
  // pass the end. Had the 2 s pause counted, the clip would be over already.
  runSeconds(0.3f);
  EXPECT_TRUE(music->isPlaying());
  runSeconds(0.4f);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioNullTest, MuteSilencesWithoutLosingTheVolumeAndTimeScaleDoesNotStopMusic) {
  music->setClip(tone("song", 1.0f));
  music->setLoop(true);
  music->setVolume(0.5f);
  music->setMute(true);
  music->play();
  EXPECT_EQ(audio.audibleCount("song"), 0);
  music->setMute(false);
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  // Unmuting does not change the play already recorded as silent; this second one makes the
  // audible count 1.
  music->play();
  EXPECT_EQ(audio.audibleCount("song"), 1);
  EXPECT_FLOAT_EQ(audio.recent().back().volume, 0.5f);

  music->setLoop(false);
  music->play();
  // Scaled game time now stands still, but the unscaled step times still add up to 1.2 s, past the
  // end of the 1 s clip.
  engine.time().setTimeScale(0);
  runSeconds(1.2f);
  EXPECT_FALSE(music->isPlaying()) << "audio follows real time, like the player hears it";
}

TEST_F(AudioNullTest, WhenEveryChannelIsBusyTheOldestOneShotGivesWayNotTheMusic) {
  music->setClip(tone("song", 10.0f));
  music->setLoop(true);
  music->play();
  auto longHit = tone("long", 10.0f);
  const int oneShotChannels = eng::AudioSystem::kChannels - eng::AudioSystem::kSourceChannels;
  // No step runs in between, so no hit ends by itself. The five calls too many leave the number of
  // voices at its ceiling, yet each is counted as a play.
  for (int i = 0; i < oneShotChannels + 5; ++i) effects->playOneShot(longHit);
  EXPECT_EQ(effects->oneShotsPlaying(), oneShotChannels);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(audio.playCount("long"), oneShotChannels + 5);
}

TEST_F(AudioNullTest, DestroyingASourceStopsItsSoundsAndSourcesWithoutASystemAreHarmless) {
  auto hit = tone("hit", 3.0f);
  effects->playOneShot(hit);
  music->setClip(hit);
  music->play();
  EXPECT_EQ(audio.voicesPlaying(), 2);
  engine.destroy(go);
  engine.step(1.0f / 60);
  EXPECT_EQ(audio.voicesPlaying(), 0);

  eng::AudioSource loose;  // no object, no registration yet: every call must be safe
  loose.setVolume(0.3f);
  loose.playOneShot(hit);
  // Two plays came from the destroyed object, one of them as the music's clip. The third is from
  // the loose source, whose call reaches the current system's count even without an object.
  EXPECT_EQ(audio.playCount("hit"), 3);
}

TEST(AudioNoSystem, EveryCallIsSafeWithoutAnAudioSystem) {
  // The calls below take the path without a system only if no AudioSystem is alive here, so one
  // left over from another test has to stop this one.
  ASSERT_EQ(eng::AudioSystem::current(), nullptr);
  eng::AudioSource s;
  s.setClip(tone("x", 0.1f));
  s.play();
  s.pause();
  s.unPause();
  s.playOneShot(s.clip());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.oneShotsPlaying(), 0);
}

// The SDL_mixer path, on SDL's dummy audio driver (set by the test main): the device consumes the
// mix in real time, so these checks avoid depending on how far it got.
TEST(AudioDevice, PlaysThroughTheMixerAndADeferredClipStartsOnceRendered) {
  eng::Engine engine;
  eng::AudioSystem audio(true);
  if (audio.backend() != eng::AudioSystem::Backend::Device) GTEST_SKIP() << "no audio device here";
  audio.attach(engine);
  engine.registerScene("S", [](eng::Engine&) {});
  engine.loadSceneNow("S");
  auto& src = engine.createObject("Music").addComponent<eng::AudioSource>();
  int renders = 0;
  // The length is given up front, 44100 samples or 2 s, so it is known before the function has
  // run. The function counts its calls to show at the end that playing, pausing and resuming
  // rendered the clip once.
  auto deferred = eng::AudioClip::deferred("slow", 22050, 22050 * 2, [&renders] {
    ++renders;
    return std::vector<float>(22050 * 2, 0.25f);
  });
  src.setClip(deferred);
  src.setLoop(true);
  src.play();
  EXPECT_TRUE(src.isPlaying()) << "a clip waiting for its samples already counts as playing";
  // The sleep gives the worker real time, and the step lets the system take up what it finished.
  // The bound of 2000 rounds turns a render that never ends into a failed check instead of a hang.
  for (int i = 0; i < 2000 && audio.voicesWaiting() > 0; ++i) {
    SDL_Delay(1);
    engine.step(1.0f / 60);
  }
  ASSERT_EQ(audio.voicesWaiting(), 0) << "the worker renders and converts it, then the mixer plays it";
  EXPECT_TRUE(deferred->rendered());
  EXPECT_TRUE(src.isPlaying());
  src.pause();
  src.unPause();
  src.setVolume(0.2f);
  src.playOneShot(tone("tick", 0.05f));
  EXPECT_EQ(audio.playCount("tick"), 1);
  src.stop();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(renders, 1);
}

// A device that goes away mid-game: the game plays on silently with its sources' state, and a
// device that comes back plays the music again (from its start); one-shots are not replayed.
TEST(AudioDevice, ALostDeviceGoesSilentAndAReturningOneResumesTheMusic) {
  eng::Engine engine;
  eng::AudioSystem audio(true);
  if (audio.backend() != eng::AudioSystem::Backend::Device) GTEST_SKIP() << "no audio device here";
  audio.attach(engine);
  engine.registerScene("S", [](eng::Engine&) {});
  engine.loadSceneNow("S");
  auto& music = engine.createObject("Music").addComponent<eng::AudioSource>();
  auto& sfx = engine.createObject("Sfx").addComponent<eng::AudioSource>();
  music.setClip(tone("theme", 2.0f));
  music.setLoop(true);
  music.play();
  // Needed twice: the theme waits for its samples at the first play and again when it is started
  // on the returned device.
  auto settle = [&] {
    for (int i = 0; i < 2000 && audio.voicesWaiting() > 0; ++i) {
      SDL_Delay(1);
      engine.step(1.0f / 60);
    }
  };
  settle();
  sfx.playOneShot(tone("tick", 1.0f));
  EXPECT_EQ(audio.voicesPlaying(), 2);

  audio.handleDeviceEvent(SDL_AUDIODEVICEREMOVED, /*capture=*/true);  // a microphone: not ours
  EXPECT_EQ(audio.backend(), eng::AudioSystem::Backend::Device);
  audio.handleDeviceEvent(SDL_AUDIODEVICEREMOVED, false);
  EXPECT_EQ(audio.backend(), eng::AudioSystem::Backend::Null);
  EXPECT_TRUE(music.isPlaying()) << "the music goes on, silently";
  EXPECT_EQ(sfx.oneShotsPlaying(), 0);
  // Everything still works without a device, and is still counted.
  sfx.playOneShot(tone("tick", 0.05f));
  music.pause();
  music.unPause();
  engine.step(1.0f / 60);
  // One tick from before the loss and one played without a device.
  EXPECT_EQ(audio.playCount("tick"), 2);
  audio.deviceLost();  // twice is harmless

  audio.handleDeviceEvent(SDL_AUDIODEVICEADDED, false);
  ASSERT_EQ(audio.backend(), eng::AudioSystem::Backend::Device);
  settle();
  EXPECT_EQ(audio.voicesWaiting(), 0);
  EXPECT_TRUE(music.isPlaying()) << "on the new device";
  // Only the theme is left. The first tick went with the old device, and the second had advanced
  // just one step of its 0.05 s when the new one arrived, but is not carried over.
  EXPECT_EQ(audio.voicesPlaying(), 1) << "one-shots are not replayed on the new device";
  music.stop();
  EXPECT_FALSE(music.isPlaying());
}

// The choice made at construction holds: neither the arrival of a device nor a direct request to
// reopen overrides it.
TEST(AudioDevice, ASystemMadeWithoutADeviceNeverOpensOne) {
  eng::AudioSystem audio(false);
  audio.handleDeviceEvent(SDL_AUDIODEVICEADDED, false);
  EXPECT_FALSE(audio.reopenDevice());
  EXPECT_EQ(audio.backend(), eng::AudioSystem::Backend::Null);
}

// A device left open for the process's exit (the game's quit, which skips SDL's drain): every
// voice stops, the clips' samples go, nothing reopens it, and the process then exits cleanly
// while SDL's thread still runs the silenced mixer.
TEST(AudioDevice, ADeviceLeftToTheExitIsSilencedAndTheProcessEndsCleanly) {
  {
    // Looks for a device in the test's own process, where a skip can be reported; the child below
    // can only answer with an exit code. The inner scope closes the probe again before the child
    // starts.
    eng::AudioSystem probe(true);
    if (probe.backend() != eng::AudioSystem::Backend::Device) GTEST_SKIP() << "no audio device here";
  }
  // This style starts the test program afresh for the child instead of only forking it, as a fork
  // would not carry over threads that are already running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The codes 3 to 6 tell which check failed, the last failure winning, and 0 means that all held.
  // The engine and the audio system are destroyed at the inner brace, before std::exit, so the
  // exit itself runs with only the abandoned device left.
  EXPECT_EXIT(
      {
        int code = 0;
        {
          eng::Engine engine;
          eng::AudioSystem audio(true);
          if (audio.backend() != eng::AudioSystem::Backend::Device) code = 3;
          audio.attach(engine);
          engine.registerScene("S", [](eng::Engine&) {});
          engine.loadSceneNow("S");
          auto& music = engine.createObject("Music").addComponent<eng::AudioSource>();
          music.setClip(tone("theme", 2.0f));
          music.setLoop(true);
          music.play();
          for (int i = 0; i < 2000 && audio.voicesWaiting() > 0; ++i) {
            // Waits until the theme has its samples, so that a voice is really playing when the
            // device is given up.
            SDL_Delay(1);
            engine.step(1.0f / 60);
          }
          if (audio.voicesPlaying() != 1) code = 4;
          audio.leaveDeviceToProcessExit();
          if (audio.backend() != eng::AudioSystem::Backend::Null) code = 5;
          if (audio.reopenDevice()) code = 6;
          music.playOneShot(tone("tick", 0.05f));  // played on, silently
          engine.step(1.0f / 60);
          SDL_Delay(30);  // the device's thread mixes a period or two of silence meanwhile
        }
        std::exit(code);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
