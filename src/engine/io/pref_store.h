#pragma once
// The key-value preference store: "prefs.xml" in the data folder, in the layout Android's shared
// preferences use:
//
//   <?xml version='1.0' encoding='utf-8' standalone='yes' ?>
//   <map>
//       <int name="versionid" value="11231111" />
//       <float name="TimerSecond" value="60.0" />
//       <string name="LastSignDay">2024-03-01</string>
//       <boolean name="shown" value="true" />
//       <long name="installed" value="1709251200000" />
//       <set name="seen">
//           <string>a</string>
//           <string>b</string>
//       </set>
//   </map>
//
// The game itself sets ints, floats and strings; booleans, longs and string sets are read and
// kept, so that a file Android (or a later version) wrote loses nothing at the next save: every
// key is written back in the type it was read in.
//
// A key has one type: setting it with another type replaces it, reading it through another type
// gives the absent value (and a warning). A change reaches the disk (writeFileAtomic, flushed)
// before the setter returns, unless the caller asks for Write::Soon (see there). A file that fails to load is set aside and its backup tried; with
// neither the store starts empty, as on a first run. A file that cannot be read at all stays
// where it is until the first write, which keeps it under a new name (makeWayForWrite).
//
// Only a file that is not well-formed XML, is not a single <map>, or holds more than kMaxFileBytes
// fails to load. Inside the map, an entry the reader cannot take (an unknown type, a key seen
// before, a number out of its type's range, a missing or extra attribute, markup inside a string,
// a key or value over kMaxValueBytes) is skipped with a warning and the rest is kept; of a
// duplicated key the first entry counts.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <atomic>
#include <memory>

#include "engine/io/background_writer.h"
#include "engine/io/files.h"

namespace eng::io {

class PrefStore {
 public:
  // The index of each type is fixed (tests and tools switch on it); new types go at the end.
  using Value = std::variant<int, float, std::string, bool, long long, std::vector<std::string>>;

  // Caps, in bytes. The game's own file is well under a kilobyte; Android keeps preferences small
  // by design. A bigger file is refused whole without being read into memory (set aside as
  // damaged, its backup tried). A key, a string value, or the members of a set together, longer
  // than kMaxValueBytes is skipped when read and refused by the setters, as is any change that
  // would make the file itself larger than kMaxFileBytes.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;
  static constexpr std::size_t kMaxValueBytes = 256 << 10;

  // Loads from folder/prefs.xml (with recovery from its backup; a damaged file is set aside).
  // `writes` are the options of every save (benchmarks measure without the flush).
  explicit PrefStore(std::filesystem::path folder, WriteOptions writes = {});
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  int getInt(const std::string& key, int absent = 0) const;
  float getFloat(const std::string& key, float absent = 0.0f) const;
  std::string getString(const std::string& key, const std::string& absent = "") const;
  bool hasKey(const std::string& key) const;

  // When a change reaches the disk. Now: before the setter returns. Soon: on the store's background
  // writer, so that the caller (a frame of play) never waits on the disk, several changes in a
  // burst making one write; for what the game can lose on a crash (a timer's position, a setting),
  // never a payment or a purchase. A later Now change, any other file written at once, and the
  // store's destruction write what is queued first; waitForWrites waits for it.
  enum class Write { Now, Soon };

  // Each returns false (and logs) when the write did not reach the disk (a Soon change: when it
  // could not be queued; a queued write that fails is logged and retried with the next change); memory keeps the new value
  // and the next successful write stores it. Setting a key to the value it already holds writes
  // nothing unless an earlier write failed. setFloat refuses (false, nothing changes) a value that
  // is not finite: the file could not hold it and would fail to load; so does any setter for a
  // change over the caps above.
  bool setInt(const std::string& key, int value, Write when = Write::Now);
  bool setFloat(const std::string& key, float value, Write when = Write::Now);
  bool setString(const std::string& key, const std::string& value, Write when = Write::Now);
  // Returns once every Soon change made so far is on the disk (or has failed and been logged).
  void waitForWrites();
  // Writes that went through the background writer, and Soon changes that joined a later write.
  long long backgroundWrites() const { return writer_ ? writer_->written() : 0; }
  long long coalescedWrites() const { return writer_ ? writer_->coalesced() : 0; }
  // Clears every key, in memory and on disk (the backup of the old content is removed too, so a
  // later recovery cannot bring cleared keys back).
  bool deleteAll();

  const std::map<std::string, Value>& values() const { return values_; }
  const std::filesystem::path& path() const { return path_; }

  // Serialisation, exposed for the fuzz target and tests. parse gives nullopt only for a document
  // that is not a well-formed single <map> (`why`, when given, receives the reason); each entry it
  // skips is described in `skipped` when given, else logged as a warning. It does not check the
  // file cap, which applies to reading the file.
  static std::string serialize(const std::map<std::string, Value>& values);
  static std::optional<std::map<std::string, Value>> parse(const std::string& xml, std::string* why = nullptr,
                                                           std::vector<std::string>* skipped = nullptr);

  // The process-wide store, set at start-up; never created on first use. A store clears the
  // pointer when destroyed while it is the instance.
  static PrefStore* instance();
  static void setInstance(PrefStore* store);

 private:
  template <class T>
  bool store(const std::string& key, T value, Write when);
  bool flush();
  bool write(const std::string& text);
  std::filesystem::path path_;
  WriteOptions writes_;
  std::map<std::string, Value> values_;
  std::atomic<bool> diskBehind_{false};  // the last write failed: the file holds less than memory
  // Last, so that it is the first to go: its worker writes what is queued while the rest is alive.
  std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace eng::io
