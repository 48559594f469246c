/*
 * Each writer owns a queue and a thread, with one mutex guarding the queue, flags and counters.
 * Jobs enter unreleased, where a newer one can replace them; release marks them and wakes the
 * worker, which takes them from the front. A global registry of live writers lets the static calls
 * reach them all.
 */
#include "engine/io/background_writer.h"

#include <algorithm>
#include <vector>

namespace eng::io {
namespace {
std::mutex g_registryMutex;
std::vector<BackgroundWriter*> g_writers;
// Set once in each worker thread, so a job that makes a gated file operation does not wait for
// itself to finish.
thread_local bool t_onWorker = false;
}  // namespace

BackgroundWriter::BackgroundWriter() {
  worker_ = std::thread([this] { run(); });
  std::lock_guard<std::mutex> lock(g_registryMutex);
  g_writers.push_back(this);
}

BackgroundWriter::~BackgroundWriter() {
  {
    // Leaves the registry first: the lock waits out any static call still using this writer, and
    // later ones cannot find it.
    std::lock_guard<std::mutex> lock(g_registryMutex);
    g_writers.erase(std::remove(g_writers.begin(), g_writers.end(), this), g_writers.end());
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stopping also lets jobs through that were never released.
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();  // the worker empties the queue before it stops
}

void BackgroundWriter::queue(const std::string& key, std::function<void()> write) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Queuing a, b, then a again before a release runs the newer a, then b, and counts one
    // coalesced.
    auto same =
        std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return !j.released && j.key == key; });
    if (same != jobs_.end()) {
      same->write = std::move(write);  // keeps its place: the order of the other keys holds
      ++coalesced_;
    } else {
      jobs_.push_back({key, std::move(write)});
    }
  }
}

void BackgroundWriter::release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bool any = false;
    for (Job& j : jobs_) {
      any = any || !j.released;
      j.released = true;
    }
    if (!any) return;
  }
  wake_.notify_one();
}

void BackgroundWriter::waitUntilIdle() {
  if (t_onWorker) return;
  release();
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

long long BackgroundWriter::written() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return written_;
}

long long BackgroundWriter::coalesced() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return coalesced_;
}

void BackgroundWriter::waitForAllWriters() {
  if (t_onWorker) return;
  // Held during the waits so no writer can be destroyed meanwhile; a job must therefore not create
  // or destroy a writer.
  std::lock_guard<std::mutex> lock(g_registryMutex);
  for (BackgroundWriter* w : g_writers) w->waitUntilIdle();
}

void BackgroundWriter::releaseAll() {
  std::lock_guard<std::mutex> lock(g_registryMutex);
  for (BackgroundWriter* w : g_writers) w->release();
}

void BackgroundWriter::run() {
  t_onWorker = true;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // Jobs are released in the order they were queued, so the front is the next one due.
    wake_.wait(lock, [this] { return stopping_ || (!jobs_.empty() && jobs_.front().released); });
    if (jobs_.empty()) break;  // stopping, and nothing left to write
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Unlocked while the job runs, so queue() does not wait on the disk; busy_ tells waiters that
    // the empty queue is not yet idle.
    lock.unlock();
    job.write();
    lock.lock();
    busy_ = false;
    ++written_;
    if (jobs_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace eng::io
