// What reaches the disk and what loads back when saves are damaged, interrupted, refused or killed.
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include "engine/io/files.h"
#include "engine/io/io_test_support.h"
#include "engine/io/pref_store.h"

namespace fs = std::filesystem;
using eng::LogLevel;
using eng::io::LoadOutcome;
using eng::io::LoadSource;
using eng::io::loadWithRecovery;
using eng::io::PrefStore;
using eng::io::ReadResult;
using eng::io::writeFileAtomic;
using iotest::becomeNobody;
using iotest::ChildResult;
using iotest::FifoGuard;
using iotest::giveToNobody;
using iotest::LogCapture;
using iotest::readText;
using iotest::runInChild;
using iotest::SyncRecorder;
using iotest::TempFolder;
using iotest::writeText;

namespace {
// A record is accepted only whole: "REC <body> END\n".
bool validRecord(const std::string& b) {
  return b.size() >= 9 && b.compare(0, 4, "REC ") == 0 && b.compare(b.size() - 5, 5, " END\n") == 0;
}

enum class FileState { Missing, Good, Damaged, Truncated };
const char* stateName(FileState s) {
  switch (s) {
    case FileState::Missing:
      return "missing";
    case FileState::Good:
      return "good";
    case FileState::Damaged:
      return "damaged";
    case FileState::Truncated:
      return "truncated";
  }
  return "?";
}

std::string contentFor(FileState s, const std::string& body) {
  const std::string good = "REC " + body + " END\n";
  switch (s) {
    case FileState::Good:
      return good;
    case FileState::Damaged:
      return std::string("\x00\xff\x13 not a record ", 17) + body;
    case FileState::Truncated:
      return good.substr(0, good.size() / 2);
    case FileState::Missing:
      break;
  }
  return "";
}

void place(const fs::path& p, FileState s, const std::string& body) {
  if (s != FileState::Missing) writeText(p, contentFor(s, body));
}

bool bad(FileState s) { return s == FileState::Damaged || s == FileState::Truncated; }
}  // namespace

// Every mix of leftover temporary, backup and main file. The temporary (even a complete, newer
// record) never counts; a bad main or backup is set aside with its bytes intact.
TEST(SaveSafetyTable, WhichContentLoadsAndWhatIsSetAside) {
  const FileState all[] = {FileState::Missing, FileState::Good, FileState::Damaged, FileState::Truncated};
  for (FileState mainState : all) {
    for (FileState bakState : all) {
      for (FileState tmpState : all) {
        SCOPED_TRACE(std::string("main ") + stateName(mainState) + ", backup " + stateName(bakState) + ", temporary " +
                     stateName(tmpState));
        TempFolder dir;
        const fs::path target = dir / "RoleInfo.xml";
        place(target, mainState, "main-v3");
        place(dir / "RoleInfo.xml.bak", bakState, "bak-v2");
        place(dir / "RoleInfo.xml.tmp", tmpState, "tmp-v4");

        const LoadOutcome out = loadWithRecovery(target, validRecord);

        LoadSource wantSource = LoadSource::None;
        std::string wantBytes;
        if (mainState == FileState::Good) {
          wantSource = LoadSource::Main;
          wantBytes = contentFor(mainState, "main-v3");
        } else if (bakState == FileState::Good) {
          wantSource = LoadSource::Backup;
          wantBytes = contentFor(bakState, "bak-v2");
        }
        EXPECT_EQ(out.source, wantSource);
        EXPECT_EQ(out.bytes, wantBytes);

        std::vector<fs::path> wantAside;
        if (bad(mainState)) wantAside.push_back(dir / "RoleInfo.xml.broken-1");
        if (mainState != FileState::Good && bad(bakState)) wantAside.push_back(dir / "RoleInfo.xml.bak.broken-1");
        EXPECT_EQ(out.setAsidePaths, wantAside);
        if (bad(mainState)) {
          EXPECT_EQ(readText(dir / "RoleInfo.xml.broken-1"), contentFor(mainState, "main-v3"));
        }
        if (mainState != FileState::Good && bad(bakState)) {
          EXPECT_EQ(readText(dir / "RoleInfo.xml.bak.broken-1"), contentFor(bakState, "bak-v2"));
        }

        // The main file now holds what loaded (a recovered backup is put back), or nothing.
        EXPECT_EQ(readText(target), wantSource == LoadSource::None ? "<missing>" : wantBytes);
        if (bakState == FileState::Good) {
          EXPECT_EQ(readText(dir / "RoleInfo.xml.bak"), contentFor(bakState, "bak-v2"));
        }
        // Putting a backup back is a write of its own, which replaces any leftover temporary.
        if (tmpState != FileState::Missing) {
          EXPECT_EQ(readText(dir / "RoleInfo.xml.tmp"),
                    wantSource == LoadSource::Backup ? "<missing>" : contentFor(tmpState, "tmp-v4"));
        }

        // The game goes on saving over whatever was left.
        ASSERT_TRUE(writeFileAtomic(target, "REC next END\n").ok);
        const LoadOutcome again = loadWithRecovery(target, validRecord);
        EXPECT_EQ(again.source, LoadSource::Main);
        EXPECT_EQ(again.bytes, "REC next END\n");
        EXPECT_FALSE(fs::exists(dir / "RoleInfo.xml.tmp"));
        if (wantSource != LoadSource::None) {
          EXPECT_EQ(readText(dir / "RoleInfo.xml.bak"), wantBytes);
        }
      }
    }
  }
}

