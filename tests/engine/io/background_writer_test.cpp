// Writes that may wait: the background writer's order and coalescing, the wait every other file
// operation makes for it, and the preference store's Soon changes on top of it.
#include "engine/io/background_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/io_test_support.h"
#include "engine/io/pref_store.h"

namespace {

using eng::io::BackgroundWriter;
using eng::io::PrefStore;
using iotest::TempFolder;

TEST(BackgroundWriter, AKeyQueuedAgainRunsOnceWithTheNewestInItsPlace) {
  BackgroundWriter w;
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::mutex m;
  std::vector<int> ran;
  auto record = [&](int v) {
    return [&, v] {
      std::lock_guard<std::mutex> lock(m);
      ran.push_back(v);
    };
  };
  w.queue("gate", [gate] { gate.wait(); });  // holds the worker while the rest is queued
  w.release();
  w.queue("a", record(1));
  w.queue("b", record(2));
  w.queue("a", record(3));
  w.release();
  w.queue("a", record(4));  // after a release: a write of its own, however fast the worker is
  release.set_value();
  w.waitUntilIdle();
  EXPECT_EQ(ran, (std::vector<int>{3, 2, 4}));
  EXPECT_EQ(w.coalesced(), 1);
  EXPECT_EQ(w.written(), 4);
}

TEST(BackgroundWriter, NothingRunsBeforeItIsReleased) {
  BackgroundWriter w;
  std::atomic<int> ran{0};
  w.queue("a", [&] { ++ran; });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ran.load(), 0) << "a write ran before its frame ended, so the count of writes would depend on timing";
  BackgroundWriter::releaseAll();  // what the engine does at the end of each frame
  for (int i = 0; i < 200 && ran.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ran.load(), 1);
}

TEST(BackgroundWriter, AFileWrittenAtOnceWaitsForWhatIsQueuedAndTheEndRunsTheRest) {
  TempFolder dir;
  std::atomic<bool> slowDone{false}, lastDone{false};
  {
    BackgroundWriter w;
    w.queue("slow", [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      slowDone = true;
    });
    ASSERT_TRUE(eng::io::writeFileAtomic(dir / "f.txt", "x").ok);
    EXPECT_TRUE(slowDone) << "a write made at once overtook a queued one";
    w.queue("last", [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      lastDone = true;
    });
  }
  EXPECT_TRUE(lastDone) << "the writer's end dropped a queued write";
}

TEST(PrefStoreSoon, ChangesReachTheFileAndALaterChangeAtOnceNeverLosesThem) {
  TempFolder dir;
  {
    PrefStore s(dir.path());
    for (int i = 1; i <= 50; ++i) {
      ASSERT_TRUE(s.setInt("TimerMin", 10 - i % 10, PrefStore::Write::Soon));
      ASSERT_TRUE(s.setFloat("TimerSecond", static_cast<float>(i), PrefStore::Write::Soon));
    }
    ASSERT_TRUE(s.setInt("Day0", 1));  // at once: the file holds it and every earlier change
    const auto now = PrefStore::parse(iotest::readText(dir / "prefs.xml"));
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(*now, s.values());
    ASSERT_TRUE(s.setFloat("TimerSecond", 7.5f, PrefStore::Write::Soon));
    EXPECT_GE(s.backgroundWrites() + s.coalescedWrites(), 1);
  }
  PrefStore again(dir.path());  // the store's end wrote the last Soon change
  EXPECT_EQ(again.getInt("TimerMin"), 10);
  EXPECT_EQ(again.getFloat("TimerSecond"), 7.5f);
  EXPECT_EQ(again.getInt("Day0"), 1);
}

}  // namespace
