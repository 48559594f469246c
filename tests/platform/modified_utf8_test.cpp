/*
 * Checks the conversion between standard UTF-8 and the modified form used by Java. A table drives
 * fromUtf8 over every row and toUtf8 over the rows marked as round trips; malformed rows run one
 * way only, since replacement characters can't give back the bytes they stand for. Surrogates that
 * arrive from Java without a partner have their own test.
 */
#include "platform/modified_utf8.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::string modified;
  bool roundTrips;  // valid input comes back unchanged
};

class NativebridgeUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(NativebridgeUtf8, ConvertsForJava) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(mutf8::fromUtf8(c.utf8), c.modified);
  if (c.roundTrips) {
    EXPECT_EQ(mutf8::toUtf8(c.modified), c.utf8);
  }
}

// U+FFFD in UTF-8. The rows expect one for each rejected byte, not one for each sequence: the
// cut-off E4 BD gives two, F4 90 80 80 gives four.
const std::string kRep = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Nativebridge, NativebridgeUtf8,
    ::testing::Values(Utf8Case{"Ascii", "Button {\"a\":1}", "Button {\"a\":1}", true},
                      Utf8Case{"ChineseStaysAsIs", "金币不足", "金币不足", true}, Utf8Case{"TwoByte", "é", "é", true},
                      // U+1F600 becomes its surrogate pair D83D DE00, three bytes each.
                      Utf8Case{"OutsideBmpAsSurrogatePair",
                               "a\xF0\x9F\x98\x80"
                               "b",
                               "a\xED\xA0\xBD\xED\xB8\x80"
                               "b",
                               true},
                      Utf8Case{"NulAsTwoBytes", std::string("x\0y", 3), "x\xC0\x80y", true},
                      Utf8Case{"StrayContinuation",
                               "a\x80"
                               "b",
                               "a" + kRep + "b", false},
                      Utf8Case{"Truncated", "ab\xE4\xBD", "ab" + kRep + kRep, false},
                      Utf8Case{"Overlong", "\xC0\xAF", kRep + kRep, false},
                      Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", kRep + kRep + kRep, false},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", kRep + kRep + kRep + kRep, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NativebridgeUtf8Back, LoneSurrogateFromJavaBecomesReplacement) {
  // A high surrogate followed by x instead of its partner. Here the whole three-byte unit becomes
  // one replacement, and x is kept.
  EXPECT_EQ(mutf8::toUtf8("\xED\xA0\xBD"
                          "x"),
            kRep + "x");
  EXPECT_EQ(mutf8::toUtf8("\xED\xB8\x80"), kRep);
}

}  // namespace
