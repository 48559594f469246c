/*
 * Drives the tournament screen from a ChampionShipsClass. Show(championship) is the centre: on its
 * first call it runs create to look up and wire the widgets, then it applies the wide layout,
 * picks the view for the stage, and fills the bracket and the group tables. A finished tournament
 * is closed there too, after its result is shown. OnContinueBtnClick sets the game mode and the
 * opponent before the VS preview opens. The 30 bracket slots lie in one array, round after round:
 * 0 to 15, 16 to 23, 24 to 27, then 28 and 29 for the final.
 */
#include "menu/champion_group_ui.h"

#include "championship/champion_ships_class.h"
#include "championship/champion_ships_role_class.h"
#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "core/role_info_class.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "menu/champion_ship_result_ui.h"
#include "menu/start_game_ui.h"
#include "menu/ui_controller.h"
#include "platform/analytics.h"
#include "save/profile_file.h"
#include "save/tools_class.h"
#include "services/mask_ui.h"
#include "services/sound_effect_controller.h"

std::string ChampionGroupUI::GroupTitle(int groupround) { return "小组赛 第" + std::to_string(groupround) + "轮"; }

// GroupMatch gives an empty string, since its title needs a round number and comes from
// GroupTitle.
const char* ChampionGroupUI::StageTitle(ChampionShipsSchedule stage) {
  switch (stage) {
    case ChampionShipsSchedule::SixTeen:
      return "1/8淘汰赛";
    case ChampionShipsSchedule::Eight:
      return "1/4淘汰赛";
    case ChampionShipsSchedule::Four:
      return "半决赛";
    case ChampionShipsSchedule::Final:
      return "决赛";
    case ChampionShipsSchedule::GroupMatch:
      break;
  }
  return "";
}

// The height test comes first and keeps the division from running on zero. 2160 x 1080 gives
// exactly 2.0 and counts as wide; 1920 x 1080 gives 1.78 and does not.
bool ChampionGroupUI::WideLayout(int width, int height) {
  return height > 0 && static_cast<float>(width) / static_cast<float>(height) >= 2.0f;
}

ChampionGroupUI::~ChampionGroupUI() {
  if (_instance == this) _instance = nullptr;
}

void ChampionGroupUI::Awake() { _instance = this; }

void ChampionGroupUI::Update() {
  const eng::Input* input = eng::Input::current();
  if (!input || !input->backPressed()) return;
  const long long frame = engine().time().frameCount();
  // A dialog over the screen (the result) or the VS preview owns the key.
  if (MaskUI::masking || MaskUI::backKeyTakenFrame == frame) return;
  if (StartGameUI::_instance && StartGameUI::_instance->vsShowing()) return;
  // Marks the key as used before closing, so a handler that makes the same check later in this
  // frame lets it pass.
  MaskUI::backKeyTakenFrame = frame;
  OnCancerBtnClick();
}