TEST(SaveSafetyWrite, KeepsThePreviousCopyAndLeavesNoTemporary) {
  TempFolder dir;
  const fs::path target = dir / "ChampionShips.xml";
  ASSERT_TRUE(writeFileAtomic(target, "one").ok);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"ChampionShips.xml"});
  ASSERT_TRUE(writeFileAtomic(target, "two").ok);
  ASSERT_TRUE(writeFileAtomic(target, "three").ok);
  EXPECT_EQ(readText(target), "three");
  EXPECT_EQ(readText(dir / "ChampionShips.xml.bak"), "two");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ChampionShips.xml", "ChampionShips.xml.bak"}));

  const auto missing = writeFileAtomic(dir / "no-such-folder" / "x.xml", "x");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("no-such-folder"), std::string::npos) << missing.error;
}

// Leftovers of an interrupted save, including hard links to the live file that a write through
// them (rather than a fresh file) would corrupt.
TEST(SaveSafetyWrite, LeftoversNeverReachTheSavedBytes) {
  enum class Leftover { PartialTemp, TempLinkedToMain, BackupTempLinkedToMain };
  for (Leftover kind : {Leftover::PartialTemp, Leftover::TempLinkedToMain, Leftover::BackupTempLinkedToMain}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TempFolder dir;
    const fs::path target = dir / "RoleInfo.xml";
    writeText(target, "REC old END\n");
    switch (kind) {
      case Leftover::PartialTemp:
        writeText(dir / "RoleInfo.xml.tmp", "REC ha");
        break;
      case Leftover::TempLinkedToMain:
        fs::create_hard_link(target, dir / "RoleInfo.xml.tmp");
        break;
      case Leftover::BackupTempLinkedToMain:
        fs::create_hard_link(target, dir / "RoleInfo.xml.bak.tmp");
        break;
    }
    ASSERT_TRUE(writeFileAtomic(target, "REC new END\n").ok);
    EXPECT_EQ(readText(target), "REC new END\n");
    EXPECT_EQ(readText(dir / "RoleInfo.xml.bak"), "REC old END\n");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"RoleInfo.xml", "RoleInfo.xml.bak"}));
  }
}

TEST(SaveSafetySetAside, NeverOverwritesAnEarlierOne) {
  TempFolder dir;
  writeText(dir / "prefs.xml", "third");
  writeText(dir / "prefs.xml.broken-1", "first");
  writeText(dir / "prefs.xml.broken-2", "second");
  const auto moved = eng::io::setAside(dir / "prefs.xml");
  ASSERT_TRUE(moved);
  EXPECT_EQ(*moved, dir / "prefs.xml.broken-3");
  EXPECT_EQ(readText(dir / "prefs.xml.broken-1"), "first");
  EXPECT_EQ(readText(dir / "prefs.xml.broken-2"), "second");
  EXPECT_EQ(readText(*moved), "third");
  EXPECT_FALSE(fs::exists(dir / "prefs.xml"));
  EXPECT_FALSE(eng::io::setAside(dir / "prefs.xml"));
}

