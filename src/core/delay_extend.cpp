/*
 * Supplies the waiting routine and finds or adds the timer that an object's components share.
 */
#include "core/delay_extend.h"

#include "engine/scene/game_object.h"

// Both parameters are taken by value, so they live in the coroutine's frame through the wait.
eng::Routine DelayExtend::DelayEvent(float seconds, std::function<void()> delayEvent) {
  co_await eng::WaitForSeconds{seconds};
  if (delayEvent) delayEvent();
}

DelayEventHandler* DelayExtend::GetDelayEventHandler(eng::Component* behaviour) {
  eng::GameObject& obj = behaviour->gameObject();
  if (auto* h = obj.getComponent<DelayEventHandler>()) return h;
  return &obj.addComponent<DelayEventHandler>();
}
