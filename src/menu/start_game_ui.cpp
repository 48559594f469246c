/*
 * Offers the three match buttons and plays the VS preview that leads from a Battle press into the
 * battle scene. BuildStartGameUI creates the widgets while the screen is inactive and fills the
 * component's fields; Awake then wires the buttons. A Battle press prepares the enemy, sets the
 * game mode and calls ShowVsMenu, whose animation ends in LoadBattle, while Practice goes to
 * LoadBattle directly. The flags vsShowing_ and loading_ keep a second press from starting a
 * preview or a load twice. Profile and enemy are read through shared static pointers that may be
 * null.
 */
#include "menu/start_game_ui.h"

#include "art/icons.h"
#include "art/ui_kit.h"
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
#include "engine/ui/ui_builder.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "match/hud/hud_text.h"
#include "match/hud/portrait_camera.h"
#include "match/rules/scoreboard_rules.h"
#include "match/world/role_feature.h"
#include "menu/bottom_ui.h"
#include "menu/ui_controller.h"
#include "platform/analytics.h"
#include "services/game_timer.h"
#include "services/scene_names.h"
#include "services/sound_effect_controller.h"

StartGameUI* StartGameUI::_instance = nullptr;

namespace ui = eng::ui;
namespace Kit = UiKit;
using eng::GameObject;
using Kit::ButtonColor;
// The start screen and its VS preview wear the kit's satin finish, as the match does.
constexpr Kit::Finish kFinish = Kit::Finish::Satin;

