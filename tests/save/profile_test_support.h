#pragma once
// Shared fixtures of the profile tests: a scratch data folder, the shipped tables, and a guard
// that leaves the process-wide profile and screen instances as it found them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "core/main_menu_player_info.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/xml_util.h"
#include "menu/task_complete_ui.h"
#include "menu/top_ui.h"
#include "save/profile_file.h"

namespace profiletest {

// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    static int n = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("bm_profile_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline const std::string& shippedTable() {
  static const std::string text = [] {
    auto t = eng::io::loadResourceText(ProfileFile::kTableResource);
    EXPECT_TRUE(t.has_value()) << "shipped profile table missing";
    return t.value_or("");
  }();
  return text;
}

// The shipped table edited by `edit` (the profile element is passed in).
inline std::string editedTable(const std::string& table, const std::function<void(pugi::xml_node profile)>& edit) {
  auto doc = eng::io::parseXml(table);
  EXPECT_TRUE(doc != nullptr);
  if (!doc) return "";
  edit(doc->document_element().first_child());
  return eng::io::toXmlText(*doc);
}

// The profile a new player has once saved and loaded again (as role creation does).
inline RoleInfoClass freshProfile(bool english = true) {
  auto parsed = ProfileFile::Parse(shippedTable(), english);
  EXPECT_TRUE(parsed.has_value());
  return parsed.value_or(RoleInfoClass{});
}

// Restores the process-wide profile, data folder and screen instances after each test.
class GlobalsGuard {
 public:
  GlobalsGuard()
      : player_(MainMenuPlayerInfo::playerinfo),
        folder_(eng::io::dataFolder()),
        top_(TopUI::_instance),
        banner_(TaskCompleteUI::_instance) {}
  ~GlobalsGuard() {
    MainMenuPlayerInfo::playerinfo = player_;
    eng::io::setDataFolder(folder_);
    TopUI::_instance = top_;
    TaskCompleteUI::_instance = banner_;
  }

 private:
  std::shared_ptr<RoleInfoClass> player_;
  std::filesystem::path folder_;
  TopUI* top_;
  TaskCompleteUI* banner_;
};

// Stand-ins that record what the records asked of the screens.
class RecordingTopUI : public TopUI {
 public:
  RecordingTopUI() { _instance = this; }
  void UpdateInfo(bool first) override {
    ++calls;
    lastFirst = first;
  }
  int calls = 0;
  bool lastFirst = true;
};

class RecordingBanner : public TaskCompleteUI {
 public:
  RecordingBanner() { _instance = this; }
  void Show(const Task& task) override { shown.push_back(task.id); }
  std::vector<int> shown;
};

}  // namespace profiletest
