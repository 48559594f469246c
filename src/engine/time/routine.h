#pragma once
// Waiting routines: C++20 coroutines owned by a component. A routine runs synchronously until its
// first co_await; the scheduler resumes it in the routines phase of a later frame. Routines are
// dropped (their frames destroyed, the rest never runs) when the owner is destroyed or its object
// deactivated.
#include <coroutine>
#include <functional>
#include <utility>

namespace eng {

// Suspends for a number of scaled seconds (time scale 0 never ends the wait).
struct WaitForSeconds {
  float seconds;
};
// Suspends for a number of real seconds, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
};
// Suspends until the next frame's routines phase.
struct NextFrame {};
// Suspends until the predicate holds, checked once per frame.
struct WaitUntil {
  std::function<bool()> predicate;
};

class Routine {
 public:
  enum class WaitKind { None, Scaled, Realtime, Frame, Until };
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double resumeAt = 0;           // scaled or unscaled engine time
    long long suspendedFrame = 0;  // never resumed in the frame it suspended in
    std::function<bool()> until;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

}  // namespace eng
