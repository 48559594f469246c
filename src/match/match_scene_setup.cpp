/*
 * Turns a loaded scene into a playable match and puts the match's static state back to its
 * defaults. Setup registers the shuttlecock prefabs' components, then needs both tagged roles;
 * with them it attaches the role components, builds the HUD panels and controls, and adds the
 * feeder and the game controller. The panels are built by one function, mirrored for the opponent,
 * and get their halos from each role's rig. The reset touches only statics and hooks, which
 * outlive the scene's objects.
 */
#include "match/match_scene_setup.h"

#include "art/icons.h"
#include "engine/art/sprites.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_builder.h"
#include "match/badmintonball_controller.h"
#include "match/enemy_ai.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "core/orv_kit.h"
#include "match/hud/enemy_state_ui.h"
#include "match/hud/hud_text.h"
#include "match/hud/match_hud_layout.h"
#include "match/hud/match_to_hud.h"
#include "match/hud/move_button.h"
#include "match/hud/player_controller_ui.h"
#include "match/hud/player_state_ui.h"
#include "match/instantiat_ball.h"
#include "match/match_autoplay.h"
#include "match/player_animation_event.h"
#include "match/player_info.h"
#include "match/player_move.h"
#include "match/time_controller.h"
#include "match/world/court_layout.h"
#include "match/world/role_rig.h"
#include "match/world/shuttlecock_template.h"
#include "services/prefabs.h"
#include "services/sound_effect_controller.h"

