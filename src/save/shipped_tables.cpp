/*
 * Looks up each shipped table in an assets folder and returns one message per table that is
 * missing, unreadable or damaged, so an empty list means no fault was found. Each table is paired
 * with a function that takes its text and returns a reason, or an empty string when it passes. One
 * bad table does not stop the others from being checked.
 */
#include "save/shipped_tables.h"

#include <cstring>
#include <optional>

#include "engine/io/assets.h"
#include "engine/io/files.h"
#include "engine/io/xml_util.h"
#include "save/profile_file.h"

namespace fs = std::filesystem;

namespace {

// Empty when the profile table loads and can be saved over.
std::string profileTableFault(const std::string& text) {
  std::string why;
  const auto profile = ProfileFile::Parse(text, true, &why);
  if (!profile) return why;
  // A trial save of the table's own profile over itself, since a text that parses may still be
  // refused by Write.
  if (!ProfileFile::Write(*profile, text, &why)) return why;
  return {};
}

std::string nameListFault(const std::string& text) {
  std::string why;
  const std::vector<std::string> names = ProfileFile::ParseNameList(text, &why);
  // An empty list alone is ambiguous, so the reason is tested first to tell a malformed text from
  // a list without names.
  if (!why.empty()) return why;
  if (names.empty()) return "it holds no names";
  return {};
}

std::string tournamentTableFault(const std::string& text) {
  std::string why;
  const auto doc = eng::io::parseXml(text, &why);
  if (!doc) return "not well-formed XML: " + why;
  const pugi::xml_node root = doc->document_element();
  if (std::strcmp(root.name(), "ChampionShips") != 0)
    return std::string("the document element is \"") + root.name() + "\", not ChampionShips";
  // An empty ChampionShips fails here too: pugixml then returns a null node, whose type is not
  // node_element.
  if (root.first_child().type() != pugi::node_element)
    return "ChampionShips does not begin with the tournament element";
  return {};
}

}  // namespace

std::vector<std::string> ShippedTables::Check(const fs::path& assetsFolder) {
  struct Table {
    const char* resource;
    std::string (*fault)(const std::string&);
  };
  static constexpr Table kTables[] = {{ProfileFile::kTableResource, profileTableFault},
                                      {ProfileFile::kNameListResource, nameListFault},
                                      {"Xml/ChampionShips", tournamentTableFault}};
  std::vector<std::string> problems;
  for (const Table& t : kTables) {
    const auto file = eng::io::findResourceFile(assetsFolder, t.resource);
    if (!file) {
      problems.push_back("the shipped table " + (assetsFolder / t.resource).string() + ".xml is missing");
      continue;
    }
    const auto text = eng::io::readAsset(*file);
    const std::string fault = text ? t.fault(*text) : "it cannot be read";
    if (!fault.empty()) problems.push_back("the shipped table " + file->string() + " is damaged: " + fault);
  }
  return problems;
}
