/*
 * Feeds hand-built SDL events and injected keys into an eng::Input and checks what a frame then
 * sees. Key and stick changes become visible at beginFrame, so those tests go in the order events,
 * beginFrame, expectations. Pointer, text and wheel events reach the sink without waiting for a
 * frame, and a recording sink turns them into strings to compare. The controller tests use a
 * virtual SDL pad and skip themselves where it cannot be opened. The last test leaves the frame
 * advance to the engine's own step.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/engine.h"

namespace {

// The scancode and the keycode are set independently. Tests of held keys pass only the scancode,
// and the sink test also passes sym, because the sink's keyDown receives a keycode.
SDL_Event keyEvent(SDL_Scancode sc, bool down, bool repeat = false, SDL_Keycode sym = SDLK_UNKNOWN) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// One frame's view of a key: held, down this frame, up this frame.
struct KeyFrame {
  bool held, down, up;
  bool operator==(const KeyFrame& o) const { return held == o.held && down == o.down && up == o.up; }
};
// Lets a failed EXPECT_EQ show the three states as digits: {110} is the first frame of a press,
// {001} the frame of its release.
std::ostream& operator<<(std::ostream& os, const KeyFrame& f) { return os << "{" << f.held << f.down << f.up << "}"; }

KeyFrame frameOf(const eng::Input& in, eng::Key k) { return {in.getKey(k), in.getKeyDown(k), in.getKeyUp(k)}; }

TEST(InputKeys, DownAndUpLastOneFrameEachAndATapSpansTwoFrames) {
  eng::Input in;
  struct Step {
    const char* what;
    std::vector<SDL_Event> events;
    bool tap;
    KeyFrame expect;
  };
  // All rows run on the same Input, so each starts from the state the row before left and their
  // order matters. A tap made while the key is still down is not lost: it gives a release, a new
  // press and a release over three frames.
  const Step steps[] = {
      {"press", {keyEvent(SDL_SCANCODE_J, true)}, false, {true, true, false}},
      {"held, with key repeats", {keyEvent(SDL_SCANCODE_J, true, true)}, false, {true, false, false}},
      {"release", {keyEvent(SDL_SCANCODE_J, false)}, false, {false, false, true}},
      {"idle", {}, false, {false, false, false}},
      {"press and release between two frames",
       {keyEvent(SDL_SCANCODE_J, true), keyEvent(SDL_SCANCODE_J, false)},
       false,
       {false, true, true}},
      {"idle again", {}, false, {false, false, false}},
      {"tap: down this frame", {}, true, {true, true, false}},
      {"tap: up the next", {}, false, {false, false, true}},
      {"after the tap", {}, false, {false, false, false}},
      {"tap", {}, true, {true, true, false}},
      {"tapped again while down: first the release", {}, true, {false, false, true}},
      {"then the second press", {}, false, {true, true, false}},
      {"and its release", {}, false, {false, false, true}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    for (const SDL_Event& e : s.events) in.handleEvent(e);
    if (s.tap) {
      EXPECT_TRUE(in.tapKey("J"));
    }
    // Events and taps go in before this call, which makes them the state of the new frame. With no
    // new events it still ends the one-frame down and up states.
    in.beginFrame();
    EXPECT_EQ(frameOf(in, eng::Key::J), s.expect);
  }
}

TEST(InputKeys, AKeyHeldByTwoDevicesIsReleasedWhenBothLetGoAndNamesAreExact) {
  eng::Input in;
  // Three sources now hold the same key: the main Enter, the keypad Enter and an injected press.
  // The key goes up only when the last of them lets go, so dropping two of the three below must
  // not report a release.
  in.handleEvent(keyEvent(SDL_SCANCODE_RETURN, true));
  in.handleEvent(keyEvent(SDL_SCANCODE_KP_ENTER, true));
  in.injectKey(eng::Key::Return, true);
  in.beginFrame();
  EXPECT_TRUE(in.getKeyDown("Return"));
  in.handleEvent(keyEvent(SDL_SCANCODE_RETURN, false));
  in.injectKey(eng::Key::Return, false);
  in.beginFrame();
  EXPECT_TRUE(in.getKey("Return")) << "keypad Enter still holds it";
  EXPECT_FALSE(in.getKeyUp("Return"));
  in.handleEvent(keyEvent(SDL_SCANCODE_KP_ENTER, false));
  in.beginFrame();
  EXPECT_TRUE(in.getKeyUp("Return"));

  EXPECT_FALSE(in.injectKey("return", true)) << "names are case-sensitive";
  // An unknown name is refused with false by the calls that change keys, and simply reads as not
  // held in getKey.
  EXPECT_FALSE(in.tapKey("Shift"));
  EXPECT_FALSE(in.getKey("Nope"));
  // Every key's name must lead back to that same key. Two keys sharing a name would fail here,
  // since one name cannot give both.
  for (int i = 0; i < eng::kKeyCount; ++i)
    EXPECT_EQ(eng::keyFromName(eng::keyName(static_cast<eng::Key>(i))), static_cast<eng::Key>(i));
}

TEST(InputKeys, BackKeyComesFromEscapeAndAndroidBackAndMiddleMouseIsAKey) {
  eng::Input in;
  for (SDL_Scancode sc : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    in.handleEvent(keyEvent(sc, true));
    in.beginFrame();
    EXPECT_TRUE(in.backPressed()) << SDL_GetScancodeName(sc);
    // Released again before the next scancode, so that the second one has to raise backPressed by
    // itself instead of finding the key still held.
    in.handleEvent(keyEvent(sc, false));
    in.beginFrame();
  }
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.button = SDL_BUTTON_MIDDLE;
  in.handleEvent(m);
  in.beginFrame();
  EXPECT_TRUE(in.getKeyDown(eng::Key::MouseMiddle));
}

TEST(InputAxis, HorizontalFromKeysIsRawAndOpposingKeysCancel) {
  eng::Input in;
  struct Case {
    std::vector<SDL_Scancode> held;
    float expect;
  };
  // Two keys for the same direction count once, so Right with D gives 1 and not 2. Left with D
  // gives -1 + 1 = 0.
  const Case cases[] = {
      {{}, 0.0f},
      {{SDL_SCANCODE_RIGHT}, 1.0f},
      {{SDL_SCANCODE_D}, 1.0f},
      {{SDL_SCANCODE_LEFT}, -1.0f},
      {{SDL_SCANCODE_A}, -1.0f},
      {{SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, 1.0f},
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_D}, 0.0f},
  };
  for (const Case& c : cases) {
    for (SDL_Scancode sc : c.held) in.handleEvent(keyEvent(sc, true));
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), c.expect) << "the same frame the keys went down: no smoothing";
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.0f);
    // Everything is let go before the next case, which therefore starts from an axis at rest.
    for (SDL_Scancode sc : c.held) in.handleEvent(keyEvent(sc, false));
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.horizontal(), 0.0f);
  }
}

// A virtual game controller, so the controller path runs without hardware.
class InputController : public ::testing::Test {
 protected:
  // GTEST_SKIP leaves SetUp at once and the test body does not run, but TearDown still does. That
  // is why device_ starts at -1: TearDown detaches only a pad that was really attached.
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device_ < 0) GTEST_SKIP() << SDL_GetError();
    // The event is handed over directly, as no SDL event loop runs here. In an added event, which
    // is the device index; the button, axis and removed events carry the instance id instead, so
    // both numbers are kept.
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = device_;
    in.handleEvent(added);
    if (in.controllerCount() != 1) GTEST_SKIP() << "the virtual pad did not open as a controller";
    instance_ = SDL_JoystickGetDeviceInstanceID(device_);
  }
  void TearDown() override {
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = instance_;
    e.cbutton.button = static_cast<Uint8>(b);
    in.handleEvent(e);
  }
  void stick(float x) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = instance_;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // Maps -1..1 to -32767..32767, which fits a Sint16 at both ends.
    e.caxis.value = static_cast<Sint16>(x * 32767);
    in.handleEvent(e);
  }
  eng::Input in;
  int device_ = -1;
  SDL_JoystickID instance_ = -1;
};

TEST_F(InputController, BackAndBAreTheBackKeyAndTheFaceButtonsAreStrokes) {
  const std::pair<SDL_GameControllerButton, eng::Key> map[] = {
      {SDL_CONTROLLER_BUTTON_B, eng::Key::Escape}, {SDL_CONTROLLER_BUTTON_BACK, eng::Key::Escape},
      {SDL_CONTROLLER_BUTTON_A, eng::Key::J},      {SDL_CONTROLLER_BUTTON_X, eng::Key::K},
      {SDL_CONTROLLER_BUTTON_Y, eng::Key::L},      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, eng::Key::Left},
  };
  // B and Back share Escape, so each button is released before the next is pressed; otherwise the
  // second press would find the key already down and getKeyDown would stay false.
  for (auto [b, k] : map) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(b));
    button(b, true);
    in.beginFrame();
    EXPECT_TRUE(in.getKeyDown(k));
    button(b, false);
    in.beginFrame();
    EXPECT_TRUE(in.getKeyUp(k));
  }
}

TEST_F(InputController, StickHasADeadZoneAndAddsToTheKeys) {
  struct Case {
    float stick;
    bool rightKey;
    float expect;
  };
  const float dz = eng::Input::kStickDeadZone;
  // Past the dead zone the rest of the travel is stretched to 0..1. Half way, ((1 + dz) / 2 - dz)
  // / (1 - dz) = 0.5, whatever dz is. With the Right key held, the rescaled stick value is added
  // to 1 and the sum is limited to 1.
  const Case cases[] = {
      {0.1f, false, 0.0f},  // resting drift
      {1.0f, false, 1.0f},
      {-1.0f, false, -1.0f},
      {(1 + dz) / 2, false, 0.5f},  // half way between the dead zone and the end
      {-0.6f, true, 1.0f - (0.6f - dz) / (1 - dz)},
      {1.0f, true, 1.0f},  // clamped
  };
  for (const Case& c : cases) {
    // The stick keeps its last position until another motion event, so every case sets it, even
    // the resting one.
    stick(c.stick);
    if (c.rightKey) in.injectKey(eng::Key::Right, true);
    in.beginFrame();
    EXPECT_NEAR(in.horizontal(), c.expect, 1e-3f) << "stick " << c.stick;
    // Runs for the cases without the key too, where there is nothing to release. The next case
    // then starts with the stick alone.
    in.injectKey(eng::Key::Right, false);
  }
  // The last case left the stick at full right. Removing the pad must clear that value, or the
  // axis would stay at 1 with no device left to bring it back.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = instance_;
  in.handleEvent(removed);
  in.beginFrame();
  EXPECT_EQ(in.controllerCount(), 0);
  EXPECT_FLOAT_EQ(in.horizontal(), 0.0f);
}

// Records what reaches the UI.
struct RecordingSink : eng::PointerSink {
  // One log for all callbacks, so comparing it checks the order between kinds of events as well as
  // their contents.
  std::vector<std::string> log;
  void pointerDown(int id, glm::vec2 p) override { log.push_back("down " + std::to_string(id) + " " + xy(p)); }
  void pointerUp(int id, glm::vec2 p) override { log.push_back("up " + std::to_string(id) + " " + xy(p)); }
  void pointerMove(int id, glm::vec2 p) override { log.push_back("move " + std::to_string(id) + " " + xy(p)); }
  void textInput(const std::string& t) override { log.push_back("text " + t); }
  void textEditing(const std::string& t) override { log.push_back("editing " + t); }
  void scroll(glm::vec2 p, float n) override {
    log.push_back("scroll " + xy(p) + " " + std::to_string(static_cast<int>(n)));
  }
  void cancelPointers() override { log.push_back("cancel"); }
  void keyDown(SDL_Keycode k) override { log.push_back("key " + std::to_string(k)); }
  static std::string xy(glm::vec2 p) {
    // Coordinates are cut to whole pixels, which keeps the expected strings free of float
    // formatting.
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
};

TEST(InputPointers, MouseAndTouchReachTheSinkInPixelsAndEmulatedMouseIsIgnored) {
  eng::Input in;
  RecordingSink sink;
  in.setPointerSink(&sink);
  // Mouse positions come in window points and are scaled by drawable over window, here 1280 / 640
  // = 2, so 100,50 arrives as 200,100.
  in.setWindowSize(640, 360);
  in.setDrawableSize(1280, 720);  // a high-density screen: two pixels a point
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 50;
  in.handleEvent(e);
  // The event is reused with its button and position, so the release lands on the same pixel as
  // the press.
  e.type = SDL_MOUSEBUTTONUP;
  in.handleEvent(e);
  e.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch
  e.type = SDL_MOUSEBUTTONDOWN;
  in.handleEvent(e);

  // Finger positions are fractions of the window, not points: 0.5 of 1280 is 640 and 0.25 of 720
  // is 180.
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 77;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  in.handleEvent(f);
  f.tfinger.fingerId = 78;  // a second finger gets the next id
  in.handleEvent(f);
  // Finger 77 must keep id 1 although 78 came down after it. Its x of 0.75 gives 960, and the
  // release reuses that position.
  f.type = SDL_FINGERMOTION;
  f.tfinger.fingerId = 77;
  f.tfinger.x = 0.75f;
  in.handleEvent(f);
  f.type = SDL_FINGERUP;
  in.handleEvent(f);

  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::snprintf(t.text.text, sizeof t.text.text, "%s", "羽");
  in.handleEvent(t);
  SDL_Event ed{};
  ed.type = SDL_TEXTEDITING;
  std::snprintf(ed.edit.text, sizeof ed.edit.text, "%s", "yu");
  in.handleEvent(ed);
  in.handleEvent(keyEvent(SDL_SCANCODE_BACKSPACE, true, false, SDLK_BACKSPACE));
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.preciseY = -2;
  // A flipped wheel reports its amount with the opposite sign, so -2 reaches the sink as 2. The
  // pointer position is scaled like a mouse position, from 10,20 to 20,40.
  w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  w.wheel.mouseX = 10;
  w.wheel.mouseY = 20;
  in.handleEvent(w);

  const std::vector<std::string> expected = {
      "down 0 200,100", "up 0 200,100",   "down 1 640,180",
      "down 2 640,180", "move 1 960,180", "up 1 960,180",
      "text 羽",        "editing yu",     "key " + std::to_string(SDLK_BACKSPACE),
      "scroll 20,40 2"};
  EXPECT_EQ(sink.log, expected);
}

TEST(InputPointers, LosingFocusReleasesHeldKeysAndCancelsPointersWithoutAClick) {
  eng::Input in;
  RecordingSink sink;
  in.setPointerSink(&sink);
  // A key and a finger are both down when the focus goes. No release event follows for either, so
  // the focus event alone has to end them.
  in.handleEvent(keyEvent(SDL_SCANCODE_RIGHT, true));
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 5;
  f.tfinger.x = 0.1f;
  f.tfinger.y = 0.1f;
  in.handleEvent(f);
  in.beginFrame();
  ASSERT_FLOAT_EQ(in.horizontal(), 1.0f);
  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in.handleEvent(w);
  in.beginFrame();
  // The lost key ends like a normal release, with one frame of getKeyUp, so code waiting for the
  // key to go up still sees it.
  EXPECT_TRUE(in.getKeyUp(eng::Key::Right));
  EXPECT_FLOAT_EQ(in.horizontal(), 0.0f) << "the role stops instead of running on";
  EXPECT_EQ(sink.log.back(), "cancel") << "a release here could click the button under the finger";
  in.handleEvent(w);
  EXPECT_EQ(sink.log.back(), "cancel") << "nothing left to cancel";
}

TEST(InputEngine, FrameStatesAdvanceOnTheEnginesInputPhase) {
  eng::Engine engine;
  eng::Input in;
  in.attach(engine);
  engine.registerScene("S", [](eng::Engine&) {});
  engine.loadSceneNow("S");
  // This test does not call beginFrame itself. The first step has to show the press and the second
  // the release, so each step must advance the input exactly once.
  in.tapKey(eng::Key::Space);
  engine.step(1.0f / 60);
  EXPECT_TRUE(in.getKeyDown("Space"));
  engine.step(1.0f / 60);
  EXPECT_TRUE(in.getKeyUp("Space"));
  EXPECT_EQ(eng::Input::current(), &in);
}

}  // namespace
