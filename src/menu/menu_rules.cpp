/*
 * Holds the menu's rules as static functions that read and write only what they are given. Train
 * is the one that changes its argument: it combines Base, Cap and TrainPrice, and takes XP and
 * raises the attribute together or does neither. The list functions return pointers to the
 * caller's goods and tasks.
 */
#include "menu/menu_rules.h"

#include <algorithm>

#include "core/good.h"
#include "core/role_info_class.h"
#include "core/task.h"
#include "menu/start_menu_scene_controller.h"

float MenuRules::Cap(Attribute a) {
  switch (a) {
    case Attribute::Stamina:
      return kMaxEnduranceCap;
    case Attribute::Skill:
      return kTechnicCap;
    case Attribute::Speed:
      return kAgilityCap;
  }
  return kMaxEnduranceCap;
}

float& MenuRules::Base(RoleInfoClass& role, Attribute a) {
  switch (a) {
    case Attribute::Stamina:
      return role.maxendurance;
    case Attribute::Skill:
      return role.technic;
    case Attribute::Speed:
      return role.agility;
  }
  return role.maxendurance;
}

// The cast drops the fraction: a value of 45 costs 67, not 67.5.
int MenuRules::TrainPrice(float value) { return static_cast<int>(value * 1.5f); }

int MenuRules::TrainPercent(float value, float cap) {
  const float ratio = value / cap;
  const float percent = ratio * 100.0f;
  return static_cast<int>(percent);
}

MenuRules::TrainResult MenuRules::Train(RoleInfoClass& role, Attribute a) {
  // A reference into the role, so the increase below changes the profile's own value.
  float& value = Base(role, a);
  if (value == Cap(a)) return TrainResult::AtCap;
  const int price = TrainPrice(value);
  if (role.xp < price) return TrainResult::ShortOfXp;
  role.xp -= price;
  value += 2;
  return TrainResult::Trained;
}

std::vector<Good*> MenuRules::ShopOrder(std::vector<Good*> goods) {
  // The vector is a copy, so the caller's own order stays as it was.
  std::stable_sort(goods.begin(), goods.end(), [](const Good* a, const Good* b) { return a->price < b->price; });
  return goods;
}

std::string MenuRules::Description(const Good& good, bool english) {
  if (good.type == GoodType::Skill) return good.des;
  std::string out;
  auto line = [&](int bonus, const char* en, const char* cn) {
    // A bonus of 0 or less adds no line, so a good without bonuses gets an empty description.
    if (bonus > 0) out += (english ? en : cn) + std::to_string(bonus) + "\n";
  };
  line(good.addend, "STA+", "耐力+");
  line(good.addtech, "SKL+", "技巧+");
  line(good.addagi, "AGI+", "敏捷+");
  return out;
}

std::optional<TaskType> MenuRules::PurchaseTask(GoodType type) {
  switch (type) {
    case GoodType::RoleModel:
      return TaskType::GetAcc;
    case GoodType::Cloth:
      return TaskType::GetCloth;
    case GoodType::Racket:
      return TaskType::GetRacket;
    case GoodType::Skill:
      return std::nullopt;
  }
  return std::nullopt;
}

int MenuRules::AdvertGold(RoleRank rank) { return StartMenuSceneController::VideoGoldForRank(rank); }

std::vector<Task*> MenuRules::TaskCards(std::vector<Task>& tasks) {
  std::vector<Task*> order;
  // These pointers go stale if the caller's vector grows or is destroyed.
  for (Task& t : tasks) order.push_back(&t);
  std::stable_sort(order.begin(), order.end(),
                   [](const Task* a, const Task* b) { return a->fillamount() > b->fillamount(); });
  std::vector<Task*> shown;
  // Filtering after the sort keeps the order by fill.
  for (Task* t : order)
    if (t->accept && !t->getreward) shown.push_back(t);
  return shown;
}

bool MenuRules::TaskBadge(const std::vector<Task>& tasks) {
  return std::any_of(tasks.begin(), tasks.end(), [](const Task& t) { return t.compeleted && !t.getreward; });
}
