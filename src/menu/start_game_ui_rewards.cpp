// The start screen's login calendar and reward chest: their buttons and markers, the chest
// countdown, and the dialogs opened before the first frame.
#include "art/icons.h"
#include "art/ui_kit.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "menu/daily_reward_ui.h"
#include "menu/start_game_ui.h"
#include "menu/ui_controller.h"
#include "platform/analytics.h"
#include "save/pref_keys.h"
#include "services/game_timer.h"
#include "services/sound_effect_controller.h"

namespace ui = eng::ui;
namespace Kit = UiKit;
using eng::GameObject;

namespace {

// From the screen's top-left corner, under the top bar.
struct RewardButtonsLayout {
  glm::vec2 dailyPos{115, -160};
  glm::vec2 chestPos{115, -280};
  glm::vec2 dailyWidePos{115, -118.35f};
  glm::vec2 chestWidePos{115, -208.35f};
  float size = 96;
  float iconSize = 64;
  float markerSize = 28;
  // Half the button is 48 and half the marker is 14, so an offset of 34 puts the marker's outer
  // edges at 34 + 14 = 48, flush with the button's top-right corner.
  glm::vec2 markerPos{34, 34};
  glm::vec2 timerSize{150, 34};
  // The plate is 34 high, so its centre at -66 puts its top at -49, one unit below the 96-unit
  // button's lower edge at -48.
  glm::vec2 timerPos{0, -66};
  Kit::TextStyle timer{.size = 26, .bold = true};
};
inline const RewardButtonsLayout kLay{};
constexpr Kit::Finish kFinish = Kit::Finish::Satin;

eng::io::PrefStore* Prefs() { return eng::io::PrefStore::instance(); }

std::string Today() {
  eng::Engine* e = eng::Engine::current();
  return e ? e->device().today() : std::string();
}

void Place(ui::Button* b, glm::vec2 pos) {
  if (!b) return;
  if (ui::RectTransform* r = ui::rectOf(b->gameObject())) r->setAnchoredPosition(pos);
}

}  // namespace

// While the chest is not ready, min 9 and second 5.9 give "00:09:05": the cast drops the fraction,
// and a negative second becomes 0 before it.
std::string StartGameUI::CountdownText(bool ready, int min, float second) {
  if (ready) return "00:00:00";
  // Two digits each, a leading "0" below 10; the countdown never holds more than 10 minutes or
  // 60 seconds, so the clamps only guard the text against a damaged preference.
  auto two = [](int v) {
    v = v < 0 ? 0 : v > 99 ? 99 : v;
    // The first digit is made a string because adding two chars would give an integer sum, not
    // text.
    return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
  };
  return "00:" + two(min) + ":" + two(second < 0 ? 0 : static_cast<int>(second));
}

// Finds the buttons and the can-sign marker by the names BuildStartScreenRewards gives them, so a
// button renamed there would stay null and unwired here. The glow and the countdown need no
// lookup, as the builder stores them in the component.
void StartGameUI::WireRewards() {
  GameObject& root = gameObject();
  if (GameObject* o = root.find("DailyLogin")) DailyLogin = o->getComponent<ui::Button>();
  if (GameObject* o = root.find("RewardBox")) RewardBox = o->getComponent<ui::Button>();
  ifsignicongo = root.find("DailyLogin/cansign");
  if (DailyLogin) DailyLogin->onClick.addListener([this] { OnDailyLoginBtnClick(); });
  if (RewardBox)
    RewardBox->onClick.addListener([this] {
      SoundEffectController::Play(1);
      OnGetBoxBtnClick();
    });
  // The hook is static and captures nothing: it looks up _instance at each call, so it holds no
  // pointer to one particular screen.
  GameTimer::UpdateCanGetRewardActive = [] {
    if (StartGameUI::_instance) StartGameUI::_instance->UpdateCanGetRewardActive();
  };
  // The builder leaves the glow off and the countdown on, so the markers are matched to the
  // timer's present state here rather than at its next report.
  UpdateCanGetRewardActive();
  // The chest-ready pulse is a scene animation: made once, paused until the chest is ready.
  if (cangetreward)
    eng::Tween::scale(*cangetreward, 1.15f, 0.45f)
        .loops(-1, eng::LoopType::Yoyo)
        .id(GameTimer::kBoxTimerAnimation)
        .autoKill(false);
  if (!GameTimer::cangetreward) eng::Tweens::pause(GameTimer::kBoxTimerAnimation);
}

void StartGameUI::AdaptRewards(bool wide) {
  Place(DailyLogin, wide ? kLay.dailyWidePos : kLay.dailyPos);
  Place(RewardBox, wide ? kLay.chestWidePos : kLay.chestPos);
}

// Opens one dialog at most: a tutorial value of 0 returns before the calendar is considered.
void StartGameUI::OpenStartDialogs() {
  eng::io::PrefStore* p = Prefs();
  UIController* nav = UIController::_instance;
  // Not over a screen that has replaced the start screen (the tournament's, after its match).
  if (!p || !nav || !gameObject().activeInHierarchy()) return;
  if (PrefKeys::Tutorials.get(*p) == 0) {
    nav->ShowPlayVideoForGold();
    return;
  }
  // The days are compared for difference, not order, so a clock set back to an earlier date also
  // counts as a new day. HideOrShowIfSign makes the same test, which keeps the marker and this
  // dialog in step.
  if (Today() != PrefKeys::LastSignDay.get(*p) && nav->dailyrewardui) {
    nav->dailyrewardui->setActive(true);
    if (DailyRewardUI* d = nav->dailyrewardui->getComponent<DailyRewardUI>()) d->Show();
  }
}

