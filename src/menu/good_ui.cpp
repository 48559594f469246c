/*
 * Shows one shop item and passes presses on it to the shop. UpdateInfo sets the item and redraws
 * the cell from its bought and equip flags, so it has to run again when they change. A press is
 * passed on only once both `good` and `shop` are set.
 */
#include "menu/good_ui.h"

#include "core/good.h"
#include "core/orv_kit.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/shop_menu_ui.h"
#include "services/sound_effect_controller.h"
#include "services/sprite_manager.h"

void GoodUI::Awake() {
  eng::GameObject& root = gameObject();
  auto find = [&](const char* p) { return root.find(p); };
  if (eng::GameObject* o = find("Icon")) Icon = o->getComponent<eng::ui::Image>();
  Gold = find("Gold");
  if (eng::GameObject* o = find("GoldValue")) GoldValue = o->getComponent<eng::ui::Text>();
  if (eng::GameObject* o = find("Name")) NameText = o->getComponent<eng::ui::Text>();
  Equipped = find("Equipped");
  Owned = find("Owned");
  background = root.getComponent<eng::ui::Image>();
  button = root.getComponent<eng::ui::Button>();
  if (button) button->onClick.addListener([this] { OnButtonClick(); });
}

eng::ImagePtr GoodUI::IconOf(const Good& g) {
  switch (g.type) {
    case GoodType::RoleModel:
      return SpriteManager::Find(SpriteManager::HairSpritedict, g.id);
    case GoodType::Cloth:
      return SpriteManager::Find(SpriteManager::ClothSpritedict, g.id);
    case GoodType::Racket:
      return SpriteManager::Find(SpriteManager::RacketSpritedict, g.id);
    case GoodType::Skill:
      return SpriteManager::Find(SpriteManager::SkillSpritedict, g.id);
  }
  // Reached only by a type value outside the four cases.
  return nullptr;
}

void GoodUI::UpdateInfo(Good& g) {
  // Kept as a pointer for later presses, so the item must outlive this cell or be replaced by
  // another call.
  good = &g;
  if (GoldValue) GoldValue->text = std::to_string(g.price);
  // 0 is not bought, 1 bought, 2 bought and equipped; an equip flag on an item not bought still
  // gives 0.
  const int state = g.bought ? (g.equip ? 2 : 1) : 0;
  if (background && GoodState[static_cast<std::size_t>(state)])
    background->sprite = GoodState[static_cast<std::size_t>(state)];
  if (Gold) Gold->setActive(!g.bought);
  if (GoldValue) GoldValue->gameObject().setActive(!g.bought);
  if (Equipped) Equipped->setActive(g.bought && g.equip);
  if (Owned) Owned->setActive(g.bought && !g.equip);
  if (NameText) NameText->text = g.name;
  if (Icon) Icon->sprite = IconOf(g);
}

void GoodUI::OnButtonClick() {
  SoundEffectController::Play(1);
  OnClick();
}

void GoodUI::OnClick() {
  if (good && shop) shop->OnGoodClick(*good);
}
