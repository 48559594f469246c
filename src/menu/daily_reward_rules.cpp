/*
 * Decides from seven claim flags and two dates which calendar day is current, whether the week
 * restarts and how each day looks. Open settles the last claim date and calls GetThisDayIndex for
 * an unbroken run; LookOf turns the result into a look per day. Nothing is stored here: a restart
 * is only reported, and the caller must clear its own flags.
 */
#include "menu/daily_reward_rules.h"

#include <cstdio>

namespace {

// "yyyy-MM-dd" with every field in range; false otherwise.
bool Parse(const std::string& s, int& y, int& m, int& d) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (s[i] < '0' || s[i] > '9') return false;
  y = std::stoi(s.substr(0, 4));
  m = std::stoi(s.substr(5, 2));
  d = std::stoi(s.substr(8, 2));
  return m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

int DaysIn(int year, int month) {
  switch (month) {
    case 2:
      return DailyRewardRules::IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

}  // namespace

bool DailyRewardRules::IsLeapYear(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

std::string DailyRewardRules::GetYesterday(const std::string& today) {
  int y = 0, m = 0, d = 0;
  if (!Parse(today, y, m, d)) return {};
  if (d > 1) {
    --d;
  } else if (m == 1) {
    --y;
    m = 12;
    d = 31;
  } else {
    --m;
    // m is already the earlier month: 2024-03-01 becomes 2024-02-29, and 2023-03-01 becomes
    // 2023-02-28.
    d = DaysIn(y, m);
  }
  char out[16];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m, d);
  return out;
}

int DailyRewardRules::GetThisDayIndex(const Flags& days, const std::string& today, const std::string& lastday,
                                      bool* resetWeek) {
  if (resetWeek) *resetWeek = false;
  for (int i = 0; i < kDays; ++i) {
    if (days[static_cast<std::size_t>(i)] != 0) continue;
    // After today's claim the first unset flag is tomorrow's: with days 1 to 3 set, i is 3 and the
    // result is index 2.
    if (today == lastday) return i == 0 ? 0 : i - 1;
    return i;
  }
  // With all seven set on the very day of the last claim, the result is 0 without a restart, so
  // the finished week stays on view.
  if (today != lastday && resetWeek) *resetWeek = true;
  return 0;
}

DailyRewardRules::Opening DailyRewardRules::Open(const Flags& days, const std::string& today,
                                                 const std::string& lastSignDay) {
  Opening o;
  Flags flags = days;
  if (lastSignDay.empty()) {
    o.resetWeek = true;
    // Clears the local copy, so leftover flags cannot move the index; the caller's flags are
    // untouched.
    flags.fill(0);
    o.lastday = GetYesterday(today);
  } else {
    o.lastday = lastSignDay;
  }
  if (o.lastday == GetYesterday(today) || o.lastday == today) {
    bool newWeek = false;
    o.todayindex = GetThisDayIndex(flags, today, o.lastday, &newWeek);
    o.resetWeek = o.resetWeek || newWeek;
  } else {
    // A day was missed, or the date went backwards: the week starts again.
    o.resetWeek = true;
    o.todayindex = 0;
  }
  o.claimedToday = today == o.lastday;
  return o;
}

DailyRewardRules::Look DailyRewardRules::LookOf(int i, int todayindex, bool claimedToday, int flag) {
  if ((i == todayindex && claimedToday) || (i != todayindex && flag == 1)) return Look::Claimed;
  if (i == todayindex) return Look::Claimable;
  return Look::Future;
}
