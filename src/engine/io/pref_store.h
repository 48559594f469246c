#pragma once
// The key-value preference store: ints, floats and strings in "prefs.xml" in the data folder, in
// the layout Android's shared preferences use:
//
//   <?xml version='1.0' encoding='utf-8' standalone='yes' ?>
//   <map>
//       <int name="versionid" value="11231111" />
//       <float name="TimerSecond" value="60.0" />
//       <string name="LastSignDay">2024-03-01</string>
//   </map>
//
// A key has one type: setting it with another type replaces it, reading it through another type
// gives the absent value (and a warning). Every change reaches the disk (writeFileAtomic, flushed)
// before the setter returns. A file that fails to load is set aside and its backup tried; with
// neither the store starts empty, as on a first run. A file that cannot be read at all stays
// where it is until the first write, which keeps it under a new name (makeWayForWrite).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace eng::io {

class PrefStore {
 public:
  using Value = std::variant<int, float, std::string>;

  // Loads from folder/prefs.xml (with recovery from its backup; a damaged file is set aside).
  explicit PrefStore(std::filesystem::path folder);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  int getInt(const std::string& key, int absent = 0) const;
  float getFloat(const std::string& key, float absent = 0.0f) const;
  std::string getString(const std::string& key, const std::string& absent = "") const;
  bool hasKey(const std::string& key) const;

  // Each returns false (and logs) when the write did not reach the disk; memory keeps the new value
  // and the next successful write stores it. Setting a key to the value it already holds writes
  // nothing unless an earlier write failed. setFloat refuses (false, nothing changes) a value that
  // is not finite: the file could not hold it and would fail to load.
  bool setInt(const std::string& key, int value);
  bool setFloat(const std::string& key, float value);
  bool setString(const std::string& key, const std::string& value);
  // Clears every key, in memory and on disk (the backup of the old content is removed too, so a
  // later recovery cannot bring cleared keys back).
  bool deleteAll();

  const std::map<std::string, Value>& values() const { return values_; }
  const std::filesystem::path& path() const { return path_; }

  // Serialisation, exposed for the fuzz target and tests. parse is strict: nullopt for anything
  // serialize would not write (see pref_store.cpp); `why`, when given, receives the reason.
  static std::string serialize(const std::map<std::string, Value>& values);
  static std::optional<std::map<std::string, Value>> parse(const std::string& xml, std::string* why = nullptr);

  // The process-wide store, set at start-up; never created on first use. A store clears the
  // pointer when destroyed while it is the instance.
  static PrefStore* instance();
  static void setInstance(PrefStore* store);

 private:
  template <class T>
  bool store(const std::string& key, T value);
  bool flush();
  std::filesystem::path path_;
  std::map<std::string, Value> values_;
  bool diskBehind_ = false;  // the last write failed: the file holds less than memory
};

}  // namespace eng::io
