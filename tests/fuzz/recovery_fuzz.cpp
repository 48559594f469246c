// Fuzzes start-up's loading of a data folder: a profile, its backup and the preferences, as
// written by a crash, a full disk or a hostile hand, through the real load path with its setting
// aside and backup recovery.
//
// Input: one byte of flags, then the bytes of RoleInfo.xml, RoleInfo.xml.bak and prefs.xml in that
// order, split at the first two kSeparator lines (missing parts are empty). Flag bits: 1 writes
// RoleInfo.xml, 2 RoleInfo.xml.bak, 4 prefs.xml (a clear bit leaves that file absent, which is not
// the same as empty); 8 loads the profile with Chinese texts. The ASCII digits '0'..'7' are
// therefore "these files, English".
//
// Required of every input:
// - no file's bytes are lost: every file written is still in the folder with the same bytes,
//   under its own name, as the main file restored from a backup, or set aside (".broken-N");
// - where the profile was found says what the folder holds afterwards: loaded from the main file,
//   that file is untouched; from the backup, the backup's bytes are the main file again; none,
//   neither file is left in place;
// - loading again changes nothing and sets nothing more aside;
// - a loaded profile saves over the shipped table and reads back with the same player state, and
//   the preferences, once written, read back as the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/io/pref_store.h"
#include "fuzz/profile_checks.h"
#include "save/profile_file.h"
#include "save/start_decision.h"

namespace fs = std::filesystem;
using fuzz::check;

namespace {

constexpr std::string_view kSeparator = "\n--8<--\n";
constexpr const char* kPrefsName = "prefs.xml";

// One folder per process, emptied for each input; removed when the fuzzer exits normally (a
// crash leaves it for a look). In shared memory where there is some: the loaders fsync.
struct Scratch {
  fs::path root;
  Scratch() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                        : fs::temp_directory_path();
    std::string pattern = (base / "bm_recovery_fuzz.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) __builtin_trap();
    root = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // A fresh empty data folder.
  fs::path fresh() const {
    const fs::path folder = root / "data";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directory(folder, ec);
    check(!ec);
    return folder;
  }
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

void writeBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  check(static_cast<bool>(out.flush()));
}

// Every regular file in the folder, by name, with its bytes.
std::map<std::string, std::string> folderFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    check(e.is_regular_file());  // the loaders make nothing else
    auto bytes = eng::io::readFile(e.path());
    check(bytes.has_value());
    files[e.path().filename().string()] = std::move(*bytes);
  }
  return files;
}

bool holds(const std::map<std::string, std::string>& files, std::string_view bytes) {
  for (const auto& [name, content] : files)
    if (content == bytes) return true;
  return false;
}

struct Input {
  bool present[3] = {false, false, false};  // main, backup, preferences
  std::string_view bytes[3];
  bool english = true;
};

Input split(const uint8_t* data, size_t size) {
  Input in;
  if (size == 0) return in;
  const unsigned flags = data[0];
  for (int i = 0; i < 3; ++i) in.present[i] = (flags >> i) & 1u;
  in.english = (flags & 8u) == 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  for (int i = 0; i < 2; ++i) {
    const auto cut = rest.find(kSeparator);
    in.bytes[i] = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + kSeparator.size());
  }
  in.bytes[2] = rest;
  return in;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::setLogQuiet(true);
  fuzz::profileTable();
  scratch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Input in = split(data, size);
  const fs::path folder = scratch().fresh();
  const fs::path main = folder / ProfileFile::kFileName;
  const fs::path backup = eng::io::backupPathFor(main);
  const fs::path paths[3] = {main, backup, folder / kPrefsName};
  for (int i = 0; i < 3; ++i)
    if (in.present[i]) writeBytes(paths[i], in.bytes[i]);

  // Start-up's order: the preferences, then the profile.
  eng::io::PrefStore prefs(folder);
  const int newgame = prefs.getInt("newgame", 0);
  const StartDecision decision = StartDecision::Decide(folder, in.english, newgame, fuzz::profileTable());
  // A profile that loads is a returning player whatever the preferences say.
  check(decision.returning == (decision.profile != nullptr));
  check(decision.markAsMade == (decision.returning && newgame == 0));
  ProfileLoad loaded;
  loaded.profile = decision.profile;
  loaded.source = decision.source;
  loaded.setAside = decision.setAside;

  const auto files = folderFiles(folder);
  for (int i = 0; i < 3; ++i)
    if (in.present[i]) check(holds(files, in.bytes[i]));
  const auto fileAt = [&](const fs::path& p) { return files.find(p.filename().string()); };
  switch (loaded.source) {
    case eng::io::LoadSource::Main:
      check(loaded.profile && in.present[0] && fileAt(main) != files.end() && fileAt(main)->second == in.bytes[0]);
      break;
    case eng::io::LoadSource::Backup:
      check(loaded.profile && in.present[1] && fileAt(main) != files.end() && fileAt(main)->second == in.bytes[1]);
      break;
    case eng::io::LoadSource::None:
      check(!loaded.profile && fileAt(main) == files.end() && fileAt(backup) == files.end());
      break;
  }

  // Loading again finds the same and moves nothing.
  {
    eng::io::PrefStore again(folder);
    check(again.values() == prefs.values());
    const ProfileLoad second = ProfileFile::LoadPlayer(folder, in.english, fuzz::profileTable());
    check(second.setAside.empty());
    check(loaded.profile ? second.profile && *second.profile == *loaded.profile : !second.profile);
    check(folderFiles(folder) == files);
  }

  // The preferences as written read back as the same values.
  check(prefs.setString("fuzz.written", "1"));
  check(eng::io::PrefStore(folder).values() == prefs.values());

  if (!loaded.profile) return 0;
  const eng::io::WriteOptions quick{false, true};  // the bytes are what is checked, not the disk
  check(ProfileFile::SavePlayer(folder, *loaded.profile, fuzz::profileTable(), quick));
  const ProfileLoad saved = ProfileFile::LoadPlayer(folder, in.english);
  check(saved.source == eng::io::LoadSource::Main && saved.profile);
  fuzz::checkSavedState(*loaded.profile, *saved.profile);
  check(ProfileFile::SavePlayer(folder, *saved.profile, fuzz::profileTable(), quick));
  const ProfileLoad resaved = ProfileFile::LoadPlayer(folder, in.english);
  check(resaved.source == eng::io::LoadSource::Main && resaved.profile && *resaved.profile == *saved.profile);
  return 0;
}
