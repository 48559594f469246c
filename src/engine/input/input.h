#pragma once
// Keys, the "Horizontal" axis, the back key and pointer events.
//
// The app owns the one SDL_PollEvent loop and hands every event to handleEvent() before it steps
// the engine; beginFrame() (run on Phase::Input once attach()ed) turns what arrived since the last
// frame into this frame's states: getKeyDown is true in the one frame after the key went down,
// getKeyUp in the one frame after it went up, getKey while it is held. A press and release that
// both arrive between two frames still give one frame of down and up.
//
// Several devices can hold one key (keyboard Escape and a controller's B); the key is held while
// any of them holds it. Keyboard keys are read by position (scancodes), so the A/D and J/K/L keys
// sit under the same fingers on any layout.
//
// Controller mapping: Back and B -> Escape, d-pad left/right -> Left/Right, A -> J (light hit),
// X -> K (hard hit), Y -> L (jump hit); the left stick feeds "Horizontal" through a dead zone.
//
// "Horizontal" is raw: keys give exactly -1, 0 or +1 the frame they change, with no smoothing or
// gravity, and the stick adds its value; the sum is clamped to -1 .. 1.
//
// Mouse and touch go to the PointerSink as pointers (mouse 0, touches 1, 2, ...); the middle
// mouse button is the key MouseMiddle. Touch-emulated mouse events are ignored, since the touches
// themselves arrive. Losing focus (or going to the background) releases every key and cancels
// every held pointer, without releases that could click.
#include <SDL.h>

#include <array>
#include <bitset>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/key.h"
#include "engine/input/pointer_sink.h"

namespace eng {

class Engine;

class Input {
 public:
  static constexpr float kStickDeadZone = 0.2f;  // of full deflection

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The one Input, or null.
  static Input* current();

  void attach(Engine& engine);
  void detach();

  void handleEvent(const SDL_Event& e);
  void beginFrame();

  bool getKey(Key k) const { return held_[idx(k)]; }
  bool getKeyDown(Key k) const { return down_[idx(k)]; }
  bool getKeyUp(Key k) const { return up_[idx(k)]; }
  // By name ("Escape", "J"); an unknown name reads as not pressed.
  bool getKey(std::string_view name) const;
  bool getKeyDown(std::string_view name) const;
  bool getKeyUp(std::string_view name) const;
  // The back key went down this frame.
  bool backPressed() const { return getKeyDown(Key::Escape); }

  // "Horizontal" in -1 .. 1 (+1 is Right/D); any other name reads 0.
  float getAxis(std::string_view name) const;
  float horizontal() const;

  // Where pointers and text go; null drops them.
  void setPointerSink(PointerSink* sink) { sink_ = sink; }
  PointerSink* pointerSink() const { return sink_; }
  // Pointer pixels = window coordinates scaled by drawable / window size (high-density screens).
  void setWindowSize(int w, int h);
  void setDrawableSize(int w, int h);

  // ---- synthetic input for the automation driver (same frame rules as real keys)
  // Returns false for an unknown key name.
  bool injectKey(std::string_view name, bool down);
  // Down for the next frame, up the frame after. A tap while the last one is still down follows
  // its release (down again the frame after the up).
  bool tapKey(std::string_view name);
  void injectKey(Key k, bool down);
  void tapKey(Key k);
  void injectText(const std::string& utf8);

  int controllerCount() const { return static_cast<int>(controllers_.size()); }
  // Releases every key and cancels every held pointer (focus lost, app sent to the background).
  void releaseAll();

 private:
  enum Source { Keyboard, Mouse, Controller, Synthetic, SourceCount };
  static int idx(Key k) { return static_cast<int>(k); }
  void refresh(Key k);
  void setSource(Key k, Source s, bool on);
  bool keyboardHolds(Key k) const;
  bool controllerHolds(Key k) const;
  glm::vec2 toPixels(float windowX, float windowY) const;
  void pointerDown(int id, glm::vec2 px);
  void pointerUp(int id, glm::vec2 px);

  std::bitset<kKeyCount> held_, down_, up_, pendingDown_, pendingUp_;
  std::array<std::bitset<SourceCount>, kKeyCount> sources_{};
  std::bitset<kKeyCount> tapQueued_, tapArmed_, tapLater_, tapPressNow_;
  std::set<int> scancodesHeld_;
  // Controllers by joystick instance id, with the buttons each holds and its left stick (-1 .. 1).
  struct Pad {
    SDL_GameController* handle = nullptr;
    std::set<int> buttons;
    float stickX = 0;
  };
  std::map<SDL_JoystickID, Pad> controllers_;
  std::map<SDL_FingerID, int> fingers_;    // finger -> pointer id
  std::map<int, glm::vec2> pointersDown_;  // pointer id -> last position
  PointerSink* sink_ = nullptr;
  glm::vec2 window_{1280, 720};
  glm::vec2 drawable_{1280, 720};
  Engine* engine_ = nullptr;
  int hook_ = 0;
};

}  // namespace eng