namespace {

namespace art = eng::art;
namespace ui = eng::ui;

// Bars of the role panels, in canvas units.
// The bars end short of the score bar in the middle of the top edge.
constexpr float kPanelWidth = 250, kBarHeight = 26, kIconSize = 86;
const MatchHudLayout::TextStyle kBarLabel{.size = 18, .color = {1, 1, 1, 0.95f}, .bold = true};

// Drawn full and with a clear track: the Image's fill decides how much of it shows, and the
// separate track sprite shows behind the rest.
eng::ImagePtr barSprite(glm::vec4 fill, int w, int h) {
  return art::bar({.width = w, .height = h, .fraction = 1, .track = {0, 0, 0, 0}, .fill = fill});
}

eng::ImagePtr trackSprite(int w, int h) {
  return art::panel({.width = w,
                     .height = h,
                     .radius = h / 2.0f,
                     .fill = {0.08f, 0.1f, 0.16f, 0.8f},
                     .outline = {1, 1, 1, 0.85f},
                     .outlineWidth = 2});
}

// "EnduranceBarBack/EnduranceBar", "SkillBarBack/SkillBar" and the skill icon; mirrored for the
// opponent's panel at the top right.
eng::GameObject& rolePanel(eng::GameObject& root, const char* name, const char* iconName, bool right) {
  const glm::vec2 anchor{right ? 1.0f : 0.0f, 1.0f};
  // Flips every x offset for the right-hand panel: the 24 unit margin becomes -24, measured from
  // the right edge.
  const float sx = right ? -1.0f : 1.0f;
  eng::GameObject& panel = ui::createRect(
      root, name, ui::RectSpec::at(anchor, {kPanelWidth + kIconSize + 16, kIconSize + 10}, {sx * 24, -20}));
  const glm::vec2 barAnchor{right ? 1.0f : 0.0f, 1.0f};
  // 86 + 14 = 100, so the bars begin 14 units past the icon. They end at 350, inside the panel's
  // width of 250 + 86 + 16 = 352.
  const float barX = sx * (kIconSize + 14);
  struct BarDef {
    const char* back;
    const char* bar;
    float y;
    glm::vec4 colour;
    const char* en;
    const char* zh;
  };
  // The object names form the paths by which RoleStatePanel knows its bars, so a rename here must
  // be made there too. The second bar's y is -6 - 26 - 14 = -46, a 14 unit gap below the first.
  const BarDef bars[] = {
      {"EnduranceBarBack", "EnduranceBar", -6, {0.35f, 0.9f, 0.4f, 1}, "STAMINA", "\xE4\xBD\x93\xE5\x8A\x9B"},
      {"SkillBarBack", "SkillBar", -6 - kBarHeight - 14, {1.0f, 0.78f, 0.2f, 1}, "SKILL", "\xE6\x8A\x80\xE8\x83\xBD"}};
  const bool english = OrvKit::IFEnglish();
  for (const BarDef& d : bars) {
    eng::GameObject& back =
        ui::createImage(panel, d.back, ui::RectSpec::at(barAnchor, {kPanelWidth, kBarHeight}, {barX, d.y}),
                        glm::vec4(1), trackSprite(static_cast<int>(kPanelWidth), static_cast<int>(kBarHeight)));
    // No image or label of the panel takes pointer hits, so the panel cannot swallow a press meant
    // for a control.
    back.getComponent<ui::Image>()->raycastTarget = false;
    eng::GameObject& bar =
        ui::createImage(back, d.bar, ui::RectSpec::stretch(3), glm::vec4(1),
                        barSprite(d.colour, static_cast<int>(kPanelWidth), static_cast<int>(kBarHeight)));
    auto* img = bar.getComponent<ui::Image>();
    img->raycastTarget = false;
    // A filled image shows part of its sprite without being resized, so the rounded end at the
    // fill's origin keeps its shape as the meter changes.
    img->type = ui::Image::Type::Filled;
    img->fillMethod = ui::Image::FillMethod::Horizontal;
    // The fill starts at the end next to the icon on both sides, so the opponent's bar empties as
    // a mirror image of the player's.
    img->fillOrigin = right ? ui::Image::OriginRight : ui::Image::OriginLeft;
    // The bar's name, on the track at its inner end (where the fill starts).
    MatchHudLayout::TextStyle style = kBarLabel;
    style.alignment = right ? ui::TextAnchor::MiddleRight : ui::TextAnchor::MiddleLeft;
    ui::Text& label = HudText::Label(back, "Label", ui::RectSpec::centered({kPanelWidth - 24, kBarHeight}),
                                     english ? d.en : d.zh, style, english);
    label.raycastTarget = false;
    label.wrap = false;
    // The text may shrink to fit the track but never grows beyond the style's size of 18.
    label.bestFit = true;
    label.maxSize = kBarLabel.size;
  }
  const art::CircleStyle ring{.size = static_cast<int>(kIconSize),
                              .fill = {0.12f, 0.14f, 0.22f, 0.9f},
                              .outline = {1, 0.8f, 0.25f, 1},
                              .outlineWidth = 4};
  eng::GameObject& frame =
      ui::createImage(panel, std::string(iconName) + "Frame",
                      ui::RectSpec::at(barAnchor, {kIconSize, kIconSize}, {0, 0}), glm::vec4(1), art::circle(ring));
  frame.getComponent<ui::Image>()->raycastTarget = false;
  // The icon is 86 - 18 = 68 units wide, and the offset of 9 on each axis centres it in its frame.
  // It starts as a star; the panel's UpdateSkill sets the skill's own picture.
  eng::GameObject& icon =
      ui::createImage(panel, iconName, ui::RectSpec::at(barAnchor, {kIconSize - 18, kIconSize - 18}, {sx * 9, -9}),
                      glm::vec4(1), GameArt::icon(GameArt::Icon::Star, 96));
  icon.getComponent<ui::Image>()->raycastTarget = false;
  return panel;
}

// A missing role or one without a RoleRig leaves the halo pointers null.
void wireHalos(RoleStatePanel& p, eng::GameObject* role) {
  if (!role) return;
  if (auto* rig = role->getComponent<RoleRig>()) {
    p.foothalo1 = rig->foothalo1;
    p.foothalo2 = rig->foothalo2;
    p.rackethalo = rig->rackethalo;
  }
}

}  // namespace

void RegisterMatchPrefabSetups() {
  Prefabs::AddSetup(ShuttleTemplate::kRealPath, "match", [](eng::GameObject& o) {
    // The check keeps an object that already carries the controller from getting a second one.
    if (!o.getComponent<BadmintonballController>()) o.addComponent<BadmintonballController>();
  });
  Prefabs::AddSetup(ShuttleTemplate::kClonePath, "match", [](eng::GameObject& o) {
    // The clone type is set only on a controller added here; one already present keeps its own
    // type.
    if (!o.getComponent<BadmintonballController>())
      o.addComponent<BadmintonballController>().balltype = BallType::Cloneball;
  });
}

