#pragma once
// The plain rules behind the menu's screens, kept apart from the widgets so they can be checked
// case by case: training prices, caps and percentages, the shop's order and descriptions, the task
// cards' order and the task badge.
#include <optional>
#include <string>
#include <vector>

#include "core/enums.h"

class Good;
class RoleInfoClass;
class Task;

class MenuRules {
 public:
  // ---- attribute training
  enum class Attribute { Stamina, Skill, Speed };
  enum class TrainResult { Trained, AtCap, ShortOfXp };
  // 160, 125, 120.
  static float Cap(Attribute a);
  // The profile's base value of `a` (maxendurance, technic, agility).
  static float& Base(RoleInfoClass& role, Attribute a);
  // XP for one step from `value`: the integer part of value x 1.5.
  static int TrainPrice(float value);
  // The integer part of (value / cap) x 100, in single precision in that order.
  static int TrainPercent(float value, float cap);
  // One step of 2: refused at the cap (an equality) or when the XP is short; otherwise takes the
  // price from the XP directly (never below 0) and adds 2. Does not save.
  static TrainResult Train(RoleInfoClass& role, Attribute a);

  // ---- the shop
  // The goods ordered by price, ascending; equal prices keep their order.
  static std::vector<Good*> ShopOrder(std::vector<Good*> goods);
  // A skill's own description; any other good one line per bonus above 0, in the order stamina,
  // skill, speed ("STA+5\nAGI+3\n").
  static std::string Description(const Good& good, bool english);
  // The task kind that a purchase of `type` advances: none for a skill.
  static std::optional<TaskType> PurchaseTask(GoodType type);
  // The gold one rewarded video pays at `rank`: 150, 200, 250, 300.
  static int AdvertGold(RoleRank rank);

  // ---- tasks
  // The cards to show: accepted and unclaimed tasks, by fill from highest to lowest, equal fills
  // in catalogue order.
  static std::vector<Task*> TaskCards(std::vector<Task>& tasks);
  // The badge: some task is completed and its reward not taken, whatever its `accept`.
  static bool TaskBadge(const std::vector<Task>& tasks);
};
