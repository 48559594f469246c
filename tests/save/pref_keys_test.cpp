/*
 * Checks the preference keys in two passes over one folder. A fresh store must give each key's
 * absent value; then values are written through the typed keys and read back by a second store.
 * The first store's scope ends before the second opens, so the values have to come from the
 * folder.
 */
#include <gtest/gtest.h>

#include <set>

#include "save/pref_keys.h"
#include "save/profile_test_support.h"

namespace {

TEST(ProfilePrefKeys, EveryKeyReadsItsAbsentValueThenKeepsWhatIsWrittenThroughItsType) {
  profiletest::TempFolder folder;
  const std::vector<PrefKeys::IntKey> ints = {PrefKeys::versionid, PrefKeys::newgame,   PrefKeys::MusicOpen,
                                              PrefKeys::SoundOpen, PrefKeys::Tutorials, PrefKeys::TimerMin};
  std::vector<PrefKeys::IntKey> all = ints;
  all.insert(all.end(), PrefKeys::Day.begin(), PrefKeys::Day.end());

  // A set, so two keys sharing a name would leave fewer than the 15 names expected.
  std::set<std::string> names;
  for (const auto& k : all) names.insert(k.key);
  names.insert(PrefKeys::LastSignDay.key);
  names.insert(PrefKeys::TimerSecond.key);
  const std::set<std::string> expected = {"versionid", "newgame", "MusicOpen",   "SoundOpen", "Tutorials",
                                          "Day0",      "Day1",    "Day2",        "Day3",      "Day4",
                                          "Day5",      "Day6",    "LastSignDay", "TimerMin",  "TimerSecond"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(PrefKeys::kDataVersion, 11231111);

  {
    eng::io::PrefStore store(folder.path());
    for (const auto& k : all) EXPECT_EQ(k.get(store), 0) << k.key;
    EXPECT_EQ(PrefKeys::LastSignDay.get(store), "");
    EXPECT_EQ(PrefKeys::TimerSecond.get(store), 0.0f);
    // The 13 integer keys get 1 to 13, all different, so a key that reads another's value shows
    // up. The second pass counts in the same order.
    int v = 1;
    for (const auto& k : all) EXPECT_TRUE(k.set(store, v++));
    EXPECT_TRUE(PrefKeys::LastSignDay.set(store, "2024-03-01"));
    EXPECT_TRUE(PrefKeys::TimerSecond.set(store, 12.5f));
  }
  eng::io::PrefStore reopened(folder.path());
  int v = 1;
  for (const auto& k : all) EXPECT_EQ(k.get(reopened), v++) << k.key;
  EXPECT_EQ(PrefKeys::LastSignDay.get(reopened), "2024-03-01");
  EXPECT_EQ(PrefKeys::TimerSecond.get(reopened), 12.5f);
}

}  // namespace
