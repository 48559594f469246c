/*
 * Runs the training rows: shows each attribute's figures and turns a press on a train button into
 * an XP purchase. Awake looks up the widgets and wires the three buttons; Show takes the current
 * player into roleinfo, fills the rows and slides the screen in while MaskUI is up, and Hide
 * slides it out. A press goes through train, which leaves the decision to MenuRules::Train and,
 * after a completed step, saves and calls UpdateInfo. Rows, text tables and the Attribute values
 * share one order, so an index means the same attribute in all of them.
 */
#include "menu/attribute_menu_ui.h"

#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "core/role_info_class.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/rules/scoreboard_rules.h"
#include "menu/start_menu_scene_controller.h"
#include "platform/analytics.h"
#include "save/tools_class.h"
#include "services/mask_ui.h"
#include "services/sound_effect_controller.h"

using Attr = MenuRules::Attribute;

namespace {
constexpr float kSlideSeconds = 0.5f;
// Hide slides the screen to x = +1334 and then parks it at -1334, so the next Show brings it in
// from the left.
constexpr float kOffX = 1334;

struct RowPaths {
  const char* value;
  const char* bar;
  const char* percent;
  const char* train;
  const char* price;
};
constexpr RowPaths kRows[3] = {
    {"AttributeBack/Endurance/EnduranceBack/EnduranceValue",
     "AttributeBack/Endurance/EnduranceProgressBarBack/EnduranceProgressBar",
     "AttributeBack/Endurance/EnduranceProgressBarBack/Text", "AttributeBack/Endurance/CostXP",
     "AttributeBack/Endurance/CostXP/Text"},
    {"AttributeBack/Technic/TechnicBack/TechnicValue", "AttributeBack/Technic/TechnicProgressBarBack/TechnicProgressBar",
     "AttributeBack/Technic/TechnicProgressBarBack/Text", "AttributeBack/Technic/CostXP",
     "AttributeBack/Technic/CostXP/Text"},
    {"AttributeBack/Agility/AgilityBack/AgilityValue", "AttributeBack/Agility/AgilityProgressBarBack/AgilityProgressBar",
     "AttributeBack/Agility/AgilityProgressBarBack/Text", "AttributeBack/Agility/CostXP",
     "AttributeBack/Agility/CostXP/Text"},
};

// Gives null when either the object or the component is missing, so callers keep a null pointer
// and test it before use.
template <typename T>
T* at(eng::GameObject& root, const char* path) {
  eng::GameObject* o = root.find(path);
  return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

AttributeMenuUI::~AttributeMenuUI() {
  // A newer instance may already have taken the pointer in its Awake, so it is cleared only while
  // it still refers to this one.
  if (_instance == this) _instance = nullptr;
}

void AttributeMenuUI::Awake() {
  _instance = this;
  eng::GameObject& root = gameObject();
  if (!trans) trans = &root;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].value = at<eng::ui::Text>(root, kRows[i].value);
    rows[i].bar = at<eng::ui::Image>(root, kRows[i].bar);
    rows[i].percent = at<eng::ui::Text>(root, kRows[i].percent);
    rows[i].train = at<eng::ui::Button>(root, kRows[i].train);
    rows[i].price = at<eng::ui::Text>(root, kRows[i].price);
  }
  xptext = at<eng::ui::Text>(root, "AttributeBack/XpValue/Text");
  if (rows[0].train) rows[0].train->onClick.addListener([this] { OnAddEnduranceBtnClick(); });
  if (rows[1].train) rows[1].train->onClick.addListener([this] { OnAddTechnicBtnClick(); });
  if (rows[2].train) rows[2].train->onClick.addListener([this] { OnAddAgilityBtnClick(); });
  UIAdapt();
}

void AttributeMenuUI::Start() {
  const bool english = OrvKit::IFEnglish();
  static constexpr const char* kEnglish[] = {"Increase the stamina of the character.",
                                             "Increase the skill of the character.",
                                             "Increase the speed of the character."};
  static constexpr const char* kChinese[] = {"提升角色耐力", "提升击球的技巧", "提升角色的移动速度"};
  for (std::size_t i = 0; i < AttIntText.size(); ++i) {
    if (!AttIntText[i]) continue;
    AttIntText[i]->text = english ? kEnglish[i] : kChinese[i];
    if (english) ToolsClass::ChangeToEn(*AttIntText[i]);
  }
}

void AttributeMenuUI::UIAdapt() {
  const auto& d = engine().device();
  // Also leaves on a height of zero, which would otherwise be a divisor. 1920 x 1080 gives 1.78
  // and returns; 2400 x 1080 gives 2.22 and goes on.
  if (d.screenHeight() <= 0 || static_cast<float>(d.screenWidth()) / static_cast<float>(d.screenHeight()) < 2.0f)
    return;
  // The screen keeps its x, comes down a little and loses some height; the XP counter and the
  // panels of each card shrink to 0.8 where they stand.
  if (trans) {
    glm::vec3& p = trans->transform().localPosition;
    p = glm::vec3(p.x, kWideY, 0.0f);
    if (eng::ui::RectTransform* r = eng::ui::rectOf(*trans)) r->sizeDelta.y = kWideHeight;
  }
  for (const char* path : {"AttributeBack/XPicon", "AttributeBack/XpValue"})
    if (eng::GameObject* o = gameObject().find(path)) o->transform().localScale = glm::vec3(0.8f, 0.8f, 1.0f);
  for (eng::GameObject* p : adapttrans)
    if (p) p->transform().localScale = glm::vec3(0.8f, 0.8f, 1.0f);
}

