/*
 * Shows the seven days as tiles, pays gold for the claimed day and keeps the claim in the
 * preferences. Show reads the flags and last claim date, lets DailyRewardRules::Open decide,
 * clears the flags if the week restarts and has ApplyLooks paint the tiles. A click writes the
 * day's flag and the date, runs Show again to repaint from the stored state, then adds the gold,
 * saves the profile and closes. The members today, lastday and todayindex are copies that Show
 * refreshes. The builder makes the objects under the names Awake looks up and fills the widget
 * arrays.
 */
#include "menu/daily_reward_ui.h"

#include <nlohmann/json.hpp>

#include "art/icons.h"
#include "art/ui_kit.h"
#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "engine/base/log.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "menu/add_gold_tween.h"
#include "menu/start_game_ui.h"
#include "menu/top_ui.h"
#include "platform/analytics.h"
#include "save/pref_keys.h"
#include "save/profile_file.h"
#include "save/tools_class.h"
#include "services/sound_effect_controller.h"

namespace ui = eng::ui;
namespace Kit = UiKit;
using eng::GameObject;
using Rules = DailyRewardRules;

namespace {

// Canvas units on the 1280 x 720 reference: four days on the upper row, three below.
struct DailyLayout {
  glm::vec2 cardSize{900, 560};
  glm::vec2 tileSize{180, 190};
  // Tiles are 190 high, so the rows span -25 to 165 and -255 to -65, inside the card's -280 to 280
  // with 40 between them.
  float rowTop = 70;
  float rowBottom = -160;
  float step = 205;
  float coinSize = 84;
  glm::vec2 coinPos{0, 22};
  glm::vec2 amountPos{0, -38};
  // Shared by the day caption and the state word, of which ApplyLooks shows one at a time.
  glm::vec2 wordPos{0, -72};
  glm::vec2 ribbonSize{420, 76};
  // Half the card height less half the ribbon height, plus 30: centred at 272, the ribbon's top
  // reaches 310, which is 30 above the card's edge at 280.
  float ribbonY = 280 - 38 + 30;
  float closeSize = 64;
  Kit::TextStyle title{.size = 38, .bold = true};
  Kit::TextStyle caption{.size = 30, .color = Kit::Palette::white, .bold = true};
  Kit::TextStyle amount{.size = 30, .color = Kit::Palette::white, .bold = true};
  Kit::TextStyle word{.size = 26, .color = Kit::Palette::white, .bold = true};
};
inline const DailyLayout kLay{};

constexpr float kOpenSeconds = 0.3f;

eng::io::PrefStore* Prefs() { return eng::io::PrefStore::instance(); }

Rules::Flags ReadFlags() {
  Rules::Flags f{};
  if (eng::io::PrefStore* p = Prefs())
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = PrefKeys::Day[i].get(*p);
  return f;
}

std::string Today() {
  eng::Engine* e = eng::Engine::current();
  return e ? e->device().today() : std::string();
}

// Centres each row on x = 0: indices 0 to 3 give -307.5, -102.5, 102.5 and 307.5, and indices 4 to
// 6 give -205, 0 and 205.
glm::vec2 TilePos(int i) {
  if (i < 4) return {kLay.step * (static_cast<float>(i) - 1.5f), kLay.rowTop};
  return {kLay.step * (static_cast<float>(i - 4) - 1.0f), kLay.rowBottom};
}

}  // namespace

DailyRewardUI::~DailyRewardUI() {
  // Cleared only when it still points here, so another instance that has taken over stays
  // registered.
  if (_instance == this) _instance = nullptr;
}

