#pragma once
// The key-value preference store: ints, floats and strings in "prefs.xml" in the data folder, in
// the layout Android's shared preferences use. A key has one type; every write reaches the disk
// (atomically) before the setter returns.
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

  int getInt(const std::string& key, int absent = 0) const;
  float getFloat(const std::string& key, float absent = 0.0f) const;
  std::string getString(const std::string& key, const std::string& absent = "") const;
  bool hasKey(const std::string& key) const;

  // Each returns false (and logs) when the write did not reach the disk; memory keeps the new value.
  bool setInt(const std::string& key, int value);
  bool setFloat(const std::string& key, float value);
  bool setString(const std::string& key, const std::string& value);
  bool deleteAll();

  const std::map<std::string, Value>& values() const { return values_; }

  // Serialisation, exposed for the fuzz target and tests.
  static std::string serialize(const std::map<std::string, Value>& values);
  static std::optional<std::map<std::string, Value>> parse(const std::string& xml);

  // The process-wide store (set at start-up).
  static PrefStore* instance();
  static void setInstance(PrefStore* store);

 private:
  bool flush();
  std::filesystem::path path_;
  std::map<std::string, Value> values_;
};

}  // namespace eng::io
