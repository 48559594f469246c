/*
 * Checks what the match overlays decide: the action a back key press leads to, when the tired
 * warning shows, how a hit flash is placed and styled, and what the scoreboard displays. The rules
 * are called as plain functions from inputs to results, apart from the stamina warning, an object
 * whose cooldown carries over from call to call. Two tables of named rows drive the back key and
 * score strip tests; the other tests compare results directly.
 */
#include "match/rules/overlay_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/rules/scoreboard_rules.h"

namespace {

struct BackCase {
  const char* name;
  BackKeyInput in;
  BackKeyAction action;
};

BackKeyInput Key() {
  BackKeyInput in;
  in.backDown = true;
  return in;
}

// Changes one baseline press, so a row spells out just what differs. Lambdas without captures
// convert to this function pointer; one that captures would not compile.
BackKeyInput With(void (*f)(BackKeyInput&)) {
  BackKeyInput in = Key();
  f(in);
  return in;
}

class OverlayRulesBackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(OverlayRulesBackKey, OneActionPerPress) { EXPECT_EQ(OverlayRules::OnBackKey(GetParam().in), GetParam().action); }

// The rows fix which state wins when several hold at once. dialogClosing beats an open dialog, so
// a second press while a panel folds away gives None. An open outcome panel still answers under
// gamefinash and pausebool, though either flag alone gives None.
INSTANTIATE_TEST_SUITE_P(
    OverlayRules, OverlayRulesBackKey,
    ::testing::Values(
        BackCase{"RunningMatchOpensPause", Key(), BackKeyAction::OpenPause},
        BackCase{"NoKeyNoAction", With([](BackKeyInput& i) { i.backDown = false; }), BackKeyAction::None},
        BackCase{"CountdownMasks", With([](BackKeyInput& i) { i.masking = true; }), BackKeyAction::None},
        BackCase{"AfterExit", With([](BackKeyInput& i) { i.pausebool = true; }), BackKeyAction::None},
        BackCase{"TutorialNeverPauses", With([](BackKeyInput& i) { i.mode = GameModel::Toturial; }),
                 BackKeyAction::None},
        BackCase{"PracticePauses", With([](BackKeyInput& i) { i.mode = GameModel::Practice; }),
                 BackKeyAction::OpenPause},
        BackCase{"SecondPressContinues", With([](BackKeyInput& i) {
                   i.pauseDialogOpen = true;
                   // An open pause dialog is masked as well, so the rule has to look at the dialog
                   // before the mask; the other order would give None, as in CountdownMasks.
                   i.masking = true;
                 }),
                 BackKeyAction::ContinuePause},
        BackCase{"OutcomePanelOk", With([](BackKeyInput& i) {
                   i.outcomePanelOpen = true;
                   i.gamefinash = true;
                   i.pausebool = true;
                 }),
                 BackKeyAction::OutcomeOk},
        BackCase{"ContinueOfferDeclines", With([](BackKeyInput& i) { i.continueOfferOpen = true; }),
                 BackKeyAction::DeclineContinue},
        BackCase{"PauseOverTheOfferContinuesFirst", With([](BackKeyInput& i) {
                   // One press yields one action: the pause on top takes it, and the offer below
                   // is not declined by the same press.
                   i.continueOfferOpen = true;
                   i.pauseDialogOpen = true;
                   i.masking = true;
                 }),
                 BackKeyAction::ContinuePause},
        BackCase{"MatchOverBeforePanel", With([](BackKeyInput& i) { i.gamefinash = true; }), BackKeyAction::None},
        BackCase{"PauseFoldingAwayAfterExitTakesNoSecondAnswer",
                 With([](BackKeyInput& i) { i.pauseDialogOpen = i.dialogClosing = i.masking = i.pausebool = true; }),
                 BackKeyAction::None},
        BackCase{"PauseFoldingAwayAfterContinueOpensNoNewOne",
                 With([](BackKeyInput& i) { i.pauseDialogOpen = i.dialogClosing = true; }), BackKeyAction::None},
        BackCase{"OutcomePanelFoldingAwayAfterNext",
                 With([](BackKeyInput& i) { i.outcomePanelOpen = i.dialogClosing = i.masking = i.gamefinash = true; }),
                 BackKeyAction::None}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(OverlayRules, ExitAndTitles) {
  EXPECT_EQ(OverlayRules::ExitAction(GameModel::Practice), PauseExit::ReturnToMenu);
  EXPECT_EQ(OverlayRules::ExitAction(GameModel::Battle), PauseExit::GiveUpOutcome);
  EXPECT_EQ(OverlayRules::ExitAction(GameModel::ChampionShips), PauseExit::GiveUpOutcome);
  EXPECT_EQ(OverlayRules::PauseTitle(true), "PAUSE");
  EXPECT_EQ(OverlayRules::PauseTitle(false), "暂停");
}

// Shows are 121 frames apart, not 120: frame 0 shows and starts the 2 s cooldown, frames 1 to 120
// run it down, and the call that empties it does not show. After 242 the next would be frame 363,
// past the end of the loop.
TEST(OverlayRules, StaminaWarningEveryTwoSecondsPlusAFrame) {
  // Tired for 5 s at 60 frames per second, one call per frame.
  StaminaWarning w;
  std::vector<int> shown;
  for (int frame = 0; frame < 300; ++frame)
    if (w.ShowMessage(1.0f / 60)) shown.push_back(frame);
  EXPECT_EQ(shown, (std::vector<int>{0, 121, 242}));  // 0 s, 2.02 s, 4.03 s
}

TEST(OverlayRules, StaminaWarningCooldownOnlyRunsWhileCalled) {
  StaminaWarning w;
  EXPECT_TRUE(w.ShowMessage(0.5f));
  EXPECT_FALSE(w.ShowMessage(1));
  // The showing call sets the full 2 s without taking off its own 0.5 s, so the next call leaves 2
  // - 1 = 1.
  EXPECT_FLOAT_EQ(w.cdtimer(), 1);
  // However long the player rests between calls, the remaining second waits for the next call,
  // which runs it out and re-arms without showing.
  EXPECT_FALSE(w.ShowMessage(1));
  EXPECT_TRUE(w.nocd());
  EXPECT_TRUE(w.ShowMessage(0.01f));
}

// Screen pixels map to a canvas of 1280 by 720 units with its origin in the centre: x = 1920 lies
// 960 pixels right of the middle, and 960 * 1280 / 1920 = 640.
TEST(OverlayRules, HitFlashPlacementAndSizes) {
  EXPECT_EQ(OverlayRules::FlashCanvasPosition({960, 540}, 1920, 1080), glm::vec2(0, 0));
  EXPECT_EQ(OverlayRules::FlashCanvasPosition({1920, 540}, 1920, 1080), glm::vec2(640, 0));
  EXPECT_EQ(OverlayRules::FlashCanvasPosition({0, 0}, 1920, 1080), glm::vec2(-640, -360));
  // Odd sizes halve in whole pixels: the centre pixel of 1281 is 640.
  EXPECT_EQ(OverlayRules::FlashCanvasPosition({640, 360}, 1281, 721), glm::vec2(0, 0));
  // A screen without size gives the centre, since there is nothing to scale by.
  EXPECT_EQ(OverlayRules::FlashCanvasPosition({10, 10}, 0, 0), glm::vec2(0, 0));

  // The index order is medium, large, small, so a higher index does not mean a bigger flash.
  const FlashStyle medium = OverlayRules::FlashFor(0), large = OverlayRules::FlashFor(1),
                   small = OverlayRules::FlashFor(2);
  EXPECT_EQ(medium.outerScale, glm::vec3(1.4f));
  EXPECT_EQ(large.innerScale, glm::vec3(2));
  EXPECT_EQ(large.outerScale, glm::vec3(2.4f));
  EXPECT_FLOAT_EQ(small.alpha, 0.5f);
  EXPECT_FLOAT_EQ(small.outerSeconds, 0.05f);
  EXPECT_EQ(OverlayRules::FlashFor(7).innerScale, glm::vec3(0.3f)) << "any other index is small";
}

// Rounds count from 1 and sprites from 0: round 3 of 3 gives index 2, while rounds 0 and 4 give
// nullopt. The out-of-limit notice is probed on both sides, with -9 and 5 showing it and 2 in
// between not.
TEST(OverlayRules, RoundBannerAndOutOfLimit) {
  EXPECT_EQ(OverlayRules::RoundSprite(1, 3), 0);
  EXPECT_EQ(OverlayRules::RoundSprite(3, 3), 2);
  EXPECT_EQ(OverlayRules::RoundSprite(4, 3), std::nullopt);
  EXPECT_EQ(OverlayRules::RoundSprite(0, 3), std::nullopt);
  EXPECT_TRUE(OverlayRules::ShowsOutOfLimit(4.82f));
  EXPECT_TRUE(OverlayRules::ShowsOutOfLimit(-9));
  EXPECT_TRUE(OverlayRules::ShowsOutOfLimit(5));
  EXPECT_FALSE(OverlayRules::ShowsOutOfLimit(2));
}

struct StripCase {
  const char* name;
  int score;
  const char* top;
  StripAction action;
  const char *newTop, *newBottom;
};

class ScoreRulesBoardStrip : public ::testing::TestWithParam<StripCase> {};

// Strip compares the score with the text now on top. 4 over "3" is the next point and scrolls to
// "4" with "5" below; 0 over "4" is a reset and snaps to "0" with "1" below; a matching text
// leaves the strip alone.
TEST_P(ScoreRulesBoardStrip, RollOrSnap) {
  const StripCase& c = GetParam();
  const StripUpdate u = ScoreboardRules::Strip(c.score, c.top);
  EXPECT_EQ(u.action, c.action);
  EXPECT_EQ(u.top, c.newTop);
  EXPECT_EQ(u.bottom, c.newBottom);
}

INSTANTIATE_TEST_SUITE_P(ScoreRules, ScoreRulesBoardStrip,
                         ::testing::Values(StripCase{"Unchanged", 3, "3", StripAction::None, "", ""},
                                           StripCase{"NextPointScrolls", 4, "3", StripAction::Scroll, "4", "5"},
                                           StripCase{"GameWonSnaps", 0, "4", StripAction::Snap, "0", "1"},
                                           StripCase{"FreshBoard", 0, "0", StripAction::None, "", ""}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ScoreRulesBoard, GameMarkersAndCards) {
  EXPECT_EQ(ScoreboardRules::Marker(Side::Player, 0)->y, -49.9f);
  EXPECT_FALSE(ScoreboardRules::Marker(Side::Player, 0)->animated);
  EXPECT_EQ(ScoreboardRules::Marker(Side::Player, 2)->y, 48.9f);
  EXPECT_TRUE(ScoreboardRules::Marker(Side::Computer, 1)->animated);
  EXPECT_EQ(ScoreboardRules::Marker(Side::Computer, 1)->y, -26.1f);
  EXPECT_EQ(ScoreboardRules::Marker(Side::Computer, 3), std::nullopt) << "the give-up marker leaves it";

  // Whole stats print without decimals while 37.5 keeps its fraction, and the last argument
  // chooses English or Chinese labels.
  EXPECT_EQ(ScoreboardRules::VsCard(120, "Li", 40, 35, 42, true),
            (std::array<std::string, 5>{"120", "Li", "STA:40", "SKL:35", "AGI:42"}));
  EXPECT_EQ(ScoreboardRules::VsCard(0, "王", 37.5f, 35, 40, false)[2], "耐力：37.5");
  EXPECT_EQ(ScoreboardRules::CountdownText(true), "Ready");
  EXPECT_EQ(ScoreboardRules::CountdownText(false), "准备");
}

}  // namespace