namespace {
// What may stand at a save's name instead of the regular file the game wrote.
enum class Hostile { Fifo, Folder, LinkToGoodFile, LinkToFolder, LinkToDevice, DanglingLink, Device };
const char* hostileName(Hostile h) {
  switch (h) {
    case Hostile::Fifo:
      return "FIFO";
    case Hostile::Folder:
      return "folder";
    case Hostile::LinkToGoodFile:
      return "link to a good file";
    case Hostile::LinkToFolder:
      return "link to a folder";
    case Hostile::LinkToDevice:
      return "link to /dev/zero";
    case Hostile::DanglingLink:
      return "dangling link";
    case Hostile::Device:
      return "device node";
  }
  return "?";
}
constexpr Hostile kAllHostile[] = {Hostile::Fifo,         Hostile::Folder,       Hostile::LinkToGoodFile,
                                   Hostile::LinkToFolder, Hostile::LinkToDevice, Hostile::DanglingLink,
                                   Hostile::Device};
bool isLink(Hostile h) {
  return h == Hostile::LinkToGoodFile || h == Hostile::LinkToFolder || h == Hostile::LinkToDevice ||
         h == Hostile::DanglingLink;
}

// Puts `h` at `p`; `outside` is a good file elsewhere (what a link points to). False when this
// machine cannot make it (a device node needs the privilege to make one).
bool placeHostile(const fs::path& p, Hostile h, const fs::path& outside, std::unique_ptr<FifoGuard>& fifo) {
  switch (h) {
    case Hostile::Fifo:
      fifo = std::make_unique<FifoGuard>(p);
      return true;
    case Hostile::Folder:
      fs::create_directory(p);
      writeText(p / "inside", "kept");
      return true;
    case Hostile::LinkToGoodFile:
      fs::create_symlink(outside, p);
      return true;
    case Hostile::LinkToFolder:
      fs::create_directory(p.parent_path() / "elsewhere-folder");
      fs::create_symlink(p.parent_path() / "elsewhere-folder", p);
      return true;
    case Hostile::LinkToDevice:
      fs::create_symlink("/dev/zero", p);
      return true;
    case Hostile::DanglingLink:
      fs::create_symlink(p.parent_path() / "nowhere", p);
      return true;
    case Hostile::Device:
      return ::mknod(p.c_str(), S_IFCHR | 0644, ::makedev(1, 5)) == 0;  // as /dev/zero
  }
  return false;
}

bool isRegular(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

constexpr const char* kPrefsOutside = "<map><int name=\"from\" value=\"1\" /></map>";
constexpr const char* kPrefsBackup = "<map><int name=\"from\" value=\"2\" /></map>";
}  // namespace

// Start-up reads the profile and the preferences; whatever stands at their names, the read ends,
// follows no link, and the backup is used instead.
TEST(SaveSafetyHostile, OnlyARegularFileIsReadAndNoReadHangs) {
  for (Hostile h : kAllHostile) {
    SCOPED_TRACE(hostileName(h));
    TempFolder dir;
    const fs::path target = dir / "RoleInfo.xml";
    writeText(dir / "elsewhere.xml", "REC outside END\n");
    writeText(dir / "RoleInfo.xml.bak", "REC bak END\n");
    std::unique_ptr<FifoGuard> fifo;
    if (!placeHostile(target, h, dir / "elsewhere.xml", fifo)) {
      std::printf("[ skipped  ] %s: cannot be made here\n", hostileName(h));
      continue;
    }
    const ReadResult read = eng::io::readFileChecked(target);
    EXPECT_EQ(read.status, ReadResult::Status::Unreadable);
    EXPECT_FALSE(read.error.empty());
    {
      LogCapture log;
      const LoadOutcome out = loadWithRecovery(target, validRecord);
      EXPECT_EQ(out.source, LoadSource::Backup);
      EXPECT_EQ(out.bytes, "REC bak END\n");
      EXPECT_TRUE(log.has(LogLevel::Error, isLink(h) ? "symbolic link" : "not a regular file")) << log.all();
    }
    EXPECT_EQ(readText(dir / "elsewhere.xml"), "REC outside END\n");
    if (fifo) {
      EXPECT_EQ(fifo->released(), 0) << "a read blocked on the FIFO";
    }
  }
  for (Hostile h : kAllHostile) {
    SCOPED_TRACE(std::string("prefs.xml: ") + hostileName(h));
    TempFolder dir;
    writeText(dir / "elsewhere.xml", kPrefsOutside);
    writeText(dir / "prefs.xml.bak", kPrefsBackup);
    std::unique_ptr<FifoGuard> fifo;
    if (!placeHostile(dir / "prefs.xml", h, dir / "elsewhere.xml", fifo)) continue;
    PrefStore prefs(dir.path());
    EXPECT_EQ(prefs.getInt("from"), 2);
    if (fifo) {
      EXPECT_EQ(fifo->released(), 0) << "a read blocked on the FIFO";
    }
  }
}

// A file over the reader's limit is damaged, not unreadable, and is never read whole.
TEST(SaveSafetyRead, AFileOverTheLimitIsTooLarge) {
  TempFolder dir;
  writeText(dir / "f", std::string(2000, 'x'));
  EXPECT_EQ(eng::io::readFileChecked(dir / "f", 1999).status, ReadResult::Status::TooLarge);
  EXPECT_EQ(eng::io::readFileChecked(dir / "f", 2000).bytes, std::string(2000, 'x'));
  EXPECT_EQ(eng::io::readFileChecked(dir / "none").status, ReadResult::Status::Missing);
  EXPECT_FALSE(eng::io::readFile(dir / "f", 1000));
  // Sparse: 64 MB that would all be read into memory without the limit.
  {
    const int fd = ::open((dir / "huge").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 64 << 20), 0);
    ::close(fd);
  }
  EXPECT_EQ(eng::io::readFileChecked(dir / "huge", 1 << 20).status, ReadResult::Status::TooLarge);
  // A file whose size is known only by reading it (the kernel's files report 0).
  EXPECT_EQ(eng::io::readFileChecked("/proc/self/maps", 16).status, ReadResult::Status::TooLarge);

  const fs::path target = dir / "RoleInfo.xml";
  const std::string big = "REC " + std::string(3000, 'b') + " END\n";
  writeText(target, big);
  writeText(dir / "RoleInfo.xml.bak", "REC small END\n");
  const LoadOutcome out = loadWithRecovery(target, validRecord, 1000);
  EXPECT_EQ(out.source, LoadSource::Backup);
  ASSERT_EQ(out.setAsidePaths, std::vector<fs::path>{dir / "RoleInfo.xml.broken-1"});
  EXPECT_EQ(readText(dir / "RoleInfo.xml.broken-1"), big);
}

