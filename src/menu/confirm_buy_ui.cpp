/*
 * Asks for confirmation of one shop purchase and carries it out. Show remembers the chosen good
 * and fills the dialog from it and the player's gold; OnConfirmBtnClick then pays, equips,
 * refreshes the shop and saves. Each button path ends in Hide, which closes the dialog and
 * refreshes the views behind it. Show must come first, as confirming without a good only closes.
 */
#include "menu/confirm_buy_ui.h"

#include "core/good.h"
#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "core/role_info_class.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/world/role_feature.h"
#include "menu/bottom_ui.h"
#include "menu/good_ui.h"
#include "menu/menu_rules.h"
#include "menu/shop_menu_ui.h"
#include "menu/top_ui.h"
#include "save/profile_file.h"
#include "save/tools_class.h"
#include "services/sound_effect_controller.h"

ConfirmBuyUI::~ConfirmBuyUI() {
  // Clears the shared pointer only if it still points here, so a newer dialog keeps its place.
  if (_instance == this) _instance = nullptr;
}

void ConfirmBuyUI::Awake() {
  _instance = this;
  eng::GameObject& root = gameObject();
  recttrans = root.find("ConfirmBuy");
  imageback = root.getComponent<eng::ui::Image>();
  auto button = [&](const char* path) {
    eng::GameObject* o = root.find(path);
    return o ? o->getComponent<eng::ui::Button>() : nullptr;
  };
  ConfirmBtn = button("ConfirmBuy/Confirm");
  CancelBtn = button("ConfirmBuy/Cancel");
  VideoBtn = button("ConfirmBuy/PlayVideoBuy");
  if (ConfirmBtn) ConfirmBtn->onClick.addListener([this] { OnConfirmBtnClick(false); });
  if (CancelBtn) CancelBtn->onClick.addListener([this] { OnCancelBtnClick(); });
  if (VideoBtn) VideoBtn->onClick.addListener([this] { OnPlayVideoBtnClick(); });
}

void ConfirmBuyUI::Start() {
  const bool english = OrvKit::IFEnglish();
  if (buttontexts[0]) {
    buttontexts[0]->text = english ? "B u y" : "购买";
    if (english) ToolsClass::ChangeToEn(*buttontexts[0]);
  }
  if (buttontexts[2]) {
    buttontexts[2]->text = english ? "Cancel" : "取消";
    if (english) ToolsClass::ChangeToEn(*buttontexts[2]);
  }
}

void ConfirmBuyUI::Show(Good& g) {
  OpenDialog();
  // Only the address is kept, so the good must outlive the open dialog.
  good = &g;
  const auto& p = MainMenuPlayerInfo::playerinfo;
  // A price equal to the player's gold is affordable; without a profile nothing is.
  const bool affordable = p && p->gold >= g.price;
  if (ButtonImage && ButtonSprite[affordable ? 0 : 1]) ButtonImage->sprite = ButtonSprite[affordable ? 0 : 1];
  if (ConfirmBtn) ConfirmBtn->interactable = affordable;
  if (GoldValue) GoldValue->text = std::to_string(g.price);
  // Without a profile the amount shown is that of the first rank.
  if (PlayVideoGoldValue) PlayVideoGoldValue->text = std::to_string(MenuRules::AdvertGold(p ? p->rank() : RoleRank::Rank1));
  if (GoodIcon) GoodIcon->sprite = GoodUI::IconOf(g);
  if (GoodName) GoodName->text = g.name;
}

// Refreshes the role, the task mark and the shop text after a cancel as well as after a purchase.
void ConfirmBuyUI::Hide() {
  CloseDialog();
  if (RoleFeature::_instance) RoleFeature::_instance->UpdateInfo();
  if (BottomUI::_instance) BottomUI::_instance->UpdateTaskNew();
  if (ShopMenuUI::_instance) ShopMenuUI::_instance->ShowThisMenuEquipDes();
}

void ConfirmBuyUI::OnConfirmBtnClick(bool /*playvedio*/) {
  SoundEffectController::Play(1);
  auto& p = MainMenuPlayerInfo::playerinfo;
  if (!good || !p) {
    Hide();
    return;
  }
  const int cost = good->price;
  // The gold is compared again at the moment of paying, as it may differ from what Show saw.
  if (p->gold < cost) {
    if (TopUI::_instance) TopUI::_instance->PlayGoldSnake();
  } else {
    p->GetGold(-cost);
    // One good per type is worn. All are cleared first and the new one set after, because the list
    // may hold the new one too.
    for (Good* other : ShopMenuUI::GoodsOf(good->type)) other->equip = false;
    good->equip = true;
    good->bought = true;
    // Only these three types keep an id in the profile; others rely on the flags alone.
    if (good->type == GoodType::RoleModel) p->hairid = good->id;
    if (good->type == GoodType::Cloth) p->clothid = good->id;
    if (good->type == GoodType::Racket) p->racketid = good->id;
    // Comes after the flags are set, so the list is rebuilt from the new state.
    if (ShopMenuUI::_instance) ShopMenuUI::_instance->RebuildList(good->type);
    // Not every type has a task, so the result may be empty.
    if (auto task = MenuRules::PurchaseTask(good->type)) p->GetTaskCount(*task, 1);
    if (RoleFeature::_instance) RoleFeature::_instance->UpdateInfo();
    ProfileFile::SavePlayer();
  }
  Hide();
}

void ConfirmBuyUI::OnPlayVideoBtnClick() {
  if (TopUI::_instance) TopUI::_instance->OnPlusBtnClick();
  Hide();
}

void ConfirmBuyUI::OnCancelBtnClick() {
  SoundEffectController::Play(1);
  Hide();
}
