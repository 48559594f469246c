#pragma once
// The running tournament's file, ChampionShips.xml in the data folder, always written over the
// shipped template (Xml/ChampionShips): the template holds the whole structure and the writer sets
// values by position; knockout stages not yet reached keep the template's placeholders and are
// never read.
//
// Loading is strict; any of these rejects the file (it is set aside, the backup tried): not
// well-formed XML; a document element other than ChampionShips or a first child that is no
// element; an unknown stage, state or rank name; groupround outside 1..3, or below 3 after the
// group stage; Win before the final; any part of the template's structure missing (8 groups of 4
// entries and 6 fixtures, the four knockout lists with 8, 4, 2 and 1 matches, a RoleInfoClass in
// every entry); a missing or non-integer number (whole-string, 32-bit); a score, attribute or
// equipment id outside what the game produces; a computer id that is not 32 lowercase hexadecimal
// digits, or one used twice; no player entry (id "player" or empty) or more than one; a fixture
// whose roles are not two different entries of its own group; a knockout match whose roles are not
// two different entries; a running tournament without the player's match of its stage.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/files.h"

class ChampionShipsClass;
class RoleInfoClass;
namespace eng {
class Random;
}

struct TournamentLoad {
  std::shared_ptr<ChampionShipsClass> tournament;  // null: no usable file
  eng::io::LoadSource source = eng::io::LoadSource::None;
  std::vector<std::filesystem::path> setAside;
  std::vector<std::filesystem::path> unreadable;
};

class ChampionshipFile {
 public:
  static constexpr const char* kFileName = "ChampionShips.xml";
  static constexpr const char* kTemplateResource = "Xml/ChampionShips";

  // ---- pure
  // The file text for `c` over `templateText`; nullopt (the reason in `error`) when the template is
  // damaged or the result would not load again.
  static std::optional<std::string> Write(const ChampionShipsClass& c, std::string_view templateText,
                                          std::string* error = nullptr);
  // Whether `text` is a loadable tournament file (the reason in `error` when not).
  static bool Check(std::string_view text, std::string* error = nullptr);
  // The tournament in `text`, built on a fresh skeleton (which takes 32 names from `namelist`) with
  // the player's entry reconnected to `player`; null (the reason in `error`) when not loadable.
  static std::shared_ptr<ChampionShipsClass> Parse(std::string_view text, std::shared_ptr<RoleInfoClass> player,
                                                   std::vector<std::string>& namelist, eng::Random& random,
                                                   std::string* error = nullptr);

  // ---- on a data folder
  // False, logged, and the previous file byte for byte intact when the save fails.
  static bool Save(const std::filesystem::path& folder, const ChampionShipsClass& c, std::string_view templateText,
                   eng::io::WriteOptions opts = {});
  // The file, else its backup; a copy that fails to load is set aside.
  static TournamentLoad Load(const std::filesystem::path& folder, std::shared_ptr<RoleInfoClass> player,
                             std::vector<std::string>& namelist, eng::Random& random);

  // ---- process-wide: eng::io::dataFolder(), the shipped template, the live profile
  // Writes ChampionShipsClass::nowChampionShip.
  static bool SaveChampionShips();
  // Makes the file's tournament nowChampionShip. When neither the file nor its backup loads, logs
  // it, marks the profile as having no tournament and saves the profile; false then.
  static bool LoadChampionShips(std::vector<std::string>& namelist);
  // The shipped template, read once; null (logged) when missing.
  static const std::string* TemplateText();
};