// A save never writes through a link or over a FIFO or device: the new file takes the name and what
// stood there is kept under a new one.
TEST(SaveSafetyWrite, LinksAndSpecialFilesAtTheNameAreMovedAsideNotWrittenThrough) {
  for (Hostile h : kAllHostile) {
    if (h == Hostile::Folder) continue;
    SCOPED_TRACE(hostileName(h));
    TempFolder dir;
    const fs::path target = dir / "RoleInfo.xml";
    writeText(dir / "elsewhere.xml", "REC outside END\n");
    std::unique_ptr<FifoGuard> fifo;
    if (!placeHostile(target, h, dir / "elsewhere.xml", fifo)) continue;
    const fs::path linkTo = isLink(h) ? fs::read_symlink(target) : fs::path();
    LogCapture log;
    const auto w = writeFileAtomic(target, "REC new END\n");
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_TRUE(isRegular(target));
    EXPECT_EQ(readText(target), "REC new END\n");
    EXPECT_EQ(readText(dir / "elsewhere.xml"), "REC outside END\n");
    const fs::path aside = dir / (isLink(h) ? "RoleInfo.xml.link-1" : "RoleInfo.xml.broken-1");
    EXPECT_TRUE(log.has(LogLevel::Warning, aside.string())) << log.all();
    if (isLink(h)) {
      ASSERT_TRUE(fs::is_symlink(aside));
      EXPECT_EQ(fs::read_symlink(aside), linkTo);
    } else {
      EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << "nothing at " << aside;
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "RoleInfo.xml.bak"))) << "only a regular file is a backup";
    if (fifo) {
      EXPECT_EQ(fifo->released(), 0) << "a write blocked on the FIFO";
    }
  }
  // A backup name that is a link is replaced, not written through.
  {
    TempFolder dir;
    writeText(dir / "elsewhere.xml", "REC outside END\n");
    writeText(dir / "RoleInfo.xml", "REC old END\n");
    fs::create_symlink(dir / "elsewhere.xml", dir / "RoleInfo.xml.bak");
    ASSERT_TRUE(writeFileAtomic(dir / "RoleInfo.xml", "REC new END\n").ok);
    EXPECT_TRUE(isRegular(dir / "RoleInfo.xml.bak"));
    EXPECT_EQ(readText(dir / "RoleInfo.xml.bak"), "REC old END\n");
    EXPECT_EQ(readText(dir / "elsewhere.xml"), "REC outside END\n");
  }
  // The preferences go through the same write: a linked prefs.xml becomes the store's own file and
  // the link is kept, whatever name the load or the save gave it.
  {
    TempFolder dir;
    writeText(dir / "elsewhere.xml", kPrefsOutside);
    fs::create_symlink(dir / "elsewhere.xml", dir / "prefs.xml");
    {
      PrefStore prefs(dir.path());
      EXPECT_FALSE(prefs.hasKey("from"));
      ASSERT_TRUE(prefs.setInt("newgame", 1));
    }
    EXPECT_TRUE(isRegular(dir / "prefs.xml"));
    EXPECT_EQ(PrefStore(dir.path()).getInt("newgame"), 1);
    EXPECT_EQ(readText(dir / "elsewhere.xml"), kPrefsOutside);
    int links = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.is_symlink() && fs::read_symlink(e.path()) == dir / "elsewhere.xml") ++links;
    EXPECT_EQ(links, 1);
  }
  // A folder at the name cannot be moved aside safely: the write fails and names it.
  {
    TempFolder dir;
    fs::create_directory(dir / "RoleInfo.xml");
    writeText(dir / "RoleInfo.xml" / "inside", "kept");
    const auto w = writeFileAtomic(dir / "RoleInfo.xml", "REC new END\n");
    EXPECT_FALSE(w.ok);
    EXPECT_NE(w.error.find("RoleInfo.xml"), std::string::npos) << w.error;
    EXPECT_EQ(readText(dir / "RoleInfo.xml" / "inside"), "kept");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"RoleInfo.xml"});
  }
}