// Runs once, from the first Show. What it cannot find stays null, which is why the other methods
// test these pointers before use.
void ChampionGroupUI::create(const ChampionShipsClass& championship) {
  created_ = true;
  eng::GameObject& root = gameObject();
  // Only empty entries are looked up, so slots set beforehand stay. The names count from 1: entry
  // 0 is Slot1 and entry 29 is Slot30.
  for (std::size_t i = 0; i < knockoutmatchs.size(); ++i)
    if (!knockoutmatchs[i])
      if (eng::GameObject* o = root.find("KnockoutMatch/Slot" + std::to_string(i + 1)))
        knockoutmatchs[i] = o->getComponent<KnockoutMatchUI>();
  // Each slot gets the address of this component's picture array, not a copy, so the array must
  // outlive the slots' use of it.
  for (KnockoutMatchUI* slot : knockoutmatchs)
    if (slot) slot->backs = &KnocketBackSprite;
  if (eng::GameObject* o = root.find("Title")) TitleText = o->getComponent<eng::ui::Text>();
  for (std::size_t i = 0; i < Groups.size(); ++i)
    if (!Groups[i])
      if (eng::GameObject* o = root.find("Group/Group" + std::to_string(i + 1))) Groups[i] = o->getComponent<GroupUI>();
  auto wire = [&](const char* path, auto fn) -> eng::ui::Button* {
    eng::GameObject* o = root.find(path);
    eng::ui::Button* b = o ? o->getComponent<eng::ui::Button>() : nullptr;
    if (b) b->onClick.addListener(fn);
    return b;
  };
  wire("Continue", [this] { OnContinueBtnClick(); });
  // The click sound sits here and not in OnCancerBtnClick, so leaving by the back key does not
  // play it.
  wire("Cancer", [this] {
    SoundEffectController::Play(1);
    OnCancerBtnClick();
  });
  KnockoutOrGroup = wire("KnockoutOrGroup", [this] {
    SoundEffectController::Play(1);
    OnKnockoutBtnClick();
  });
  if (KnockoutOrGroup) kogbtnimage = KnockoutOrGroup->gameObject().getComponent<eng::ui::Image>();
  if (eng::GameObject* o = root.find("KnockoutOrGroup/Text")) kogbtntext = o->getComponent<eng::ui::Text>();
  groupmatchobject = root.find("Group");
  Knockoutmatchobject = root.find("KnockoutMatch");
  if (eng::GameObject* o = root.find("ChampionShipResult")) csresultui = o->getComponent<ChampionShipResultUI>();
  if (eng::GameObject* o = root.find("Continue/Text")) continuetext = o->getComponent<eng::ui::Text>();
  for (std::size_t i = 0; i < finaltext.size(); ++i)
    if (eng::GameObject* o = root.find("KnockoutMatch/FinalText" + std::to_string(i + 1)))
      finaltext[i] = o->getComponent<eng::ui::Text>();

  const bool english = OrvKit::IFEnglish();
  const std::array<eng::ImagePtr, 2>& images = english ? btnimages_en : btnimages_cn;
  GroupBtnSprite = images[0];
  KnocketBtnSprite = images[1];
  for (eng::ui::Text* t : finaltext)
    if (t) {
      t->text = english ? "Finals" : "决赛";
      if (english) ToolsClass::ChangeToEn(*t);
    }
  if (continuetext) {
    const bool first = championship.groupround == 1;
    continuetext->text = english ? (first ? "Start" : "Continue") : (first ? "开始" : "继续");
    if (english) ToolsClass::ChangeToEn(*continuetext);
  }
  if (eng::GameObject* o = root.find("Cancer/Text"))
    if (auto* t = o->getComponent<eng::ui::Text>()) {
      t->text = english ? "Back" : "返回";
      if (english) ToolsClass::ChangeToEn(*t);
    }
}

void ChampionGroupUI::Show() {
  if (ChampionShipsClass* c = ChampionShipsClass::nowChampionShip.get())
    Show(*c);
  else
    eng::logWarning("the tournament screen was opened with no tournament running");
}

