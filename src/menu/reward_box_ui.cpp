/*
 * Runs one box through chained tweens, each step starting the next from its completion callback.
 * Awake records the rest positions, BoxReset returns to them, GetGoldTween plays the fill and ends
 * in Active, which draws the gold. OnClick then accepts one pick and leads through OnClickAnim to
 * the dialog. Gold and opening_ gate the pick, so a box needs a reset before it can be picked
 * again.
 */
#include "menu/reward_box_ui.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/get_box_reward_ui.h"
#include "save/profile_file.h"
#include "services/sound_effect_controller.h"

namespace ui = eng::ui;
using eng::Tween;

namespace {
glm::vec2 Anchored(eng::GameObject* o) {
  ui::RectTransform* r = o ? ui::rectOf(*o) : nullptr;
  return r ? r->anchoredPosition() : glm::vec2(0);
}
void SetAnchored(eng::GameObject* o, glm::vec2 p) {
  if (ui::RectTransform* r = o ? ui::rectOf(*o) : nullptr) r->setAnchoredPosition(p);
}
constexpr glm::vec3 kLidOpen{0, 0, 120};
}  // namespace

// Index 3 gives "150"; this is label text only, and Active replaces it with the drawn amount.
std::string RewardBoxUI::ResetValueText(int index) { return std::to_string(50 * index); }

void RewardBoxUI::Awake() {
  if (BoxBtn) BoxBtn->onClick.addListener([this] { OnClick(); });
  BottomTrans_initpos = Anchored(BottomTrans);
  TopTrans_initpos = Anchored(TopTrans);
  goldinitpos = Anchored(GoldTrans);
  traninitpos = Anchored(&gameObject());
}

// Needs Awake to have run, since the rest positions are zero until then.
void RewardBoxUI::BoxReset() {
  tweener.kill();
  // tweener holds just the latest step, so tweens started beside the chain, such as the lower
  // half's drop, are stopped through their targets.
  for (eng::GameObject* o : {&gameObject(), BottomTrans, TopTrans, GoldTrans, BoxBtn ? &BoxBtn->gameObject() : nullptr})
    if (o) eng::Tweens::killTarget(*o);
  for (ui::Image* img : {BottomImage, TopImage})
    if (img) {
      eng::Tweens::killTarget(*img);
      img->color = glm::vec4(1);
    }
  SetAnchored(&gameObject(), traninitpos);
  gameObject().transform().localScale = glm::vec3(1);
  if (GoldTrans) GoldTrans->transform().localScale = glm::vec3(1);
  if (TopTrans) TopTrans->transform().setLocalEulerAngles(kLidOpen);
  SetAnchored(BottomTrans, BottomTrans_initpos);
  SetAnchored(TopTrans, TopTrans_initpos);
  SetAnchored(GoldTrans, goldinitpos);
  if (BoxBtn) BoxBtn->gameObject().transform().localScale = glm::vec3(1);
  if (GoldValueText) GoldValueText->text = ResetValueText(index);
  // Zero gold makes OnClick ignore presses until Active draws again.
  Gold = 0;
  opening_ = false;
}

// Expects the state BoxReset leaves: lid at 120 degrees, coins at their rest position. A missing
// coin pile or lid ends the chain early, so Active never runs from it.
void RewardBoxUI::GetGoldTween() {
  eng::GameObject& box = gameObject();
  const glm::vec2 inside = Anchored(BoxTrans);
  if (!GoldTrans) return;
  tweener = Tween::anchoredMove(*GoldTrans, inside, kFillSeconds).onComplete([this, &box] {
    if (!TopTrans) return;
    tweener = Tween::localRotate(*TopTrans, glm::vec3(0), kLidCloseSeconds).onComplete([this, &box] {
      tweener = Tween::anchoredMove(box, kMiddle, kGatherSeconds).onComplete([this, &box] {
        tweener = Tween::scale(box, 0.7f, kSquashSeconds).onComplete([this, &box] {
          Tween::scale(box, 1.0f, kSquashSeconds);
          tweener = Tween::anchoredMove(box, kHop, kHopSeconds).onComplete([this, &box] {
            tweener = Tween::anchoredMove(box, traninitpos, kSpreadSeconds).onComplete([this] { Active(); });
          });
        });
      });
    });
  });
}

void RewardBoxUI::Active() {
  eng::Engine* e = eng::Engine::current();
  // A draw of 3 gives 150; with no current engine the draw is 1, giving 50.
  Gold = DrawGold(e ? e->random().range(1, 4) : 1);
  if (GoldValueText) GoldValueText->text = "X" + std::to_string(Gold);
  if (BoxBtn) BoxBtn->interactable = true;
}

void RewardBoxUI::OnClick() {
  GetBoxRewardUI* dialog = GetBoxRewardUI::_instance;
  // Gold stays positive after a pick, so opening_ is what stops a second press from restarting the
  // sequence.
  if (opening_ || Gold <= 0) return;
  opening_ = true;
  SoundEffectController::Play(1);
  if (dialog) {
    dialog->HideAllBoxBtn();
    dialog->PauseBoxAnim();
  }
  // Comes after the dialog calls, so the picked box ends up active whatever they hid.
  gameObject().setActive(true);
  if (BoxBtn) BoxBtn->interactable = false;
  // The middle box opens where it stands; the others travel to kMiddle first.
  if (index == 2)
    OnClickAnim();
  else
    tweener = Tween::anchoredMove(gameObject(), kMiddle, kToMiddleSeconds).onComplete([this] { OnClickAnim(); });
  if (!ProfileFile::SavePlayer()) eng::logError("the profile could not be saved when a box was picked");
}

void RewardBoxUI::OnClickAnim() {
  eng::GameObject* button = BoxBtn ? &BoxBtn->gameObject() : &gameObject();
  tweener = Tween::scale(*button, 1.5f, kOpenStepSeconds).onComplete([this] {
    // Runs alongside the lid's swing and keeps its own x, changing only y.
    if (BottomTrans) Tween::anchoredMove(*BottomTrans, {Anchored(BottomTrans).x, -40}, kOpenStepSeconds);
    if (!TopTrans) return;
    tweener = Tween::localRotate(*TopTrans, kLidOpen, kOpenStepSeconds).onComplete([this] {
      if (!GoldTrans) return;
      tweener = Tween::anchoredMove(*GoldTrans, {0.5f, 5}, kOpenStepSeconds).onComplete([this] {
        for (ui::Image* img : {BottomImage, TopImage})
          if (img) Tween::color(*img, glm::vec4(1, 1, 1, 0), kOpenStepSeconds);
        tweener = Tween::scale(*GoldTrans, 2.0f, kCoinGrowSeconds).onComplete([this] {
          GetBoxRewardUI* dialog = GetBoxRewardUI::_instance;
          if (!dialog) return;
          dialog->ShowLight();
          dialog->Celebrate();
          SoundEffectController::Play(6);
          // The dialog receives the amount only once the coins have finished growing.
          dialog->gold = Gold;
        });
      });
    });
  });
}