// A power cut keeps of a folder what it held at its last flush: after each operation that renames,
// links or removes names, that must be what the folder holds.
TEST(SaveSafetyDurable, EveryChangeOfNamesIsFlushed) {
  const std::vector<std::pair<const char*, std::function<void(const TempFolder&)>>> cases = {
      {"set aside",
       [](const TempFolder& d) {
         writeText(d / "RoleInfo.xml", "damaged");
         ASSERT_TRUE(eng::io::setAside(d / "RoleInfo.xml"));
       }},
      {"backup put back",
       [](const TempFolder& d) {
         writeText(d / "RoleInfo.xml.bak", "REC bak END\n");
         ASSERT_EQ(loadWithRecovery(d / "RoleInfo.xml", validRecord).source, LoadSource::Backup);
       }},
      {"damaged file set aside on load",
       [](const TempFolder& d) {
         writeText(d / "RoleInfo.xml", "damaged");
         ASSERT_EQ(loadWithRecovery(d / "RoleInfo.xml", validRecord).source, LoadSource::None);
       }},
      {"write keeping a backup",
       [](const TempFolder& d) {
         writeText(d / "RoleInfo.xml", "REC old END\n");
         ASSERT_TRUE(writeFileAtomic(d / "RoleInfo.xml", "REC new END\n").ok);
       }},
      {"write over a link",
       [](const TempFolder& d) {
         fs::create_symlink(d / "nowhere", d / "RoleInfo.xml");
         ASSERT_TRUE(writeFileAtomic(d / "RoleInfo.xml", "REC new END\n").ok);
       }},
      {"preferences cleared",
       [](const TempFolder& d) {
         PrefStore s(d.path());
         ASSERT_TRUE(s.setInt("a", 1));
         ASSERT_TRUE(s.setInt("a", 2));
         ASSERT_TRUE(s.deleteAll());
       }},
  };
  for (const auto& [what, run] : cases) {
    SCOPED_TRACE(what);
    TempFolder dir;
    SyncRecorder syncs;
    run(dir);
    const std::vector<std::string>* flushed = syncs.lastFlushOf(dir.path());
    ASSERT_NE(flushed, nullptr) << "the folder was never flushed";
    EXPECT_EQ(*flushed, dir.entries());
  }
  // Without the flush (benchmarks, throw-away files) nothing is flushed at all.
  TempFolder dir;
  SyncRecorder syncs;
  ASSERT_TRUE(writeFileAtomic(dir / "a", "1", {false, true}).ok);
  ASSERT_TRUE(writeFileAtomic(dir / "a", "2", {false, true}).ok);
  EXPECT_EQ(syncs.flushes(), 0u);
}

namespace {
std::string check(bool ok, const std::string& what) { return ok ? "" : what; }
#define CHILD_CHECK(cond)                                \
  do {                                                   \
    if (!(cond)) return std::string("failed: ") + #cond; \
  } while (0)

// A private mount namespace with a small tmpfs at `where`; root needs only CLONE_NEWNS, anyone
// else a user namespace first. Empty on success, else why not.
std::string mountSmallTmpfs(const fs::path& where, const char* size) {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (uid == 0) {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
  } else {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return std::string("unshare(CLONE_NEWUSER|CLONE_NEWNS): ") + std::strerror(errno);
    writeText("/proc/self/setgroups", "deny");
    writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
  }
  // Keep the mount out of the parent's namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("make / private: ") + std::strerror(errno);
  const std::string opts = std::string("size=") + size;
  if (::mount("tmpfs", where.c_str(), "tmpfs", 0, opts.c_str()) != 0)
    return std::string("mount tmpfs: ") + std::strerror(errno);
  return "";
}

// Fills the file system holding `p` until it refuses more.
void fillUp(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string chunk(4096, 'f');
  while (fd >= 0 && ::write(fd, chunk.data(), chunk.size()) > 0) {
  }
  std::string one = "f";
  while (fd >= 0 && ::write(fd, one.data(), 1) > 0) {
  }
  if (fd >= 0) ::close(fd);
}
}  // namespace

TEST(SaveSafetyFullDisk, WriteFailsIsReportedAndThePreviousFileStays) {
  TempFolder dir;
  const fs::path mnt = dir / "mnt";
  fs::create_directory(mnt);
  const ChildResult r = runInChild([&]() -> std::string {
    if (std::string why = mountSmallTmpfs(mnt, "64k"); !why.empty())
      return "skip: cannot mount a small tmpfs here (" + why + ")";
    const fs::path target = mnt / "RoleInfo.xml";
    CHILD_CHECK(writeFileAtomic(target, "REC small END\n").ok);
    PrefStore prefs(mnt);
    CHILD_CHECK(prefs.setInt("versionid", 11231111));
    const std::string prefsBefore = readText(mnt / "prefs.xml");
    fillUp(mnt / "filler");

    const auto w = writeFileAtomic(target, std::string(8192, 'x'));
    CHILD_CHECK(!w.ok);
    CHILD_CHECK(w.error.find(std::strerror(ENOSPC)) != std::string::npos);
    CHILD_CHECK(readText(target) == "REC small END\n");
    CHILD_CHECK(!fs::exists(mnt / "RoleInfo.xml.tmp"));

    const std::string big(6000, 'b');
    LogCapture log;
    CHILD_CHECK(!prefs.setString("LastSignDay", big));
    CHILD_CHECK(log.has(LogLevel::Error, "preferences not saved"));
    CHILD_CHECK(prefs.getString("LastSignDay") == big);
    CHILD_CHECK(readText(mnt / "prefs.xml") == prefsBefore);
    CHILD_CHECK(!fs::exists(mnt / "prefs.xml.tmp"));

    // Room again: the next write stores everything memory holds.
    fs::remove(mnt / "filler");
    CHILD_CHECK(prefs.setInt("newgame", 1));
    PrefStore reloaded(mnt);
    CHILD_CHECK(reloaded.getString("LastSignDay") == big && reloaded.getInt("newgame") == 1);
    return check(reloaded.getInt("versionid") == 11231111, "versionid lost");
  });
  if (r.kind == ChildResult::Skipped) GTEST_SKIP() << r.message;
  EXPECT_EQ(r.kind, ChildResult::Passed) << r.message;
}

