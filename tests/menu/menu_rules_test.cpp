// The menu's plain rules case by case: training prices, caps and percentages, the shop's order
// and descriptions, what a purchase counts toward, the task cards' order and the badge.
#include "menu/menu_rules.h"

#include <gtest/gtest.h>

#include "core/cloth.h"
#include "core/role_info_class.h"
#include "core/skill.h"
#include "core/task.h"

namespace {

using Attr = MenuRules::Attribute;

// One row of the training table: the value and xp before a single Train call, then the expected
// result, value and xp after it. A refused row repeats its starting numbers, so the test also
// proves that a refusal changes nothing.
struct TrainCase {
  const char* name;
  Attr attribute;
  float value;
  int xp;
  MenuRules::TrainResult result;
  float valueAfter;
  int xpAfter;
};

class TrainTable : public ::testing::TestWithParam<TrainCase> {};

TEST_P(TrainTable, StepsByTwoForTheIntegerPartOfOneAndAHalfTimesTheValue) {
  const TrainCase& c = GetParam();
  RoleInfoClass role;
  // Base has to give access to the role's own field, because the value written through it here is
  // what Train reads and raises.
  MenuRules::Base(role, c.attribute) = c.value;
  role.xp = c.xp;
  EXPECT_EQ(MenuRules::Train(role, c.attribute), c.result);
  // Exact float comparison holds because the values are small whole numbers and the step is two.
  EXPECT_EQ(MenuRules::Base(role, c.attribute), c.valueAfter);
  EXPECT_EQ(role.xp, c.xpAfter);
}

// The rows sit on both sides of each limit. 60 xp buys the step from 40 and 59 does not; 123 costs
// 184 (184.5 cut), leaving 316 of 500. The AtCap rows carry more xp than the step would cost, so
// only the cap can explain the refusal. googletest needs the row names unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Menu, TrainTable,
    ::testing::Values(TrainCase{"NewStamina", Attr::Stamina, 40, 100, MenuRules::TrainResult::Trained, 42, 40},
                      TrainCase{"NewSkill", Attr::Skill, 35, 100, MenuRules::TrainResult::Trained, 37, 48},
                      TrainCase{"XpEqualToPrice", Attr::Speed, 40, 60, MenuRules::TrainResult::Trained, 42, 0},
                      TrainCase{"XpOneShort", Attr::Speed, 40, 59, MenuRules::TrainResult::ShortOfXp, 40, 59},
                      TrainCase{"LastStaminaStep", Attr::Stamina, 158, 237, MenuRules::TrainResult::Trained, 160, 0},
                      TrainCase{"StaminaAtCap", Attr::Stamina, 160, 9999, MenuRules::TrainResult::AtCap, 160, 9999},
                      TrainCase{"SkillToCap", Attr::Skill, 123, 500, MenuRules::TrainResult::Trained, 125, 316},
                      TrainCase{"SkillAtCap", Attr::Skill, 125, 500, MenuRules::TrainResult::AtCap, 125, 500},
                      TrainCase{"SpeedToCap", Attr::Speed, 118, 500, MenuRules::TrainResult::Trained, 120, 323},
                      TrainCase{"SpeedAtCap", Attr::Speed, 120, 500, MenuRules::TrainResult::AtCap, 120, 500}),
    [](const auto& c) { return std::string(c.param.name); });

// Prices drop the half: 35 gives 52.5 and so 52. The percentage is the value's share of its cap,
// 40 of 120 being 33.
TEST(MenuTraining, PricesAndPercentagesOfTheStartingValues) {
  EXPECT_EQ(MenuRules::TrainPrice(40), 60);
  EXPECT_EQ(MenuRules::TrainPrice(35), 52);
  EXPECT_EQ(MenuRules::TrainPrice(42), 63);
  EXPECT_EQ(MenuRules::TrainPrice(158), 237);
  EXPECT_EQ(MenuRules::TrainPercent(40, 160), 25);
  EXPECT_EQ(MenuRules::TrainPercent(35, 125), 28);
  EXPECT_EQ(MenuRules::TrainPercent(40, 120), 33);
  EXPECT_EQ(MenuRules::TrainPercent(120, 120), 100);
}

// Bonuses default to zero, so a test about order needs to give only id and price.
Cloth cloth(int id, int price, int end = 0, int tech = 0, int agi = 0) {
  Cloth c;
  c.id = id;
  c.price = price;
  c.addend = end;
  c.addtech = tech;
  c.addagi = agi;
  return c;
}

