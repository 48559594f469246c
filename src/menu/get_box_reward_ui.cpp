/*
 * Runs the chest dialog from the filling of three boxes to the payout. Show resets the boxes,
 * starts their pulses and, after a delay, tells each RewardBoxUI to fill. The boxes and this
 * dialog then share `gold`, the amount waiting to be paid, and ShowLight brings up the two payout
 * buttons. Claim pays and saves the amount, Double hands twice as much to the rewarded video, and
 * both set `gold` to 0 and end in Hide. The builder creates the objects and fills the pointers
 * that these steps use.
 */
#include "menu/get_box_reward_ui.h"

#include <cmath>

#include "art/icons.h"
#include "art/ui_kit.h"
#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "menu/add_gold_tween.h"
#include "menu/reward_box_ui.h"
#include "menu/start_menu_scene_controller.h"
#include "menu/top_ui.h"
#include "platform/analytics.h"
#include "platform/nativebridge.h"
#include "save/profile_file.h"
#include "save/tools_class.h"
#include "services/mask_ui.h"
#include "services/sound_effect_controller.h"

namespace ui = eng::ui;
namespace Kit = UiKit;
using eng::GameObject;
using eng::Tween;

namespace {

// Canvas units on the 1280 x 720 reference. The boxes stand on one line through the card's
// middle (y = 10.3, where the sequences gather them); their coins start above them.
struct ChestLayout {
  glm::vec2 cardSize{940, 560};
  float boxX = 270;
  glm::vec2 boxSize{190, 170};
  // The bottom reaches from y = -80 to 20 and the lid's lower edge lies at y = 20, so at angle 0
  // the lid rests on it. The lid runs from x = -90 to 90 and overhangs the 170-wide bottom by 5 on
  // each side.
  glm::vec2 bottomSize{170, 100};
  glm::vec2 bottomPos{0, -30};
  glm::vec2 lidSize{180, 56};
  glm::vec2 lidPos{-90, 20};  // the hinge: the lid's left end
  float coinSize = 90;
  glm::vec2 valuePos{0, -102};
  float glowSize = 420;
  glm::vec2 claimPos{150, -220};
  glm::vec2 doublePos{-150, -220};
  glm::vec2 buttonSize{250, 84};
  glm::vec2 ribbonSize{420, 76};
  // Half the card's height less half the ribbon's, plus 30: the centre lies at 272 and the
  // ribbon's top edge at 310, 30 above the card's edge at 280. Change it along with `cardSize` and
  // `ribbonSize`.
  float ribbonY = 280 - 38 + 30;
  int stars = 10;
  float starSize = 46;
  float starReach = 260;
  Kit::TextStyle title{.size = 38, .bold = true};
  Kit::TextStyle value{.size = 36, .color = Kit::Palette::ink, .bold = true};
  Kit::TextStyle button{.size = 34, .bold = true};
  Kit::TextStyle des{.size = 22, .color = Kit::Palette::white};
};
inline const ChestLayout kLay{};

constexpr glm::vec4 kChestBody{0.78f, 0.45f, 0.18f, 1};
constexpr glm::vec4 kChestLid{0.93f, 0.62f, 0.22f, 1};

}  // namespace

GetBoxRewardUI::~GetBoxRewardUI() {
  if (_instance == this) _instance = nullptr;
}

void GetBoxRewardUI::Awake() {
  _instance = this;
  GameObject& root = gameObject();
  recttrans = root.find("GetBoxReward");
  imageback = root.getComponent<ui::Image>();
  if (GetGoldBtn)
    if (auto* b = GetGoldBtn->getComponent<ui::Button>()) b->onClick.addListener([this] { OnGetGoldClick(); });
  if (PlayVideoBtn)
    if (auto* b = PlayVideoBtn->getComponent<ui::Button>()) b->onClick.addListener([this] { OnPlayVideoBtnClick(); });
  // Takes the top bar's icon only if no target was assigned; without a TopUI it stays null.
  if (!goldrect && TopUI::_instance) goldrect = TopUI::_instance->goldicon;
  // Texts, when the dialog first becomes active.
  if (!textsSet_) {
    textsSet_ = true;
    const bool english = OrvKit::IFEnglish();
    if (title) title->text = english ? "Bonus Chest" : "时间宝箱";
    if (GetGoldBtnText) GetGoldBtnText->text = english ? "Claim" : "领取";
    if (PlayVideoBtnText) PlayVideoBtnText->text = english ? "Double" : "双倍";
    if (PlayVideoBtnDesText) PlayVideoBtnDesText->text = english ? "Watch a video" : "观看视频";
    if (english)
      for (ui::Text* t : {title, GetGoldBtnText, PlayVideoBtnText, PlayVideoBtnDesText})
        if (t) ToolsClass::ChangeToEn(*t);
  }
}

