#pragma once
// Small services whose answers come from the machine unless the command line or a test sets them:
// the local date, the device language and the screen size.
#include <optional>
#include <string>

namespace eng {

// The device's system language as the game needs to tell it apart.
enum class SystemLanguage { English, Chinese, ChineseSimplified, ChineseTraditional, Other };

class DeviceServices {
 public:
  // Local date as "yyyy-MM-dd".
  std::string today() const;
  void overrideToday(std::optional<std::string> date) { today_ = std::move(date); }

  SystemLanguage systemLanguage() const;
  void overrideLanguage(std::optional<SystemLanguage> lang) { lang_ = lang; }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  void setScreenSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

  // Maps a locale name such as "zh_CN.UTF-8", "zh-Hant" or "en_US" to a language.
  static SystemLanguage languageFromLocale(const std::string& locale);

 private:
  std::optional<std::string> today_;
  std::optional<SystemLanguage> lang_;
  int width_ = 1280;
  int height_ = 720;
};

}  // namespace eng
