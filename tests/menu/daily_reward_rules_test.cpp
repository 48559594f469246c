// The login calendar's date arithmetic and its week: which day is today's, and when the week
// starts again.
#include <gtest/gtest.h>

#include "menu/daily_reward_rules.h"

namespace {

using Rules = DailyRewardRules;

// Checks the login calendar's rules with tables of fixed dates, so no result depends on the clock.
// The tests build on each other: first the day before a date, then the decision made when the
// calendar opens, then the day index alone, and last the look of each day. Dates are "YYYY-MM-DD"
// strings, and a week is seven flags where 1 means claimed.
struct YesterdayCase {
  const char* name;
  const char* today;
  const char* yesterday;
};

class Yesterday : public ::testing::TestWithParam<YesterdayCase> {};

TEST_P(Yesterday, IsTheCalendarDayBefore) {
  EXPECT_EQ(Rules::GetYesterday(GetParam().today), GetParam().yesterday);
}

// The century rows pin the leap rule: 1900 divides by 100 but not by 400, so March 1 follows
// February 28, while 2000 divides by 400 and has a 29th. An unpadded month or a month 13 gives an
// empty string. The row's name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Dates, Yesterday,
    ::testing::Values(YesterdayCase{"NewYear", "2024-01-01", "2023-12-31"},
                      YesterdayCase{"LeapMarch", "2024-03-01", "2024-02-29"},
                      YesterdayCase{"PlainMarch", "2023-03-01", "2023-02-28"},
                      YesterdayCase{"CenturyNotLeap", "1900-03-01", "1900-02-28"},
                      YesterdayCase{"FourHundredLeap", "2000-03-01", "2000-02-29"},
                      YesterdayCase{"After30DayMonth", "2024-07-01", "2024-06-30"},
                      YesterdayCase{"After31DayMonth", "2024-08-01", "2024-07-31"},
                      YesterdayCase{"AfterOctober", "2024-11-01", "2024-10-31"},
                      YesterdayCase{"MidMonth", "2024-03-15", "2024-03-14"},
                      YesterdayCase{"NotADate", "2024-3-1", ""},
                      YesterdayCase{"MonthOutOfRange", "2024-13-01", ""}),
    [](const auto& c) { return std::string(c.param.name); });

// Flags as stored, today, "LastSignDay" -> what opening the calendar decides.
struct WeekCase {
  const char* name;
  Rules::Flags days;
  const char* today;
  const char* lastSignDay;
  // Counts from zero: 2 is the third day of the week.
  int todayindex;
  bool resetWeek;
  bool claimedToday;
};

class Week : public ::testing::TestWithParam<WeekCase> {};

TEST_P(Week, OpeningFindsTodaysDay) {
  const WeekCase& c = GetParam();
  const Rules::Opening o = Rules::Open(c.days, c.today, c.lastSignDay);
  EXPECT_EQ(o.todayindex, c.todayindex);
  EXPECT_EQ(o.resetWeek, c.resetWeek);
  EXPECT_EQ(o.claimedToday, c.claimedToday);
}

