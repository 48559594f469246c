#pragma once
// The seven-day login calendar's arithmetic on "yyyy-MM-dd" dates and the seven day flags, kept
// apart from the dialog so it can be checked day by day. Dates are compared as text, as they are
// stored: only "the same day" and "the day before" matter, never an order.
#include <array>
#include <string>

class DailyRewardRules {
 public:
  DailyRewardRules() = delete;

  static constexpr int kDays = 7;
  using Flags = std::array<int, kDays>;  // 1: that day of the week has been claimed

  // Divisible by 400, or by 4 and not by 100.
  static bool IsLeapYear(int year);
  // The calendar day before `today` ("yyyy-MM-dd"), in the same form; empty when `today` is not
  // such a date.
  static std::string GetYesterday(const std::string& today);

  // The day that is claimable (or was claimed) today, from the flags as they stand. Sets
  // `resetWeek` when all seven are claimed and today is a new day (a new week starts at day 1).
  static int GetThisDayIndex(const Flags& days, const std::string& today, const std::string& lastday,
                             bool* resetWeek);

  // What opening the calendar decides: the week restarts (first use, a missed day, a date moved
  // backwards, or the day after day 7) and which day is today's.
  struct Opening {
    std::string lastday;  // "LastSignDay", or yesterday before the first claim
    bool resetWeek = false;
    int todayindex = 0;
    bool claimedToday = false;
  };
  static Opening Open(const Flags& days, const std::string& today, const std::string& lastSignDay);

  enum class Look { Claimed, Claimable, Future };
  // The look of day `i` whose flag is `flag` now.
  static Look LookOf(int i, int todayindex, bool claimedToday, int flag);

  // Gold for claiming day index d (0..6): 25, 35, ... 85.
  static int GoldForDay(int d) { return 25 + 10 * d; }
};