TEST(SaveSafetyReadOnly, NothingChangesAndNothingIsLost) {
  TempFolder dir;
  const fs::path ro = dir / "ro";
  fs::create_directory(ro);
  writeText(ro / "RoleInfo.xml", "REC saved END\n");
  writeText(ro / "ChampionShips.xml", "REC dam");
  writeText(ro / "ChampionShips.xml.bak", "REC backup END\n");
  {
    PrefStore prefs(ro);
    ASSERT_TRUE(prefs.setInt("MusicOpen", 1));
  }
  const std::string prefsBefore = readText(ro / "prefs.xml");
  // The other user must be able to reach the folder, and not write in it.
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec);

  const ChildResult r = runInChild([&]() -> std::string {
    if (::geteuid() == 0) {
      // Root writes anywhere; the check runs as "nobody".
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
        return "skip: cannot switch to uid 65534";
    }
    if (::access(ro.c_str(), R_OK | X_OK) != 0)
      return "skip: uid " + std::to_string(::geteuid()) + " cannot reach " + ro.string();
    if (::access(ro.c_str(), W_OK) == 0)
      return "skip: the folder is still writable for uid " + std::to_string(::geteuid());

    const auto w = writeFileAtomic(ro / "RoleInfo.xml", "REC new END\n");
    CHILD_CHECK(!w.ok && !w.error.empty());
    CHILD_CHECK(readText(ro / "RoleInfo.xml") == "REC saved END\n");

    PrefStore prefs(ro);
    CHILD_CHECK(prefs.getInt("MusicOpen") == 1);
    CHILD_CHECK(!prefs.setInt("MusicOpen", 0));
    CHILD_CHECK(prefs.getInt("MusicOpen") == 0);
    CHILD_CHECK(readText(ro / "prefs.xml") == prefsBefore);

    // A damaged file that cannot be moved aside stays where it is; the backup still loads.
    const LoadOutcome out = loadWithRecovery(ro / "ChampionShips.xml", validRecord);
    CHILD_CHECK(out.source == LoadSource::Backup && out.bytes == "REC backup END\n");
    CHILD_CHECK(out.setAsidePaths.empty());
    CHILD_CHECK(readText(ro / "ChampionShips.xml") == "REC dam");
    CHILD_CHECK(readText(ro / "ChampionShips.xml.bak") == "REC backup END\n");
    return "";
  });
  if (r.kind == ChildResult::Skipped) GTEST_SKIP() << r.message;
  EXPECT_EQ(r.kind, ChildResult::Passed) << r.message;
  EXPECT_EQ(iotest::entriesOf(ro),
            (std::vector<std::string>{"ChampionShips.xml", "ChampionShips.xml.bak", "RoleInfo.xml", "prefs.xml"}));
}

namespace {
// Saved state n of the plain-file loop: its length varies with n so that a mix of two states or a
// cut-off write cannot pass for a whole one.
std::string recordFor(int n) {
  std::string body = std::to_string(n) + ":";
  body.append(100 + static_cast<std::size_t>(n) * 7919 % 30000, static_cast<char>('a' + n % 26));
  return "REC " + body + " END\n";
}

// Step k of the preference loop changes one key, cycling through the three types.
std::pair<std::string, PrefStore::Value> stepChange(int k) {
  switch (k % 3) {
    case 0:
      return {"counter", k};
    case 1:
      return {"text <&\"中文\">",
              std::string(50 + static_cast<std::size_t>(k) * 37 % 3000, static_cast<char>('a' + k % 26))};
    default:
      return {"seconds", static_cast<float>(k) + 0.25f};
  }
}

bool applyStep(PrefStore& s, int k) {
  const auto [key, value] = stepChange(k);
  switch (value.index()) {
    case 0:
      return s.setInt(key, std::get<int>(value));
    case 1:
      return s.setFloat(key, std::get<float>(value));
    default:
      return s.setString(key, std::get<std::string>(value));
  }
}

// What the store holds after steps 1..k: each key as its latest step set it.
std::map<std::string, PrefStore::Value> storeAfter(int k) {
  std::map<std::string, PrefStore::Value> m;
  for (int j = std::max(1, k - 2); j <= k; ++j) m.insert_or_assign(stepChange(j).first, stepChange(j).second);
  return m;
}

int killSeed() {
  const char* env = std::getenv("BM_KILL_SEED");
  return env ? std::atoi(env) : 20240301;
}

// Forks a child running `loop(first, fd)`, which reports each completed save n on fd. The child is
// killed with SIGKILL once it has reported a random number of saves (0 to 2) and a random delay
// more has passed, so the kill lands anywhere in a save however fast the disk is. Returns the last
// save reported (first - 1 if none).
template <class Loop>
int runAndKill(std::mt19937& rng, int first, Loop loop) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    loop(first, fds[1]);
    ::_exit(3);
  }
  ::close(fds[1]);
  int last = first - 1;
  int n = 0;
  for (int wait = std::uniform_int_distribution<int>(0, 2)(rng); wait > 0; --wait) {
    if (::read(fds[0], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) break;
    last = n;
  }
  ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 3000)(rng)));
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
  ::close(fds[0]);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? last : -1;
}

void report(int fd, int n) {
  if (::write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(4);
}

constexpr int kKillRounds = 150;
}  // namespace

