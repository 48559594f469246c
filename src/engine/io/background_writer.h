#pragma once
// Writes that may wait: one worker thread runs them in the order they were queued, so the frame
// that asks never waits on the disk. A queued write waits until it is released (release(), which
// the engine calls for every writer at the end of each frame, or anything that waits for the
// writer); until then a write queued under the same key replaces it (the preference store queues
// its whole file, so the changes of one frame cost one write). A released write is never
// replaced, so how many writes run, and so how many file operations the game makes, never depends
// on how fast the worker is.
//
// Ordering with the writes that may not wait: every file operation that changes a file (the
// gated operations of file_op_hook.h) made on any other thread first waits for every queued write
// of every live writer (waitForAllWriters). So a file written at once is never overtaken by an
// older queued copy of itself, and the order of all file operations is the order the game asked
// for them, run after run (the crash-point tests number them). The destructor runs what is still
// queued.
//
// What is queued is lost on a crash or a kill before the worker has run it: queue only what the
// game can lose (a timer's position, a setting), never a payment or a purchase.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace eng::io {

class BackgroundWriter {
 public:
  BackgroundWriter();
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Queues `write` to run on the worker once released; one not yet released under the same key is
  // dropped.
  void queue(const std::string& key, std::function<void()> write);
  // Hands everything queued so far to the worker.
  void release();
  // Releases what is queued and returns once nothing is queued or running. On the worker itself
  // it returns at once.
  void waitUntilIdle();
  // Writes queued so far that have been run, and those dropped for a newer one (for tests and
  // benchmarks).
  long long written() const;
  long long coalesced() const;

  // waitUntilIdle on every live writer, from any thread but their workers.
  static void waitForAllWriters();
  // release() on every live writer.
  static void releaseAll();

 private:
  struct Job {
    std::string key;
    std::function<void()> write;
    bool released = false;
  };
  void run();
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool busy_ = false, stopping_ = false;
  long long written_ = 0, coalesced_ = 0;
  std::thread worker_;
};

}  // namespace eng::io
