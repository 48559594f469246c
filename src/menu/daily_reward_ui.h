#pragma once
// The seven-day login calendar (main menu child "DailyReward"). Each calendar day on which the
// player opens it, today's day can be claimed for 25 + 10 x d gold; the days run on consecutive
// dates, and a missed day or a date moved backwards restarts the week at day 1. The week lives in
// the preference keys Day0..Day6 and "LastSignDay" (rules in daily_reward_rules.h).
#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/image.h"
#include "menu/daily_reward_rules.h"
#include "menu/dialog_ui.h"
#include "menu/menu_screen.h"

namespace eng {
class Engine;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

class DailyRewardUI : public DialogUI, public MenuScreen {
 public:
  static inline DailyRewardUI* _instance = nullptr;
  // The day (0-based) that is claimable or was claimed today; set by every Show.
  static inline int todayindex = 0;

  std::array<eng::ui::Button*, 7> GetRewardBtns{};
  std::array<eng::ui::Text*, 7> GetRewardBtnText{};  // "Day1".. / "第1天".., shown on days to come
  std::array<eng::ui::Image*, 7> GetButtonImages{};
  std::array<eng::ui::Image*, 7> GoldImage{};
  // The word on each day's plate: what the claimable and claimed pictures say in this language.
  std::array<eng::ui::Text*, 7> StateText{};
  std::array<eng::ImagePtr, 2> GoldSprite{};           // 0 not yet claimed, 1 claimed
  std::array<eng::ImagePtr, 4> GetOrGotCnEnSprites{};  // claimable zh, en, claimed zh, en
  eng::ImagePtr GetSprite, Gotsprite, AfterSprite;
  eng::ui::Text* Title = nullptr;
  DailyRewardRules::Flags signindexs{};
  std::string today, lastday;
  eng::GameObject* gold = nullptr;  // the gold-fly's target (the top bar's gold icon)

  ~DailyRewardUI() override;
  void Awake() override;
  void Show() override;
  void Hide() override;
  void OnGetRewardBtnClick();
  int GetThisDayIndex();
  // Yesterday as "yyyy-MM-dd", from the date the game sees.
  static std::string GetYesterday();
  // A new week: the seven day keys to 0.
  static void Init7DayPrefab();

  // The driver's "daily" state: todayindex, claimedtoday and the seven day flags as stored.
  static nlohmann::ordered_json DriverState();

 protected:
  void OnBackKey() override { Hide(); }

 private:
  void ApplyLooks(bool claimedToday);
  bool claimedToday_ = false;
};

// Builds "DailyReward" under the main menu, closed.
void BuildDailyRewardUI(eng::GameObject& mainMenu);
// Asks for every sprite BuildDailyRewardUI uses (drawn ahead, see eng::art::preloadSprites).
void AskDailyRewardUISprites();
