/*
 * A static call freezes the engine's time scale and raises a shared flag; the component's Update
 * then steps the scale back until recovery ends.
 */
#include "match/time_controller.h"

#include "engine/scene/engine.h"

TimeController::~TimeController() {
  // A later Awake may have replaced this instance; leave that one registered.
  if (instance_ == this) instance_ = nullptr;
}

void TimeController::Awake() {
  instance_ = this;
  freeze_ = TimeFreeze(addspeed);
}

void TimeController::StartTimePause() {
  eng::Engine* e = eng::Engine::current();
  if (!e) return;
  timepause = true;
  if (instance_) {
    // Rebuilt to pick up an addspeed changed since Awake.
    instance_->freeze_ = TimeFreeze(instance_->addspeed);
    e->time().setTimeScale(instance_->freeze_.Start());
  } else {
    e->time().setTimeScale(0);
  }
}

void TimeController::Update() {
  if (!timepause) return;
  if (!freeze_.recovering()) freeze_.Start();  // the freeze was started before this component woke
  engine().time().setTimeScale(freeze_.Update(engine().time().timeScale()));
  timepause = freeze_.recovering();
}
