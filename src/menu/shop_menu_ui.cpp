/*
 * Lists the profile's goods one kind at a time and turns a press on an item into a trial with a
 * buy offer or a change of equipment. A tab click rebuilds the item list from GoodsOf, then
 * records the kind in nowmenutype, which ShowThisMenuEquipDes reads to describe the equipped good.
 * The lists hold pointers into the profile itself, so setting a flag on a good changes the profile
 * directly. Show and Hide share one tween, and the mask covers the slide in.
 */
#include "menu/shop_menu_ui.h"

#include "core/good.h"
#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "core/role_info_class.h"
#include "engine/anim/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/world/role_feature.h"
#include "menu/confirm_buy_ui.h"
#include "menu/good_ui.h"
#include "menu/menu_rules.h"
#include "platform/analytics.h"
#include "save/profile_file.h"
#include "save/tools_class.h"
#include "services/mask_ui.h"
#include "services/sound_effect_controller.h"

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr float kOffX = 1334;
constexpr float kRestY = 45;

// The pointers aim at the profile's own elements, so they hold only until a list grows or is
// replaced; fetch them afresh rather than keeping them.
template <typename T>
void collect(std::optional<std::vector<T>>& list, std::vector<Good*>& out) {
  if (list)
    for (T& g : *list) out.push_back(&g);
}

// 2160 x 1080 gives exactly 2.0 and counts as wide; 1920 x 1080 gives about 1.78 and does not. The
// height test avoids a division by zero.
bool wideScreen(const eng::Engine& e) {
  const auto& d = const_cast<eng::Engine&>(e).device();
  return d.screenHeight() > 0 && static_cast<float>(d.screenWidth()) / static_cast<float>(d.screenHeight()) >= 2.0f;
}
}  // namespace

ShopMenuUI::~ShopMenuUI() {
  if (_instance == this) _instance = nullptr;
}

std::vector<Good*> ShopMenuUI::GoodsOf(GoodType type) {
  std::vector<Good*> out;
  const auto& p = MainMenuPlayerInfo::playerinfo;
  if (!p) return out;
  switch (type) {
    case GoodType::RoleModel:
      collect(p->playerhairlist, out);
      break;
    case GoodType::Cloth:
      collect(p->playerclothlist, out);
      break;
    case GoodType::Racket:
      collect(p->playerracketlist, out);
      break;
    case GoodType::Skill:
      collect(p->playerskilllist, out);
      break;
  }
  return out;
}

void ShopMenuUI::Awake() {
  _instance = this;
  eng::GameObject& root = gameObject();
  if (!trans) trans = &root;
  auto tab = [&](const char* path, eng::ui::Button*& b, eng::ui::Image*& img) {
    if (eng::GameObject* o = root.find(path)) {
      b = o->getComponent<eng::ui::Button>();
      img = o->getComponent<eng::ui::Image>();
    }
  };
  tab("ShopBack/RolelBtn", Rolebtn, RoleBtnImage);
  tab("ShopBack/ClothBtn", Clothbtn, ClothBtnImage);
  tab("ShopBack/SkillBtn", Skillbtn, SkillBtnImage);
  tab("ShopBack/RacketBtn", Racketbtn, RacketBtnImage);
  if (Rolebtn) Rolebtn->onClick.addListener([this] { onTab(GoodType::RoleModel); });
  if (Clothbtn) Clothbtn->onClick.addListener([this] { onTab(GoodType::Cloth); });
  if (Skillbtn) Skillbtn->onClick.addListener([this] { onTab(GoodType::Skill); });
  if (Racketbtn) Racketbtn->onClick.addListener([this] { onTab(GoodType::Racket); });
  content = root.find("ShopBack/Scorll/Content");
  if (eng::GameObject* o = root.find("GoodDesBack/GoodDesText/Text")) GoodDesText = o->getComponent<eng::ui::Text>();
  if (eng::GameObject* o = root.find("GoodDesBack/GoodName")) GoodNameText = o->getComponent<eng::ui::Text>();
  if (eng::GameObject* parent = root.parent())
    if (eng::GameObject* o = parent->find("ConfirmBuy")) confirmBuyUI = o->getComponent<ConfirmBuyUI>();

  const bool english = OrvKit::IFEnglish();
  static constexpr const char* kEnglish[] = {"Role", "Cloth", "Skill", "Racket"};
  static constexpr const char* kChinese[] = {"角色", "服装", "技能", "球拍"};
  for (std::size_t i = 0; i < TabTexts.size(); ++i) {
    if (!TabTexts[i]) continue;
    TabTexts[i]->text = english ? kEnglish[i] : kChinese[i];
    if (english) ToolsClass::ChangeToEn(*TabTexts[i]);
  }
  if (GoodDesText && english) ToolsClass::ChangeToEn(*GoodDesText);
  UIAdapt();
}

