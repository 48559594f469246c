#include "scenes/start_menu_scene.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "art/icons.h"
#include "art/ui_kit.h"
#include "engine/art/sprites.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_library.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_builder.h"
#include "match/enemy_info.h"
#include "match/world/arena_builder.h"
#include "match/world/role_feature.h"
#include "menu/add_gold_tween.h"
#include "menu/champion_group_ui.h"
#include "menu/confirm_quit_ui.h"
#include "menu/confirm_tutorials.h"
#include "menu/create_role_ui.h"
#include "menu/menu_screens_builder.h"
#include "menu/daily_reward_ui.h"
#include "menu/get_box_reward_ui.h"
#include "menu/notice_ui.h"
#include "menu/setting_back_ui.h"
#include "menu/start_game_ui.h"
#include "menu/start_menu_scene_controller.h"
#include "menu/top_ui.h"
#include "menu/ui_controller.h"
#include "scenes/menu_layout.h"
#include "scenes/world_roles.h"
#include "services/mask_ui.h"

namespace ui = eng::ui;
namespace L = MenuLayout;
namespace Kit = UiKit;
using Kit::ButtonColor;
// The menu's bars and dialogs wear the kit's glossy finish.
constexpr Kit::Finish kFinish = Kit::Finish::Glossy;

namespace {

// ---------------------------------------------------------------- placement helpers

// Centred on `centre`, measured from the parent's anchor point `anchor` (0..1 each axis).
ui::RectSpec centredFrom(glm::vec2 anchor, glm::vec2 size, glm::vec2 centre) {
  ui::RectSpec s;
  s.anchorMin = s.anchorMax = anchor;
  s.pivot = {0.5f, 0.5f};
  s.size = size;
  s.position = centre;
  return s;
}

// Fills the parent's height and its width less `left` and `right`.
ui::RectSpec insetSides(float left, float right) {
  ui::RectSpec s;
  s.anchorMin = {0, 0};
  s.anchorMax = {1, 1};
  s.size = {-(left + right), 0};
  s.position = {(left - right) * 0.5f, 0};
  return s;
}

glm::ivec2 px(glm::vec2 size) { return glm::ivec2(glm::round(size)); }

ui::Text& label(eng::GameObject& parent, const char* name, const ui::RectSpec& where, const Kit::TextStyle& style) {
  ui::Text& t = ui::createText(parent, name, where, "");
  Kit::applyStyle(t, style);
  return t;
}

eng::ImagePtr iconSprite(GameArt::Icon which, float size, bool mono = false) {
  return eng::art::icon({.picture = &GameArt::pictogram(which), .size = static_cast<int>(size), .mono = mono});
}

eng::GameObject& icon(eng::GameObject& parent, const char* name, GameArt::Icon which, float size, glm::vec2 pos = {},
                      bool mono = false) {
  eng::GameObject& o = ui::createImage(parent, name, ui::RectSpec::centered(glm::vec2(size), pos), glm::vec4(1.0f),
                                       iconSprite(which, size, mono));
  o.getComponent<ui::Image>()->raycastTarget = false;  // decoration: the press belongs to what is under it
  return o;
}

ui::Button& pushButton(eng::GameObject& parent, const char* name, const ui::RectSpec& where, ButtonColor color,
                       const Kit::TextStyle& textStyle) {
  ui::Button& b =
      ui::createButton(parent, name, where, {}, glm::vec4(1.0f), Kit::button(color, px(where.size), kFinish));
  label(b.gameObject(), "Text", ui::RectSpec::stretch(), textStyle);
  return b;
}

ui::Button& roundIconButton(eng::GameObject& parent, const char* name, const ui::RectSpec& where, ButtonColor color,
                            GameArt::Icon which, float iconSize) {
  ui::Button& b = ui::createButton(parent, name, where, {}, glm::vec4(1.0f),
                                   Kit::roundButton(color, static_cast<int>(where.size.x), kFinish));
  icon(b.gameObject(), "Icon", which, iconSize, {}, true);
  return b;
}

// A dialog's full-screen background (fades in, takes every press) and its card, scaled to 0 until
// the dialog opens.
eng::GameObject& dialogCard(eng::GameObject& back, const char* name, glm::vec2 size) {
  eng::GameObject& card =
      ui::createImage(back, name, ui::RectSpec::centered(size), glm::vec4(1.0f), Kit::card(px(size), kFinish));
  card.transform().localScale = glm::vec3(0.0f);
  return card;
}

eng::GameObject& dialogBack(eng::GameObject& parent, const char* name) {
  eng::GameObject& back = ui::createImage(parent, name, ui::RectSpec::stretch(), Kit::Palette::clear);
  return back;
}

// The ribbon across the card's top edge; the title text is the card's own child at the same spot.
ui::Text& ribbonTitle(eng::GameObject& card, glm::vec2 cardSize, float ribbonWidth, const char* textName) {
  const auto& D = L::dialog;
  const glm::vec2 size{ribbonWidth, D.ribbonHeight};
  const glm::vec2 centre{0, cardSize.y * 0.5f - D.ribbonHeight * 0.5f + D.ribbonOverlap};
  ui::createImage(card, "Ribbon", ui::RectSpec::centered(size, centre), glm::vec4(1.0f), Kit::glossyRibbon(px(size)))
      .getComponent<ui::Image>()
      ->raycastTarget = false;
  const glm::vec2 textSize{ribbonWidth - 2 * D.ribbonTextInset, D.ribbonHeight};
  ui::Text& title = label(card, textName, ui::RectSpec::centered(textSize, centre), D.ribbonTitle);
  title.wrap = false;
  title.bestFit = true;
  title.minSize = D.ribbonTitleMinSize;
  title.maxSize = D.ribbonTitle.size;
  return title;
}

ui::Button& closeButton(eng::GameObject& card, glm::vec2 cardSize) {
  const auto& D = L::dialog;
  const glm::vec2 centre = cardSize * 0.5f - D.closeInset;
  return roundIconButton(card, "Close", ui::RectSpec::centered(glm::vec2(D.closeSize), centre), ButtonColor::Red,
                         GameArt::Icon::Close, D.closeIconSize);
}

// ---------------------------------------------------------------- the top bar

// A counter: the icon's rect, a plate from the icon's centre to the right with the value, and the
// icon drawn over the plate's left end.
ui::Text& counter(eng::GameObject& bar, const char* name, const char* plateName, const char* valueName,
                  GameArt::Icon which, glm::vec2 centre, float plateWidth, float valueRight,
                  eng::GameObject** plateOut) {
  const auto& T = L::topBar;
  eng::GameObject& group = ui::createRect(bar, name, centredFrom({1, 1}, glm::vec2(T.iconSize), centre));
  ui::RectSpec plateSpec;
  plateSpec.anchorMin = plateSpec.anchorMax = {0.5f, 0.5f};
  plateSpec.pivot = {0.0f, 0.5f};
  plateSpec.size = {plateWidth, T.plateHeight};
  eng::GameObject& plate =
      ui::createImage(group, plateName, plateSpec, glm::vec4(1.0f), Kit::counterPlate(px(plateSpec.size)));
  ui::Text& value = label(plate, valueName, insetSides(T.valueLeft, valueRight), T.value);
  value.text = "0";
  value.font = ui::FontLibrary::kEnglishFont;  // digits read best in the bold condensed face in both languages
  value.fontStyle = ui::FontStyle::Bold;
  value.wrap = false;
  icon(group, "Icon", which, T.iconSize);
  if (plateOut) *plateOut = &plate;
  return value;
}

void buildTopBar(eng::GameObject& mainMenu) {
  const auto& T = L::topBar;
  eng::GameObject& bar = ui::createRect(mainMenu, "Top", ui::RectSpec::topBar(T.height));
  ui::RectSpec strip = ui::RectSpec::topBar(T.stripHeight);
  ui::createImage(bar, "Strip", strip, glm::vec4(1.0f), Kit::topStrip(static_cast<int>(T.stripHeight)))
      .getComponent<ui::Image>()
      ->raycastTarget = false;

  eng::GameObject* goldPlate = nullptr;
  counter(bar, "GoldIcon", "GoldValueBack", "GoldValueText", GameArt::Icon::Coin, T.goldCentre, T.goldPlateWidth,
          T.valueRightGold, &goldPlate);
  ui::RectSpec plus;
  plus.anchorMin = plus.anchorMax = plus.pivot = {1.0f, 0.5f};
  plus.size = glm::vec2(T.plusSize);
  plus.position = {-3, 0};
  roundIconButton(*goldPlate, "GoldPlus", plus, ButtonColor::Green, GameArt::Icon::Plus, T.plusSize * 0.6f);

  counter(bar, "CupIcon", "CupBack", "CupCountValue", GameArt::Icon::Trophy, T.cupCentre, T.cupPlateWidth,
          T.valueRightCup, nullptr);

  roundIconButton(bar, "SettingBtn", centredFrom({1, 1}, glm::vec2(T.settingSize), T.settingCentre), ButtonColor::Blue,
                  GameArt::Icon::Gear, T.settingIconSize);

  // The player's badge: the name exactly as it was typed, on one line, shrinking when long.
  eng::GameObject& badge =
      ui::createRect(bar, "PlayerInfo", centredFrom({0, 1}, glm::vec2(T.avatarSize), T.avatarCentre));
  ui::RectSpec nameSpec;
  nameSpec.anchorMin = nameSpec.anchorMax = {0.5f, 0.5f};
  nameSpec.pivot = {0.0f, 0.5f};
  nameSpec.size = {T.namePlateWidth, T.plateHeight};
  eng::GameObject& namePlate =
      ui::createImage(badge, "NameBack", nameSpec, glm::vec4(1.0f), Kit::counterPlate(px(nameSpec.size)));
  namePlate.getComponent<ui::Image>()->raycastTarget = false;
  ui::Text& name = label(namePlate, "NameText", insetSides(T.nameLeft, T.nameRight), T.name);
  name.wrap = false;
  name.bestFit = true;
  name.minSize = T.nameMinSize;
  name.maxSize = T.name.size;
  eng::GameObject& avatar = ui::createImage(badge, "Avatar", ui::RectSpec::centered(glm::vec2(T.avatarSize)),
                                            glm::vec4(1.0f), Kit::iconDisc(static_cast<int>(T.avatarSize)));
  avatar.getComponent<ui::Image>()->raycastTarget = false;
  icon(avatar, "Icon", GameArt::Icon::Person, T.avatarIconSize);

  // The back button stands where the badge is; the navigation shows one or the other.
  roundIconButton(bar, "GoBack", centredFrom({0, 1}, glm::vec2(T.settingSize), T.avatarCentre), ButtonColor::Gold,
                  GameArt::Icon::BackArrow, T.settingIconSize)
      .gameObject()
      .setActive(false);

  TopUI& top = bar.addComponent<TopUI>();
  top.dtpunch = T.goldPunch;
  top.dtseconds = T.goldPunchSeconds;
}

// ---------------------------------------------------------------- the settings dialog

void buildSwitch(eng::GameObject& card, const char* name, float rowY) {
  const auto& S = L::setting;
  ui::Button& sw = ui::createButton(card, name, ui::RectSpec::centered(S.switchSize, {S.switchX, rowY}), {},
                                    glm::vec4(1.0f), Kit::switchTrack(true, px(S.switchSize)));
  eng::GameObject& track = sw.gameObject();
  const float knobX = S.switchSize.x * 0.5f - S.knobSize * 0.5f - S.knobInset;
  const glm::vec2 half{S.switchSize.x * 0.5f, S.switchSize.y};
  for (bool on : {true, false}) {
    eng::GameObject& state = ui::createRect(track, on ? "Open" : "Close", ui::RectSpec::stretch());
    ui::createImage(state, "Knob", ui::RectSpec::centered(glm::vec2(S.knobSize), {on ? knobX : -knobX, 0}),
                    glm::vec4(1.0f), Kit::switchKnob(static_cast<int>(S.knobSize)))
        .getComponent<ui::Image>()
        ->raycastTarget = false;
    // The word sits in the half the knob leaves free.
    label(state, "Text", ui::RectSpec::centered(half, {on ? -half.x * 0.5f + 6 : half.x * 0.5f - 6, 0}), S.switchText);
  }
}

void buildSettingDialog(eng::GameObject& mainMenu) {
  const auto& S = L::setting;
  eng::GameObject& back = dialogBack(mainMenu, "SettingBack");
  eng::GameObject& card = dialogCard(back, "Setting", S.panelSize);
  ribbonTitle(card, S.panelSize, S.ribbonWidth, "Title");
  closeButton(card, S.panelSize);

  struct Row {
    const char* icon;
    const char* text;
    const char* sw;
    GameArt::Icon pictogram;
    float y;
  };
  for (const Row& r : {Row{"MusicIcon", "MusicText", "Music", GameArt::Icon::MusicNote, S.musicRowY},
                       Row{"SoundIcon", "SoundText", "Sound", GameArt::Icon::SpeakerOn, S.soundRowY},
                       Row{"SmoothIcon", "SmoothText", "Smooth", GameArt::Icon::Star, S.smoothRowY}}) {
    eng::GameObject& disc =
        ui::createImage(card, r.icon, ui::RectSpec::centered(glm::vec2(S.iconDiscSize), {S.iconX, r.y}),
                        glm::vec4(1.0f), Kit::iconDisc(static_cast<int>(S.iconDiscSize)));
    disc.getComponent<ui::Image>()->raycastTarget = false;
    icon(disc, "Icon", r.pictogram, S.iconSize);
    label(card, r.text, ui::RectSpec::centered(S.labelSize, S.labelPos + glm::vec2(0, r.y)), S.label);
    buildSwitch(card, r.sw, r.y);
  }
  pushButton(card, "ExitGame", ui::RectSpec::centered(S.exitSize, S.exitPos), ButtonColor::Red, S.exitText);

  SettingBackUI& dialog = back.addComponent<SettingBackUI>();
  dialog.Sprites[0] = Kit::switchTrack(true, px(S.switchSize));
  dialog.Sprites[1] = Kit::switchTrack(false, px(S.switchSize));
  dialog.narrowPanelSize = S.narrowPanelSize;
  back.setActive(false);
}

// ---------------------------------------------------------------- the quit dialog

void buildQuitDialog(eng::GameObject& mainMenu) {
  const auto& Q = L::quit;
  eng::GameObject& back = dialogBack(mainMenu, "ConfirmQuitBack");
  eng::GameObject& card = dialogCard(back, "ConfirmQuit", Q.panelSize);
  ui::Text& question = label(card, "Question", ui::RectSpec::centered(Q.questionSize, Q.questionPos), Q.question);
  ui::Button& yes =
      pushButton(card, "Confirm", ui::RectSpec::centered(Q.buttonSize, Q.confirmPos), ButtonColor::Red, Q.buttonText);
  ui::Button& no =
      pushButton(card, "Cancel", ui::RectSpec::centered(Q.buttonSize, Q.cancelPos), ButtonColor::Blue, Q.buttonText);
  ConfirmQuitUI& dialog = back.addComponent<ConfirmQuitUI>();
  dialog.texts = {&question, yes.gameObject().find("Text")->getComponent<ui::Text>(),
                  no.gameObject().find("Text")->getComponent<ui::Text>()};
  back.setActive(false);
}

// ---------------------------------------------------------------- start-up notices

// A notice plate (hidden until start-up has something to say); a press on it hides it.
void buildNotice(eng::GameObject& parent, const char* name, const ui::RectSpec& where) {
  const auto& N = L::notice;
  ui::Button& plate = ui::createButton(parent, name, where, {}, glm::vec4(1.0f), Kit::noticePlate(px(where.size)));
  ui::Text& text = label(plate.gameObject(), "Text", ui::RectSpec::stretch(N.padding), N.text);
  text.bestFit = true;
  text.maxSize = N.text.size;
  text.minSize = N.minTextSize;
  NoticeUI& notice = plate.gameObject().addComponent<NoticeUI>();
  notice.message = &text;
  notice.plate = &plate;
  plate.gameObject().setActive(false);
}

// ---------------------------------------------------------------- the name entry

void buildCreateRole(eng::GameObject& backImage) {
  const auto& C = L::createRole;
  eng::GameObject& screen =
      ui::createImage(backImage, "CreateRole", ui::RectSpec::stretch(), Kit::Palette::createRoleShade);
  eng::GameObject& card = ui::createImage(screen, "Panel", ui::RectSpec::centered(C.panelSize), glm::vec4(1.0f),
                                          Kit::card(px(C.panelSize), kFinish));
  ui::Text& title = ribbonTitle(card, C.panelSize, C.ribbonWidth, "Title");

  eng::GameObject& avatar =
      ui::createImage(card, "Avatar", ui::RectSpec::centered(glm::vec2(C.avatarSize), C.avatarPos), glm::vec4(1.0f),
                      Kit::iconDisc(static_cast<int>(C.avatarSize)));
  avatar.getComponent<ui::Image>()->raycastTarget = false;
  icon(avatar, "Icon", GameArt::Icon::Person, C.avatarIconSize);

  ui::InputField& field =
      ui::createInputField(card, "NameInput", ui::RectSpec::centered(C.fieldSize, C.fieldPos), "", C.fieldText.size);
  eng::GameObject& fieldObject = field.gameObject();
  fieldObject.getComponent<ui::Image>()->sprite = Kit::fieldPlate(px(C.fieldSize));
  field.caretColor = Kit::Palette::ink;
  for (const char* part : {"Placeholder", "Text"}) {
    eng::GameObject* o = fieldObject.find(part);
    ui::applyRect(*ui::rectOf(*o), ui::RectSpec::stretch(C.fieldPadding));
    Kit::applyStyle(*o->getComponent<ui::Text>(), C.fieldText);
  }
  ui::Text& placeholder = *fieldObject.find("Placeholder")->getComponent<ui::Text>();
  placeholder.color = Kit::Palette::placeholder;

  ui::Text& message = label(card, "Message", ui::RectSpec::centered(C.messageSize, C.messagePos), C.message);
  ui::Button& confirm = pushButton(card, "Confirm", ui::RectSpec::centered(C.confirmSize, C.confirmPos),
                                   ButtonColor::Green, C.confirmText);

  CreateRoleUI& createRole = screen.addComponent<CreateRoleUI>();
  createRole.inputfield = &field;
  createRole.DefaultInputText = &placeholder;
  createRole.ButtonText = confirm.gameObject().find("Text")->getComponent<ui::Text>();
  createRole.TitleText = &title;
  createRole.MessageText = &message;
  createRole.refusedColor = Kit::Palette::refusal;
  createRole.confirmbtn = &confirm;
  buildNotice(screen, "Notice", ui::RectSpec::centered(L::notice.nameEntrySize, L::notice.nameEntryPos));
  screen.setActive(false);
}

// ---------------------------------------------------------------- build steps

// The gold-fly's coins, over every screen and dialog (under the input blocker).
void buildGoldFly(eng::GameObject& canvas) {
  eng::GameObject& fly = ui::createRect(canvas, "GoldTween", ui::RectSpec::stretch());
  AddGoldTween& tween = fly.addComponent<AddGoldTween>();
  for (int k = 0; k < L::goldFly.coins; ++k) {
    eng::GameObject& coin = icon(fly, "Gold", GameArt::Icon::Coin, L::goldFly.coinSize);
    coin.transform().localScale = glm::vec3(0.0f);  // hidden until a flight
    tween.GoldsRect.push_back(&coin);
  }
}

void buildCanvas(eng::Engine& e) {
  // The screens' sprites are drawn together on worker threads when this step ends.
  eng::art::DeferredSprites sprites;
  eng::GameObject& canvas = ui::createCanvas(e, "Canvas");
  eng::GameObject& back = ui::createRect(canvas, "BackImage", ui::RectSpec::stretch());
  eng::GameObject& mainMenu = ui::createRect(back, "MainMenu", ui::RectSpec::stretch());
  // The start screen: its own feature fills it in here, first under the main menu so the bars and
  // dialogs draw over it, and before UIController looks it up.
  ui::createRect(mainMenu, "StartMenu", ui::RectSpec::stretch());
  BuildStartGameUI(e, mainMenu);
  BuildMenuScreens(e, mainMenu);
  // Over the screens, under the top bar it slides out from (the gold counts there meanwhile).
  BuildTaskCompleteBanner(mainMenu, L::topBar.height);
  buildTopBar(mainMenu);
  // Under the dialogs, which draw over it.
  buildNotice(mainMenu, "Notice", ui::RectSpec::at({0, 0}, L::notice.startScreenSize, L::notice.startScreenPos));
  BuildChampionGroupUI(mainMenu);
  buildSettingDialog(mainMenu);
  buildQuitDialog(mainMenu);
  BuildGameDifficultySelectUI(mainMenu);
  BuildMenuDialogs(e, mainMenu);
  // The login calendar, the reward chest and the tutorial offer (each builds itself closed).
  BuildDailyRewardUI(mainMenu);
  BuildGetBoxRewardUI(mainMenu);
  BuildConfirmTutorials(mainMenu);
  buildCreateRole(back);
  buildGoldFly(canvas);
  // The blocker is the canvas's last child, so it lies over everything while it is up.
  ui::createImage(canvas, "MaskUI", ui::RectSpec::stretch(), Kit::Palette::clear).addComponent<MaskUI>();
  // The navigation controller is added after its screens so its lookups find their components;
  // it wakes first all the same (the scene controller's start-up opens screens through it).
  canvas.addComponent<UIController>();
}

// The stage never moves, so its lighting is worked out once here, per vertex, into the vertex
// colours of one merged unlit mesh: the floor and the wall fill most of the screen, and under a
// software rasteriser one draw with the plainest program costs a fraction of lit, textured parts.
class StageBaker {
 public:
  StageBaker(glm::vec3 toLight, glm::vec3 lightColor, glm::vec3 ambient)
      : toLight_(glm::normalize(toLight)), lightColor_(lightColor), ambient_(ambient) {}