void DailyRewardUI::Awake() {
  _instance = this;
  openSeconds = kOpenSeconds;
  closeSeconds = kOpenSeconds;
  GameObject& root = gameObject();
  recttrans = root.find("DailyRewardBack");
  imageback = root.getComponent<ui::Image>();
  // All seven buttons share one handler that takes no index: it claims todayindex, and ApplyLooks
  // leaves just that tile interactable.
  for (std::size_t i = 0; i < GetRewardBtns.size(); ++i)
    if (GetRewardBtns[i]) GetRewardBtns[i]->onClick.addListener([this] { OnGetRewardBtnClick(); });
  if (GameObject* c = root.find("DailyRewardBack/CloseBtn"))
    if (auto* b = c->getComponent<ui::Button>())
      b->onClick.addListener([this] {
        SoundEffectController::Play(1);
        Hide();
      });
  const bool english = OrvKit::IFEnglish();
  // Slots 0 and 1 hold the claimable look for Chinese and English, slots 2 and 3 the claimed look.
  Gotsprite = GetOrGotCnEnSprites[english ? 3 : 2];
  GetSprite = GetOrGotCnEnSprites[english ? 1 : 0];
  if (Title) {
    Title->text = english ? "DAILY BONUS" : "每日登录";
    if (english) ToolsClass::ChangeToEn(*Title);
  }
  for (std::size_t i = 0; i < GetRewardBtnText.size(); ++i) {
    ui::Text* t = GetRewardBtnText[i];
    if (!t) continue;
    t->text = english ? "Day" + std::to_string(i + 1) : "第" + std::to_string(i + 1) + "天";
    if (english) ToolsClass::ChangeToEn(*t);
  }
  for (ui::Text* t : StateText)
    if (t && english) ToolsClass::ChangeToEn(*t);
  // Handed to the coin tween on a claim. A value already set is kept, and it stays null if TopUI
  // has no instance yet.
  if (!gold && TopUI::_instance) gold = TopUI::_instance->goldicon;
}

std::string DailyRewardUI::GetYesterday() { return Rules::GetYesterday(Today()); }

void DailyRewardUI::Init7DayPrefab() {
  // A key already 0 (or missing, which reads as 0) is left as it is: every write reaches the disk.
  if (eng::io::PrefStore* p = Prefs())
    for (const auto& day : PrefKeys::Day)
      if (day.get(*p) != 0) day.set(*p, 0);
}

// Works from the today and lastday that Show stored, so Show must have run before. After a reset,
// signindexs still holds the flags as they were before it.
int DailyRewardUI::GetThisDayIndex() {
  signindexs = ReadFlags();
  bool reset = false;
  const int index = Rules::GetThisDayIndex(signindexs, today, lastday, &reset);
  if (reset) Init7DayPrefab();
  return index;
}

void DailyRewardUI::Show() {
  OpenDialog();
  today = Today();
  eng::io::PrefStore* p = Prefs();
  const std::string last = p ? PrefKeys::LastSignDay.get(*p) : std::string();
  const Rules::Opening o = Rules::Open(ReadFlags(), today, last);
  lastday = o.lastday;
  // The stored flags must be cleared before ApplyLooks reads them again, or days of the old week
  // would still look claimed.
  if (o.resetWeek) Init7DayPrefab();
  todayindex = o.todayindex;
  signindexs = ReadFlags();
  ApplyLooks(o.claimedToday);
}

void DailyRewardUI::ApplyLooks(bool claimedToday) {
  claimedToday_ = claimedToday;
  const Rules::Flags flags = ReadFlags();
  const bool english = OrvKit::IFEnglish();
  for (int i = 0; i < Rules::kDays; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const Rules::Look look = Rules::LookOf(i, todayindex, claimedToday, flags[k]);
    ui::Image* img = GetButtonImages[k];
    if (img) img->sprite = look == Rules::Look::Claimed     ? Gotsprite
                           : look == Rules::Look::Claimable ? GetSprite
                                                            : AfterSprite;
    if (GetRewardBtnText[k]) GetRewardBtnText[k]->gameObject().setActive(look == Rules::Look::Future);
    if (StateText[k]) {
      StateText[k]->gameObject().setActive(look != Rules::Look::Future);
      StateText[k]->text = look == Rules::Look::Claimed ? (english ? "Claimed" : "已领取") : (english ? "Claim" : "领取");
    }
    // Only todayindex can get the claimable look, and only before its claim, so at most one tile
    // accepts a click.
    if (GetRewardBtns[k]) GetRewardBtns[k]->interactable = look == Rules::Look::Claimable;
    if (GoldImage[k]) GoldImage[k]->sprite = GoldSprite[look == Rules::Look::Claimed ? 1 : 0];
  }
}

