/*
 * Draws one name slot of the knockout bracket, either filled with a role or empty. UpdateInfo
 * compares the tournament's current stage with the slot's own `type` to choose border and
 * background, so `type`, `left` and `backs` must be set before it runs. ResetThis puts the slot
 * back to its empty look.
 */
#include "menu/knockout_match_ui.h"

#include "championship/champion_ships_class.h"
#include "championship/champion_ships_role_class.h"
#include "core/role_info_class.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void KnockoutMatchUI::Awake() {
  eng::GameObject& root = gameObject();
  auto text = [&](const char* path) {
    eng::GameObject* o = root.find(path);
    return o ? o->getComponent<eng::ui::Text>() : nullptr;
  };
  // Only null fields are looked up, so a widget assigned before Awake is kept.
  if (!RoleName) RoleName = text("Text");
  if (!RoleScore) RoleScore = text("Score");
  if (!CupIcon) CupIcon = root.find("CupIcon");
  if (!CupCount) CupCount = text("CupIcon/Text");
  if (!border) border = root.find("border");
  if (!BackSprite) BackSprite = root.getComponent<eng::ui::Image>();
}

int KnockoutMatchUI::BackIndex(ChampionShipsSchedule now, ChampionShipsSchedule slot, bool left, int score) {
  // The stage test comes first: on the left, 2 games give 3 while the stage is played and 5
  // afterwards; 1 game then gives 1.
  if (now == slot) return left ? 3 : 4;
  if (score > 1) return left ? 5 : 6;
  return left ? 1 : 2;
}

const char* KnockoutMatchUI::EmptyName(ChampionShipsSchedule slot) {
  switch (slot) {
    case ChampionShipsSchedule::SixTeen:
      return "1/8";
    case ChampionShipsSchedule::Eight:
      return "1/4";
    case ChampionShipsSchedule::Four:
      return "1/2";
    default:
      return "决赛";
  }
}

void KnockoutMatchUI::setBack(int index) {
  // The index must be 0 to 6: ResetThis passes 0 and BackIndex returns 1 to 6. A null picture
  // leaves the old one.
  if (BackSprite && backs && (*backs)[static_cast<std::size_t>(index)])
    BackSprite->sprite = (*backs)[static_cast<std::size_t>(index)];
}

void KnockoutMatchUI::UpdateInfo(const ChampionShipsRoleClass& roleClass) {
  if (const ChampionShipsClass* c = ChampionShipsClass::nowChampionShip.get()) UpdateInfo(roleClass, *c);
}

void KnockoutMatchUI::UpdateInfo(const ChampionShipsRoleClass& roleClass, const ChampionShipsClass& championship) {
  const RoleInfoClass* info = roleClass.roleinfo.get();
  // Undoes ResetThis, which hides the cup.
  if (CupIcon) CupIcon->setActive(true);
  if (CupCount) CupCount->text = std::to_string(info ? info->Trophy : 0);
  if (RoleName) RoleName->text = info ? info->name : "";
  const ChampionShipsSchedule now = championship.championShipsSchedule;
  if (border) border->setActive(championship.IsPlayer(&roleClass) && now == type);
  const int score = roleClass.ScoreFor(type);
  setBack(BackIndex(now, type, left, score));
  if (RoleScore) RoleScore->text = std::to_string(score);
}

void KnockoutMatchUI::ResetThis() {
  if (border) border->setActive(false);
  if (CupIcon) CupIcon->setActive(false);
  setBack(0);
  if (RoleName) RoleName->text = EmptyName(type);
  if (RoleScore) RoleScore->text = "";
}
