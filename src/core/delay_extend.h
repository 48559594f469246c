#pragma once
// Running an action once after a number of scaled seconds, in two forms:
//   NewDelay - a waiting routine owned by a component; several may run on one component, and each
//              is dropped (its action never runs) if the component's object is deactivated or
//              destroyed first.
//   Delay    - the object's single DelayEventHandler, armed with one pending action; a later Delay
//              on any component of the same object replaces it.
#include <functional>
#include <type_traits>

#include "core/delay_event_handler.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

class DelayExtend {
 public:
  DelayExtend() = delete;

  template <typename T>
  static void NewDelay(T* selfBehaviour, float seconds, std::function<void()> delayEvent) {
    static_assert(std::is_base_of_v<eng::Component, T>);
    selfBehaviour->startRoutine(DelayEvent(seconds, std::move(delayEvent)));
  }

  // The waiting routine, not yet started: one wait of `seconds` scaled seconds, then the action.
  // Even a wait of 0 ends at a later frame, never inside the call that starts it.
  static eng::Routine DelayEvent(float seconds, std::function<void()> delayEvent);

  // The handler on the object carrying `behaviour`, added when the object has none.
  static DelayEventHandler* GetDelayEventHandler(eng::Component* behaviour);

  // Arms the object's handler; returns `behaviour` for chaining.
  template <typename T>
  static T* Delay(T* behaviour, float timer, DelayEventHandler::OnTimeOverEventHandler onTimerOverHandler) {
    static_assert(std::is_base_of_v<eng::Component, T>);
    GetDelayEventHandler(behaviour)->Delay(timer, std::move(onTimerOverHandler));
    return behaviour;
  }
};