void ChampionGroupUI::Show(ChampionShipsClass& championship) {
  if (!created_) create(championship);
  UIAdapt();
  const ChampionShipsSchedule stage = championship.championShipsSchedule;
  if (stage != ChampionShipsSchedule::GroupMatch) {
    ShowKnockOut();
    // The rounds add up, which relies on the enum running SixTeen, Eight, Four, Final in rising
    // order. Every call also sets the title, so the last one wins: at Four, the first three run
    // and the title ends as 半决赛.
    UpdateEightUI(championship);
    if (stage >= ChampionShipsSchedule::Eight) UpdateFourUI(championship);
    if (stage >= ChampionShipsSchedule::Four) UpdateTwoUI(championship);
    if (stage >= ChampionShipsSchedule::Final) UpdateFinalUI(championship);
  } else {
    if (TitleText) TitleText->text = GroupTitle(championship.groupround);
    ShowGroup();
  }
  // Stops at the shorter of the two lists. The tables are filled in the knockout stages as well,
  // because the toggle can bring them up.
  for (std::size_t i = 0; i < Groups.size() && i < championship.championShipsGroupClass.size(); ++i)
    if (Groups[i]) Groups[i]->UpdateInfo(*championship.championShipsGroupClass[i], championship);
  if (championship.finished()) {
    ShowChampionShipResultUI(championship.championshipstate);
    // The result is shown first, since Show() passes in the very object nowChampionShip holds, and
    // championship must not be read once that is cleared. The flag is set before SaveGame so that
    // the save can include it.
    ChampionShipsClass::ClearNow();
    if (const auto& p = MainMenuPlayerInfo::playerinfo) p->championShipsClassisnull = true;
    ChampionShipsClass::SaveGame();
  }
}

void ChampionGroupUI::ShowKnockOut() {
  // nowui records the view, not the stage: SixTeen stands here for the bracket in any knockout
  // round, and OnKnockoutBtnClick only compares with GroupMatch.
  nowui = ChampionShipsSchedule::SixTeen;
  if (kogbtnimage && GroupBtnSprite) kogbtnimage->sprite = GroupBtnSprite;
  if (kogbtntext) {
    const bool english = OrvKit::IFEnglish();
    kogbtntext->text = english ? "Groups" : "小组赛";
    if (english) ToolsClass::ChangeToEn(*kogbtntext);
  }
  if (groupmatchobject) groupmatchobject->setActive(false);
  if (Knockoutmatchobject) Knockoutmatchobject->setActive(true);
}

void ChampionGroupUI::ShowGroup() {
  nowui = ChampionShipsSchedule::GroupMatch;
  if (kogbtnimage && KnocketBtnSprite) kogbtnimage->sprite = KnocketBtnSprite;
  if (kogbtntext) {
    const bool english = OrvKit::IFEnglish();
    kogbtntext->text = english ? "Bracket" : "淘汰赛";
    if (english) ToolsClass::ChangeToEn(*kogbtntext);
  }
  if (Knockoutmatchobject) Knockoutmatchobject->setActive(false);
  if (groupmatchobject) groupmatchobject->setActive(true);
}

void ChampionGroupUI::OnKnockoutBtnClick() {
  if (nowui != ChampionShipsSchedule::GroupMatch)
    ShowGroup();
  else
    ShowKnockOut();
}

void ChampionGroupUI::OnContinueBtnClick() {
  ChampionShipsClass* c = ChampionShipsClass::nowChampionShip.get();
  StartGameUI* start = StartGameUI::_instance;
  if (start && start->vsShowing()) return;  // the match is already on its way
  Analytics::Report(EventParams("menu", "tournament_start", "2"));
  SoundEffectController::Play(1);
  if (!c || c->finished()) return;
  const auto opponent = c->PlayerOpponent();
  // Without an opponent the method leaves before it touches the game mode or EnemyInfo, so a
  // failed start changes neither.
  if (!opponent) {
    eng::logWarning("未找到角色所在的比赛");
    return;
  }
  GameController::gamemodel = GameModel::ChampionShips;
  EnemyInfo::enemyinfo = opponent->roleinfo;
  // Refreshed after enemyinfo is replaced and before the preview opens, so both steps work with
  // the new opponent.
  if (EnemyInfo::_instance) EnemyInfo::_instance->UpdateInfo();
  if (start) start->ShowVsMenu();
}

void ChampionGroupUI::OnCancerBtnClick() {
  if (UIController::_instance) UIController::_instance->HideChampionGroupUI();
}