// Killed at any moment, a save leaves the state it replaced or the one it wrote, never a third.
TEST(SaveSafetyKill, PlainFileReloadsTheLastOrPreviousSave) {
  const int seed = killSeed();
  SCOPED_TRACE("BM_KILL_SEED=" + std::to_string(seed));
  std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
  TempFolder dir;
  const fs::path target = dir / "RoleInfo.xml";
  int onDisk = 0;
  for (int round = 0; round < kKillRounds; ++round) {
    const int last = runAndKill(rng, onDisk + 1, [&](int first, int fd) {
      for (int n = first;; ++n) {
        if (!writeFileAtomic(target, recordFor(n)).ok) ::_exit(5);
        report(fd, n);
      }
    });
    ASSERT_GE(last, onDisk) << "round " << round << ": the child stopped saving by itself";
    const LoadOutcome out = loadWithRecovery(target, validRecord);
    ASSERT_TRUE(out.setAsidePaths.empty()) << "round " << round;
    if (last == 0 && out.source == LoadSource::None) continue;
    ASSERT_EQ(out.source, LoadSource::Main) << "round " << round;
    if (out.bytes == recordFor(last + 1)) {
      onDisk = last + 1;
    } else {
      ASSERT_EQ(out.bytes, recordFor(last)) << "round " << round << ": neither save " << last << " nor " << last + 1;
      onDisk = last;
    }
  }
}

TEST(SaveSafetyKill, PrefStoreReloadsTheLastOrPreviousSave) {
  const int seed = killSeed() + 1;
  SCOPED_TRACE("BM_KILL_SEED=" + std::to_string(seed - 1));
  std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
  TempFolder dir;
  int onDisk = 0;
  for (int round = 0; round < kKillRounds; ++round) {
    const int last = runAndKill(rng, onDisk + 1, [&](int first, int fd) {
      PrefStore s(dir.path());
      for (int k = first;; ++k) {
        if (!applyStep(s, k)) ::_exit(5);
        report(fd, k);
      }
    });
    ASSERT_GE(last, onDisk) << "round " << round << ": the child stopped saving by itself";
    PrefStore reloaded(dir.path());
    const auto got = reloaded.values();
    if (got == storeAfter(last + 1)) {
      onDisk = last + 1;
    } else {
      ASSERT_EQ(got, storeAfter(last)) << "round " << round << ": neither step " << last << " nor " << last + 1;
      onDisk = last;
    }
    for (const auto& name : dir.entries())
      ASSERT_EQ(name.find(".broken-"), std::string::npos) << "round " << round << " set aside " << name;
  }
}

namespace {
enum class Unreadable { Folder, NoPermission };

// One cell of the unreadable-file table: `which` ("main" or "backup") cannot be read, the other
// copy is in state `other`. Returns the first thing that differs from what should happen, or "".
std::string checkUnreadable(const fs::path& dir, bool mainUnreadable, FileState other) {
  const fs::path target = dir / "RoleInfo.xml";
  const fs::path bak = dir / "RoleInfo.xml.bak";
  const fs::path unreadable = mainUnreadable ? target : bak;
  LogCapture log;
  const LoadOutcome out = loadWithRecovery(target, validRecord);

  const bool otherGood = other == FileState::Good;
  const LoadSource want = otherGood ? (mainUnreadable ? LoadSource::Backup : LoadSource::Main) : LoadSource::None;
  if (out.source != want) return "source " + std::to_string(static_cast<int>(out.source));
  if (otherGood && out.bytes != contentFor(other, mainUnreadable ? "bak-v2" : "main-v3")) return "bytes " + out.bytes;
  // The unreadable copy is reported (unless the good main made the backup irrelevant) and stays.
  const bool looked = mainUnreadable || !otherGood;
  if (out.unreadablePaths != (looked ? std::vector<fs::path>{unreadable} : std::vector<fs::path>{}))
    return "unreadablePaths has " + std::to_string(out.unreadablePaths.size());
  struct stat st {};
  if (::lstat(unreadable.c_str(), &st) != 0) return unreadable.string() + " was moved";
  const std::vector<fs::path> wantAside =
      bad(other) ? std::vector<fs::path>{fs::path((mainUnreadable ? bak : target).string() + ".broken-1")}
                 : std::vector<fs::path>{};
  if (out.setAsidePaths != wantAside) return "setAsidePaths has " + std::to_string(out.setAsidePaths.size());
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(unreadable.filename().string() + ".broken") == 0)
      return "set aside as damaged: " + e.path().string();
  if (looked && !log.has(LogLevel::Error, "cannot be read")) return "not logged: " + log.all();
  return "";
}

void placeUnreadable(const fs::path& p, Unreadable kind) {
  if (kind == Unreadable::Folder) {
    fs::create_directory(p);
    writeText(p / "inside.txt", "kept");
  } else {
    writeText(p, "REC unreadable END\n");
    fs::permissions(p, fs::perms::none);
  }
}
}  // namespace