// The streak lives only if the last claim was today or yesterday. In TwoDaysMissed the day before
// March 7 is March 6, but the last claim was on March 4, so the week restarts at index 0 despite
// three set flags. A full week restarts only on the following day; on the day of its last claim
// the index is already 0 but nothing is reset.
INSTANTIATE_TEST_SUITE_P(
    Streaks, Week,
    ::testing::Values(
        // Never claimed: day 1, whatever stale flags the store holds.
        WeekCase{"FirstEver", {1, 1, 0, 0, 0, 0, 0}, "2024-03-01", "", 0, true, false},
        WeekCase{"NextDay", {1, 1, 0, 0, 0, 0, 0}, "2024-03-02", "2024-03-01", 2, false, false},
        WeekCase{"LeapDayToMarch", {1, 0, 0, 0, 0, 0, 0}, "2024-03-01", "2024-02-29", 1, false, false},
        WeekCase{"PlainFebruaryToMarch", {1, 1, 1, 0, 0, 0, 0}, "2023-03-01", "2023-02-28", 3, false, false},
        WeekCase{"NewYear", {1, 0, 0, 0, 0, 0, 0}, "2025-01-01", "2024-12-31", 1, false, false},
        WeekCase{"ClaimedToday", {1, 1, 1, 0, 0, 0, 0}, "2024-03-05", "2024-03-05", 2, false, true},
        WeekCase{"TwoDaysMissed", {1, 1, 1, 0, 0, 0, 0}, "2024-03-07", "2024-03-04", 0, true, false},
        WeekCase{"DateMovedBack", {1, 1, 1, 0, 0, 0, 0}, "2024-03-03", "2024-03-04", 0, true, false},
        WeekCase{"DayAfterDaySeven", {1, 1, 1, 1, 1, 1, 1}, "2024-03-08", "2024-03-07", 0, true, false},
        WeekCase{"DaySevenClaimedToday", {1, 1, 1, 1, 1, 1, 1}, "2024-03-07", "2024-03-07", 0, false, true}),
    [](const auto& c) { return std::string(c.param.name); });

// The index alone, for each mix of flags and the two dates.
TEST(DayIndex, FirstUnclaimedDayOrTheOneClaimedToday) {
  struct Case {
    Rules::Flags days;
    bool sameDay;
    int index;
    bool reset;
  };
  // The index is the first unset flag, or the one before it when the last claim was today: four
  // set flags give 4 on the next day and 3 on the same day. With no flag set it stays at 0 instead
  // of going to -1.
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0, 0}, false, 0, false}, {{0, 0, 0, 0, 0, 0, 0}, true, 0, false},
      {{1, 0, 0, 0, 0, 0, 0}, false, 1, false}, {{1, 0, 0, 0, 0, 0, 0}, true, 0, false},
      {{1, 1, 1, 1, 0, 0, 0}, false, 4, false}, {{1, 1, 1, 1, 0, 0, 0}, true, 3, false},
      {{1, 1, 1, 1, 1, 1, 0}, true, 5, false},  {{1, 1, 1, 1, 1, 1, 1}, false, 0, true},
      {{1, 1, 1, 1, 1, 1, 1}, true, 0, false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so a call that leaves it unwritten fails the
    // check.
    bool reset = !c.reset;
    const int got = Rules::GetThisDayIndex(c.days, "2024-03-02", c.sameDay ? "2024-03-02" : "2024-03-01", &reset);
    EXPECT_EQ(got, c.index) << "same day " << c.sameDay << ", first flags " << c.days[0] << c.days[1] << c.days[4];
    EXPECT_EQ(reset, c.reset);
  }
}

TEST(DayLooks, TodayIsClaimableUntilClaimedAndLaterDaysAreToCome) {
  using L = Rules::Look;
  // Day 3 claimable: days 1 and 2 claimed, 4 to 7 to come.
  const Rules::Flags f{1, 1, 0, 0, 0, 0, 0};
  const L want[] = {L::Claimed, L::Claimed, L::Claimable, L::Future, L::Future, L::Future, L::Future};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Rules::LookOf(i, 2, false, f[static_cast<std::size_t>(i)]), want[i]) << i;
  // Once claimed, today's day looks claimed too and none is claimable.
  const Rules::Flags after{1, 1, 1, 0, 0, 0, 0};
  // The index stays 2 after the claim, as in the ClaimedToday row above; only the claimed argument
  // and the third flag differ from the loop before.
  for (int i = 0; i < 7; ++i) EXPECT_NE(Rules::LookOf(i, 2, true, after[static_cast<std::size_t>(i)]), L::Claimable) << i;
  EXPECT_EQ(Rules::LookOf(2, 2, true, 1), L::Claimed);
}

}  // namespace
