#pragma once
// The player's profile file, RoleInfo.xml in the data folder, and the shipped tables behind it.
// The file is always written over a copy of the shipped profile table: texts, prices, bonuses and
// task rules come from the running build's table, only the player's state from memory.
//
// Loading is strict. Fatal (the file is set aside, the backup tried): not well-formed XML, which
// includes an element carrying one attribute twice and a second document element; a document
// element other than RoleInfo; a first child that is not the profile element, or a second element
// after it; a missing or non-integer integer attribute (whole-string, 32-bit); a missing list
// (Tasks, Skills, Clothes, Rackets, Hairs) or one appearing twice; anything but elements inside a
// list; a "duration" that is no decimal number; completecount of 0 or less; two items of one list
// with the same id; an empty goods list.
//
// Repaired with a warning, to what the game can produce:
//   - gold, xp, Trophy, playtimes, task rewards, prices: below 0 read as 0 (a repeating task's
//     target and reward double up to the 32-bit limit, so there is no upper bound);
//   - maxendurance 40..160, technic 35..125, agility 40..120: a new role's values (the shipped
//     table's and a created role's) up to the caps where training stops; nothing lowers them;
//   - endurance 0..maxendurance (the file always holds it full);
//   - a good's addagi 0..120, addend 0..160, addtech 0..125 (more could not raise the attribute),
//     a skill's duration 0 or more;
//   - an unknown or missing "tasktype" reads Win; the next save writes the table's;
//   - loaded for the game (the shipped table given), an item whose id the table lacks is left out,
//     as the next save would leave it out;
//   - a count outside 0..completecount is clamped into it; a reward taken on a task not marked
//     completed marks it completed; an equipped good that is not bought is unequipped; of several
//     equipped goods of a kind the last one stays equipped; a kind with none equipped equips its
//     first bought good, and a kind with none bought gets its first (starter) good.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/role_info_class.h"
#include "engine/io/files.h"

// What the data-version upgrade found.
enum class ProfileUpgrade {
  NoProfile,   // no profile file (nor backup): the preferences were cleared
  Refreshed,   // task texts copied from the table and written
  Unreadable,  // no copy loaded, or the file itself cannot be read (it is left as it is); nothing written
  Failed,      // the table is damaged or the write failed; the file is as it was
};

struct ProfileLoad {
  std::shared_ptr<RoleInfoClass> profile;  // null: no usable profile (treat as a first run)
  eng::io::LoadSource source = eng::io::LoadSource::None;
  std::vector<std::filesystem::path> setAside;    // damaged files moved out of the way
  std::vector<std::filesystem::path> unreadable;  // copies that exist but could not be read: left in place
};

class ProfileFile {
 public:
  static constexpr const char* kFileName = "RoleInfo.xml";
  static constexpr const char* kTableResource = "Xml/RoleInfo";
  static constexpr const char* kNameListResource = "Xml/Name";
  // A new role's attributes, the floor of what a profile can hold (the caps are in role_info_class.h).
  static constexpr float kMaxEnduranceStart = 40;
  static constexpr float kTechnicStart = 35;
  static constexpr float kAgilityStart = 40;

  // ---- pure
  // The profile in `text`, with names and descriptions in English or Chinese; nullopt (and the
  // reason in `error`) when the text is not a loadable profile. With the profile table `tableText`,
  // items whose id it lacks are left out.
  static std::optional<RoleInfoClass> Parse(std::string_view text, bool english, std::string* error = nullptr,
                                            std::string_view tableText = {});
  // The file text for `profile`, written over the profile table `tableText`; nullopt when the
  // table is damaged or the result would not load again.
  static std::optional<std::string> Write(const RoleInfoClass& profile, std::string_view tableText,
                                          std::string* error = nullptr);
  // The trimmed "name" of every child of the Names element, in file order; empty (logged, and the
  // reason in `error`) when the text is not a name list.
  static std::vector<std::string> ParseNameList(std::string_view text, std::string* error = nullptr);

  // ---- on a data folder
  // `tableText` as for Parse; the game passes the shipped table.
  static ProfileLoad LoadPlayer(const std::filesystem::path& folder, bool english, std::string_view tableText = {});
  // False, logged, and the previous file byte-for-byte intact when the save fails. Whatever stands
  // at the file's name that the game cannot read (a file without permission, a link) is kept aside
  // under a new name first (eng::io::makeWayForWrite); a folder there fails every save.
  static bool SavePlayer(const std::filesystem::path& folder, const RoleInfoClass& profile, std::string_view tableText,
                         eng::io::WriteOptions opts = {});
  // Copies the task texts of the table into the file's tasks by position. File tasks beyond the
  // table's end keep their texts (the next save drops any whose id the table no longer holds).
  static ProfileUpgrade ReWriteToLocal(const std::filesystem::path& folder, std::string_view tableText,
                                       const std::function<void()>& clearPreferences);
  // Before a new role's first save: the files of any earlier profile (the profile, its backup and
  // the tournament with its backup) are moved aside under new names, so a new role never pushes
  // them out, whether they loaded or not. Folders stay. False (logged) when one could not be moved:
  // then nothing of the new role may be written.
  static bool MakeRoomForNewRole(const std::filesystem::path& folder);

  // ---- process-wide: eng::io::dataFolder(), the shipped tables, MainMenuPlayerInfo::playerinfo
  // Replaces playerinfo with the profile loaded against the shipped table; false (playerinfo
  // untouched) when there is none.
  static bool LoadPlayer(bool english);
  static bool SavePlayer();
  static bool MakeRoomForNewRole();
  // With no profile file it clears eng::io::PrefStore::instance().
  static ProfileUpgrade ReWriteToLocal();
  static std::vector<std::string> InitNameList();
  // The shipped profile table, read once; null (logged) when it is missing.
  static const std::string* TableText();
};