namespace {

// ------------------------------------------------------------------------------------ layout
// Canvas units on the 1280 x 720 reference, positions from the screen's centre. The two match
// buttons sit in the bottom-right places the main menu keeps free for them.
struct StartScreenLayout {
  // Each wide place is the normal one moved by (-92, -21), so the 130-unit step between the
  // buttons stays: 20, -110, -240 becomes -1, -131, -261. At a height of 104 that leaves 26 units
  // between two buttons. Change a place and its wide twin together.
  glm::vec2 battlePos{440, -110};
  glm::vec2 battleWidePos{348, -131};  // width / height of 2.0 or more
  glm::vec2 practicePos{440, -240};
  glm::vec2 championshipPos{440, 20};
  glm::vec2 championshipWidePos{348, -1};
  glm::vec2 ingSize{112, 36};
  glm::vec2 ingPos{120, 48};  // over the button's top-right corner
  Kit::TextStyle ing{.size = 20, .color = Kit::Palette::ink, .bold = true};
  glm::vec2 practiceWidePos{348, -261};  // under the wide Battle place, the same step apart
  glm::vec2 buttonSize{300, 104};
  float iconSize = 64;
  // The icon spans -132 to -68 and the caption -55 to 135, so the two stay apart inside a button
  // that reaches from -150 to 150.
  float iconX = -100;
  Kit::TextStyle caption{.size = 40, .alignment = ui::TextAnchor::MiddleLeft, .bold = true};  // beside the icon
  glm::vec2 captionSize{190, 80};
  float captionX = 40;
};
inline const StartScreenLayout startScreen{};

struct VsPreviewLayout {
  glm::vec4 shade{0.04f, 0.05f, 0.12f, 0.78f};
  glm::vec2 bandSize{1280, 330};
  glm::vec2 bandPos{0, 30};
  float vsSize = 156;
  glm::vec2 vsPos{0, 30};
  glm::vec2 panelSize{420, 270};
  // The halves the panels rest in; the panels slide along x into the where's resting offsets.
  float playerHalfX = -330;
  // With panels 420 wide, the halves cover -540 to -120 and 120 to 540, which leaves the middle
  // free for the sign at -78 to 78.
  float enemyHalfX = 330;
  float halfY = 30;
  // Measured from the half: the player's panel starts with its centre at -330 - 900 = -1230 and
  // its inner edge at -1020, well past the reference screen's edge at -640.
  float hiddenOffset = 900;  // off screen, beyond the near edge
  float portraitSize = 104;
  glm::vec2 portraitPos{-132, 46};
  // 104 - 2 x 21 leaves a picture 62 wide, whose corners lie about 44 from the centre, within the
  // frame's radius of 52.
  float portraitInset = 21;  // the portrait's square picture, its corners inside the round frame
  glm::vec4 playerPortraitBack{0.74f, 0.84f, 0.98f, 1.0f};
  glm::vec4 enemyPortraitBack{0.98f, 0.80f, 0.78f, 1.0f};
  glm::vec2 namePos{66, 86};
  glm::vec2 nameSize{250, 46};
  float statX = 66;
  // The three rows lie at 36, -2 and -40; at 34 high with a step of 38 they keep 4 units between
  // them.
  float statTop = 36;
  float statStep = 38;
  glm::vec2 statSize{250, 34};
  glm::vec2 trophyIconPos{-164, -76};
  glm::vec2 trophyPos{-74, -76};
  glm::vec2 trophySize{140, 38};
  glm::vec2 startPos{0, -230};
  glm::vec2 startSize{300, 96};
  Kit::TextStyle name{.size = 34, .color = Kit::Palette::ink, .alignment = ui::TextAnchor::MiddleLeft, .bold = true};
  Kit::TextStyle stat{
      .size = 27, .color = Kit::Palette::inkSoft, .alignment = ui::TextAnchor::MiddleLeft, .bold = true};
  Kit::TextStyle trophy{.size = 30, .color = Kit::Palette::ink, .alignment = ui::TextAnchor::MiddleLeft, .bold = true};
  Kit::TextStyle vs{.size = 70, .bold = true};
  Kit::TextStyle start{.size = 40, .bold = true};
};
inline const VsPreviewLayout vsPreview{};

// The panels' resting offsets in their halves (the preview's slide targets).
constexpr glm::vec2 kEnemyPanelRest{0.1999817f, -0.02507019f};
constexpr glm::vec2 kPlayerPanelRest{0.1999207f, -0.049988f};
// Counted from the start of the preview, the panels arrive at 0.5 s, the cheer ends at 1.5 s and
// the match loads at 3.5 s.
constexpr float kVsInSeconds = 0.5f;
constexpr float kCheerSeconds = 1;
constexpr float kLoadDelaySeconds = 3;

// Pictures made here ignore touches, so one lying on a button does not catch the press meant for
// it.
GameObject& Deco(GameObject& parent, std::string name, const ui::RectSpec& where, eng::ImagePtr sprite,
                 glm::vec4 color = glm::vec4(1)) {
  GameObject& o = ui::createImage(parent, std::move(name), where, color, std::move(sprite));
  o.getComponent<ui::Image>()->raycastTarget = false;
  return o;
}

ui::Text& Caption(GameObject& parent, std::string name, const ui::RectSpec& where, std::string_view text,
                  const Kit::TextStyle& style, bool english) {
  ui::Text& t = HudText::Label(parent, std::move(name), where, text, style, english);
  t.raycastTarget = false;
  t.wrap = false;
  // The style's size is the upper limit: a text too long for its box is fitted by a smaller size
  // instead of a second line.
  t.bestFit = true;
  t.maxSize = style.size;
  return t;
}

// The name is what Awake and UIAdapt later search for, so it has to match their strings.
// captionOut is a reference to the caller's pointer, which ends up at the new label.
ui::Button& MatchButton(GameObject& parent, std::string name, glm::vec2 pos, ButtonColor color, GameArt::Icon icon,
                        std::string_view caption, bool english, ui::Text*& captionOut) {
  const StartScreenLayout& lay = startScreen;
  ui::Button& b = ui::createButton(parent, std::move(name), ui::RectSpec::centered(lay.buttonSize, pos), {},
                                   glm::vec4(1), Kit::button(color, glm::ivec2(lay.buttonSize), kFinish));
  Deco(b.gameObject(), "Icon", ui::RectSpec::centered(glm::vec2(lay.iconSize), {lay.iconX, 0}),
       GameArt::icon(icon, 96));
  captionOut = &Caption(b.gameObject(), "Text", ui::RectSpec::centered(lay.captionSize, {lay.captionX, 0}), caption,
                        lay.caption, english);
  return b;
}

// One side's panel of the preview, hidden off screen on its own side.
GameObject& VsPanel(GameObject& root, bool player, std::array<ui::Text*, 5>& texts, bool english,
                    GameObject*& camera) {
  // The panel hangs in a half of its own, so the slide's target is a small offset from that half's
  // centre and both sides can use nearly the same one.
  const VsPreviewLayout& lay = vsPreview;
  GameObject& half =
      ui::createRect(root, player ? "PlayerVsHalf" : "EnemyVsHalf",
                     ui::RectSpec::centered(lay.panelSize, {player ? lay.playerHalfX : lay.enemyHalfX, lay.halfY}));
  const glm::ivec2 card{160, 160};
  GameObject& panel =
      ui::createImage(half, player ? "PlayerVsInfo" : "EnemyVsInfo",
                      ui::RectSpec::centered(lay.panelSize, {player ? -lay.hiddenOffset : lay.hiddenOffset, 0}),
                      glm::vec4(1), Kit::card(card, kFinish));
  ui::Image& img = *panel.getComponent<ui::Image>();
  // The card picture is 160 x 160 but the panel 420 x 270; slicing stretches the middle and keeps
  // the corners as drawn.
  img.type = ui::Image::Type::Sliced;
  img.border = Kit::cardBorder(card, kFinish);
  img.raycastTarget = false;
  GameObject& portrait = Deco(panel, "Portrait", ui::RectSpec::centered(glm::vec2(lay.portraitSize), lay.portraitPos),
                              Kit::roundButton(player ? ButtonColor::Blue : ButtonColor::Red, 128, kFinish));
  Deco(portrait, "Icon", ui::RectSpec::stretch(16), GameArt::icon(GameArt::Icon::Person, 96));
  // The role's own head and shoulders over the stand-in icon, once its camera has drawn them.
  camera = &PortraitCamera::Make(root, player ? "PlayerVsPortraitCamera" : "EnemyVsPortraitCamera",
                                 player ? lay.playerPortraitBack : lay.enemyPortraitBack);
  Deco(portrait, "Photo", ui::RectSpec::stretch(lay.portraitInset), PortraitCamera::Picture(*camera));
  texts[0] = &Caption(panel, "Name", ui::RectSpec::centered(lay.nameSize, lay.namePos), "", lay.name, false);
  for (int k = 0; k < 3; ++k)
    texts[static_cast<std::size_t>(k + 1)] =
        &Caption(panel, "Stat" + std::to_string(k + 1),
                 ui::RectSpec::centered(lay.statSize, {lay.statX, lay.statTop - lay.statStep * static_cast<float>(k)}),
                 "", lay.stat, english);
  Deco(panel, "TrophyIcon", ui::RectSpec::centered({40, 40}, lay.trophyIconPos),
       GameArt::icon(GameArt::Icon::Trophy, 64));
  texts[4] = &Caption(panel, "Trophy", ui::RectSpec::centered(lay.trophySize, lay.trophyPos), "0", lay.trophy, false);
  // Stays inactive until ShowVsMenu switches it on. The portrait camera is made under the root
  // instead, so it is not switched off with the panel.
  panel.setActive(false);
  return panel;
}

// Without a role the labels keep what they show, at first empty texts and a trophy count of 0.
void FillPanel(const std::array<ui::Text*, 5>& texts, const RoleInfoClass* role, bool english) {
  if (!role) return;
  const std::array<std::string, 5> v = StartGameUI::VsInfoTexts(*role, english);
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (texts[i]) texts[i]->text = v[i];
}

eng::Animator* PlayerAnim() { return RoleFeature::_instance ? RoleFeature::_instance->anim : nullptr; }
eng::Animator* EnemyAnim() { return EnemyInfo::_instance ? EnemyInfo::_instance->anim : nullptr; }

}  // namespace