// Sets the scale rather than multiplying it, so the calls from Awake and from each Show leave the
// panels at 0.8 instead of shrinking them further.
void ShopMenuUI::UIAdapt() {
  if (!wideScreen(engine())) return;
  if (Adapttrans.size() > 0 && Adapttrans[0]) {
    Adapttrans[0]->transform().localScale = glm::vec3(0.8f, 0.8f, 1.0f);
  }
  if (Adapttrans.size() > 1 && Adapttrans[1]) Adapttrans[1]->transform().localScale = glm::vec3(0.8f, 0.8f, 1.0f);
}

// Opens on the role models, through the one builder that plays no click. Hide leaves trans
// inactive and Show does not activate it, so that is left to the caller.
void ShopMenuUI::Show() {
  Analytics::Report(AnalyticsEvents::ShopOpened);
  if (MaskUI::_instance) MaskUI::_instance->Show();
  OnRoleBtnClick();
  nowmenutype = GoodType::RoleModel;
  tween.kill();
  if (trans)
    tween = eng::Tween::localMove(*trans, glm::vec3(0, kRestY, 0), kSlideSeconds)
                .ease(eng::Ease::OutCubic)
                .onComplete([] {
                  if (MaskUI::_instance) MaskUI::_instance->Hide();
                });
  UIAdapt();
  ShowThisMenuEquipDes();
}

// Leaves to the right and is then parked on the left: from x 0 it slides to 1334, jumps to -1334
// and is switched off, so the next Show brings it in from the left.
void ShopMenuUI::Hide() {
  tween.kill();
  if (!trans) return;
  eng::GameObject* t = trans;
  tween = eng::Tween::localMove(*trans, glm::vec3(kOffX, kRestY, 0), kSlideSeconds).onComplete([t] {
    t->transform().localPosition = glm::vec3(-kOffX, kRestY, 0);
    t->setActive(false);
  });
  // A Show stopped halfway may not reach the callback that lowers the mask, so it is lowered here
  // if still up.
  if (MaskUI::_instance && MaskUI::_instance->gameObject().activeSelf()) MaskUI::_instance->Hide();
}

// The other three builders play their own click, so only the role tab needs one here. The kind
// must be stored before the description is refreshed, which looks it up in nowmenutype.
void ShopMenuUI::onTab(GoodType type) {
  if (type == GoodType::RoleModel) SoundEffectController::Play(1);
  RebuildList(type);
  nowmenutype = type;
  ShowThisMenuEquipDes();
}

void ShopMenuUI::RebuildList(GoodType type) {
  switch (type) {
    case GoodType::RoleModel:
      OnRoleBtnClick();
      break;
    case GoodType::Cloth:
      OnClothBtnClick();
      break;
    case GoodType::Racket:
      OnRacketBtnClick();
      break;
    case GoodType::Skill:
      OnSkillBtnClick();
      break;
  }
}

void ShopMenuUI::OnRoleBtnClick() { buildList(GoodType::RoleModel); }
void ShopMenuUI::OnClothBtnClick() {
  SoundEffectController::Play(1);
  buildList(GoodType::Cloth);
}
void ShopMenuUI::OnRacketBtnClick() {
  SoundEffectController::Play(1);
  buildList(GoodType::Racket);
}
void ShopMenuUI::OnSkillBtnClick() {
  SoundEffectController::Play(1);
  buildList(GoodType::Skill);
}