void StartGameUI::Update() {
  if (timer) timer->text = CountdownText(GameTimer::cangetreward, GameTimer::min, GameTimer::second);
}

void StartGameUI::HideOrShowIfSign() {
  eng::io::PrefStore* p = Prefs();
  // Without a preference store the marker stays hidden, since nothing tells whether today was
  // signed.
  if (ifsignicongo) ifsignicongo->setActive(p && Today() != PrefKeys::LastSignDay.get(*p));
}

// Glow and countdown take opposite states, so exactly one of them is switched on when both exist.
void StartGameUI::UpdateCanGetRewardActive() {
  if (cangetreward) cangetreward->setActive(GameTimer::cangetreward);
  if (timego) timego->setActive(!GameTimer::cangetreward);
}

void StartGameUI::OnDailyLoginBtnClick() {
  SoundEffectController::Play(1);
  UIController* nav = UIController::_instance;
  if (!nav || !nav->dailyrewardui) return;
  nav->dailyrewardui->setActive(true);
  if (DailyRewardUI* d = nav->dailyrewardui->getComponent<DailyRewardUI>()) d->Show();
}

// The click sound is played by the listener in WireRewards, so a press on a chest that is not
// ready still sounds but does nothing else.
void StartGameUI::OnGetBoxBtnClick() {
  if (!GameTimer::cangetreward) return;
  Analytics::Report(AnalyticsEvents::RewardBoxReady);
  if (GameTimer::_instance) GameTimer::_instance->Init();
  if (UIController::_instance) UIController::_instance->ShowGetBoxRewardUI();
}

// The screen must already carry its StartGameUI, which receives the pointers to the countdown and
// the glow.
void BuildStartScreenRewards(GameObject& screen) {
  auto button = [&](const char* name, glm::vec2 pos, Kit::ButtonColor color, GameArt::Icon icon) -> ui::Button& {
    // Both anchors sit at the parent's top-left corner, so the negative y offsets in the layout
    // lead downwards.
    ui::RectSpec where;
    where.anchorMin = where.anchorMax = {0, 1};
    where.size = glm::vec2(kLay.size);
    where.position = pos;
    ui::Button& b = ui::createButton(screen, name, where, {}, glm::vec4(1),
                                     Kit::roundButton(color, static_cast<int>(kLay.size), kFinish));
    ui::createImage(b.gameObject(), "Icon", ui::RectSpec::centered(glm::vec2(kLay.iconSize)), glm::vec4(1),
                    GameArt::icon(icon, static_cast<int>(kLay.iconSize)))
        .getComponent<ui::Image>()
        ->raycastTarget = false;
    return b;
  };
  StartGameUI& start = *screen.getComponent<StartGameUI>();
  ui::Button& daily = button("DailyLogin", kLay.dailyPos, Kit::ButtonColor::Blue, GameArt::Icon::Calendar);
  GameObject& sign = ui::createImage(daily.gameObject(), "cansign",
                                     ui::RectSpec::centered(glm::vec2(kLay.markerSize), kLay.markerPos), glm::vec4(1),
                                     Kit::disc(static_cast<int>(kLay.markerSize), Kit::Palette::refusal));
  sign.getComponent<ui::Image>()->raycastTarget = false;
  ui::Button& chest = button("RewardBox", kLay.chestPos, Kit::ButtonColor::Gold, GameArt::Icon::Chest);
  GameObject& ready = ui::createImage(chest.gameObject(), "CanGetReward",
                                      ui::RectSpec::centered(glm::vec2(kLay.size + 20)), glm::vec4(1),
                                      Kit::glow(static_cast<int>(kLay.size + 20), {1, 0.85f, 0.3f, 0.8f}));
  ready.getComponent<ui::Image>()->raycastTarget = false;
  // As the first child, the glow is drawn behind the icon, which button() created earlier.
  ready.setSiblingIndex(0);
  ready.setActive(false);
  GameObject& timeGo = ui::createRect(chest.gameObject(), "TimeGo", ui::RectSpec::centered(kLay.timerSize, kLay.timerPos));
  ui::createImage(timeGo, "Back", ui::RectSpec::stretch(), glm::vec4(1),
                  Kit::plate(glm::ivec2(kLay.timerSize), {0.08f, 0.09f, 0.17f, 0.82f}, 14))
      .getComponent<ui::Image>()
      ->raycastTarget = false;
  ui::Text& timer = ui::createText(timeGo, "Timer", ui::RectSpec::stretch(), "00:10:00");
  Kit::applyStyle(timer, kLay.timer);
  timer.raycastTarget = false;
  start.timego = &timeGo;
  start.timer = &timer;
  start.cangetreward = &ready;
}

// Asks with the same sizes, colours and finish as BuildStartScreenRewards; change both together,
// or the sprites drawn ahead will not be the ones the screen uses.
void AskStartScreenRewardsSprites() {
  for (Kit::ButtonColor c : {Kit::ButtonColor::Blue, Kit::ButtonColor::Gold})
    Kit::roundButton(c, static_cast<int>(kLay.size), kFinish);
  for (GameArt::Icon i : {GameArt::Icon::Calendar, GameArt::Icon::Chest})
    GameArt::icon(i, static_cast<int>(kLay.iconSize));
  Kit::disc(static_cast<int>(kLay.markerSize), Kit::Palette::refusal);
  Kit::glow(static_cast<int>(kLay.size + 20), {1, 0.85f, 0.3f, 0.8f});
  Kit::plate(glm::ivec2(kLay.timerSize), {0.08f, 0.09f, 0.17f, 0.82f}, 14);
}
