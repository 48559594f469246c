#pragma once
// What start-up tells the player about a data folder it could not fully use: a profile that could
// not be read (left untouched where it is), and a folder standing where the profile is saved (every
// save fails until it goes). Shown on the screen start-up opens: the name entry for a new role, the
// start screen for a returning player.
#include <string>

struct StartDecision;

class StartNotices {
 public:
  struct Texts {
    const char* unreadable;  // a new role: "{files}" is the unreadable copies, one a line
    const char* fromBackup;  // a returning player loaded from the backup: "{files}" as above
    const char* blocked;     // "{file}" is the folder in the profile's place
  };
  static constexpr Texts kEnglish{
      "Your saved profile could not be read, so it was left untouched:\n{files}\n"
      "Making a new player keeps it in that folder under a new name.",
      "Your profile file could not be read, so it was left untouched:\n{files}\nYour progress was loaded from its "
      "backup.",
      "Progress cannot be saved:\n{file}\nis a folder, not a file. Move it away to save again."};
  static constexpr Texts kChinese{"无法读取你的存档，已原样保留：\n{files}\n新建球员后，它会以新名称保留在原处。",
                                  "无法读取你的存档文件，已原样保留：\n{files}\n已从其备份载入你的进度。",
                                  "无法保存进度：\n{file}\n是文件夹，而不是文件。将其移走后即可保存。"};

  // The notice for what start-up decided; empty when there is nothing to say.
  static std::string For(const StartDecision& decision, bool english);
};
