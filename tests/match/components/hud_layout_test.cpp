// The match HUD's layout against the flight of the shuttlecock, on real screens: at 4:3, 16:9
// and 2:1, with the framing camera, no part of the top HUD (score bar, pause button, the roles'
// panels) lies over any point of the highest strokes' flights, and every flight and both
// baselines stay on screen. Then every label of the HUD's new pieces fits its panel, in both
// languages, with the longest texts they show. And the looks' own small rules: what a change of
// score calls out, and practice's run of returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/orv_kit.h"
#include "core/skill.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/components/match_fixture.h"
#include "match/hud/match_callouts.h"
#include "match/hud/player_state_ui.h"
#include "match/hud/practice_counter.h"
#include "match/rules/stroke_rules.h"
#include "match/world/camera_framing.h"

namespace {

struct Screen {
  int w, h;
  const char* what;
  const char* name;
};
constexpr Screen kScreens[] = {{1024, 768, "4:3", "FourThree"},
                               {1280, 720, "16:9", "SixteenNine"},
                               {1440, 720, "2:1", "TwoOne"},
                               {1600, 720, "20:9", "TwentyNine"}};

// The flight after a stroke, as the shuttlecock's body and air fly it (0.02 s steps).
std::vector<glm::vec3> flight(glm::vec3 from, glm::vec3 force) {
  std::vector<glm::vec3> path;
  glm::vec3 p = from, v = force * 0.02f / ShuttleTemplate::kMass;
  for (int i = 0; i < 400 && p.y >= 0.7f; ++i) {
    v += (glm::vec3(0, -9.81f, 0) - ShuttleTemplate::kAirDrag * glm::length(v) * v) * 0.02f;
    p += v * 0.02f;
    path.push_back(p);
  }
  return path;
}

// The highest strokes of the game: the player's ground strokes struck at the top of the hit
// window with the strongest factor a fully trained role gets, from every band of the court, and
// the opponent's and the feeder's highest returns.
std::vector<std::vector<glm::vec3>> highestFlights() {
  std::vector<std::vector<glm::vec3>> out;
  const float x = CourtLayout::kRoleLineX;
  for (HitType ht : {HitType::HardHit, HitType::LightHit})
    for (float z : {-8.2f, -7.5f, -6.5f, -5.0f, -3.5f, -2.1f}) {
      const StrokeRules::GroundRow r = StrokeRules::PlayerGroundRow(ht, z, 125);
      out.push_back(flight({x, 3.0f, z}, r.force * std::max(r.factorMin, r.factorMax)));
    }
  for (float z : {-1.0f, 0.5f, 1.5f, 2.5f, 3.5f, 4.3f}) {
    const bool back = z > 1.5f;
    out.push_back(flight({x, 3.0f, z}, back ? glm::vec3(0, 400, -250) * (1 + 125 / 1300.0f)
                                            : glm::vec3(0, 300, -230) * (1 + 125 / 1000.0f)));
  }
  out.push_back(flight(CourtLayout::kFeederPosition, {0, 499, -280}));
  out.push_back(flight(CourtLayout::kFeederPosition, {0, 499, -329}));
  return out;
}

class HudLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(HudLayout, NothingOfTheTopHudLiesWhereTheShuttlecockFlies) {
  const Screen s = GetParam();
  MatchFixture f(GameModel::Battle, 1004, 7, RoleRank::Rank1, true);
  f.engine.device().setScreenSize(s.w, s.h);
  f.engine.loadSceneNow("BattleScene");
  eng::GameObject* camObj = f.engine.findWithTag("MainCamera");
  ASSERT_NE(camObj, nullptr);
  camObj->addComponent<CameraFraming>();
  const eng::Camera* cam = camObj->getComponent<eng::Camera>();
  const glm::vec2 size(s.w, s.h);