  // A part lit by the stage's light (diffuse only: the surfaces are matte), placed at `at`.
  void lit(const eng::MeshPtr& part, glm::vec3 at, glm::vec4 color) {
    part->colors.resize(part->positions.size());
    for (std::size_t i = 0; i < part->positions.size(); ++i) {
      const glm::vec3 n = part->normals.empty() ? glm::vec3(0, 1, 0) : part->normals[i];
      const glm::vec3 light = ambient_ + lightColor_ * std::max(glm::dot(n, toLight_), 0.0f);
      part->colors[i] = glm::vec4(glm::min(glm::vec3(color) * light, glm::vec3(1.0f)), color.a);
    }
    mesh_->append(*part, glm::translate(glm::mat4(1.0f), at));
  }
  // An unlit part shaded from `top` at its highest vertex to `bottom` at its lowest.
  void gradient(const eng::MeshPtr& part, glm::vec3 at, glm::vec4 top, glm::vec4 bottom) {
    const eng::Bounds& b = part->bounds();
    const float height = std::max(b.max.y - b.min.y, 1e-6f);
    part->colors.resize(part->positions.size());
    for (std::size_t i = 0; i < part->positions.size(); ++i)
      part->colors[i] = glm::mix(bottom, top, (part->positions[i].y - b.min.y) / height);
    mesh_->append(*part, glm::translate(glm::mat4(1.0f), at));
  }
  eng::MeshPtr mesh() const { return mesh_; }