void ShopMenuUI::ResetAllBtnImage() {
  for (eng::ui::Image* img : {RoleBtnImage, ClothBtnImage, SkillBtnImage, RacketBtnImage})
    if (img && backsprites[1]) img->sprite = backsprites[1];
}

// The tabs go back to the unselected picture before one gets the selected picture, so the previous
// choice does not stay lit.
void ShopMenuUI::buildList(GoodType type) {
  ResetAllBtnImage();
  eng::ui::Image* selected = type == GoodType::RoleModel ? RoleBtnImage
                             : type == GoodType::Cloth   ? ClothBtnImage
                             : type == GoodType::Racket  ? RacketBtnImage
                                                         : SkillBtnImage;
  if (selected && backsprites[0]) selected->sprite = backsprites[0];
  if (!content) return;
  // The old items go at the end of the frame; hidden now, so nothing finds or draws them twice.
  for (const auto& child : content->children()) child->setActive(false);
  ToolsClass::ClearTransfromChild(*content);
  if (!goodTemplate) return;
  for (Good* g : MenuRules::ShopOrder(GoodsOf(type))) {
    GoodUI& item = goodTemplate(*content);
    item.shop = this;
    item.gameObject().setName("Good" + std::to_string(g->id));
    item.UpdateInfo(*g);
  }
}

void ShopMenuUI::UpdateDes(const Good& good) {
  if (GoodDesText) GoodDesText->text = MenuRules::Description(good, OrvKit::IFEnglish());
  if (GoodNameText) GoodNameText->text = good.name;
}

void ShopMenuUI::ShowThisMenuEquipDes() {
  const auto& p = MainMenuPlayerInfo::playerinfo;
  if (!p) return;
  const int id = nowmenutype == GoodType::RoleModel ? p->hairid
                 : nowmenutype == GoodType::Cloth   ? p->clothid
                 : nowmenutype == GoodType::Racket  ? p->racketid
                                                    : 0;
  for (Good* g : GoodsOf(nowmenutype)) {
    // Role models, clothes and rackets are matched by the id in the profile. Skills are matched by
    // their flags instead, so the first one both bought and equipped is described and the 0 above
    // is not compared.
    const bool match = nowmenutype == GoodType::Skill ? (g->bought && g->equip) : g->id == id;
    if (match) {
      UpdateDes(*g);
      return;
    }
  }
  // No equipped good of this kind: an empty description rather than the last one looked at.
  if (GoodDesText) GoodDesText->text.clear();
  if (GoodNameText) GoodNameText->text.clear();
}

// A press has three outcomes: a good not yet bought is tried on and offered in the buy dialog, an
// owned one is equipped, and one already equipped changes nothing in the profile. The animation
// trigger and the description follow in all three.
void ShopMenuUI::OnGoodClick(Good& good) {
  if (RoleFeature::_instance && RoleFeature::_instance->anim) RoleFeature::_instance->anim->SetTrigger("Change");
  if (!good.bought) {
    if (RoleFeature::_instance) RoleFeature::_instance->UpdateInfo(good);
    if (confirmBuyUI) {
      confirmBuyUI->gameObject().setActive(true);
      confirmBuyUI->Show(good);
    }
  } else if (!good.equip) {
    // Clearing the whole kind before setting one flag keeps at most one good equipped per kind.
    // The list is rebuilt after that, so its items are filled from the new flags.
    for (Good* other : GoodsOf(good.type)) other->equip = false;
    good.equip = true;
    RebuildList(good.type);
    // The ids are written before the role is refreshed and the profile saved, so both come after
    // the complete change. A skill stores no id here; its equip flag alone carries the choice.
    if (auto& p = MainMenuPlayerInfo::playerinfo) {
      if (good.type == GoodType::RoleModel) p->hairid = good.id;
      if (good.type == GoodType::Cloth) p->clothid = good.id;
      if (good.type == GoodType::Racket) p->racketid = good.id;
    }
    if (RoleFeature::_instance) RoleFeature::_instance->UpdateInfo();
    ProfileFile::SavePlayer();
  }
  UpdateDes(good);
}