// Three items share the price 400 and must stay as 1001, 1003, 1005, so the ordering has to be
// stable.
TEST(MenuShop, OrdersByPriceAndKeepsTheProfileOrderOnTies) {
  std::vector<Cloth> goods = {cloth(1001, 400), cloth(1002, 0), cloth(1003, 400), cloth(1004, 100), cloth(1005, 400)};
  std::vector<Good*> in;
  // The pointers refer into goods, which must not grow or be destroyed while they are in use.
  for (Cloth& g : goods) in.push_back(&g);
  std::vector<int> ids;
  for (Good* g : MenuRules::ShopOrder(in)) ids.push_back(g->id);
  EXPECT_EQ(ids, (std::vector<int>{1002, 1004, 1001, 1003, 1005}));
}

// A zero bonus gets no line, every line ends in a newline, and no bonuses at all give an empty
// string. The flag picks English when true and Chinese when false.
TEST(MenuShop, DescribesBonusesLineByLineAndASkillByItsText) {
  EXPECT_EQ(MenuRules::Description(cloth(1, 0, 5, 0, 3), true), "STA+5\nAGI+3\n");
  EXPECT_EQ(MenuRules::Description(cloth(1, 0, 5, 2, 3), false), "耐力+5\n技巧+2\n敏捷+3\n");
  EXPECT_EQ(MenuRules::Description(cloth(1, 0), true), "");
  Skill s;
  s.des = "When charged, doubles your running speed.";
  s.addend = 4;  // a skill's bonuses are not what it says of itself
  EXPECT_EQ(MenuRules::Description(s, true), s.des);
}

// A skill yields nullopt, so callers must test the result before using it. The advert gold rises
// by 50 a rank, from 150 to 300.
TEST(MenuShop, APurchaseCountsTowardItsKindsTaskAndASkillTowardNone) {
  EXPECT_EQ(MenuRules::PurchaseTask(GoodType::RoleModel), TaskType::GetAcc);
  EXPECT_EQ(MenuRules::PurchaseTask(GoodType::Cloth), TaskType::GetCloth);
  EXPECT_EQ(MenuRules::PurchaseTask(GoodType::Racket), TaskType::GetRacket);
  EXPECT_EQ(MenuRules::PurchaseTask(GoodType::Skill), std::nullopt);
  EXPECT_EQ(MenuRules::AdvertGold(RoleRank::Rank1), 150);
  EXPECT_EQ(MenuRules::AdvertGold(RoleRank::Rank2), 200);
  EXPECT_EQ(MenuRules::AdvertGold(RoleRank::Rank3), 250);
  EXPECT_EQ(MenuRules::AdvertGold(RoleRank::Rank4), 300);
}

// Completion is derived from count and target, while accept and getreward are set freely, so a
// full task can also be unaccepted or already claimed.
Task task(int id, int count, int target, bool accept = true, bool getreward = false) {
  Task t;
  t.id = id;
  t.count = count;
  t.completecount = target;
  t.accept = accept;
  t.compeleted = count >= target;
  t.getreward = getreward;
  return t;
}

// The order goes by the share done: 3/3, 9/10, then 1/2 and 2/4 tied at one half, then 0/5. Tasks
// 1006 (not accepted) and 1007 (reward taken) are full yet get no card.
TEST(MenuTasks, CardsGoFullestFirstWithTiesInCatalogueOrderAndOnlyOpenTasks) {
  std::vector<Task> tasks = {task(1001, 1, 2),        task(1002, 9, 10),       task(1003, 0, 5),
                             task(1004, 3, 3),        task(1005, 2, 4),        task(1006, 7, 7, false),
                             task(1007, 5, 5, true, true)};
  std::vector<int> ids;
  for (Task* t : MenuRules::TaskCards(tasks)) ids.push_back(t->id);
  EXPECT_EQ(ids, (std::vector<int>{1004, 1002, 1001, 1005, 1003}));
}

// Unlike the cards, the badge ignores accept: a full task lights it until its reward is taken. An
// empty list leaves it dark.
TEST(MenuTasks, TheBadgeLightsForACompletedUnclaimedTaskWhateverItsAccept) {
  EXPECT_FALSE(MenuRules::TaskBadge({task(1, 1, 2), task(2, 3, 3, true, true)}));
  EXPECT_TRUE(MenuRules::TaskBadge({task(1, 1, 2), task(2, 3, 3, false)}));
  EXPECT_TRUE(MenuRules::TaskBadge({task(1, 3, 3)}));
  EXPECT_FALSE(MenuRules::TaskBadge({}));
}

}  // namespace