// A file that exists but cannot be read is not proven damaged: it stays where it is, is reported,
// and the other copy is still tried. A folder is unreadable for everyone; a file of mode 000 only
// for a user other than root, so that half runs as "nobody" in a child.
TEST(SaveSafetyUnreadable, StaysWhereItIsIsReportedAndTheOtherCopyIsTried) {
  for (Unreadable kind : {Unreadable::Folder, Unreadable::NoPermission}) {
    for (bool mainUnreadable : {true, false}) {
      for (FileState other : {FileState::Missing, FileState::Good, FileState::Damaged}) {
        SCOPED_TRACE(std::string(kind == Unreadable::Folder ? "a folder" : "mode 000") + " as the " +
                     (mainUnreadable ? "main file" : "backup") + ", the other copy " + stateName(other));
        TempFolder dir;
        const fs::path target = dir / "RoleInfo.xml";
        placeUnreadable(mainUnreadable ? target : dir / "RoleInfo.xml.bak", kind);
        place(mainUnreadable ? dir / "RoleInfo.xml.bak" : target, other, mainUnreadable ? "bak-v2" : "main-v3");
        if (kind == Unreadable::Folder) {
          EXPECT_EQ(checkUnreadable(dir.path(), mainUnreadable, other), "");
          EXPECT_EQ(
              readText(target.parent_path() / (mainUnreadable ? "RoleInfo.xml" : "RoleInfo.xml.bak") / "inside.txt"),
              "kept");
          continue;
        }
        giveToNobody(dir.path());
        const ChildResult r = runInChild([&]() -> std::string {
          if (std::string why = becomeNobody(); !why.empty()) return why;
          if (::access((mainUnreadable ? target : dir / "RoleInfo.xml.bak").c_str(), R_OK) == 0)
            return "skip: mode 000 is readable here";
          return checkUnreadable(dir.path(), mainUnreadable, other);
        });
        if (r.kind == ChildResult::Skipped) GTEST_SKIP() << r.message;
        EXPECT_EQ(r.kind, ChildResult::Passed) << r.message;
        EXPECT_EQ(readText(mainUnreadable ? target : dir / "RoleInfo.xml.bak"), "REC unreadable END\n")
            << "its bytes untouched";
      }
    }
  }
}

TEST(SaveSafetyKeepAside, MovesAnythingUnderAFreshNameAndOverwritesNothing) {
  TempFolder dir;
  writeText(dir / "RoleInfo.xml", "REC mine END\n");
  writeText(dir / "RoleInfo.xml.old-1", "an earlier one");
  LogCapture log;
  const auto moved = eng::io::keepAside(dir / "RoleInfo.xml");
  ASSERT_TRUE(moved);
  EXPECT_EQ(*moved, dir / "RoleInfo.xml.old-2");
  EXPECT_EQ(readText(*moved), "REC mine END\n");
  EXPECT_EQ(readText(dir / "RoleInfo.xml.old-1"), "an earlier one");
  EXPECT_FALSE(fs::exists(dir / "RoleInfo.xml"));
  EXPECT_TRUE(log.has(LogLevel::Warning, "RoleInfo.xml.old-2")) << log.all();

  // A folder and a mode-000 file move whole, as they are.
  fs::create_directory(dir / "prefs.xml");
  writeText(dir / "prefs.xml" / "inside", "x");
  ASSERT_EQ(eng::io::keepAside(dir / "prefs.xml"), dir / "prefs.xml.old-1");
  EXPECT_EQ(readText(dir / "prefs.xml.old-1" / "inside"), "x");
  writeText(dir / "locked", "bytes");
  fs::permissions(dir / "locked", fs::perms::none);
  ASSERT_EQ(eng::io::keepAside(dir / "locked"), dir / "locked.old-1");
  EXPECT_EQ(fs::status(dir / "locked.old-1").permissions(), fs::perms::none);

  EXPECT_FALSE(eng::io::keepAside(dir / "nothing-here"));
}

// The store cannot read prefs.xml: it starts empty, leaves the file alone, and its first write keeps
// the file under a new name instead of writing over it.
TEST(SaveSafetyUnreadable, PreferencesAreNeverWrittenOverAFileTheStoreCannotRead) {
  TempFolder dir;
  const std::string original =
      "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n    <int name=\"MusicOpen\" value=\"1\" "
      "/>\n</map>\n";
  writeText(dir / "prefs.xml", original);
  fs::permissions(dir / "prefs.xml", fs::perms::none);
  giveToNobody(dir.path());
  const ChildResult r = runInChild([&]() -> std::string {
    if (std::string why = becomeNobody(); !why.empty()) return why;
    if (::access((dir / "prefs.xml").c_str(), R_OK) == 0) return "skip: mode 000 is readable here";
    PrefStore store(dir.path());
    CHILD_CHECK(store.values().empty());
    CHILD_CHECK(fs::exists(dir / "prefs.xml") && !fs::exists(dir / "prefs.xml.broken-1"));
    CHILD_CHECK(store.setInt("newgame", 1));
    CHILD_CHECK(PrefStore(dir.path()).getInt("newgame") == 1);
    return "";
  });
  if (r.kind == ChildResult::Skipped) GTEST_SKIP() << r.message;
  EXPECT_EQ(r.kind, ChildResult::Passed) << r.message;
  EXPECT_EQ(readText(dir / "prefs.xml.old-1"), original);
}