void SetupMatchComponents(eng::Engine& engine, eng::GameObject* battleSet, eng::GameObject* trainingSet) {
  RegisterMatchPrefabSetups();
  // Every match starts at the base walking speed: a speed skill still firing when the last match
  // was left (the pause dialog's Exit) must not carry over, whatever skill is equipped now.
  PlayerMove::movespeed = 3;
  // Fills the hook only when it is empty, so a sound hook installed earlier stays in place.
  if (!MatchHud::hooks().PlaySound) MatchHud::hooks().PlaySound = [](int i) { SoundEffectController::Play(i); };

  eng::GameObject* player = engine.findWithTag("Player");
  eng::GameObject* enemy = engine.findWithTag("Enemy");
  // Without both roles nothing is attached to the scene; only the prefab setups, the base speed
  // and the sound hook are done by then.
  if (!player || !enemy) {
    eng::logError("match scene without the roles tagged \"Player\" and \"Enemy\"; the match components are not set up");
    return;
  }
  player->addComponent<PlayerInfo>();
  player->addComponent<PlayerMove>();
  player->addComponent<PlayerAnimationEvent>();
  enemy->addComponent<EnemyAI>();
  enemy->addComponent<EnemyInfo>();

  eng::GameObject* uiRoot = engine.find("UI");
  if (!uiRoot) uiRoot = &ui::createCanvas(engine, "UI");
  // The panel's children exist before the component is added, so its bars can be found by path
  // from the start. The icon name passed here has to match that component's iconName().
  eng::GameObject& pp = rolePanel(*uiRoot, "PlayerStateUI", "PlayerSkillIcon", false);
  wireHalos(pp.addComponent<PlayerStateUI>(), player);
  eng::GameObject& ep = rolePanel(*uiRoot, "EnemyStateUI", "EnemySkillIcon", true);
  wireHalos(ep.addComponent<EnemyStateUI>(), enemy);
  PlayerControllerUI::Build(*uiRoot);

  eng::GameObject* feeder = engine.find("BallFeeder");
  // A feeder placed in the scene keeps its own position; only one created here is moved to the
  // court's feeder spot.
  if (!feeder) {
    feeder = &engine.createObject("BallFeeder");
    feeder->transform().setPosition(CourtLayout::kFeederPosition);
  }
  feeder->addComponent<InstantiatBall>();

  eng::GameObject& gcObj = engine.createObject("GameController");
  gcObj.addComponent<TimeController>();
  gcObj.addComponent<MatchAutoplay>();
  auto& gc = gcObj.addComponent<GameController>();
  if (eng::GameObject* cam = engine.findWithTag("MainCamera")) gc.ccamera = cam->getComponent<eng::Camera>();
  // Also covers a tagged object that has no Camera component.
  if (!gc.ccamera) gc.ccamera = eng::Camera::main();
  gc.TraingScene = trainingSet;
  gc.BattleScene = battleSet;
  // CameraAdapt's narrow field of view (18) is not for this camera: on a 4:3 screen it would zoom
  // the side view onto the stands and leave both roles out of the picture.
}

// Statics survive the scene, so without this a finished, paused or tutorial match would leave its
// state to the next one.
void ResetMatchStatics() {
  GameController::gamestop = false;
  GameController::gamefinash = false;
  GameController::gamemodel = GameModel::Battle;
  BadmintonballController::canhit = true;
  // Tutorial steps count from 1, the step that teaches moving.
  BadmintonballController::toturialprogress = 1;
  EnemyAI::canhit = true;
  EnemyInfo::enemyinfo.reset();
  EnemyInfo::enemystate = PlayerState::Idle;
  EnemyInfo::tired = false;
  // After this MatchCommon::player() returns null until a new record is set.
  PlayerInfo::playerinfo.reset();
  PlayerInfo::playerstate = PlayerState::Idle;
  PlayerInfo::tired = false;
  PlayerInfo::servevall = false;
  PlayerMove::movespeed = 3;
  MoveButton::horizontal = 0;
  InstantiatBall::startIns = false;
  TimeController::timepause = false;
  MatchAutoplay::enabled = false;
  // Drops every installed hook, the sound one included; SetupMatchComponents fills that one again
  // when it finds it empty.
  MatchHud::hooks() = MatchHud::Hooks{};
}
