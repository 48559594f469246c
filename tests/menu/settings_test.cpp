// The settings dialog: opening and closing with the modal flag, the two switches (stored
// inverted, applied at once and again at the next scene load), and Exit.
#include "art/game_sounds.h"
#include "core/orv_kit.h"
#include "menu/setting_back_ui.h"
#include "menu_fixture.h"
#include "engine/render/renderer.h"
#include "services/anti_aliasing_setting.h"
#include "services/bgm_controller.h"
#include "services/mask_ui.h"

namespace menutest {
namespace {

// Drives the settings dialog through a MenuGame session over a temporary folder: a test clicks by
// path, lets time pass, then reads widgets, static switch flags, stored preferences, volumes and
// the renderer's mode. SetUp writes the profile before a session exists, so a test calls start()
// first and open() when it needs the dialog up. The folder outlives the session, which lets a test
// drop the game, call start() again and see what a new process reads back.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { createProfile(folder.path(), "Ann", 500); }
  void start(Options o = {}) {
    // make_unique builds the new session before the assignment destroys an old one. A test that
    // restarts therefore resets game first, so that two sessions never overlap on the same folder
    // and static instances.
    game = std::make_unique<MenuGame>(folder.path(), o);
    // A fatal assertion in a helper leaves the helper, not the test that called it.
    ASSERT_TRUE(game->reachMenu());
  }
  void open() {
    game->click("Top/SettingBtn");
    // Long enough for the opening animation to end; the first test finds the panel at its full
    // scale after the same wait.
    game->seconds(0.3f);
    ASSERT_TRUE(game->active(kSettingBack));
  }
  // Both volume readers go through static instances, so they need a running session.
  float musicVolume() { return BgmController::_instance->bgm->volume(); }
  float soundVolume() { return SoundEffectController::_instance->audiosource->volume(); }

