#pragma once
// Every preference key of the game with its type and the value read when the key is absent.
// The store itself (eng::io::PrefStore) keeps them in prefs.xml in the data folder.
#include <array>
#include <string>

#include "engine/io/pref_store.h"

namespace PrefKeys {

// `when`: Soon for a key the game can lose on a crash (it is written off the frame, see PrefStore).
struct IntKey {
  const char* key;
  int absent;
  eng::io::PrefStore::Write when = eng::io::PrefStore::Write::Now;
  int get(const eng::io::PrefStore& s) const { return s.getInt(key, absent); }
  bool set(eng::io::PrefStore& s, int v) const { return s.setInt(key, v, when); }
};
struct FloatKey {
  const char* key;
  float absent;
  eng::io::PrefStore::Write when = eng::io::PrefStore::Write::Now;
  float get(const eng::io::PrefStore& s) const { return s.getFloat(key, absent); }
  bool set(eng::io::PrefStore& s, float v) const { return s.setFloat(key, v, when); }
};
struct StringKey {
  const char* key;
  const char* absent;
  std::string get(const eng::io::PrefStore& s) const { return s.getString(key, absent); }
  bool set(eng::io::PrefStore& s, const std::string& v) const { return s.setString(key, v); }
};

// Data version of the last start; differs from kDataVersion once per new data layout.
inline constexpr IntKey versionid{"versionid", 0};
inline constexpr int kDataVersion = 11231111;
// Non-zero once a profile exists.
inline constexpr IntKey newgame{"newgame", 0};
// Stored inverted: 1 = switched off, 0 = on. A switch lost on a crash is set again in a click.
inline constexpr IntKey MusicOpen{"MusicOpen", 0, eng::io::PrefStore::Write::Soon};
inline constexpr IntKey SoundOpen{"SoundOpen", 0, eng::io::PrefStore::Write::Soon};
// Non-zero once the tutorial offer has been answered either way.
inline constexpr IntKey Tutorials{"Tutorials", 0};
// 1 = that day (0..6) of the seven-day login calendar has been claimed.
inline constexpr std::array<IntKey, 7> Day{
    {{"Day0", 0}, {"Day1", 0}, {"Day2", 0}, {"Day3", 0}, {"Day4", 0}, {"Day5", 0}, {"Day6", 0}}};
// Local date of the last login-reward claim, "yyyy-MM-dd".
inline constexpr StringKey LastSignDay{"LastSignDay", ""};
// Reward-chest timer: whole minutes and the seconds part left (0 or absent are read as 9 and 59
// by the timer). Written every minute of play, mid-rally too, so off the frame: a crash costs at
// most the last minute of the countdown.
inline constexpr IntKey TimerMin{"TimerMin", 0, eng::io::PrefStore::Write::Soon};
inline constexpr FloatKey TimerSecond{"TimerSecond", 0.0f, eng::io::PrefStore::Write::Soon};
// The window's 3D drawn at this fraction of its size (0.25 .. 1), the UI always whole; absent or
// 0: whole. The game never writes it.
inline constexpr FloatKey RenderScale{"RenderScale", 0.0f};
// Edge smoothing of the 3D: "off", "msaa" or "edge"; absent or any other text: the game's
// default (services/anti_aliasing_setting.h). Written by the settings dialog's switch.
inline constexpr StringKey AntiAliasing{"AntiAliasing", ""};

}  // namespace PrefKeys