// The order is a contract with VsPanel, which lays out labels 0 to 4 for name, endurance,
// technique, agility and trophies; FillPanel copies by index.
std::array<std::string, 5> StartGameUI::VsInfoTexts(const RoleInfoClass& role, bool english) {
  const char* sta = english ? "STA:" : "耐力：";
  const char* skl = english ? "SKL:" : "技巧：";
  const char* agi = english ? "AGI:" : "敏捷：";
  return {role.name, sta + ScoreboardRules::StatText(role.truemaxendurance()),
          skl + ScoreboardRules::StatText(role.truetechnic()), agi + ScoreboardRules::StatText(role.trueagility()),
          std::to_string(role.Trophy)};
}

// Only the instance still registered clears the shared pointer and the timer's callback; an older
// one destroyed later must not wipe what belongs to a newer one.
StartGameUI::~StartGameUI() {
  if (_instance == this) {
    _instance = nullptr;
    GameTimer::UpdateCanGetRewardActive = nullptr;
  }
}

void StartGameUI::Awake() {
  _instance = this;
  UIAdapt();
  GameObject& root = gameObject();
  if (!trans) trans = &root;
  if (GameObject* b = root.find("BattleGameBtn")) BattleGameBtn = b->getComponent<ui::Button>();
  if (GameObject* b = root.find("PracticeGameBtn")) PracticeGameBtn = b->getComponent<ui::Button>();
  if (BattleGameBtn)
    BattleGameBtn->onClick.addListener([this] {
      Analytics::Report(AnalyticsEvents::StartBattle);
      OnBattleGameBtnClick();
    });
  if (PracticeGameBtn) PracticeGameBtn->onClick.addListener([this] { OnPracticeGameBtnClick(); });
  if (GameObject* b = root.find("ChampionshipsGameBtn")) ChampionshipsGameBtn = b->getComponent<ui::Button>();
  championising = root.find("ChampionshipsGameBtn/ING");
  if (ChampionshipsGameBtn) ChampionshipsGameBtn->onClick.addListener([this] { OnChampionshipsGameBtnClick(); });
  // The Start button belongs to the VS preview outside this object, so it comes from the field the
  // builder filled, not from a search below the root.
  if (startbutton)
    if (auto* b = startbutton->getComponent<ui::Button>()) b->onClick.addListener([this] { OnStartBtnClick(); });
  WireRewards();
}