void DailyRewardUI::OnGetRewardBtnClick() {
  // Only today's day is interactable, and only until it is claimed.
  if (!isOpen() || claimedToday_) return;
  Analytics::Report(AnalyticsEvents::DailyRewardClaimed);
  SoundEffectController::Play(1);
  // Taken before Show, which recomputes todayindex; the payment and the tween below must use the
  // day that was clicked.
  const int d = todayindex;
  if (eng::io::PrefStore* p = Prefs()) {
    // Both writes come before Show, which reads them back. Claiming index 2 leaves the flags of
    // days 1 to 3 set and the date at today, so Open returns index 2 again with claimedToday true,
    // and the tile turns to Claimed.
    PrefKeys::Day[static_cast<std::size_t>(d)].set(*p, 1);
    PrefKeys::LastSignDay.set(*p, Today());
  }
  Show();
  if (StartGameUI::_instance) StartGameUI::_instance->HideOrShowIfSign();
  if (auto& player = MainMenuPlayerInfo::playerinfo) {
    player->GetGold(Rules::GoldForDay(d));
    // Paid means on disk: a game closed right after the claim keeps the gold.
    if (!ProfileFile::SavePlayer()) eng::logError("the daily reward's gold could not be saved");
    if (TopUI::_instance) TopUI::_instance->UpdateInfo(false);
  }
  if (AddGoldTween::addgoldtween && GoldImage[static_cast<std::size_t>(d)])
    AddGoldTween::addgoldtween->StartTween(&GoldImage[static_cast<std::size_t>(d)]->gameObject(), gold);
  Hide();
}

void DailyRewardUI::Hide() { CloseDialog(); }

// Reports the state without changing it: the decision is computed afresh, and a restart is not
// written. On the day after day 7, todayindex is 0 while days still lists seven ones until Show
// clears them. The result is null without preferences or an engine.
nlohmann::ordered_json DailyRewardUI::DriverState() {
  eng::io::PrefStore* p = Prefs();
  if (!p || !eng::Engine::current()) return nullptr;
  const std::string now = Today();
  const Rules::Opening o = Rules::Open(ReadFlags(), now, PrefKeys::LastSignDay.get(*p));
  nlohmann::ordered_json j;
  j["today"] = now;
  j["lastsignday"] = PrefKeys::LastSignDay.get(*p);
  j["todayindex"] = o.todayindex;
  j["claimedtoday"] = o.claimedToday;
  nlohmann::ordered_json days = nlohmann::ordered_json::array();
  for (int f : ReadFlags()) days.push_back(f);
  j["days"] = days;
  j["open"] = _instance && _instance->isOpen();
  return j;
}