// Starts from the same state whatever the last run left behind. Nothing here activates the
// dialog's own object, which the builder and Hide leave inactive; that is up to the caller.
void GetBoxRewardUI::Show() {
  MaskUI::masking = true;
  open_ = true;
  if (auto& player = MainMenuPlayerInfo::playerinfo) player->GetTaskCount(TaskType::OpenBox, 1);
  tweener.kill();
  fader.kill();
  if (GetRewardBoxBackImg) GetRewardBoxBackImg->color = glm::vec4(1);
  if (recttrans) tweener = Tween::scale(*recttrans, OrvKit::DialogScale(), kShowSeconds);
  if (imageback) fader = Tween::fade(*imageback, 0.3f, kShowSeconds);
  gold = 0;
  for (GameObject* o : {Light, PlayVideoBtn, GetGoldBtn, Celebration})
    if (o) o->setActive(false);
  // Puts each box back to its start: reset, its coins above it, shown again after an earlier
  // HideAllBoxBtn, and locked so that it cannot be picked before it has filled.
  for (std::size_t i = 0; i < 3; ++i) {
    if (rewardboxui[i]) rewardboxui[i]->BoxReset();
    if (GoldTrans[i])
      if (ui::RectTransform* r = ui::rectOf(*GoldTrans[i])) r->setAnchoredPosition(kCoinStart);
    if (rewardboxui[i]) rewardboxui[i]->gameObject().setActive(true);
    if (BoxBtn[i]) {
      BoxBtn[i]->gameObject().transform().localScale = glm::vec3(1);
      BoxBtn[i]->interactable = false;
    }
  }
  PlayBoxAnim();
  fillDelay_.kill();
  // The wait outlasts the 0.5 s opening by another 0.5 s. The handle is kept so that Hide can
  // cancel the filling.
  fillDelay_ = Tween::delayedCall(
      kFillDelaySeconds,
      [this] {
        for (RewardBoxUI* b : rewardboxui)
          if (b) b->GetGoldTween();
      },
      gameObject());
}

void GetBoxRewardUI::PlayBoxAnim() {
  eng::Tween* pulses[3] = {&tweener1, &tweener2, &tweener3};
  for (std::size_t k = 0; k < 3; ++k) {
    pulses[k]->kill();
    if (!BoxBtn[k]) continue;
    GameObject& b = BoxBtn[k]->gameObject();
    b.transform().localScale = glm::vec3(1);
    // Up over 1 s, back over 0.5 s, for ever: one yoyo-free loop of two legs made as a value
    // tween over the whole 1.5 s.
    *pulses[k] = Tween::value(
                     0.0f, 1.5f, 1.5f,
                     [&b](float t) {
                       // Rises from 0 to 1 in the first second and falls back in the last half: t
                       // = 0.5 gives 0.5 (scale 1.025), t = 1 gives 1 (1.05), t = 1.25 gives 0.5
                       // again and t = 1.5 gives 0, so the loop restarts without a jump.
                       const float up = t <= 1.0f ? t : 1.0f - (t - 1.0f) / 0.5f;
                       b.transform().localScale = glm::vec3(1.0f + 0.05f * up, 1.0f + 0.05f * up, 1.0f);
                     },
                     b)
                     .loops(-1);
  }
}

// Leaves each box at its current scale; the next Show starts the pulses afresh from 1.
void GetBoxRewardUI::PauseBoxAnim() {
  for (eng::Tween* t : {&tweener1, &tweener2, &tweener3}) t->pause();
}

void GetBoxRewardUI::HideAllBoxBtn() {
  for (RewardBoxUI* b : rewardboxui)
    if (b) b->gameObject().setActive(false);
}

// Brings up the payout buttons, by which stage() tells that a box is open. `gold` must be set by
// the time they are pressed, or the press does nothing.
void GetBoxRewardUI::ShowLight() {
  for (GameObject* o : {Light, PlayVideoBtn, GetGoldBtn})
    if (o) o->setActive(true);
}

