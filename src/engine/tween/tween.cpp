/*
 * Builds tweens and gives handles access to them. The factories wrap each animation in a begin
 * function that reads the start value when the tween starts and returns a second function applying
 * an eased progress to it; custom passes this to the current TweenSystem, which owns the record
 * and calls both. A handle holds only numbers, so its methods look the record up anew and do
 * nothing when it is gone. The Tweens functions reach records through the system's forEach
 * instead, by id or by target object.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {
using Apply = std::function<void(float)>;

// Progress is not clamped, so an overshooting ease passes the end value: from 0 to 10, a progress
// of 1.1 sets 11.
template <typename T>
Apply lerpInto(std::function<void(T)> setter, T from, T to) {
  return [setter = std::move(setter), from, to](float t) { setter(from + (to - from) * t); };
}
}  // namespace

// With no component set, the tween depends only on the object being alive. The Component overload
// also ties it to that one component, so removing the component ends the tween while the object
// lives on.
TweenTarget::TweenTarget(Transform& t) : object(&t.gameObject()) {}
TweenTarget::TweenTarget(Component& c) : object(&c.gameObject()), component(&c) {}

Tween Tween::custom(TweenTarget target, float duration, std::function<std::function<void(float)>()> begin) {
  TweenSystem* s = TweenSystem::current();
  BM_ASSERT(s != nullptr);  // a TweenSystem must exist before any tween is made
  return s->create(target, duration, std::move(begin));
}

// The lambdas keep a raw object pointer. That relies on the system checking the target before it
// runs begin or a step. With no object, begin returns an empty function: nothing is animated, but
// the tween still runs its time and callbacks.
Tween Tween::move(TweenTarget target, glm::vec3 to, float duration) {
  GameObject* o = target.object;
  return custom(target, duration, [o, to]() -> Apply {
    if (!o) return {};
    const glm::vec3 from = o->transform().position();
    return [o, from, to](float t) { o->transform().setPosition(from + (to - from) * t); };
  });
}

Tween Tween::localMove(TweenTarget target, glm::vec3 to, float duration) {
  GameObject* o = target.object;
  return custom(target, duration, [o, to]() -> Apply {
    if (!o) return {};
    const glm::vec3 from = o->transform().localPosition;
    return [o, from, to](float t) { o->transform().localPosition = from + (to - from) * t; };
  });
}

// The RectTransform is looked up again at each step rather than captured, so a step does nothing
// if the object no longer has one.
Tween Tween::anchoredMove(TweenTarget target, glm::vec2 to, float duration) {
  GameObject* o = target.object;
  return custom(target, duration, [o, to]() -> Apply {
    ui::RectTransform* rt = o ? ui::rectOf(*o) : nullptr;
    if (!rt) return {};
    const glm::vec2 from = rt->anchoredPosition();
    return [o, from, to](float t) {
      if (ui::RectTransform* r = ui::rectOf(*o)) r->setAnchoredPosition(from + (to - from) * t);
    };
  });
}

Tween Tween::scale(TweenTarget target, glm::vec3 to, float duration) {
  GameObject* o = target.object;
  return custom(target, duration, [o, to]() -> Apply {
    if (!o) return {};
    const glm::vec3 from = o->transform().localScale;
    return [o, from, to](float t) { o->transform().localScale = from + (to - from) * t; };
  });
}

Tween Tween::scale(TweenTarget target, float to, float duration) { return scale(target, glm::vec3(to), duration); }

namespace {
// Shared by rotate and localRotate; `local` picks which rotation is both read and written.
Tween rotateImpl(TweenTarget target, glm::vec3 euler, float duration, RotateMode mode, bool local) {
  GameObject* o = target.object;
  return Tween::custom(target, duration, [o, euler, mode, local]() -> Apply {
    if (!o) return {};
    Transform& tr = o->transform();
    if (mode == RotateMode::Fast) {
      // Slerp between quaternions takes the shorter arc, so a target of 360 degrees from 0 is the
      // same orientation and gives no visible turn.
      const glm::quat from = local ? tr.localRotation : tr.rotation();
      const glm::quat to = Transform::eulerToQuat(euler);
      return [o, from, to, local](float t) {
        const glm::quat q = glm::slerp(from, to, t);
        if (local)
          o->transform().localRotation = q;
        else
          o->transform().setRotation(q);
      };
    }
    // Interpolates the angles themselves, so from 0 to 360 the halfway point is 180. The start is
    // read back as Euler angles, and the path depends on the triple that conversion yields.
    const glm::vec3 from = local ? tr.localEulerAngles() : tr.eulerAngles();
    return [o, from, euler, local](float t) {
      const glm::vec3 e = from + (euler - from) * t;
      if (local)
        o->transform().setLocalEulerAngles(e);
      else
        o->transform().setEulerAngles(e);
    };
  });
}
}  // namespace

Tween Tween::rotate(TweenTarget target, glm::vec3 euler, float duration, RotateMode mode) {
  return rotateImpl(target, euler, duration, mode, false);
}
Tween Tween::localRotate(TweenTarget target, glm::vec3 euler, float duration, RotateMode mode) {
  return rotateImpl(target, euler, duration, mode, true);
}

Tween Tween::punchScale(TweenTarget target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  GameObject* o = target.object;
  const float swings = static_cast<float>(std::max(1, vibrato));
  const float back = std::clamp(elasticity, 0.0f, 1.0f);
  return custom(target, duration,
                [o, punch, swings, back]() -> Apply {
                  if (!o) return {};
                  const glm::vec3 base = o->transform().localScale;
                  return [o, base, punch, swings, back](float t) {
                    // A decaying wave: `swings` half-waves, the backward ones shrunk by the elasticity.
                    float w = std::sin(t * 3.14159265f * swings) * (1.0f - t);
                    if (w < 0) w *= back;
                    // The end is set to the base itself, so no rounding residue of the sine stays
                    // in the scale.
                    o->transform().localScale = t >= 1.0f ? base : base + punch * w;
                  };
                })
      .ease(Ease::Linear);
}

// Writes all four channels, alpha included, so a fade running on the same graphic competes with
// it: whichever steps later in the frame decides the alpha.
Tween Tween::color(ui::Graphic& g, glm::vec4 to, float duration) {
  ui::Graphic* gp = &g;
  return custom(TweenTarget(g), duration, [gp, to]() -> Apply {
    const glm::vec4 from = gp->color;
    return [gp, from, to](float t) { gp->color = from + (to - from) * t; };
  });
}

// Touches only the alpha, leaving the other channels free for other code to change meanwhile.
Tween Tween::fade(ui::Graphic& g, float to, float duration) {
  ui::Graphic* gp = &g;
  return custom(TweenTarget(g), duration, [gp, to]() -> Apply {
    const float from = gp->color.a;
    return [gp, from, to](float t) { gp->color.a = from + (to - from) * t; };
  });
}

Tween Tween::fade(ui::CanvasGroup& g, float to, float duration) {
  ui::CanvasGroup* gp = &g;
  return custom(TweenTarget(g), duration, [gp, to]() -> Apply {
    const float from = gp->alpha;
    return [gp, from, to](float t) { gp->alpha = from + (to - from) * t; };
  });
}

// Unlike the factories that read a property, the start value is fixed when this is called, not
// when the tween starts. The setter is copied out of the begin function, which keeps its own.
Tween Tween::value(float from, float to, float duration, std::function<void(float)> setter, TweenTarget target) {
  return custom(target, duration,
                [setter = std::move(setter), from, to]() { return lerpInto<float>(setter, from, to); });
}
Tween Tween::value(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter,
                   TweenTarget target) {
  return custom(target, duration,
                [setter = std::move(setter), from, to]() { return lerpInto<glm::vec2>(setter, from, to); });
}
Tween Tween::value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter,
                   TweenTarget target) {
  return custom(target, duration,
                [setter = std::move(setter), from, to]() { return lerpInto<glm::vec3>(setter, from, to); });
}
Tween Tween::value(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter,
                   TweenTarget target) {
  return custom(target, duration,
                [setter = std::move(setter), from, to]() { return lerpInto<glm::vec4>(setter, from, to); });
}

// The wait is the duration of a tween that applies nothing, so pausing, killing and time scale act
// on it as on other tweens. Zero or negative seconds do not call `fn` here but in the tween's
// first step.
Tween Tween::delayedCall(float seconds, std::function<void()> fn, TweenTarget target) {
  return custom(target, seconds, []() { return Apply{}; }).ease(Ease::Linear).onComplete(std::move(fn));
}

// ---------------------------------------------------------------- handle

TweenRecord* Tween::record() const {
  TweenSystem* s = TweenSystem::current();
  // The serial rejects handles from an earlier system, whose slot numbers could match by chance.
  // Serials start at 1, so a default handle with 0 never matches. The generation, checked in get,
  // rejects a slot that has been reused.
  if (!s || s->serial() != system_) return nullptr;
  return s->get(slot_, generation_);
}

Tween Tween::ease(Ease e) const {
  if (TweenRecord* r = record()) r->ease = e;
  return *this;
}
Tween Tween::delay(float seconds) const {
  if (TweenRecord* r = record()) {
    r->delay = std::max(0.0f, seconds);
    // Before the start this sets the countdown afresh, even if part of an earlier delay has
    // passed. Once started, the new delay only matters for a later restart.
    if (!r->started) r->delayLeft = r->delay;
  }
  return *this;
}
Tween Tween::onComplete(std::function<void()> fn) const {
  if (TweenRecord* r = record()) r->onComplete = std::move(fn);
  return *this;
}
Tween Tween::onUpdate(std::function<void()> fn) const {
  if (TweenRecord* r = record()) r->onUpdate = std::move(fn);
  return *this;
}
Tween Tween::onStepComplete(std::function<void()> fn) const {
  if (TweenRecord* r = record()) r->onStepComplete = std::move(fn);
  return *this;
}
Tween Tween::loops(int count, LoopType type) const {
  if (TweenRecord* r = record()) {
    // Any negative count becomes -1, endless; 0 becomes a single play.
    r->loops = count < 0 ? -1 : std::max(1, count);
    r->loopType = type;
  }
  return *this;
}
Tween Tween::id(std::string identifier) const {
  if (TweenRecord* r = record()) r->id = std::move(identifier);
  return *this;
}
Tween Tween::unscaled(bool on) const {
  if (TweenRecord* r = record()) r->unscaled = on;
  return *this;
}
// The flag is read at the moment the tween finishes. Turning it on for one that has already
// finished and been kept does not remove it; that takes a kill.
Tween Tween::autoKill(bool on) const {
  if (TweenRecord* r = record()) r->autoKill = on;
  return *this;
}

void Tween::kill(bool complete) const {
  if (TweenRecord* r = record()) TweenSystem::current()->kill(*r, complete);
}
void Tween::pause() const {
  if (TweenRecord* r = record()) r->playing = false;
}
// Resumes a paused tween where it stood. A finished one stays finished, because the system skips
// complete records; use restart for that.
void Tween::play() const {
  if (TweenRecord* r = record()) r->playing = true;
}
void Tween::restart() const {
  if (TweenRecord* r = record()) TweenSystem::current()->restart(*r);
}

bool Tween::isActive() const { return record() != nullptr; }
// Also true while the delay is still counting down.
bool Tween::isPlaying() const {
  const TweenRecord* r = record();
  return r && r->playing && !r->complete;
}
bool Tween::isComplete() const {
  const TweenRecord* r = record();
  return r && r->complete;
}
float Tween::elapsed() const {
  const TweenRecord* r = record();
  return r ? r->position : 0.0f;
}
// Counts loops finished before the current one. The last loop is not added: a tween of 3 loops
// that has finished and is kept reports 2.
int Tween::completedLoops() const {
  const TweenRecord* r = record();
  return r ? r->completedLoops : 0;
}

// ---------------------------------------------------------------- by id and target

namespace {
// Runs `fn` on the live tweens with this id and returns their number. An empty id returns 0
// without looking at any tween.
int byId(std::string_view id, const std::function<void(TweenSystem&, TweenRecord&)>& fn) {
  TweenSystem* s = TweenSystem::current();
  if (!s || id.empty()) return 0;
  return s->forEach([&](const TweenRecord& r) { return r.id == id; }, [&](TweenRecord& r) { fn(*s, r); });
}
}  // namespace

int Tweens::restart(std::string_view id) {
  return byId(id, [](TweenSystem& s, TweenRecord& r) { s.restart(r); });
}
int Tweens::pause(std::string_view id) {
  return byId(id, [](TweenSystem&, TweenRecord& r) { r.playing = false; });
}
int Tweens::play(std::string_view id) {
  return byId(id, [](TweenSystem&, TweenRecord& r) { r.playing = true; });
}
int Tweens::kill(std::string_view id, bool complete) {
  return byId(id, [complete](TweenSystem& s, TweenRecord& r) { s.kill(r, complete); });
}
// The empty action leaves only forEach's count of matches.
int Tweens::countById(std::string_view id) {
  return byId(id, [](TweenSystem&, TweenRecord&) {});
}
int Tweens::killTarget(TweenTarget target, bool complete) {
  TweenSystem* s = TweenSystem::current();
  if (!s || !target.object) return 0;
  // Matches by object id, so tweens bound to any component of the object are included; the
  // target's own component is not compared.
  const uint64_t id = target.object->id();
  return s->forEach([&](const TweenRecord& r) { return r.targetId == id; },
                    [&](TweenRecord& r) { s->kill(r, complete); });
}
std::size_t Tweens::activeCount() {
  TweenSystem* s = TweenSystem::current();
  return s ? s->activeCount() : 0;
}

}  // namespace eng