// ------------------------------------------------------------------------------------ builder
void BuildDailyRewardUI(GameObject& mainMenu) {
  GameObject& back = ui::createImage(mainMenu, "DailyReward", ui::RectSpec::stretch(), Kit::Palette::clear);
  back.setActive(false);
  GameObject& card = ui::createImage(back, "DailyRewardBack", ui::RectSpec::centered(kLay.cardSize), glm::vec4(1),
                                     Kit::card(glm::ivec2(kLay.cardSize), Kit::Finish::Glossy));
  card.transform().localScale = glm::vec3(0);
  const glm::vec2 ribbonCentre{0, kLay.ribbonY};
  ui::createImage(card, "Ribbon", ui::RectSpec::centered(kLay.ribbonSize, ribbonCentre), glm::vec4(1),
                  Kit::glossyRibbon(glm::ivec2(kLay.ribbonSize)))
      .getComponent<ui::Image>()
      ->raycastTarget = false;
  ui::Text& title = ui::createText(card, "Title", ui::RectSpec::centered({360, 76}, ribbonCentre), "");
  Kit::applyStyle(title, kLay.title);
  title.raycastTarget = false;
  // Centred 14 units in from the card's top right corner on both axes, at (436, 266).
  ui::Button& close = ui::createButton(
      card, "CloseBtn", ui::RectSpec::centered(glm::vec2(kLay.closeSize), kLay.cardSize * 0.5f - glm::vec2(14)), {},
      glm::vec4(1), Kit::roundButton(Kit::ButtonColor::Red, static_cast<int>(kLay.closeSize), Kit::Finish::Glossy));
  ui::createImage(close.gameObject(), "Icon", ui::RectSpec::centered(glm::vec2(34)), glm::vec4(1),
                  GameArt::monoIcon(GameArt::Icon::Close, 34))
      .getComponent<ui::Image>()
      ->raycastTarget = false;

  DailyRewardUI& d = back.addComponent<DailyRewardUI>();
  d.Title = &title;
  const glm::ivec2 tile(kLay.tileSize);
  // The two languages get the same sprites, since the words are separate texts on the tile.
  d.GetOrGotCnEnSprites = {Kit::button(Kit::ButtonColor::Green, tile, Kit::Finish::Glossy),
                           Kit::button(Kit::ButtonColor::Green, tile, Kit::Finish::Glossy),
                           Kit::plate(tile, {0.55f, 0.55f, 0.62f, 1}, 22), Kit::plate(tile, {0.55f, 0.55f, 0.62f, 1}, 22)};
  d.AfterSprite = Kit::button(Kit::ButtonColor::Blue, tile, Kit::Finish::Glossy);
  d.GoldSprite = {GameArt::icon(GameArt::Icon::Coin, static_cast<int>(kLay.coinSize)),
                  GameArt::icon(GameArt::Icon::Check, static_cast<int>(kLay.coinSize))};
  for (int i = 0; i < 7; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The tile starts with the future sprite and empty captions; Awake fills in the day names, and
    // ApplyLooks sets the real look and the state word.
    ui::Button& b = ui::createButton(card, "Day" + std::to_string(i + 1), ui::RectSpec::centered(kLay.tileSize, TilePos(i)),
                                     {}, glm::vec4(1), d.AfterSprite);
    d.GetRewardBtns[k] = &b;
    d.GetButtonImages[k] = b.gameObject().getComponent<ui::Image>();
    GameObject& coin = ui::createImage(b.gameObject(), "Gold", ui::RectSpec::centered(glm::vec2(kLay.coinSize), kLay.coinPos),
                                       glm::vec4(1), d.GoldSprite[0]);
    // The coin and the texts lie over the button, so they are kept out of hit tests and clicks
    // reach the tile.
    coin.getComponent<ui::Image>()->raycastTarget = false;
    d.GoldImage[k] = coin.getComponent<ui::Image>();
    ui::Text& amount = ui::createText(b.gameObject(), "Amount", ui::RectSpec::centered({170, 40}, kLay.amountPos),
                                      "+" + std::to_string(DailyRewardRules::GoldForDay(i)));
    Kit::applyStyle(amount, kLay.amount);
    amount.raycastTarget = false;
    ui::Text& caption = ui::createText(b.gameObject(), "Text", ui::RectSpec::centered({170, 40}, kLay.wordPos), "");
    Kit::applyStyle(caption, kLay.caption);
    caption.raycastTarget = false;
    d.GetRewardBtnText[k] = &caption;
    ui::Text& word = ui::createText(b.gameObject(), "State", ui::RectSpec::centered({170, 40}, kLay.wordPos), "");
    Kit::applyStyle(word, kLay.word);
    word.raycastTarget = false;
    d.StateText[k] = &word;
  }
}

// Must pass the same arguments as the builder, or the sprites drawn ahead are not the ones it
// uses. Sprites shared by several tiles are asked for once. A new sprite or size in the builder
// needs its line here too.
void AskDailyRewardUISprites() {
  Kit::card(glm::ivec2(kLay.cardSize), Kit::Finish::Glossy);
  Kit::glossyRibbon(glm::ivec2(kLay.ribbonSize));
  Kit::roundButton(Kit::ButtonColor::Red, static_cast<int>(kLay.closeSize), Kit::Finish::Glossy);
  GameArt::monoIcon(GameArt::Icon::Close, 34);
  const glm::ivec2 tile(kLay.tileSize);
  Kit::button(Kit::ButtonColor::Green, tile, Kit::Finish::Glossy);
  Kit::plate(tile, {0.55f, 0.55f, 0.62f, 1}, 22);
  Kit::button(Kit::ButtonColor::Blue, tile, Kit::Finish::Glossy);
  GameArt::icon(GameArt::Icon::Coin, static_cast<int>(kLay.coinSize));
  GameArt::icon(GameArt::Icon::Check, static_cast<int>(kLay.coinSize));
}