void StartGameUI::Start() {
  UIAdapt();
  Show();
  // The preview was made before the main menu's bars; it must lie over them.
  if (vsbackimage && vsbackimage->parent()) vsbackimage->parent()->setAsLastSibling();
  OpenStartDialogs();
}

void StartGameUI::UIAdapt() {
  // 2340 x 1080 gives about 2.17 and takes the wide places; 1280 x 720 gives about 1.78 and takes
  // the normal ones, as does a height of 0.
  const auto& d = engine().device();
  const bool wide =
      d.screenHeight() > 0 && static_cast<float>(d.screenWidth()) / static_cast<float>(d.screenHeight()) >= 2.0f;
  if (GameObject* b = gameObject().find("BattleGameBtn"))
    if (ui::RectTransform* rt = ui::rectOf(*b))
      rt->setAnchoredPosition(wide ? startScreen.battleWidePos : startScreen.battlePos);
  if (GameObject* b = gameObject().find("ChampionshipsGameBtn"))
    if (ui::RectTransform* rt = ui::rectOf(*b))
      rt->setAnchoredPosition(wide ? startScreen.championshipWidePos : startScreen.championshipPos);
  AdaptRewards(wide);
  if (GameObject* b = gameObject().find("PracticeGameBtn"))
    if (ui::RectTransform* rt = ui::rectOf(*b))
      rt->setAnchoredPosition(wide ? startScreen.practiceWidePos : startScreen.practicePos);
}

// Undoes a Hide, even one still shrinking: the tween is stopped before the scale goes back to 1,
// or it would go on pulling it to 0.
void StartGameUI::Show() {
  tween.kill();
  if (trans) trans->transform().localScale = glm::vec3(1);
  const RoleInfoClass* p = MainMenuPlayerInfo::playerinfo.get();
  // The badge needs both a profile and a tournament in it.
  if (championising) championising->setActive(p && !p->championShipsClassisnull);
  if (BottomUI::_instance) BottomUI::_instance->UpdateTaskNew();
  HideOrShowIfSign();
}

void StartGameUI::OnChampionshipsGameBtnClick() {
  if (vsShowing_ || loading_) return;
  SoundEffectController::Play(1);
  const RoleInfoClass* p = MainMenuPlayerInfo::playerinfo.get();
  if (!p || !UIController::_instance) return;
  // Without a tournament in the profile the player first chooses a difficulty; an existing one
  // opens its group screen.
  if (p->championShipsClassisnull)
    UIController::_instance->ShowDifficultySelectUI();
  else
    UIController::_instance->ShowChampionGroupUI();
}

// Only shrinks the screen; the object itself stays active.
void StartGameUI::Hide() {
  tween.kill();
  if (trans) tween = eng::Tween::scale(*trans, 0.0f, 0.5f);
}

void StartGameUI::OnBattleGameBtnClick() {
  // The preview covers the buttons while it runs; a press that slips through changes nothing.
  if (vsShowing_ || loading_) return;
  SoundEffectController::Play(1);
  // The enemy has to be set up before ShowVsMenu, which copies its name and stats into the panel
  // and aims a camera at it.
  EnemyInfo::InitEnemyInfo();
  if (EnemyInfo::_instance) EnemyInfo::_instance->UpdateInfo();
  GameController::gamemodel = GameModel::Battle;
  ShowVsMenu();
}