void GetBoxRewardUI::Celebrate() {
  if (!Celebration) return;
  Celebration->setActive(true);
  const auto& stars = Celebration->children();
  for (std::size_t k = 0; k < stars.size(); ++k) {
    GameObject& s = *stars[k];
    // Tweens left from an earlier burst would fight the new ones over position and scale.
    eng::Tweens::killTarget(s);
    // Spreads the stars evenly over a circle: 10 stars lie 36 degrees apart, star 0 flying to
    // (260, 0) and star 1 to about (210, 153).
    const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(stars.size());
    if (ui::RectTransform* r = ui::rectOf(s)) r->setAnchoredPosition(glm::vec2(0));
    s.transform().localScale = glm::vec3(0.3f);
    Tween::anchoredMove(s, kLay.starReach * glm::vec2(std::cos(a), std::sin(a)), 0.8f).ease(eng::Ease::OutCubic);
    // Grows for 0.4 s and shrinks for 0.6 s, so a star is gone 1 s after the burst, 0.2 s after
    // its flight ends.
    Tween::scale(s, 1.0f, 0.4f).onComplete([&s] { Tween::scale(s, 0.0f, 0.6f); });
  }
}

void GetBoxRewardUI::OnGetGoldClick() {
  // There is nothing to pay until a box is open, nor after a first press has set this to 0.
  if (gold <= 0) return;
  Analytics::Report(AnalyticsEvents::RewardBoxFree);
  SoundEffectController::Play(1);
  if (auto& player = MainMenuPlayerInfo::playerinfo) {
    player->GetGold(gold);
    // Paid means on disk: a game closed right after Claim keeps the gold.
    if (!ProfileFile::SavePlayer()) eng::logError("the chest's gold could not be saved");
  }
  gold = 0;
  // The gold-fly starts at Light, so it is launched before Hide switches Light off.
  if (AddGoldTween::addgoldtween) AddGoldTween::addgoldtween->StartTween(Light, goldrect);
  Hide();
}

// Pays nothing itself: it leaves the kind of reward and the doubled amount (50 becomes 100) in the
// menu controller's statics for when the video has been watched. Both are set before the ad is
// requested, so they are in place whenever its result arrives.
void GetBoxRewardUI::OnPlayVideoBtnClick() {
  if (gold <= 0) return;
  Analytics::Report(AnalyticsEvents::RewardBoxVideo);
  SoundEffectController::Play(1);
  StartMenuSceneController::playVedioReturnType = PlayVedioReturnType::GetGold;
  StartMenuSceneController::playvideogold = 2 * gold;
  Analytics::Report(AnalyticsEvents::VideoRequested);
  Nativebridge::Instance()->ShowRewardedVideoAd();
  Analytics::Report(AnalyticsEvents::RewardBoxVideoRequested);
  gold = 0;
  Hide();
}

void GetBoxRewardUI::Hide() {
  MaskUI::masking = false;
  open_ = false;
  tweener.kill();
  // Otherwise a dialog closed within its first second would still start filling its boxes.
  fillDelay_.kill();
  fader.kill();
  if (imageback) fader = Tween::fade(*imageback, 0.0f, kShowSeconds);
  // Set at once, so that the next Show grows the body from nothing.
  if (recttrans) recttrans->transform().localScale = glm::vec3(0);
  for (GameObject* o : {Light, PlayVideoBtn, GetGoldBtn, Celebration})
    if (o) o->setActive(false);
  for (eng::Tween* t : {&tweener1, &tweener2, &tweener3}) t->kill();
  for (RewardBoxUI* b : rewardboxui)
    if (b) b->BoxReset();
  gameObject().setActive(false);
}

// Read from what is on the screen, with no stored step, so the order of the tests matters: payout
// buttons win over the box count, and a single box counts as "opening" even if it is still
// interactable. Otherwise one interactable box is enough for "pick".
const char* GetBoxRewardUI::stage() const {
  if (!open_) return "closed";
  if (GetGoldBtn && GetGoldBtn->activeSelf()) return "opened";
  int shown = 0;
  bool pickable = false;
  for (RewardBoxUI* b : rewardboxui)
    if (b && b->gameObject().activeSelf()) {
      ++shown;
      if (b->BoxBtn && b->BoxBtn->interactable) pickable = true;
    }
  if (shown == 1) return "opening";
  return pickable ? "pick" : "filling";
}

