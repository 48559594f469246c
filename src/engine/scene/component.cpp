/*
 * Forwards to the owner and its engine, which hold the component lists and routines; only the
 * component's own flags are read or set here.
 */
#include "engine/scene/component.h"

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Before Awake only the flag changes; Engine::awaken() reads it later. Disabling needs no check
  // for an active object, since disableComponent() ignores a component whose OnEnable is not in
  // effect.
  if (!awoken_ || destroyed_) return;
  if (e && owner_->activeInHierarchy()) engine().enableComponent(this);
  if (!e) engine().disableComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

RoutineId Component::startRoutine(Routine routine) {
  // A routine cannot start on an inactive object; it would be dropped at once anyway.
  if (!owner_->activeInHierarchy() || destroyed_) return {};
  return engine().routines().start(this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) { engine().routines().stop(id); }
void Component::stopAllRoutines() { engine().routines().stopAll(this); }

}  // namespace eng
