// The progression curve, played forward from the shipped profile table: a player who wins a
// given share of ordinary battles, claims every task as soon as it completes, buys the cheapest
// good as soon as the gold allows and spends every XP on training, keeping the three bars even.
// Rewards are the means of the outcome panel's tables; the events a match brings (returns, jump
// hits, boxes) are the figures measured with the autoplay bot, given below.
//
//   bench_economy_model [--win-rate 0.5] [--matches 400] [--table assets/Xml/RoleInfo.xml]
//                       [--returns 22] [--jump-hits 10] [--train even|cheapest]
//
// Prints one line per rank reached and a row every 20 matches.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/good.h"
#include "core/role_info_class.h"
#include "core/task.h"
#include "match/rules/reward_rules.h"
#include "menu/menu_rules.h"
#include "save/profile_file.h"

namespace {

// Per match, measured over 12 autoplay battles (262 returns; the jump-hit task's 10 filled in the
// first match, so 10 is a floor); a reward box every 10 minutes of play, about every 7 matches.
double kReturnsPerMatch = 22;
double kJumpHitsPerMatch = 10;
constexpr double kBoxesPerMatch = 1.0 / 7.0;
constexpr double kSkillUsesPerMatch = 1;  // of the equipped skill, once charged

double mean(const RewardDraw& d) { return d.fixed ? d.lo : (d.lo + d.hi - 1) / 2.0; }

// The opponents of each rank, as the opponent generator draws them (upper bounds exclusive).
struct Band {
  int lo[3], hi[3];
};
constexpr Band kBands[4] = {{{30, 35, 35}, {39, 44, 44}},
                            {{40, 45, 45}, {59, 59, 59}},
                            {{60, 60, 60}, {119, 99, 99}},
                            {{120, 100, 100}, {159, 124, 119}}};
constexpr int kRankTrophy[4] = {0, 250, 1000, 3000};

struct Tracker {
  Task* task;
  double count = 0;  // fractional: events arrive as means
};

struct Player {
  RoleInfoClass role;
  double gold = 0, xp = 0, trophy = 0;
  std::vector<Tracker> tasks;
  int goodsBought = 0;
  int lastBuyMatch = 0;
  std::vector<int> buyGaps;
};

std::vector<Good*> allGoods(RoleInfoClass& r) {
  std::vector<Good*> out;
  if (r.playerhairlist)
    for (auto& g : *r.playerhairlist) out.push_back(&g);
  if (r.playerclothlist)
    for (auto& g : *r.playerclothlist) out.push_back(&g);
  if (r.playerracketlist)
    for (auto& g : *r.playerracketlist) out.push_back(&g);
  if (r.playerskilllist)
    for (auto& g : *r.playerskilllist) out.push_back(&g);
  return out;
}

// The bonuses of the equipped role model, cloth and racket.
void bonuses(RoleInfoClass& r, double out[3]) {
  out[0] = out[1] = out[2] = 0;
  for (Good* g : allGoods(r))
    if (g->equip && g->bought && g->type != GoodType::Skill) {
      out[0] += g->addend;
      out[1] += g->addtech;
      out[2] += g->addagi;
    }
}

void count(Player& p, TaskType type, double n) {
  for (Tracker& t : p.tasks) {
    if (t.task->tasktype != type || !t.task->accept || t.task->getreward) continue;
    t.count += n;
    // Claimed at once; a repeating task starts again at 0 with target and reward doubled (what
    // is left of this batch of events counts toward the new target, as the next match would).
    while (t.count >= t.task->completecount && !t.task->getreward) {
      t.count -= t.task->completecount;
      p.gold += t.task->rewardgold;
      p.xp += t.task->rewardxp;
      if (t.task->nextTaskid == 1) {
        t.task->completecount *= 2;
        t.task->rewardgold *= 2;
        t.task->rewardxp *= 2;
      } else {
        t.task->getreward = true;
        t.count = 0;
      }
    }
  }
}

TaskType skillTask(int skillId) {
  switch (skillId) {
    case 1002:
      return TaskType::WeightBallSkill;
    case 1003:
      return TaskType::CloneSkill;
    case 1006:
      return TaskType::LowlySkill;
    default:
      return TaskType::OpenBox;  // no task counts this skill's use
  }
}

void buy(Player& p, int match) {
  for (;;) {
    Good* cheapest = nullptr;
    for (Good* g : allGoods(p.role))
      if (!g->bought && (!cheapest || g->price < cheapest->price)) cheapest = g;
    if (!cheapest || p.gold < cheapest->price) return;
    p.gold -= cheapest->price;
    for (Good* g : allGoods(p.role))
      if (g->type == cheapest->type) g->equip = false;
    cheapest->bought = cheapest->equip = true;
    ++p.goodsBought;
    p.buyGaps.push_back(match - p.lastBuyMatch);
    p.lastBuyMatch = match;
    if (auto t = MenuRules::PurchaseTask(cheapest->type)) count(p, *t, 1);
  }
}

// How the XP is spent: `even` keeps the three bars level (each step to the attribute with the
// lowest share of its cap, ties to the cheaper step); `cheapest` always buys the cheapest step.
bool gEvenBars = true;

void train(Player& p) {
  using A = MenuRules::Attribute;
  for (;;) {
    A best = A::Stamina;
    float share = 2;
    for (A a : {A::Stamina, A::Skill, A::Speed}) {
      const float v = MenuRules::Base(p.role, a);
      if (v >= MenuRules::Cap(a)) continue;
      const float s = gEvenBars ? v / MenuRules::Cap(a) : static_cast<float>(MenuRules::TrainPrice(v)) / 1000.0f;
      if (s < share || (s == share && MenuRules::TrainPrice(v) < MenuRules::TrainPrice(MenuRules::Base(p.role, best))))
        share = s, best = a;
    }
    if (share > 1) return;
    const int price = MenuRules::TrainPrice(MenuRules::Base(p.role, best));
    if (p.xp < price) return;
    p.xp -= price;
    MenuRules::Base(p.role, best) += 2;
  }
}

int rankIndex(double trophy) {
  int r = 0;
  for (int i = 0; i < 4; ++i)
    if (trophy >= kRankTrophy[i]) r = i;
  return r;
}

void printStats(Player& p, int match, const char* what) {
  double b[3];
  bonuses(p.role, b);
  const double s[3] = {std::min(160.0, p.role.maxendurance + b[0]), std::min(125.0, p.role.technic + b[1]),
                       std::min(120.0, p.role.agility + b[2])};
  std::printf("%-10s match %4d  trophies %5.0f  base %3.0f/%3.0f/%3.0f  +gear %2.0f/%2.0f/%2.0f  = %3.0f/%3.0f/%3.0f"
              "  gold %5.0f  goods %2d\n",
              what, match, p.trophy, p.role.maxendurance, p.role.technic, p.role.agility, b[0], b[1], b[2], s[0], s[1],
              s[2], p.gold, p.goodsBought);
  const int r = rankIndex(p.trophy);
  if (std::strcmp(what, "reached") == 0) {
    const Band& band = kBands[r];
    std::printf("           Rank%d opponents %d-%d/%d-%d/%d-%d, lower half up to %d/%d/%d\n", r + 1, band.lo[0],
                band.hi[0], band.lo[1], band.hi[1], band.lo[2], band.hi[2], (band.lo[0] + band.hi[0]) / 2,
                (band.lo[1] + band.hi[1]) / 2, (band.lo[2] + band.hi[2]) / 2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  double winRate = 0.5;
  int matches = 400;
  std::string tablePath = std::string(BM_SOURCE_ASSETS) + "/Xml/RoleInfo.xml";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--win-rate")) winRate = std::stod(argv[i + 1]);
    if (!std::strcmp(argv[i], "--matches")) matches = std::stoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--table")) tablePath = argv[i + 1];
    if (!std::strcmp(argv[i], "--returns")) kReturnsPerMatch = std::stod(argv[i + 1]);
    if (!std::strcmp(argv[i], "--jump-hits")) kJumpHitsPerMatch = std::stod(argv[i + 1]);
    if (!std::strcmp(argv[i], "--train")) gEvenBars = std::strcmp(argv[i + 1], "cheapest") != 0;
  }
  std::ifstream in(tablePath);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<RoleInfoClass> table = ProfileFile::Parse(text.str(), true, &error);
  if (!table || !table->playertasklist) {
    std::fprintf(stderr, "cannot read the table %s: %s\n", tablePath.c_str(), error.c_str());
    return 1;
  }
  Player p;
  p.role = *table;
  p.role.maxendurance = 40, p.role.technic = 35, p.role.agility = 40;  // a new profile
  p.gold = 150, p.xp = 100;
  for (Task& t : *p.role.playertasklist) p.tasks.push_back({&t});

  std::printf("win rate %.2f, %.0f returns, %.0f jump hits per match, a box every %.0f matches, training %s\n",
              winRate, kReturnsPerMatch, kJumpHitsPerMatch, 1 / kBoxesPerMatch, gEvenBars ? "even bars" : "cheapest step");
  train(p);
  int rank = 0;
  printStats(p, 0, "start");
  for (int m = 1; m <= matches; ++m) {
    const int r = rankIndex(p.trophy);
    PayoutInput win{.result = GameOverModel::Win, .opponentTrophy = (kRankTrophy[r] + (r < 3 ? kRankTrophy[r + 1] : 8000)) / 2};
    const RewardRow& w = RewardRules::RowFor(win);
    const RewardRow& l = RewardRules::OrdinaryLoseRow();
    p.gold += winRate * mean(w.gold) + (1 - winRate) * mean(l.gold);
    p.xp += winRate * mean(w.xp) + (1 - winRate) * mean(l.xp);
    p.trophy += winRate * mean(w.trophy) + (1 - winRate) * mean(l.trophy);
    count(p, TaskType::Win, winRate);
    count(p, TaskType::HitBall, kReturnsPerMatch);
    count(p, TaskType::JumpHit, kJumpHitsPerMatch);
    count(p, TaskType::OpenBox, kBoxesPerMatch);
    int equippedSkill = 1001;
    for (Good* g : allGoods(p.role))
      if (g->type == GoodType::Skill && g->equip) equippedSkill = g->id;
    count(p, skillTask(equippedSkill), kSkillUsesPerMatch);
    buy(p, m);
    train(p);
    const int now = rankIndex(p.trophy);
    if (now > rank) {
      rank = now;
      printStats(p, m, "reached");
    } else if (m % 20 == 0) {
      printStats(p, m, "");
    }
  }
  double gaps = 0;
  for (int g : p.buyGaps) gaps += g;
  std::printf("goods bought %d, a new good every %.1f matches on average\n", p.goodsBought,
              p.buyGaps.empty() ? 0.0 : gaps / static_cast<double>(p.buyGaps.size()));
  return 0;
}
