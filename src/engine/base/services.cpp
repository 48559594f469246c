/*
 * Answers date and language queries, with an override winning over the machine. systemLanguage()
 * tries the override, then SDL, then the environment, and ends at English.
 */
#include "engine/base/services.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <ctime>

namespace eng {

std::string DeviceServices::today() const {
  if (today_) return *today_;
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Ten characters and the terminator fit in 16 bytes.
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
  return buf;
}

SystemLanguage DeviceServices::languageFromLocale(const std::string& locale) {
  std::string l;
  // The cast matters because tolower() is undefined for negative char values.
  for (char c : locale) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (l.rfind("zh", 0) != 0) return l.rfind("en", 0) == 0 ? SystemLanguage::English : SystemLanguage::Other;
  if (l.find("hant") != std::string::npos || l.find("_tw") != std::string::npos || l.find("-tw") != std::string::npos ||
      l.find("_hk") != std::string::npos || l.find("-hk") != std::string::npos || l.find("_mo") != std::string::npos)
    return SystemLanguage::ChineseTraditional;
  if (l.find("hans") != std::string::npos || l.find("_cn") != std::string::npos || l.find("-cn") != std::string::npos ||
      l.find("_sg") != std::string::npos)
    return SystemLanguage::ChineseSimplified;
  // Chinese with no script or region listed above, such as plain "zh", stays undecided between the
  // two.
  return SystemLanguage::Chinese;
}

SystemLanguage DeviceServices::systemLanguage() const {
  if (lang_) return *lang_;
  // SDL asks the OS (and Android's configuration on a phone).
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    SystemLanguage result = SystemLanguage::English;
    if (locales[0].language) {
      std::string name = locales[0].language;
      // Joins the parts as "zh_CN", the form the mapping understands; only the first preferred
      // locale counts.
      if (locales[0].country) name += std::string("_") + locales[0].country;
      result = languageFromLocale(name);
    }
    SDL_free(locales);
    return result;
  }
  // This is the POSIX order of precedence; an empty variable counts as unset.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return languageFromLocale(v);
  }
  return SystemLanguage::English;
}

}  // namespace eng