 private:
  glm::vec3 toLight_, lightColor_, ambient_;
  eng::MeshPtr mesh_ = std::make_shared<eng::Mesh>("Stage");
};

void buildWorld(eng::Engine& e) {
  const auto& S = L::menuStage;
  StageBaker bake(S.lightFrom - S.cameraTarget, glm::vec3(1.0f), S.ambient);
  // Near to far, so the depth test turns away what lies behind before it is shaded; the floor
  // ends under the wall and just behind the camera, so nothing is drawn where none can see it.
  bake.lit(eng::meshes::cylinder(S.podiumRadius, S.podiumHeight, 48), {0.0f, S.podiumHeight * 0.5f, 0.0f},
           S.podiumColor);
  bake.lit(eng::meshes::cylinder(S.podiumRimRadius, S.podiumHeight * 0.7f, 48), {0.0f, S.podiumHeight * 0.35f, 0.0f},
           S.podiumRimColor);
  // Lines a hair above the floor so they never fight it for depth.
  const float lineFar = S.lineZ[2], lineNear = S.lineZ[0];
  for (float z : S.lineZ)
    bake.lit(eng::meshes::box({S.sideX[1] - S.sideX[0] + S.lineWidth, 0.01f, S.lineWidth}), {0.0f, 0.005f, z},
             S.lineColor);
  for (float x : S.sideX)
    bake.lit(eng::meshes::box({S.lineWidth, 0.01f, lineFar - lineNear}), {x, 0.005f, (lineFar + lineNear) * 0.5f},
             S.lineColor);
  const float floorNear = S.cameraPosition.z - 2.0f;
  bake.lit(eng::meshes::plane(S.floorWidth, S.wallZ - floorNear), {0.0f, 0.0f, (S.wallZ + floorNear) * 0.5f},
           S.floorColor);
  // Behind the court, the match's own arena: its boards, its stands with the crowd, its ceiling,
  // turned to face the menu camera (the match sees them along -x, the menu along +z).
  eng::GameObject& arena = BuildBattleArena(e);
  arena.setName("MenuArena");
  arena.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
  arena.transform().localPosition = S.arenaOffset;

  eng::GameObject& stage = e.createObject("Stage");
  auto material = eng::makeMaterial(glm::vec4(1.0f));
  material->unlit = true;
  stage.addComponent<eng::MeshRenderer>(bake.mesh(), std::move(material)).isStatic = true;

  eng::GameObject& sun = e.createObject("Light");
  sun.transform().localPosition = S.lightFrom;
  sun.transform().lookAt(S.cameraTarget);
  sun.addComponent<eng::Light>().ambient = S.ambient;

  BuildMenuRole(e, {0.0f, S.podiumHeight, 0.0f}, S.cameraPosition);
  // The opponent of the VS preview, dressed from its record when the preview comes up. It stands
  // far under the stage, out of the menu camera's sight: only its portrait camera sees it.
  eng::GameObject& rival = BuildEnemyRole(e, S.rivalPosition);
  rival.setActive(false);
  rival.addComponent<EnemyInfo>().sceneid = 1;
  rival.setActive(true);

  eng::GameObject& cameraObject = e.createObject("MenuCamera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().localPosition = S.cameraPosition;
  cameraObject.transform().lookAt(S.cameraTarget);
  eng::Camera& camera = cameraObject.addComponent<eng::Camera>();
  camera.fieldOfView = S.fieldOfView;
  camera.backgroundColor = S.sky;
}

void buildControllers(eng::Engine& e) {
  auto& controller = e.createObject("StartMenuSceneController").addComponent<StartMenuSceneController>();
  eng::GameObject* cameraObject = e.find("MenuCamera");
  controller.ccamera = cameraObject;
  controller.ccameraFieldOfView = L::menuStage.fieldOfView;
  eng::Camera* camera = cameraObject ? cameraObject->getComponent<eng::Camera>() : nullptr;
  controller.onCameraFieldOfView = [camera](float fov) {
    if (camera) camera->fieldOfView = fov;
  };
  if (eng::GameObject* canvas = e.find("Canvas")) {
    for (auto [path, slot] : {std::pair{"BackImage/CreateRole/Notice", &controller.nameEntryNotice},
                              std::pair{"BackImage/MainMenu/Notice", &controller.startScreenNotice}})
      if (eng::GameObject* o = canvas->find(path)) *slot = o->getComponent<NoticeUI>();
  }
}

}  // namespace

void AskStartMenuSprites() {
  AskStartGameUISprites();
  AskChampionshipScreenSprites();
  AskMenuScreensSprites();
  AskDailyRewardUISprites();
  AskGetBoxRewardUISprites();
  AskConfirmTutorialsSprites();
  const auto& T = L::topBar;
  const auto& D = L::dialog;
  const auto& S = L::setting;
  const auto& Q = L::quit;
  const auto& C = L::createRole;
  // The top bar.
  Kit::topStrip(static_cast<int>(T.stripHeight));
  for (float width : {T.goldPlateWidth, T.cupPlateWidth, T.namePlateWidth})
    Kit::counterPlate(px({width, T.plateHeight}));
  iconSprite(GameArt::Icon::Coin, T.iconSize);
  iconSprite(GameArt::Icon::Trophy, T.iconSize);
  iconSprite(GameArt::Icon::Coin, L::goldFly.coinSize);  // the gold-fly
  Kit::roundButton(ButtonColor::Green, static_cast<int>(T.plusSize), kFinish);
  iconSprite(GameArt::Icon::Plus, T.plusSize * 0.6f, true);
  Kit::roundButton(ButtonColor::Blue, static_cast<int>(T.settingSize), kFinish);
  iconSprite(GameArt::Icon::Gear, T.settingIconSize, true);
  Kit::roundButton(ButtonColor::Gold, static_cast<int>(T.settingSize), kFinish);
  iconSprite(GameArt::Icon::BackArrow, T.settingIconSize, true);
  Kit::iconDisc(static_cast<int>(T.avatarSize));
  iconSprite(GameArt::Icon::Person, T.avatarIconSize);
  // What every dialog card carries.
  for (glm::vec2 card : {S.panelSize, Q.panelSize, C.panelSize}) Kit::card(px(card), kFinish);
  for (float width : {S.ribbonWidth, C.ribbonWidth}) Kit::glossyRibbon(px({width, D.ribbonHeight}));
  Kit::roundButton(ButtonColor::Red, static_cast<int>(D.closeSize), kFinish);
  iconSprite(GameArt::Icon::Close, D.closeIconSize, true);
  // The settings dialog.
  Kit::iconDisc(static_cast<int>(S.iconDiscSize));
  iconSprite(GameArt::Icon::MusicNote, S.iconSize);
  iconSprite(GameArt::Icon::SpeakerOn, S.iconSize);
  iconSprite(GameArt::Icon::Star, S.iconSize);
  for (bool on : {true, false}) Kit::switchTrack(on, px(S.switchSize));
  Kit::switchKnob(static_cast<int>(S.knobSize));
  Kit::button(ButtonColor::Red, px(S.exitSize), kFinish);
  // The quit dialog.
  Kit::button(ButtonColor::Red, px(Q.buttonSize), kFinish);
  Kit::button(ButtonColor::Blue, px(Q.buttonSize), kFinish);
  // The name entry.
  Kit::iconDisc(static_cast<int>(C.avatarSize));
  iconSprite(GameArt::Icon::Person, C.avatarIconSize);
  Kit::fieldPlate(px(C.fieldSize));
  Kit::button(ButtonColor::Green, px(C.confirmSize), kFinish);
  // The notices.
  for (glm::vec2 size : {L::notice.nameEntrySize, L::notice.startScreenSize}) Kit::noticePlate(px(size));
}

std::vector<eng::Engine::BuildStep> StartMenuSceneSteps() { return {buildCanvas, buildWorld, buildControllers}; }