// ------------------------------------------------------------------------------------ builder
void BuildGetBoxRewardUI(GameObject& mainMenu) {
  GameObject& back = ui::createImage(mainMenu, "GetBoxRewardBack", ui::RectSpec::stretch(), Kit::Palette::clear);
  // Set inactive before the component is added below, so that Awake waits for the first
  // activation, when the pointers are filled in.
  back.setActive(false);
  GameObject& card = ui::createImage(back, "GetBoxReward", ui::RectSpec::centered(kLay.cardSize), glm::vec4(1),
                                     Kit::card(glm::ivec2(kLay.cardSize), Kit::Finish::Glossy));
  card.transform().localScale = glm::vec3(0);
  GetBoxRewardUI& d = back.addComponent<GetBoxRewardUI>();
  d.GetRewardBoxBackImg = card.getComponent<ui::Image>();
  const glm::vec2 ribbonCentre{0, kLay.ribbonY};
  ui::createImage(card, "Ribbon", ui::RectSpec::centered(kLay.ribbonSize, ribbonCentre), glm::vec4(1),
                  Kit::glossyRibbon(glm::ivec2(kLay.ribbonSize)))
      .getComponent<ui::Image>()
      ->raycastTarget = false;
  ui::Text& title = ui::createText(card, "Title", ui::RectSpec::centered({360, 76}, ribbonCentre), "");
  Kit::applyStyle(title, kLay.title);
  title.raycastTarget = false;
  d.title = &title;

  GameObject& glow = ui::createImage(card, "Light", ui::RectSpec::centered(glm::vec2(kLay.glowSize), {0, 20}),
                                     glm::vec4(1), Kit::glow(static_cast<int>(kLay.glowSize), {1, 0.85f, 0.3f, 0.9f}));
  glow.getComponent<ui::Image>()->raycastTarget = false;
  glow.setActive(false);
  d.Light = &glow;

  const glm::vec4 bodyColor = kChestBody, lidColor = kChestLid;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Box" + std::to_string(i + 1);
    // Box 1 stands at x = -270, box 2 at 0 and box 3 at 270.
    const float x = kLay.boxX * static_cast<float>(i - 1);
    // The button itself is clear and only takes presses; its children draw the chest and let the
    // pointer through to it.
    ui::Button& box = ui::createButton(card, name, ui::RectSpec::centered(kLay.boxSize, {x, RewardBoxUI::kMiddle.y}),
                                       {}, Kit::Palette::clear);
    GameObject& o = box.gameObject();
    GameObject& body = ui::createRect(o, "Body", ui::RectSpec::centered(kLay.boxSize));
    GameObject& coins = ui::createImage(o, "Gold", ui::RectSpec::centered(glm::vec2(kLay.coinSize), GetBoxRewardUI::kCoinStart),
                                        glm::vec4(1), GameArt::icon(GameArt::Icon::Coin, static_cast<int>(kLay.coinSize)));
    coins.getComponent<ui::Image>()->raycastTarget = false;
    GameObject& bottom = ui::createImage(body, "Bottom", ui::RectSpec::centered(kLay.bottomSize, kLay.bottomPos),
                                         glm::vec4(1), Kit::plate(glm::ivec2(kLay.bottomSize), bodyColor, 14));
    bottom.getComponent<ui::Image>()->raycastTarget = false;
    ui::RectSpec lidSpec = ui::RectSpec::centered(kLay.lidSize, kLay.lidPos);
    // The lid turns about its lower left corner, the hinge, instead of its centre; at 120 degrees
    // it stands open.
    lidSpec.pivot = {0.0f, 0.0f};
    GameObject& lid = ui::createImage(body, "Top", lidSpec, glm::vec4(1), Kit::plate(glm::ivec2(kLay.lidSize), lidColor, 12));
    lid.getComponent<ui::Image>()->raycastTarget = false;
    lid.transform().setLocalEulerAngles({0, 0, 120});
    ui::Text& value = ui::createText(o, "Value", ui::RectSpec::centered({190, 44}, kLay.valuePos), "");
    Kit::applyStyle(value, kLay.value);
    value.raycastTarget = false;
    RewardBoxUI& r = o.addComponent<RewardBoxUI>();
    r.index = i + 1;
    r.GoldTrans = &coins;
    r.BoxTrans = &body;
    r.GoldValueText = &value;
    r.BoxBtn = &box;
    r.BottomTrans = &bottom;
    r.TopTrans = &lid;
    r.BottomImage = bottom.getComponent<ui::Image>();
    r.TopImage = lid.getComponent<ui::Image>();
    value.text = RewardBoxUI::ResetValueText(r.index);
    d.BoxBtn[static_cast<std::size_t>(i)] = &box;
    d.rewardboxui[static_cast<std::size_t>(i)] = &r;
    d.GoldTrans[static_cast<std::size_t>(i)] = &coins;
  }

  auto pushButton = [&](const char* name, glm::vec2 pos, Kit::ButtonColor color) -> ui::Button& {
    ui::Button& b = ui::createButton(card, name, ui::RectSpec::centered(kLay.buttonSize, pos), {}, glm::vec4(1),
                                     Kit::button(color, glm::ivec2(kLay.buttonSize), Kit::Finish::Glossy));
    // Hidden until ShowLight, so neither payout can be pressed while the boxes fill or wait for a
    // pick.
    b.gameObject().setActive(false);
    return b;
  };
  ui::Button& claim = pushButton("Claim", kLay.claimPos, Kit::ButtonColor::Green);
  ui::Text& claimText = ui::createText(claim.gameObject(), "Text", ui::RectSpec::stretch(), "");
  Kit::applyStyle(claimText, kLay.button);
  claimText.raycastTarget = false;
  ui::Button& dbl = pushButton("Double", kLay.doublePos, Kit::ButtonColor::Gold);
  GameObject& videoIcon = ui::createImage(dbl.gameObject(), "VideoIcon", ui::RectSpec::centered({44, 44}, {-86, 8}),
                                          glm::vec4(1), GameArt::monoIcon(GameArt::Icon::Video, 44));
  videoIcon.getComponent<ui::Image>()->raycastTarget = false;
  ui::Text& dblText = ui::createText(dbl.gameObject(), "Text", ui::RectSpec::centered({170, 50}, {24, 8}), "");
  Kit::applyStyle(dblText, kLay.button);
  dblText.raycastTarget = false;
  ui::Text& des = ui::createText(dbl.gameObject(), "Des", ui::RectSpec::centered({230, 26}, {0, -26}), "");
  Kit::applyStyle(des, kLay.des);
  des.raycastTarget = false;
  d.GetGoldBtn = &claim.gameObject();
  d.GetGoldBtnText = &claimText;
  d.PlayVideoBtn = &dbl.gameObject();
  d.PlayVideoBtnText = &dblText;
  d.PlayVideoBtnDesText = &des;
  d.PlayVideoBtnVideoIcon = &videoIcon;

  GameObject& burst = ui::createRect(card, "Celebration", ui::RectSpec::centered({10, 10}, {0, 20}));
  for (int k = 0; k < kLay.stars; ++k) {
    GameObject& s = ui::createImage(burst, "Star", ui::RectSpec::centered(glm::vec2(kLay.starSize)), glm::vec4(1),
                                    GameArt::icon(GameArt::Icon::Star, static_cast<int>(kLay.starSize)));
    s.getComponent<ui::Image>()->raycastTarget = false;
    s.transform().localScale = glm::vec3(0);
  }
  burst.setActive(false);
  d.Celebration = &burst;
}

// The calls have to match the builder's in size, colour and finish, since a sprite asked for with
// other values is not the one the builder uses. The results are dropped here; change both places
// together.
void AskGetBoxRewardUISprites() {
  Kit::card(glm::ivec2(kLay.cardSize), Kit::Finish::Glossy);
  Kit::glossyRibbon(glm::ivec2(kLay.ribbonSize));
  Kit::glow(static_cast<int>(kLay.glowSize), {1, 0.85f, 0.3f, 0.9f});
  GameArt::icon(GameArt::Icon::Coin, static_cast<int>(kLay.coinSize));
  Kit::plate(glm::ivec2(kLay.bottomSize), kChestBody, 14);
  Kit::plate(glm::ivec2(kLay.lidSize), kChestLid, 12);
  Kit::button(Kit::ButtonColor::Green, glm::ivec2(kLay.buttonSize), Kit::Finish::Glossy);
  Kit::button(Kit::ButtonColor::Gold, glm::ivec2(kLay.buttonSize), Kit::Finish::Glossy);
  GameArt::monoIcon(GameArt::Icon::Video, 44);
  GameArt::icon(GameArt::Icon::Star, static_cast<int>(kLay.starSize));
}