// Goes straight to the load, so no VS panel is filled and vsShowing_ stays false; loading_ alone
// blocks further presses.
void StartGameUI::OnPracticeGameBtnClick() {
  if (vsShowing_ || loading_) return;
  Analytics::Report(AnalyticsEvents::StartPractice);
  SoundEffectController::Play(1);
  GameController::gamemodel = GameModel::Practice;
  EnemyInfo::InitEnemyInfo();
  LoadBattle();
}

// Cuts the wait short. If the 3 s timer still fires afterwards, LoadBattle finds loading_ set and
// returns.
void StartGameUI::OnStartBtnClick() { LoadBattle(); }

void StartGameUI::LoadBattle() {
  if (loading_) return;
  loading_ = true;
  engine().loadScene(SceneNames::BattleScene);
}

void StartGameUI::UpdateVsInfoText() {
  const bool english = OrvKit::IFEnglish();
  FillPanel(playervsinfotexts, MainMenuPlayerInfo::playerinfo.get(), english);
  FillPanel(enemyinfotexts, EnemyInfo::enemyinfo.get(), english);
}

void StartGameUI::ShowVsMenu() {
  vsShowing_ = true;
  UpdateVsInfoText();
  for (GameObject* p : {playervsinfoimage, enemyvsinfoimage})
    if (p) p->setActive(true);
  // Each portrait is drawn once, as the panels come in.
  if (playercamera) PortraitCamera::Aim(*playercamera, engine().findWithTag("Player"));
  if (enemycamera) PortraitCamera::Aim(*enemycamera, engine().findWithTag("Enemy"));
  // These three were built at scale 0, so growing to 1 is what reveals them; OutBack overshoots a
  // little before settling.
  for (GameObject* o : {startbutton, vsbackimage, vsimage})
    if (o) eng::Tween::scale(*o, 1.0f, kVsInSeconds).ease(eng::Ease::OutBack);
  if (enemyvsinfoimage)
    eng::Tween::anchoredMove(*enemyvsinfoimage, kEnemyPanelRest, kVsInSeconds).ease(eng::Ease::OutCubic);
  // The cheer and the automatic load both hang on the player's panel: without it they are not
  // started, and only the Start button leads on to the match.
  if (!playervsinfoimage) return;
  GameObject* panel = playervsinfoimage;
  eng::Tween::anchoredMove(*panel, kPlayerPanelRest, kVsInSeconds).ease(eng::Ease::OutCubic).onComplete([this, panel] {
    SetWin(true);
    // Both are timers that change nothing visible: the roles cheer for 1 s, and the match
    // starts 3 s after the panels arrive. The second runs on the panel too, since the start
    // screen itself is inactive when a tournament match shows the preview.
    eng::Tween::anchoredMove(*panel, kPlayerPanelRest, kCheerSeconds).onComplete([this] { SetWin(false); });
    eng::Tween::delayedCall(
        kLoadDelaySeconds, [this] { LoadBattle(); }, *panel);
  });
}

// Either side may be absent or have no animator; the other still cheers.
void StartGameUI::SetWin(bool on) {
  if (eng::Animator* a = PlayerAnim()) a->SetBool("Win", on);
  if (eng::Animator* a = EnemyAnim()) a->SetBool("Win", on);
}

// ------------------------------------------------------------------------------------ builder
void AskStartGameUISprites() {
  // Asks for the pictures the builder below will use and drops the results, so each size, colour
  // and finish must equal the builder's; a request that differs prepares a picture the builder
  // does not show.
  const VsPreviewLayout& lay = vsPreview;
  for (ButtonColor c : {ButtonColor::Gold, ButtonColor::Blue, ButtonColor::Red})
    Kit::button(c, glm::ivec2(startScreen.buttonSize), kFinish);
  Kit::plate(glm::ivec2(startScreen.ingSize), Kit::Palette::gold, 14);
  for (GameArt::Icon i :
       {GameArt::Icon::Racket, GameArt::Icon::Shuttlecock, GameArt::Icon::Person, GameArt::Icon::Trophy})
    GameArt::icon(i, 96);
  // The trophy is needed at two sizes: 96 above for the championship button, 64 here for the VS
  // panels.
  GameArt::icon(GameArt::Icon::Trophy, 64);
  Kit::card({160, 160}, kFinish);
  for (ButtonColor c : {ButtonColor::Blue, ButtonColor::Red}) Kit::roundButton(c, 128, kFinish);
  Kit::plate(glm::ivec2(lay.bandSize), {0.10f, 0.12f, 0.26f, 0.92f}, 0);
  Kit::roundButton(ButtonColor::Gold, static_cast<int>(lay.vsSize), kFinish);
  Kit::button(ButtonColor::Green, glm::ivec2(lay.startSize), kFinish);
  AskStartScreenRewardsSprites();
}

