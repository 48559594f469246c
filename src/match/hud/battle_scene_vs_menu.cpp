/*
 * Plays the VS banner as a chain of tweens. Show fills the cards from the two role records, takes
 * the portraits, brings everything in and, after the hold, calls Hide, which sends the same pieces
 * out. In between, the opponent's stance blend may be parked at 0, with enemyStance_ keeping the
 * old value for Hide to restore. shown_ turns true at once in Show, but false only when the
 * player's card has left, or straight away if there is no such card.
 */
#include "match/hud/battle_scene_vs_menu.h"

#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "engine/anim/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/enemy_info.h"
#include "match/hud/portrait_camera.h"
#include "match/hud/score_ui.h"
#include "match/rules/scoreboard_rules.h"

BattleSceneVSMenu* BattleSceneVSMenu::_instance = nullptr;

namespace {

// Without a role the card keeps its old texts. The strings from VsCard go to the text slots by
// index, and empty slots are skipped.
void FillCard(const std::array<eng::ui::Text*, 5>& texts, const RoleInfoClass* role, bool english) {
  if (!role) return;
  const std::array<std::string, 5> card =
      ScoreboardRules::VsCard(role->Trophy, role->name, role->endurance, role->technic, role->agility, english);
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (texts[i]) texts[i]->text = card[i];
}

constexpr const char* kStance = "IdleState";
// The opponent's portrait waits this long for its rest pose to be on (one animator update).
constexpr float kRestPoseSeconds = 0.05f;

eng::Animator* RoleAnimator(eng::Engine& e, const char* tag) {
  eng::GameObject* o = e.findWithTag(tag);
  return o ? o->getComponent<eng::Animator>() : nullptr;
}

eng::Tween SlideX(eng::GameObject& card, float x, float seconds) {
  return eng::Tween::anchoredMove(card, {x, 0}, seconds).ease(eng::Ease::OutCubic);
}

}  // namespace

BattleSceneVSMenu::~BattleSceneVSMenu() {
  if (_instance == this) _instance = nullptr;
}

void BattleSceneVSMenu::Awake() { _instance = this; }

void BattleSceneVSMenu::Show() {
  shown_ = true;
  gameObject().setActive(true);
  const bool english = OrvKit::IFEnglish();
  FillCard(playertexts, MainMenuPlayerInfo::playerinfo.get(), english);
  FillCard(enemytexts, EnemyInfo::enemyinfo.get(), english);

  // Hide fades both images to alpha 0, so a second Show needs them opaque again.
  if (backimage_img) backimage_img->color = glm::vec4(1);
  if (vsimage_img) vsimage_img->color = glm::vec4(1);
  // Both portraits are drawn once, as the cards come in.
  if (playercamera) PortraitCamera::Aim(*playercamera, engine().findWithTag("Player"));
  if (enemycamera) {
    eng::Animator* anim = RoleAnimator(engine(), "Enemy");
    if (anim && anim->hasParameter(kStance) && anim->GetFloat(kStance) != 0) {
      // Saved only when nothing is held yet, so a repeated Show before Hide keeps the first
      // stance. With a blend of 1, enemyStance_ becomes 1, the animator goes to 0 for the
      // portrait, and Hide writes 1 back.
      if (enemyStance_ < 0) enemyStance_ = anim->GetFloat(kStance);
      anim->SetFloat(kStance, 0);
      eng::Tween::delayedCall(
          kRestPoseSeconds,
          [this] {
            // The camera and the banner are checked again because either may have gone during the
            // wait.
            if (enemycamera && shown_) PortraitCamera::Aim(*enemycamera, engine().findWithTag("Enemy"));
          },
          gameObject());
    } else {
      PortraitCamera::Aim(*enemycamera, engine().findWithTag("Enemy"));
    }
  }
  // Hide leaves the cards at scale 0 in x and y, so they must be made visible before they slide
  // in.
  for (eng::GameObject* card : {enemyInfo, playerInfo})
    if (card) card->transform().localScale = glm::vec3(1);

  const float in = ScoreboardRules::kVsInSeconds;
  if (enemyInfo) SlideX(*enemyInfo, ScoreboardRules::kVsEnemyCardShownX, in);
  if (playerInfo) SlideX(*playerInfo, ScoreboardRules::kVsPlayerCardShownX, in);
  if (backimage) eng::Tween::scale(*backimage, 1.0f, in).ease(eng::Ease::OutBack);
  if (vsimage) {
    eng::GameObject* vs = vsimage;
    eng::Tween::scale(*vs, 1.0f, in).ease(eng::Ease::OutBack).onComplete([this, vs] {
      // The hold is a tween to the same scale, so it follows the game's time like the rest.
      eng::Tween::scale(*vs, vs->transform().localScale, ScoreboardRules::kVsHoldSeconds).onComplete([this] {
        Hide();
      });
    });
  } else {
    // With no VS image to carry the chain, a plain delay of the same total length, slide-in plus
    // hold, calls Hide.
    eng::Tween::delayedCall(
        in + ScoreboardRules::kVsHoldSeconds, [this] { Hide(); }, gameObject());
  }
}

void BattleSceneVSMenu::Hide() {
  const float out = ScoreboardRules::kVsOutSeconds;
  if (enemyInfo) {
    // A local copy lets the callback work on this card without reading the member later.
    eng::GameObject* card = enemyInfo;
    SlideX(*card, ScoreboardRules::kVsEnemyCardHiddenX, out).onComplete([card] {
      card->transform().localScale = glm::vec3(0, 0, 1);
    });
  }
  if (playerInfo) {
    eng::GameObject* card = playerInfo;
    SlideX(*card, ScoreboardRules::kVsPlayerCardHiddenX, out).onComplete([this, card] {
      // Redrawn only once the card is out, so the board changes as the banner leaves.
      if (ScoreUI::_instance) ScoreUI::_instance->UpdateScore();
      card->transform().localScale = glm::vec3(0, 0, 1);
      shown_ = false;
    });
  } else {
    shown_ = false;
  }
  PortraitCamera::Off(playercamera);
  PortraitCamera::Off(enemycamera);
  if (enemyStance_ >= 0) {
    // Back to the stance it had, unless something else has set one meanwhile.
    if (eng::Animator* anim = RoleAnimator(engine(), "Enemy"); anim && anim->GetFloat(kStance) == 0)
      anim->SetFloat(kStance, enemyStance_);
    // A negative value means no stance is held, so the next Show may save one.
    enemyStance_ = -1;
  }
  for (eng::GameObject* obj : {backimage, vsimage}) {
    if (!obj) continue;
    eng::Tween::scale(*obj, ScoreboardRules::kVsOutScale, out).onComplete([obj] {
      // The tween ends at kVsOutScale; the jump to 0 hides the image and gives the next Show its
      // starting scale.
      obj->transform().localScale = glm::vec3(0);
    });
  }
  for (eng::ui::Image* img : {backimage_img, vsimage_img})
    if (img) eng::Tween::fade(*img, 0.0f, ScoreboardRules::kVsFadeSeconds);
}