// Match i takes two neighbouring slots, roleA at first + 2i and roleB right after it: with first
// 16, match 3 goes to slots 22 and 23. An index past the array is dropped, and a role that is not
// set leaves its slot as it was.
void ChampionGroupUI::fillSlots(const ChampionShipsClass& championship, std::size_t first,
                                const std::vector<ChampionShipsMatch>& ms) {
  for (std::size_t i = 0; i < ms.size(); ++i) {
    KnockoutMatchUI* a = first + 2 * i < knockoutmatchs.size() ? knockoutmatchs[first + 2 * i] : nullptr;
    KnockoutMatchUI* b = first + 2 * i + 1 < knockoutmatchs.size() ? knockoutmatchs[first + 2 * i + 1] : nullptr;
    if (a && ms[i].roleA) a->UpdateInfo(*ms[i].roleA, championship);
    if (b && ms[i].roleB) b->UpdateInfo(*ms[i].roleB, championship);
  }
}

void ChampionGroupUI::UpdateEightUI(const ChampionShipsClass& championship) {
  if (championship.championShipsKnockoutClass)
    fillSlots(championship, 0, championship.championShipsKnockoutClass->SixteentoEight);
  if (TitleText) TitleText->text = StageTitle(ChampionShipsSchedule::SixTeen);
}

void ChampionGroupUI::UpdateFourUI(const ChampionShipsClass& championship) {
  if (championship.championShipsKnockoutClass)
    fillSlots(championship, 16, championship.championShipsKnockoutClass->EighttoFour);
  if (TitleText) TitleText->text = StageTitle(ChampionShipsSchedule::Eight);
}

void ChampionGroupUI::UpdateTwoUI(const ChampionShipsClass& championship) {
  if (championship.championShipsKnockoutClass)
    fillSlots(championship, 24, championship.championShipsKnockoutClass->FourToTwo);
  if (TitleText) TitleText->text = StageTitle(ChampionShipsSchedule::Four);
}

void ChampionGroupUI::UpdateFinalUI(const ChampionShipsClass& championship) {
  const ChampionShipsKnockoutClass* k = championship.championShipsKnockoutClass.get();
  // The final is a single match, so it is wrapped in a one-element list to pass through fillSlots;
  // it takes slots 28 and 29, the last two.
  if (k && k->finalmatch) fillSlots(championship, 28, {*k->finalmatch});
  if (TitleText) TitleText->text = StageTitle(ChampionShipsSchedule::Final);
}

void ChampionGroupUI::ShowChampionShipResultUI(ChampionShipsState result) {
  if (csresultui) csresultui->UpdateInfo(result);
}

void ChampionGroupUI::UIAdapt() {
  // The layout is changed once per scene: the screen's ratio is fixed for the process.
  if (adapted_) return;
  adapted_ = true;
  const auto& d = engine().device();
  if (!WideLayout(d.screenWidth(), d.screenHeight())) return;
  auto scale = [&](std::size_t i, glm::vec3 s) {
    if (UIAdaptTrans[i]) UIAdaptTrans[i]->transform().localScale = s;
  };
  // Sets the anchored position, so the result depends on the node's anchors, unlike move below.
  auto place = [&](std::size_t i, glm::vec2 p) {
    if (UIAdaptTrans[i])
      if (eng::ui::RectTransform* rt = eng::ui::rectOf(*UIAdaptTrans[i])) rt->setAnchoredPosition(p);
  };
  // A local position is measured from the parent's centre, whatever the node's anchors.
  auto move = [&](std::size_t i, glm::vec2 p) {
    if (UIAdaptTrans[i]) {
      glm::vec3& at = UIAdaptTrans[i]->transform().localPosition;
      at = glm::vec3(p, at.z);
    }
  };
  scale(0, glm::vec3(0.9f));
  scale(1, {0.6f, 0.5f, 0.5f});
  move(2, {-560, 268});
  scale(3, {0.6f, 0.6f, 0});
  move(4, {0, 290.3f});
  scale(5, glm::vec3(0.9f));
  place(1, {0, 32.8f});
  place(3, {300.9f, 32.8f});
}
