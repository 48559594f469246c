/*
 * Drives coroutines from one wait to the next. Starting a routine takes the frame handle out of
 * the Routine and resumes it at once; each co_await then passes through an await_transform
 * overload, which notes in the promise what to wait for and in which frame. On later frames update
 * asks ready about the entries and resumes those whose wait is over. Entries are addressed by
 * index during that walk, so cancelled ones are erased only after it ends.
 */
#include "engine/time/routine_scheduler.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/base/log.h"
#include "engine/time/frame_clock.h"

namespace eng {
namespace {
const FrameClock* g_clock = nullptr;  // the clock of the scheduler now resuming or starting a routine
}

// Rethrows the active exception to learn its type and logs it, then ends the process; the
// scheduler never gets control back from a routine that threw.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    logError(std::string("routine threw: ") + e.what());
  } catch (...) {
    logError("routine threw an unknown exception");
  }
  std::abort();
}

// The deadline is absolute: at time 2.0 a wait of 0.5 stores 2.5. Zero or negative seconds still
// wait for a later frame, because suspendedFrame is checked before the deadline.
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  kind = WaitKind::Scaled;
  resumeAt = (g_clock ? g_clock->time() : 0.0) + w.seconds;
  suspendedFrame = g_clock ? g_clock->frameCount() : 0;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  kind = WaitKind::Realtime;
  resumeAt = (g_clock ? g_clock->unscaledTime() : 0.0) + w.seconds;
  suspendedFrame = g_clock ? g_clock->frameCount() : 0;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  kind = WaitKind::Frame;
  suspendedFrame = g_clock ? g_clock->frameCount() : 0;
  return {};
}
// The predicate moves into the promise and so lives as long as the coroutine frame. It is not
// tested here: even one that already holds is first asked in a later frame.
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  kind = WaitKind::Until;
  until = std::move(w.predicate);
  suspendedFrame = g_clock ? g_clock->frameCount() : 0;
  return {};
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::start(Component* owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  const uint64_t id = nextId_++;
  entries_.push_back(Entry{id, owner, h});
  resume(entries_.size() - 1);
  if (!walking_) compact();
  // The first run may have finished the routine or stopped it, and compact may have erased its
  // entry, so the id is handed out only if a live entry is still found.
  for (const auto& e : entries_)
    if (e.id == id && e.handle && !e.cancelled) return RoutineId{id};
  return {};
}

void RoutineScheduler::resume(std::size_t index) {
  const FrameClock* saved = g_clock;
  // The await_transform overloads read this pointer. The previous value is restored afterwards
  // because a routine can start another one, which nests this call.
  g_clock = &clock_;
  Routine::Handle h = entries_[index].handle;
  const uint64_t id = entries_[index].id;
  entries_[index].running = true;
  h.resume();
  g_clock = saved;
  // The vector may have grown while the routine ran; find the entry again by id.
  for (auto& e : entries_) {
    if (e.id != id) continue;
    e.running = false;
    // A routine stopped while it was running could not be destroyed under its own feet; that is
    // done here, once it has suspended or ended.
    if (h.done() || e.cancelled) {
      h.destroy();
      e.handle = {};
      e.cancelled = true;
    }
    break;
  }
}

bool RoutineScheduler::ready(const Entry& e) const {
  const auto& p = e.handle.promise();
  if (p.suspendedFrame >= clock_.frameCount()) return false;
  switch (p.kind) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::Frame:
      return true;
    case Routine::WaitKind::Scaled:
      // The small tolerance lets a deadline count as reached when rounding leaves the clock a hair
      // short of it.
      return clock_.time() + 1e-9 >= p.resumeAt;
    case Routine::WaitKind::Realtime:
      return clock_.unscaledTime() + 1e-9 >= p.resumeAt;
    case Routine::WaitKind::Until:
      return !p.until || p.until();
  }
  return true;
}

void RoutineScheduler::update() {
  ++walking_;
  const std::size_t n = entries_.size();  // routines started during the walk wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].cancelled || !entries_[i].handle) continue;
    if (!ready(entries_[i])) continue;
    resume(i);
  }
  --walking_;
  compact();
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto& e : entries_) {
    if (e.id != id.value || e.cancelled) continue;
    e.cancelled = true;
    // A running routine is only marked; destroying a coroutine that is not suspended is undefined
    // behaviour, so resume does it later.
    if (!e.running && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  if (!walking_) compact();
}

void RoutineScheduler::stopAll(const Component* owner) {
  for (auto& e : entries_) {
    if (e.owner != owner || e.cancelled) continue;
    e.cancelled = true;
    if (!e.running && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  if (!walking_) compact();
}

void RoutineScheduler::compact() {
  // Running entries stay even when cancelled, since resume still has to find them by id and
  // destroy their frames.
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled && !e.running; }),
      entries_.end());
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}
std::size_t RoutineScheduler::countFor(const Component* owner) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [&](const Entry& e) { return !e.cancelled && e.owner == owner; }));
}

}  // namespace eng