  // Declared before game and so destroyed after it: the session shuts down while its folder still
  // exists.
  iotest::TempFolder folder;
  std::unique_ptr<MenuGame> game;
};

TEST_F(SettingsTest, OpensOverTheMenuHoldingTheModalFlagAndClosesBackToNothing) {
  start();
  EXPECT_FALSE(game->active(kSettingBack));
  EXPECT_FALSE(MaskUI::masking);
  game->click("Top/SettingBtn");
  // Read before more time is advanced: the flag goes up with the press, not when the animation
  // ends.
  EXPECT_TRUE(MaskUI::masking);
  game->seconds(0.3f);
  EXPECT_FLOAT_EQ(game->find(kSettingPanel)->transform().localScale.x, 1.0f);
  EXPECT_NEAR(game->image(kSettingBack).color.a, 0.3f, 1e-4);
  EXPECT_EQ(game->text("Setting/Title").text, "SETTING");
  EXPECT_EQ(game->text("Setting/MusicText").text, "Music");
  EXPECT_EQ(game->text("Setting/SoundText").text, "SFX");
  EXPECT_EQ(game->text("Setting/ExitGame/Text").text, "Exit");

  game->click("Setting/Close");
  // Closing mirrors this: the flag drops with the press, while the background stays active until
  // the animation has run out.
  EXPECT_FALSE(MaskUI::masking);
  EXPECT_TRUE(game->active(kSettingBack));  // still closing
  game->seconds(0.3f);
  EXPECT_FALSE(game->active(kSettingBack));
  EXPECT_FLOAT_EQ(game->find(kSettingPanel)->transform().localScale.x, 0.0f);
  EXPECT_NEAR(game->image(kSettingBack).color.a, 0.0f, 1e-4);
}

TEST_F(SettingsTest, TheBackKeyClosesIt) {
  start();
  open();
  game->backKey();
  EXPECT_FALSE(MaskUI::masking);
  game->seconds(0.3f);
  EXPECT_FALSE(game->active(kSettingBack));
}

TEST_F(SettingsTest, WideScreensShowTheDialogAtEightTenths) {
  // The ratios are about 2.17, 2.04, 2.0 and 1.33. Exactly 2:1 still gets the full size, so the
  // switch to 0.8 lies above 2.0 and no higher than 2.04.
  for (auto [w, h, scale] : {std::tuple{2340, 1080, 0.8f}, std::tuple{2040, 1000, 0.8f}, std::tuple{1440, 720, 1.0f},
                             std::tuple{1024, 768, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    // A local session per size, destroyed at the end of the pass before the next one opens the
    // same folder.
    MenuGame g(folder.path(), {eng::SystemLanguage::English, w, h});
    ASSERT_TRUE(g.reachMenu());
    g.click("Top/SettingBtn");
    g.seconds(0.3f);
    EXPECT_NEAR(g.find(kSettingPanel)->transform().localScale.x, scale, 1e-5);
  }
}

TEST_F(SettingsTest, SwitchesApplyAtOnceAndAreStoredInverted) {
  start();
  // A fresh install: both on, nothing stored.
  EXPECT_TRUE(SettingBackUI::musicopen);
  EXPECT_TRUE(SettingBackUI::soundopen);
  EXPECT_FALSE(game->prefs().hasKey("MusicOpen"));
  open();
  EXPECT_TRUE(game->active("Setting/Music/Open"));
  EXPECT_FALSE(game->active("Setting/Music/Close"));

  struct Step {
    const char* button;
    bool music, sound;
    // The expected stored value: 1 is off, 0 is on, and -1 stands for a key that is still absent.
    int musicPref, soundPref;
    float musicVolume, soundVolume;
  } steps[] = {
      {"Setting/Music", false, true, 1, -1, 0.0f, 1.0f},
      {"Setting/Sound", false, false, 1, 1, 0.0f, 0.0f},
      {"Setting/Music", true, false, 0, 1, 0.5f, 0.0f},
      {"Setting/Sound", true, true, 0, 0, 0.5f, 1.0f},
  };
  // The steps build on one another. After the first press music is off and stored as 1, while the
  // sound key is still absent (-1); the third press brings music back to volume 0.5 and stores 0,
  // with sound still off.
  for (const Step& s : steps) {
    game->click(s.button);
    SCOPED_TRACE(s.button);
    EXPECT_EQ(SettingBackUI::musicopen, s.music);
    EXPECT_EQ(SettingBackUI::soundopen, s.sound);
    // The fallback of -1 tells a key that was never written from a stored 0, which means on.
    EXPECT_EQ(game->prefs().getInt("MusicOpen", -1), s.musicPref);
    EXPECT_EQ(game->prefs().getInt("SoundOpen", -1), s.soundPref);
    EXPECT_FLOAT_EQ(musicVolume(), s.musicVolume);
    EXPECT_FLOAT_EQ(soundVolume(), s.soundVolume);
    // Open and Close are two children of the switch, and exactly one of them shows at a time.
    EXPECT_EQ(game->active("Setting/Music/Open"), s.music);
    EXPECT_EQ(game->active("Setting/Music/Close"), !s.music);
    EXPECT_EQ(game->active("Setting/Sound/Open"), s.sound);
    EXPECT_EQ(game->active("Setting/Sound/Close"), !s.sound);
    EXPECT_TRUE(MaskUI::masking);  // the dialog stays open
  }
}

TEST_F(SettingsTest, SwitchedOffStaysOffAtTheNextSceneAndTheNextStart) {
  start();
  open();
  game->click("Setting/Music");
  game->click("Setting/Sound");
  // Back from a match: the menu scene loads again.
  game->engine().loadScene(SceneNames::StartMenu);
  // The frames let the requested load happen and the new scene run before the results are read.
  game->frames(2);
  EXPECT_FALSE(SettingBackUI::musicopen);
  EXPECT_FALSE(SettingBackUI::soundopen);
  EXPECT_FLOAT_EQ(musicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(soundVolume(), 0.0f);
  // A later effect is silent.
  const std::string& click = GameArt::soundEffectClips()[1]->name();
  // Both counts are taken before the effect, so the checks below measure this one play and not
  // earlier clicks.
  const int audible = game->audio().audibleCount(click);
  const int plays = game->audio().playCount(click);
  SoundEffectController::Play(1);
  // A muted effect is still played and counted; it is the audible count that must not move.
  EXPECT_EQ(game->audio().playCount(click), plays + 1);
  EXPECT_EQ(game->audio().audibleCount(click), audible);

  // A new process reads the stored switches.
  game.reset();
  start();
  EXPECT_FALSE(SettingBackUI::musicopen);
  EXPECT_FALSE(SettingBackUI::soundopen);
  // Silent straight after the start, before the dialog has been opened in this session.
  EXPECT_FLOAT_EQ(musicVolume(), 0.0f);
  open();
  EXPECT_TRUE(game->active("Setting/Music/Close"));
  // Only music is switched back on. Sound stays off on purpose, since the last part of the test
  // needs it off.
  game->click("Setting/Music");
  game->engine().loadScene(SceneNames::StartMenu);
  game->frames(2);
  EXPECT_TRUE(SettingBackUI::musicopen);
  EXPECT_FLOAT_EQ(musicVolume(), 0.5f);

  // The stored "on" is read at the scene load itself, not only when the switch is pressed.
  ASSERT_FALSE(SettingBackUI::soundopen);
  // Written past the switch, so the flag and the volume can follow only when something reads the
  // store again.
  game->prefs().setInt("SoundOpen", 0);
  EXPECT_FLOAT_EQ(soundVolume(), 0.0f);  // nothing changes before the load
  game->engine().loadScene(SceneNames::StartMenu);
  game->frames(2);
  EXPECT_TRUE(SettingBackUI::soundopen);
  EXPECT_FLOAT_EQ(soundVolume(), 1.0f);
}

// The stored edge smoothing is read at start: absent or not a known value, the default, and the
// stored text is left as it was; the switch turns it on and off at once and stores it.
TEST_F(SettingsTest, TheSmoothingSwitchIsReadAtStartAppliedAtOnceAndStored) {
  // Asks for the current renderer at each call instead of keeping a pointer, because the sessions
  // are replaced during the test.
  auto rendererMode = [] { return eng::Renderer::current()->antiAliasing(); };
  struct Case {
    const char* stored;  // null: absent
    // The absent case has to come first: the folder is shared by the cases, and once a later one
    // has stored a value the key stays there.
    eng::AntiAliasing reads;
  } cases[] = {{nullptr, AntiAliasingSetting::kDefault},     {"off", eng::AntiAliasing::Off},
               {"msaa", eng::AntiAliasing::Msaa},            {"edge", eng::AntiAliasing::Edge},
               {"MSAA 8x", AntiAliasingSetting::kDefault},  {"", AntiAliasingSetting::kDefault}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    // The old session ends before the store is written, so the next start reads exactly what this
    // case put there.
    game.reset();
    if (c.stored) eng::io::PrefStore(folder.path()).setString("AntiAliasing", c.stored);
    start();
    EXPECT_EQ(rendererMode(), c.reads);
    // Starting must not write the default back: an absent key stays absent, and an unknown text
    // such as MSAA 8x is kept although the default is in use.
    EXPECT_EQ(game->prefs().hasKey("AntiAliasing"), c.stored != nullptr);
    if (c.stored) {
      EXPECT_EQ(game->prefs().getString("AntiAliasing"), c.stored);
    }
    open();
    // The switch has two states for three modes: Msaa and Edge both show as on.
    EXPECT_EQ(game->active("Setting/Smooth/Open"), c.reads != eng::AntiAliasing::Off);
    EXPECT_EQ(game->active("Setting/Smooth/Close"), c.reads == eng::AntiAliasing::Off);
  }

  // From the last case (the default, off): on, then off again, each stored and applied.
  ASSERT_EQ(rendererMode(), eng::AntiAliasing::Off);
  game->click("Setting/Smooth");
  // Switching on picks kSwitchedOn, whatever mode an earlier session had stored.
  EXPECT_EQ(rendererMode(), AntiAliasingSetting::kSwitchedOn);
  EXPECT_EQ(game->prefs().getString("AntiAliasing"), eng::antiAliasingName(AntiAliasingSetting::kSwitchedOn));
  EXPECT_TRUE(game->active("Setting/Smooth/Open"));
  game->click("Setting/Smooth");
  EXPECT_EQ(rendererMode(), eng::AntiAliasing::Off);
  EXPECT_EQ(game->prefs().getString("AntiAliasing"), "off");
  EXPECT_TRUE(game->active("Setting/Smooth/Close"));
  // A third press leaves smoothing on, so the restart below has to read a value that differs from
  // the default.
  game->click("Setting/Smooth");
  EXPECT_TRUE(MaskUI::masking);  // the dialog stays open
  game.reset();
  start();
  EXPECT_EQ(rendererMode(), AntiAliasingSetting::kSwitchedOn);
}

TEST_F(SettingsTest, ExitClosesTheDialogAndAsksWhetherToQuit) {
  start();
  open();
  game->click("Setting/ExitGame");
  // The quit dialog is already up while the settings dialog is still closing, so the two overlap
  // for a moment.
  EXPECT_TRUE(game->active(kQuitBack));
  EXPECT_TRUE(MaskUI::masking);  // held by the quit dialog now
  game->seconds(0.3f);
  EXPECT_FALSE(game->active(kSettingBack));
  EXPECT_TRUE(game->active(kQuitBack));
  // Checked again once the settings dialog is gone: the end of its closing must not clear a flag
  // that the quit dialog now holds.
  EXPECT_TRUE(MaskUI::masking);
}

TEST_F(SettingsTest, ChineseTexts) {
  // Only the language is given; the other options keep their defaults.
  start({eng::SystemLanguage::ChineseSimplified});
  open();
  EXPECT_EQ(game->text("Setting/Title").text, "设置");
  EXPECT_EQ(game->text("Setting/MusicText").text, "音乐");
  EXPECT_EQ(game->text("Setting/SoundText").text, "音效");
  EXPECT_EQ(game->text("Setting/ExitGame/Text").text, "退出游戏");
  EXPECT_EQ(game->text("Setting/SmoothText").text, "抗锯齿");
  EXPECT_EQ(game->text("Setting/Title").font, "");
}

}  // namespace
}  // namespace menutest