void BuildStartGameUI(eng::Engine& engine, GameObject& mainMenu) {
  (void)engine;
  const bool english = OrvKit::IFEnglish();
  // The main menu may already hold the screen; that object is then reused, otherwise one filling
  // the main menu is made.
  GameObject* place = mainMenu.find("StartMenu");
  GameObject& screen = place ? *place : ui::createRect(mainMenu, "StartMenu", ui::RectSpec::stretch());
  const bool wasActive = screen.activeSelf();
  screen.setActive(false);  // the component wakes once its fields are filled in
  StartGameUI& start = screen.addComponent<StartGameUI>();
  start.trans = &screen;

  MatchButton(screen, "BattleGameBtn", startScreen.battlePos, ButtonColor::Gold, GameArt::Icon::Racket,
              english ? "Battle" : "对战", english, start.texts[0]);
  ui::Button& practice =
      MatchButton(screen, "PracticeGameBtn", startScreen.practicePos, ButtonColor::Blue, GameArt::Icon::Shuttlecock,
                  english ? "Practice" : "练习", english, start.texts[1]);
  start.Traing_img = practice.gameObject().getComponent<ui::Image>();
  ui::Button& championship =
      MatchButton(screen, "ChampionshipsGameBtn", startScreen.championshipPos, ButtonColor::Red, GameArt::Icon::Trophy,
                  english ? "Championship" : "锦标赛", english, start.championshipText);
  // Awake looks this badge up as ChampionshipsGameBtn/ING; it begins hidden and Show decides
  // whether it appears.
  GameObject& ing =
      Deco(championship.gameObject(), "ING", ui::RectSpec::centered(startScreen.ingSize, startScreen.ingPos),
           Kit::plate(glm::ivec2(startScreen.ingSize), Kit::Palette::gold, 14));
  Caption(ing, "Text", ui::RectSpec::stretch(6), english ? "ING" : "进行中", startScreen.ing, english);
  ing.setActive(false);

  // The VS preview lies over the whole main menu (the tournament screen shows it too), so it
  // hangs from the main menu, not from the start screen. Its shade takes every touch while up.
  const VsPreviewLayout& lay = vsPreview;
  GameObject& vs = ui::createRect(mainMenu, "VsMenu", ui::RectSpec::stretch());
  GameObject& shade = ui::createImage(vs, "VsBack", ui::RectSpec::stretch(), lay.shade);
  // Hidden by scale instead of by activity, which lets ShowVsMenu reveal it with a tween; the band
  // is its child and grows with it.
  shade.transform().localScale = glm::vec3(0);
  Deco(shade, "Band", ui::RectSpec::centered(lay.bandSize, lay.bandPos),
       Kit::plate(glm::ivec2(lay.bandSize), {0.10f, 0.12f, 0.26f, 0.92f}, 0));
  start.vsbackimage = &shade;
  // The panels, the sign and the Start button are made after the shade, so they are drawn over it.
  start.playervsinfoimage = &VsPanel(vs, true, start.playervsinfotexts, english, start.playercamera);
  start.enemyvsinfoimage = &VsPanel(vs, false, start.enemyinfotexts, english, start.enemycamera);
  GameObject& vsSign = Deco(vs, "VsImage", ui::RectSpec::centered(glm::vec2(lay.vsSize), lay.vsPos),
                            Kit::roundButton(ButtonColor::Gold, static_cast<int>(lay.vsSize), kFinish));
  Caption(vsSign, "Text", ui::RectSpec::stretch(), "VS", lay.vs, true);
  vsSign.transform().localScale = glm::vec3(0);
  start.vsimage = &vsSign;
  ui::Button& go = ui::createButton(vs, "StartBtn", ui::RectSpec::centered(lay.startSize, lay.startPos), {},
                                    glm::vec4(1), Kit::button(ButtonColor::Green, glm::ivec2(lay.startSize), kFinish));
  Caption(go.gameObject(), "Text", ui::RectSpec::stretch(8), english ? "Start" : "开始", lay.start, english);
  go.gameObject().transform().localScale = glm::vec3(0);
  start.startbutton = &go.gameObject();
  BuildStartScreenRewards(screen);

  // If the screen was active, this is where Awake runs, with startbutton and the reward widgets in
  // place for it to wire. If it was inactive it stays so, and Awake waits for its first
  // activation.
  screen.setActive(wasActive);
}
