#pragma once
// Tweens: a value moving from where it is to a target over a duration, on scaled game time
// (time scale 0 holds every tween, 1.2 runs them 20% faster) unless made unscaled.
//
//   tweener = Tween::scale(body, glm::vec3(1.0f), 0.2f).ease(Ease::OutBack).onComplete([this] { ... });
//   tweener.kill();                       // stop where it is; kill(true) jumps to the end first
//   Tweens::restart("BoxTimer");          // every tween carrying that id
//
// The start value is read when the tween starts (after its delay), so two tweens queued one
// after another compose. A tween bound to an object (the transform or component it animates)
// dies silently as soon as that object is destroyed: no callback ever reaches a dead object.
// A Tween is a small handle; it may outlive its tween, and then every call on it does nothing.
// A tween created before the frame's tween phase takes its first step in that phase; one
// created from a tween callback starts in the next frame. Tweens need a TweenSystem.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/tween/ease.h"

namespace eng {

class GameObject;
class Transform;
class Component;
class TweenSystem;
namespace ui {
class Graphic;
class CanvasGroup;
}  // namespace ui

enum class LoopType { Restart, Yoyo };
// Fast takes the shortest way to the target rotation; FastBeyond360 turns through the Euler
// angles as given, so (0, 0, 360) is a full turn.
enum class RotateMode { Fast, FastBeyond360 };

// What a tween animates, so it can stop when that dies. Made implicitly from an object, a
// transform or a component.
struct TweenTarget {
  GameObject* object = nullptr;
  const Component* component = nullptr;  // set when a component's own value is animated
  TweenTarget() = default;
  TweenTarget(GameObject& o) : object(&o) {}  // NOLINT: implicit on purpose
  TweenTarget(GameObject* o) : object(o) {}   // NOLINT
  TweenTarget(Transform& t);                  // NOLINT
  TweenTarget(Component& c);                  // NOLINT
};

class Tween {
 public:
  Tween() = default;

  // ---- transforms
  static Tween move(TweenTarget target, glm::vec3 worldPosition, float duration);
  static Tween localMove(TweenTarget target, glm::vec3 localPosition, float duration);
  // The RectTransform's anchoredPosition.
  static Tween anchoredMove(TweenTarget target, glm::vec2 anchoredPosition, float duration);
  static Tween scale(TweenTarget target, glm::vec3 localScale, float duration);
  static Tween scale(TweenTarget target, float uniformScale, float duration);
  static Tween rotate(TweenTarget target, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
  static Tween localRotate(TweenTarget target, glm::vec3 eulerDegrees, float duration,
                           RotateMode mode = RotateMode::Fast);
  // A springy bump of the scale that settles back where it began (a counter that "pops").
  static Tween punchScale(TweenTarget target, glm::vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

  // ---- colours (Image, Text) and group alpha
  static Tween color(ui::Graphic& graphic, glm::vec4 color, float duration);
  static Tween fade(ui::Graphic& graphic, float alpha, float duration);
  static Tween fade(ui::CanvasGroup& group, float alpha, float duration);

  // ---- anything else
  static Tween value(float from, float to, float duration, std::function<void(float)> setter, TweenTarget target = {});
  static Tween value(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter,
                     TweenTarget target = {});
  static Tween value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter,
                     TweenTarget target = {});
  static Tween value(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter,
                     TweenTarget target = {});
  // From whatever the getter reads when the tween starts, to `end`.
  template <typename T>
  static Tween to(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                  TweenTarget target = {}) {
    return custom(target, duration, [getter = std::move(getter), setter = std::move(setter), end]() {
      const T from = getter();
      return std::function<void(float)>([setter, from, end](float t) { setter(from + (end - from) * t); });
    });
  }
  // Runs `fn` after `seconds` of tween time.
  static Tween delayedCall(float seconds, std::function<void()> fn, TweenTarget target = {});
  // The building block: `begin` runs when the tween starts and returns the function that applies
  // an eased progress (0 start, 1 end; may overshoot).
  static Tween custom(TweenTarget target, float duration, std::function<std::function<void(float)>()> begin);

  // ---- settings, chained; each returns the same handle
  Tween ease(Ease e) const;
  Tween delay(float seconds) const;
  Tween onComplete(std::function<void()> fn) const;
  Tween onUpdate(std::function<void()> fn) const;
  Tween onStepComplete(std::function<void()> fn) const;  // after each loop
  // Plays `count` times in all (-1 forever), restarting or going back and forth.
  Tween loops(int count, LoopType type = LoopType::Restart) const;
  Tween id(std::string identifier) const;
  Tween unscaled(bool on = true) const;
  // Off keeps a finished tween (at its end) so it can be restarted, as scene animations are.
  Tween autoKill(bool on) const;

  // ---- control
  void kill(bool complete = false) const;
  void complete() const { kill(true); }
  void pause() const;
  void play() const;
  // Back to the start value, and playing from the beginning (delay included).
  void restart() const;

  bool isActive() const;    // not killed
  bool isPlaying() const;   // active, not paused, not finished
  bool isComplete() const;  // finished and kept (autoKill off)
  float elapsed() const;    // seconds into the current loop
  int completedLoops() const;
  explicit operator bool() const { return isActive(); }

 private:
  friend class TweenSystem;
  Tween(uint32_t system, uint32_t slot, uint32_t generation) : system_(system), slot_(slot), generation_(generation) {}
  struct TweenRecord* record() const;
  uint32_t system_ = 0;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Operations on every tween with an identifier, or on an object.
class Tweens {
 public:
  // Each returns how many tweens it touched.
  static int restart(std::string_view id);
  static int pause(std::string_view id);
  static int play(std::string_view id);
  static int kill(std::string_view id, bool complete = false);
  static int killTarget(TweenTarget target, bool complete = false);
  static int countById(std::string_view id);
  static std::size_t activeCount();
};

}  // namespace eng
