#include "core/delay_event_handler.h"

#include "engine/scene/engine.h"

void DelayEventHandler::Delay(float timer_, OnTimeOverEventHandler ontimerOverEvent) {
  timer = timer_;
  onTimerOver = std::move(ontimerOverEvent);
  if (timer_ > 0) start = true;
}

void DelayEventHandler::Update() {
  if (!start) return;
  if (!(timer > 0) || !onTimerOver) return;
  timer -= engine().time().deltaTime();
  if (timer <= 0) {
    start = false;
    // Run a copy: the callback may call Delay again, which replaces onTimerOver mid-call.
    const OnTimeOverEventHandler fire = onTimerOver;
    fire();
  }
}