  std::vector<std::pair<std::string, glm::vec4>> hud;  // screen pixels: x, y (from the top), w, h
  for (const char* path :
       {"UI/GameSceneUI/ScoreBoard", "UI/GameSceneUI/PauseBtn", "UI/PlayerStateUI", "UI/EnemyStateUI"}) {
    eng::GameObject* o = f.engine.find(path);
    ASSERT_NE(o, nullptr) << path;
    hud.push_back({path, eng::ui::rectOf(*o)->screenBounds()});
  }
  int points = 0;
  for (const auto& path : highestFlights())
    for (const glm::vec3& p : path) {
      const glm::vec3 q = cam->worldToScreenPoint(p, size);
      ASSERT_GT(q.z, 0) << s.what;
      EXPECT_TRUE(q.x >= 0 && q.x <= s.w && q.y >= 0) << s.what << ": off screen at z " << p.z << " y " << p.y;
      for (const auto& [name, r] : hud)
        EXPECT_FALSE(q.x > r.x && q.x < r.x + r.z && q.y > r.y && q.y < r.y + r.w)
            << s.what << ": " << name << " hides the shuttlecock at z " << p.z << " y " << p.y;
      ++points;
    }
  EXPECT_GT(points, 500);
  // Both baselines, and a role standing on them, are in view and clear of the corner panels.
  for (float z : {CourtLayout::kPlayerBaselineZ, CourtLayout::kOpponentBaselineZ})
    for (float y : {0.0f, 2.0f}) {
      const glm::vec3 q = cam->worldToScreenPoint({CourtLayout::kRoleLineX, y, z}, size);
      EXPECT_TRUE(q.x > 0 && q.x < s.w && q.y > 0 && q.y < s.h) << s.what << " baseline z " << z;
      for (const auto& [name, r] : hud)
        EXPECT_FALSE(q.x > r.x && q.x < r.x + r.z && q.y > r.y && q.y < r.y + r.w) << s.what << ": " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& p) { return std::string(p.param.name); });

// Every label of the score bar, the role panels, the call-outs and the practice bar fits inside
// its own rect once drawn, in English and in Chinese, with the longest text each can show.
TEST(HudLabels, EveryLabelFitsItsPanelInBothLanguages) {
  for (bool english : {true, false})
    for (GameModel mode : {GameModel::Battle, GameModel::Practice}) {
      SCOPED_TRACE(english ? "English" : "Chinese");
      MatchFixture f(mode, 1004, 7, RoleRank::Rank1, true);
      f.engine.device().overrideLanguage(english ? eng::SystemLanguage::English
                                                 : eng::SystemLanguage::ChineseSimplified);
      OrvKit::Reset();
      f.engine.loadSceneNow("BattleScene");
      f.step();
      MatchCallouts* callouts = f.engine.findObjectOfType<MatchCallouts>();
      ASSERT_NE(callouts, nullptr);
      eng::GameObject& host = callouts->gameObject();
      auto set = [&](const char* path, const std::string& text) {
        eng::GameObject* o = host.find(path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<eng::ui::Text>()->text = text;
      };
      std::string longestSkill;
      for (const Skill& k : *MainMenuPlayerInfo::playerinfo->playerskilllist)
        if (k.name.size() > longestSkill.size()) longestSkill = k.name;
      set("PointCall/Text", MatchCallouts::PointText(english, Side::Computer));
      set("PointCall/Sub", MatchCallouts::PressureText(english, true));
      set("GameSummary/Title", MatchCallouts::GameTitle(english, 3));
      set("GameSummary/Score/Player", "12");
      set("GameSummary/Score/Computer", "10");
      set("GameSummary/Result", MatchCallouts::GameResult(english, Side::Computer, true));
      set("SkillBanner/Text", MatchCallouts::SkillText(english, Side::Computer, longestSkill));
      for (eng::GameObject* o :
           {callouts->pointCall, callouts->summary, callouts->servePrompt, callouts->skillBanner}) {
        o->setActive(true);
        o->transform().localScale = glm::vec3(1);
      }
      if (eng::GameObject* pc = f.engine.find("UI/GameSceneUI/PracticeCounter")) {
        pc->find("Now")->getComponent<eng::ui::Text>()->text = PracticeCounter::NowText(english, {99, 99});
        pc->find("Best")->getComponent<eng::ui::Text>()->text = PracticeCounter::BestText(english, {99, 99});
      }
      eng::UiDrawList list;
      f.ui.fillDrawList(list, 1280, 720);
      int checked = 0;
      for (const char* root : {"UI/GameSceneUI/ScoreBoard", "UI/GameSceneUI/Callouts", "UI/GameSceneUI/PracticeCounter",
                               "UI/PlayerStateUI", "UI/EnemyStateUI"}) {
        eng::GameObject* r = f.engine.find(root);
        if (!r || !r->activeInHierarchy() || r->transform().localScale.x == 0) continue;
        std::vector<eng::ui::Text*> texts;
        r->getComponentsInChildren<eng::ui::Text>(texts);
        for (eng::ui::Text* t : texts) {
          if (t->text.empty() || !t->gameObject().activeInHierarchy()) continue;
          SCOPED_TRACE(t->gameObject().path() + ": " + t->text);
          ASSERT_TRUE(t->lastLayout().ok);
          const glm::vec4 b = eng::ui::rectOf(t->gameObject())->screenBounds();
          EXPECT_LE(t->lastLayout().width, b.z + 1);
          // A line's box (ascent and descent) may stand a little over a tight digit window.
          EXPECT_LE(t->lastLayout().height, b.w * 1.15f + 1);
          ++checked;
        }
      }
      EXPECT_GT(checked, mode == GameModel::Battle ? 14 : 8);
    }
}

// What a change of the referee's score calls out.
TEST(Callouts, EachChangeOfTheScoreHasItsMoment) {
  using K = ScoreMoment::Kind;
  struct Case {
    const char* what;
    MatchScore before, after;
    K kind;
    Side side;
    bool gamePoint, matchPoint;
    int game, winner, loser;
  };
  const Case cases[] = {
      {"a point", {0, 0, 0, 0}, {1, 0, 0, 0}, K::Point, Side::Player, false, false, 0, 0, 0},
      {"no change", {3, 4, 0, 0}, {3, 4, 0, 0}, K::None, Side::Player, false, false, 0, 0, 0},
      {"4-3 is game point", {3, 3, 0, 0}, {4, 3, 0, 0}, K::Point, Side::Player, true, false, 0, 0, 0},
      {"4-4 is not", {4, 3, 0, 0}, {4, 4, 0, 0}, K::Point, Side::Computer, false, false, 0, 0, 0},
      {"game point with a game won is match point",
       {3, 2, 1, 0},
       {4, 2, 1, 0},
       K::Point,
       Side::Player,
       true,
       true,
       0,
       0,
       0},
      {"the trailer's match point", {1, 3, 0, 1}, {1, 4, 0, 1}, K::Point, Side::Computer, true, true, 0, 0, 0},
      {"a game at 5-3", {4, 3, 0, 0}, {0, 0, 1, 0}, K::Game, Side::Player, false, false, 1, 5, 3},
      {"a deuce game", {9, 10, 1, 0}, {0, 0, 1, 1}, K::Game, Side::Computer, false, false, 2, 11, 9},
      {"the match", {4, 2, 1, 1}, {0, 0, 2, 1}, K::Match, Side::Player, false, false, 3, 5, 2},
      {"a give-up", {2, 1, 1, 0}, {2, 1, 1, 3}, K::None, Side::Player, false, false, 0, 0, 0},
      {"a new match", {0, 0, 2, 1}, {0, 0, 0, 0}, K::None, Side::Player, false, false, 0, 0, 0},
      {"the continue offer's 1-1", {0, 0, 1, 2}, {0, 0, 1, 1}, K::None, Side::Player, false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScoreMoment m = MatchCallouts::Classify(c.before, c.after);
    EXPECT_EQ(m.kind, c.kind);
    if (m.kind == K::None) continue;
    EXPECT_EQ(m.side, c.side);
    EXPECT_EQ(m.gamePoint, c.gamePoint);
    EXPECT_EQ(m.matchPoint, c.matchPoint);
    if (m.kind == K::Point) continue;
    EXPECT_EQ(m.game, c.game);
    EXPECT_EQ(m.winnerPoints, c.winner);
    EXPECT_EQ(m.loserPoints, c.loser);
  }
}

// Practice's run: returns into the far court count, anything else starts again; the best stays.
// A skill that wins a game (a drop still falling when it fires) does not leave its banner over
// the game's summary: the banner shrinks away as the summary comes in; a plain point leaves it.
TEST(Callouts, TheGameSummaryClearsASkillBannerStillUp) {
  for (bool gameEnds : {false, true}) {
    SCOPED_TRACE(gameEnds ? "the point ends the game" : "a plain point");
    MatchFixture f(GameModel::Battle, 1004, 7, RoleRank::Rank1, true);
    f.engine.time().setTimeScale(1.2f);
    f.frames(2);
    MatchCallouts* callouts = f.engine.findObjectOfType<MatchCallouts>();
    PlayerStateUI* panel = PlayerStateUI::_instance;
    ASSERT_TRUE(callouts && panel && panel->skill);
    panel->ChangeModel(SkillModel::SkillING);
    f.step();
    panel->ChangeModel(SkillModel::SkillCD);
    f.frames(3);
    ASSERT_TRUE(callouts->skillBanner->activeSelf()) << "the skill's banner shows as it fires";
    f.gc().playerscore = gameEnds ? 4 : 1;
    f.gc().PlayerAddScore();
    f.frames(12);  // 0.24 s of play: longer than the banner takes to shrink, far less than its hold
    EXPECT_EQ(callouts->summary->activeSelf(), gameEnds);
    EXPECT_EQ(callouts->skillBanner->activeSelf(), !gameEnds);
  }
}

TEST(PracticeRun, ReturnsIntoTheFarCourtCountAndAnyOtherEndStartsAgain) {
  PracticeStreak s;
  s.Finish(true, 1.0f);
  s.Finish(true, 4.8f);
  s.Finish(true, -1.9f);
  EXPECT_EQ(s.current, 3);
  s.Finish(false, -5.0f);  // missed: it landed on the player's side
  EXPECT_EQ(s.current, 0);
  EXPECT_EQ(s.best, 3);
  s.Finish(true, 1.0f);
  s.Finish(true, 4.9f);  // returned, but long
  EXPECT_EQ(s.current, 0);
  s.Finish(true, -2.0f);  // returned into the net's foot on the player's side
  EXPECT_EQ(s.current, 0);
  EXPECT_EQ(s.best, 3);
}

}  // namespace