void AttributeMenuUI::Show() {
  Analytics::Report(AnalyticsEvents::AttributeOpened);
  if (MaskUI::_instance) MaskUI::_instance->Show();
  // Taken again at each Show, before UpdateInfo, so the rows show the current profile and not one
  // held from an earlier visit.
  roleinfo = MainMenuPlayerInfo::playerinfo;
  UpdateInfo();
  // Stops a running Hide, whose completion would otherwise park and deactivate the screen that is
  // now entering.
  tween.kill();
  if (!trans) return;
  tween = eng::Tween::localMove(*trans, glm::vec3(0.0f), kSlideSeconds).ease(eng::Ease::OutCubic).onComplete([] {
    if (MaskUI::_instance) MaskUI::_instance->Hide();
  });
}

void AttributeMenuUI::Hide() {
  tween.kill();
  if (!trans) return;
  eng::GameObject* t = trans;
  tween = eng::Tween::localMove(*trans, glm::vec3(kOffX, 0, 0), kSlideSeconds).onComplete([t] {
    t->transform().localPosition = glm::vec3(-kOffX, 0, 0);
    t->setActive(false);
  });
  // A hide during the entry would leave the blocker up for good.
  if (MaskUI::_instance && MaskUI::_instance->gameObject().activeSelf()) MaskUI::_instance->Hide();
}

void AttributeMenuUI::UpdateInfo() {
  if (!roleinfo) return;
  const bool english = OrvKit::IFEnglish();
  static constexpr const char* kEnglish[] = {"STA ", "SKL ", "AGI "};
  static constexpr const char* kChinese[] = {"耐力 ", "技巧 ", "敏捷 "};
  // The value label shows these derived figures, while the bar, percentage and price below come
  // from the base value. A base of 30 with a cap of 120 fills the bar to 0.25.
  const float derived[3] = {roleinfo->truemaxendurance(), roleinfo->truetechnic(), roleinfo->trueagility()};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Attr a = static_cast<Attr>(i);
    const float base = MenuRules::Base(*roleinfo, a);
    const float cap = MenuRules::Cap(a);
    Row& r = rows[i];
    if (r.value) {
      r.value->text = (english ? kEnglish[i] : kChinese[i]) + ScoreboardRules::StatText(derived[i]);
      if (english) ToolsClass::ChangeToEn(*r.value);
    }
    if (r.bar) r.bar->fillAmount = base / cap;
    if (r.percent) r.percent->text = std::to_string(MenuRules::TrainPercent(base, cap)) + "%";
    if (r.price) r.price->text = std::to_string(MenuRules::TrainPrice(base));
  }
  if (xptext) xptext->text = std::to_string(roleinfo->xp);
}

void AttributeMenuUI::OnAddEnduranceBtnClick() {
  // Reported before train decides, so presses at the cap or without enough XP are counted too.
  Analytics::Report(AnalyticsEvents::TrainStamina);
  train(Attr::Stamina);
}
void AttributeMenuUI::OnAddTechnicBtnClick() {
  Analytics::Report(AnalyticsEvents::TrainSkill);
  train(Attr::Skill);
}
void AttributeMenuUI::OnAddAgilityBtnClick() {
  Analytics::Report(AnalyticsEvents::TrainSpeed);
  train(Attr::Speed);
}

// Plays the click, then acts on the rule's verdict: at the cap nothing changes, with too little XP
// the counter is punched, and only a completed step reaches the save and the refresh.
void AttributeMenuUI::train(Attr a) {
  SoundEffectController::Play(1);
  // A press may come while roleinfo is still unset; if there is no current player either, nothing
  // is trained.
  if (!roleinfo) roleinfo = MainMenuPlayerInfo::playerinfo;
  if (!roleinfo) return;
  switch (MenuRules::Train(*roleinfo, a)) {
    case MenuRules::TrainResult::AtCap:
      return;
    case MenuRules::TrainResult::ShortOfXp:
      if (xptext) {
        // Ends the previous punch first, so quick presses never leave two tweens working on the
        // same scale.
        dtanim.kill(true);
        dtanim = eng::Tween::punchScale(xptext->gameObject(), glm::vec3(0.3f, 0.3f, 0.0f), 0.4f);
      }
      return;
    case MenuRules::TrainResult::Trained:
      break;
  }
  if (StartMenuSceneController::_instance) StartMenuSceneController::_instance->SaveGame();
  UpdateInfo();
}
