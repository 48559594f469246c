/*
 * Builds the match HUD as a tree of game objects under one root. Small helpers make pictures,
 * captions, cards and buttons; a function for each part of the HUD places them by MatchHudLayout's
 * numbers and hands the pointers to that part's component. BuildMatchOverlays calls these in order
 * while the root is inactive and activates it last, so components wake with their fields filled.
 * Several pieces are built at zero scale, which keeps them out of sight while their objects stay
 * active.
 */
#include "match/hud/match_hud_builder.h"

#include "art/icons.h"
#include "art/ui_kit.h"
#include "core/orv_kit.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_builder.h"
#include "match/hud/battle_scene_vs_menu.h"
#include "match/hud/portrait_camera.h"
#include "match/hud/countdown_ui.h"
#include "match/hud/game_message_back_ui.h"
#include "match/hud/game_message_ui.h"
#include "match/hud/hud_text.h"
#include "match/hud/match_callouts.h"
#include "match/hud/match_hud_layout.h"
#include "match/hud/practice_counter.h"
#include "match/hud/score_ui.h"
#include "match/overlays/game_pause_ui.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "match/overlays/play_video_replay_ui.h"
#include "match/overlays/reward_menu_ui.h"
#include "match/overlays/show_round_ui.h"
#include "match/rules/scoreboard_rules.h"

namespace ui = eng::ui;
namespace L = MatchHudLayout;
namespace Kit = UiKit;
using eng::GameObject;
using Kit::ButtonColor;
// The HUD and its dialogs wear the kit's satin finish.
constexpr Kit::Finish kFinish = Kit::Finish::Satin;

namespace {

// A picture that only decorates: touches go through it to whatever lies below.
GameObject& Deco(GameObject& parent, std::string name, const ui::RectSpec& where, eng::ImagePtr sprite,
                 glm::vec4 color = glm::vec4(1)) {
  GameObject& o = ui::createImage(parent, std::move(name), where, color, std::move(sprite));
  // The Image is there on every Deco object, even with a null sprite, and callers count on it when
  // they fetch it to tint it or change its picture.
  o.getComponent<ui::Image>()->raycastTarget = false;
  return o;
}

// Switches an object's own image to nine-slice. The object must already have an Image, as the
// pointer is used without a test, and the border has to belong to the sprite in use.
ui::Image& Sliced(GameObject& o, glm::vec4 border) {
  ui::Image& img = *o.getComponent<ui::Image>();
  img.type = ui::Image::Type::Sliced;
  img.border = border;
  return img;
}

// A dialog card: a rounded panel that stretches by nine-slice.
GameObject& Card(GameObject& parent, std::string name, glm::vec2 size, glm::vec2 pos = glm::vec2(0)) {
  const glm::ivec2 sprite{160, 160};
  // The picture has one fixed size and is stretched to the card's, so its border below is computed
  // from the same sprite size and finish. Made with createImage rather than Deco, a card keeps the
  // image's default touch setting; the VS cards turn touches off themselves.
  GameObject& o = ui::createImage(parent, std::move(name), ui::RectSpec::centered(size, pos), glm::vec4(1),
                                  Kit::card(sprite, kFinish));
  Sliced(o, Kit::cardBorder(sprite, kFinish));
  return o;
}

ui::Text& Caption(GameObject& parent, std::string name, const ui::RectSpec& where, std::string_view text,
                  const L::TextStyle& style, bool english) {
  // Captions let touches through, so the one on a button does not take the button's press. They
  // also stay on one line; the continue question turns wrapping back on for itself.
  ui::Text& t = HudText::Label(parent, std::move(name), where, text, style, english);
  t.raycastTarget = false;
  t.wrap = false;
  return t;
}

// A big coloured button with a caption child "Text".
ui::Button& BigButton(GameObject& parent, std::string name, glm::vec2 size, glm::vec2 pos, ButtonColor color,
                      std::string_view caption, bool english, ui::Text** captionOut = nullptr) {
  ui::Button& b = ui::createButton(parent, std::move(name), ui::RectSpec::centered(size, pos), {}, glm::vec4(1),
                                   Kit::button(color, glm::ivec2(size), kFinish));
  // The caption fills the button less a margin of 6 and may shrink to fit, with the dialog's text
  // size as its upper limit.
  ui::Text& t = Caption(b.gameObject(), "Text", ui::RectSpec::stretch(6), caption, L::dialog.buttonText, english);
  t.bestFit = true;
  t.maxSize = L::dialog.buttonText.size;
  // For captions whose component needs the text itself, such as the continue offer's two buttons.
  if (captionOut) *captionOut = &t;
  return b;
}

// The dialog's own full-screen shade, closed (clear) until the dialog fades it in.
GameObject& Shade(GameObject& parent, std::string name) {
  return ui::createImage(parent, std::move(name), ui::RectSpec::stretch(), Kit::Palette::clear);
}

// ------------------------------------------------------------------------------------ score board
void BuildScoreBoard(GameObject& root, bool english) {
  const L::ScoreBoardLayout& lay = L::scoreBoard;
  GameObject& board = Deco(root, "ScoreBoard", ui::RectSpec::at({0.5f, 1}, lay.plateSize, lay.position),
                           Kit::plate(glm::ivec2(lay.plateSize), Kit::Palette::boardPlate, 20));
  // The scale applies to the whole board, so the sizes and offsets of everything below are in the
  // plate's own unscaled units.
  board.transform().localScale = glm::vec3(lay.scale);
  ScoreUI& score = board.addComponent<ScoreUI>();
  score.pipOpen = lay.pipOpen;
  score.pipWon = lay.pipWon;

  struct SideParts {
    float sign;
    glm::vec4 color;
    const char* label;
  };
  // The sign mirrors each x: a labelX of 100 puts the player's label at -100 and the computer's at
  // 100. The order matters, as the loop takes index 0 for the player.
  const SideParts sides[2] = {{-1, Kit::Palette::playerBlue, english ? "YOU" : "我方"},
                              {1, Kit::Palette::computerRed, english ? "CPU" : "对手"}};
  for (int i = 0; i < 2; ++i) {
    const SideParts& s = sides[i];
    const bool player = i == 0;
    ui::Text& name =
        Caption(board, player ? "PlayerLabel" : "ComputerLabel",
                ui::RectSpec::centered(lay.labelSize, {s.sign * lay.labelX, 0}), s.label, lay.label, english);
    name.bestFit = true;
    name.maxSize = lay.label.size;
    // The window is 8 larger than the digit area in both directions, which leaves 4 of the side's
    // colour on each edge.
    GameObject& window =
        Deco(board, player ? "PlayerDigits" : "ComputerDigits",
             ui::RectSpec::centered(lay.windowSize + glm::vec2(8, 8), {s.sign * lay.windowX, lay.windowY}),
             Kit::plate(glm::ivec2(lay.windowSize + glm::vec2(8, 8)), s.color, 10));
    // Clips the strip to the window; without it both digits would be visible at once.
    window.addComponent<ui::RectMask>();
    // The strip rests at -132.42 with its top text in the window and scrolls up to -88 to bring
    // the bottom one in: the two texts sit that far apart.
    GameObject& strip = ui::createRect(window, player ? "PlayerScoreTrans" : "ComputerScoreTrans",
                                       ui::RectSpec::centered(lay.windowSize, {0, ScoreboardRules::kStripRestY}));
    // Each text's offset is the negative of the strip position that brings it into the window.
    // With the strip at -132.42 the top text, at +132.42, lands on 0; at -88 the bottom text, at
    // +88, does.
    ui::Text& top = Caption(strip, "Top", ui::RectSpec::centered(lay.windowSize, {0, -ScoreboardRules::kStripRestY}),
                            "0", lay.digits, false);
    ui::Text& bottom =
        Caption(strip, "Bottom", ui::RectSpec::centered(lay.windowSize, {0, -ScoreboardRules::kStripShownY}), "1",
                lay.digits, false);
    // Game track: squashed to the bar's height; its stops and marker are stretched back.
    GameObject& track = Deco(board, player ? "PlayerGames" : "ComputerGames",
                             ui::RectSpec::centered(lay.trackSize, {s.sign * lay.trackX, 0}),
                             Kit::plate(glm::ivec2(lay.trackSize), {1, 1, 1, 0.14f}, 7));
    track.transform().localScale = {1, lay.trackSquash, 1};
    // Cancels the track's squash for the round pieces on it: a squash of 0.5 gives 2 here, and 0.5
    // * 2 = 1 keeps them round.
    const glm::vec3 unsquash{1, 1 / lay.trackSquash, 1};
    // Shifts the computer's whole rail, so its pips and marker move together and can use their y
    // values unchanged.
    const float trackY = player ? 0 : lay.computerTrackY;
    GameObject& rail = ui::createRect(track, "Rail", ui::RectSpec::centered(lay.trackSize, {0, trackY}));
    for (int g = 0; g < 2; ++g) {
      // The computer's pips take entries 1 and 2 of the marker table, because entry 0 is the place
      // where its marker rests before a game is won.
      const float y = player ? lay.pipY[g] : ScoreboardRules::kComputerMarkerY[g + 1];
      GameObject& pip =
          Deco(rail, "Pip" + std::to_string(g + 1), ui::RectSpec::centered(glm::vec2(lay.pipSize), {0, y}),
               Kit::ring(64, 14, glm::vec4(1)), lay.pipOpen);
      pip.transform().localScale = unsquash;
      (player ? score.playerPips : score.computerPips)[g] = pip.getComponent<ui::Image>();
    }
    const float restY = player ? ScoreboardRules::kPlayerMarkerY[0] : ScoreboardRules::kComputerMarkerY[0];
    GameObject& marker = Deco(rail, player ? "PlayerBigScore" : "ComputerBigScore",
                              ui::RectSpec::centered(glm::vec2(lay.markerSize), {0, restY}),
                              GameArt::icon(GameArt::Icon::Shuttlecock, 64));
    marker.transform().localScale = unsquash;
    if (player) {
      score.PlayerScoreTrans = &strip;
      score.PlayerScoreTop = &top;
      score.PlayerScoreBottom = &bottom;
      score.playerBigScoreRecttrans = &marker;
    } else {
      score.ComputerScoreTrans = &strip;
      score.ComScoreTop = &top;
      score.ComScoreBottom = &bottom;
      score.computerBigScoreRecttrans = &marker;
    }
  }
}

// ------------------------------------------------------------------------------------ call-outs
void BuildCallouts(GameObject& root, bool english) {
  const L::CalloutLayout& lay = L::callout;
  // The component sits on a parent of its own, apart from the four pieces it hides and shows, so
  // its Update does not depend on one of them being active.
  GameObject& host = ui::createRect(root, "Callouts", ui::RectSpec::stretch());
  MatchCallouts& c = host.addComponent<MatchCallouts>();
  auto fit = [](ui::Text& t, int size) {
    t.bestFit = true;
    t.maxSize = size;
  };

  GameObject& point = Deco(host, "PointCall", ui::RectSpec::centered(lay.pointSize, lay.pointPos),
                           Kit::plate(glm::ivec2(lay.pointSize), {0.05f, 0.06f, 0.12f, 0.55f}, 40));
  // MatchCallouts finds its texts by path, here and in the summary and skill banner. Rename a
  // child only together with its path there: a text that is not found is skipped without an error.
  fit(Caption(point, "Text", ui::RectSpec::centered(lay.callSize, lay.callPos), "", lay.pointText, english),
      lay.pointText.size);
  fit(Caption(point, "Sub", ui::RectSpec::centered(lay.subSize, lay.subPos), "", lay.subText, english),
      lay.subText.size);
  c.pointCall = &point;

  GameObject& summary = Deco(host, "GameSummary", ui::RectSpec::centered(lay.summarySize, lay.summaryPos),
                             Kit::plate(glm::ivec2(lay.summarySize), Kit::Palette::boardPlate, 22));
  const glm::vec2 line{lay.summarySize.x - 24, 40};
  fit(Caption(summary, "Title", ui::RectSpec::centered(line, lay.titlePos), "", lay.title, english), lay.title.size);
  // A rect without a picture that groups the digits; its name is the first half of the paths
  // "Score/Player" and "Score/Computer".
  GameObject& score = ui::createRect(summary, "Score", ui::RectSpec::centered({lay.summarySize.x, lay.digitSize.y}));
  // A copy of the style, recoloured for each side; the colon further down keeps the layout's own
  // colour.
  L::TextStyle digits = lay.scoreDigits;
  digits.color = Kit::Palette::playerBlue;
  Caption(score, "Player", ui::RectSpec::centered(lay.digitSize, {-lay.scoreX, 0}), "0", digits, false);
  digits.color = Kit::Palette::computerRed;
  Caption(score, "Computer", ui::RectSpec::centered(lay.digitSize, {lay.scoreX, 0}), "0", digits, false);
  Caption(score, "Colon", ui::RectSpec::centered({30, lay.digitSize.y}), ":", lay.scoreDigits, false);
  fit(Caption(summary, "Result", ui::RectSpec::centered(line, lay.resultPos), "", lay.result, english),
      lay.result.size);
  c.summary = &summary;

  GameObject& serve = Deco(host, "ServePrompt", ui::RectSpec::centered(lay.serveSize, lay.servePos),
                           Kit::plate(glm::ivec2(lay.serveSize), {0.1f, 0.3f, 0.75f, 0.85f}, 28));
  // The prompt's words are fixed here once, while the other call-outs start empty and are written
  // when they are shown.
  fit(Caption(serve, "Text", ui::RectSpec::stretch(12), MatchCallouts::ServePrompt(english), lay.serveText, english),
      lay.serveText.size);
  c.servePrompt = &serve;

  // The plate is white; watchSkill gives the image its side's colour when a skill fires.
  GameObject& skill = Deco(host, "SkillBanner", ui::RectSpec::centered(lay.skillSize, lay.skillPos),
                           Kit::plate(glm::ivec2(lay.skillSize), glm::vec4(1), 30));
  fit(Caption(skill, "Text", ui::RectSpec::stretch(12), "", lay.skillText, english), lay.skillText.size);
  c.skillBanner = &skill;
}

// ------------------------------------------------------------------------------------ practice
void BuildPracticeCounter(eng::Engine& engine, GameObject& root, bool english) {
  const L::ScoreBoardLayout& lay = L::scoreBoard;
  GameObject& plate = Deco(root, "PracticeCounter", ui::RectSpec::at({0.5f, 1}, lay.plateSize, lay.position),
                           Kit::plate(glm::ivec2(lay.plateSize), Kit::Palette::boardPlate, 20));
  PracticeCounter& c = plate.addComponent<PracticeCounter>();
  // Either side of the pause button, which stays in the middle of the bar.
  L::TextStyle style = lay.label;
  style.size = 26;
  // Leaves a gap around the middle. On a plate 600 wide each text is 250 wide and centred 162 from
  // the middle, so it runs from 37 to 287 and 74 stay free between the two.
  const glm::vec2 half{lay.plateSize.x * 0.5f - 50, lay.plateSize.y - 8};
  const float x = lay.plateSize.x * 0.25f + 12;
  for (int i = 0; i < 2; ++i) {
    ui::Text& t = Caption(plate, i == 0 ? "Now" : "Best", ui::RectSpec::centered(half, {i == 0 ? -x : x, 0}),
                          i == 0 ? PracticeCounter::NowText(english, {}) : PracticeCounter::BestText(english, {}),
                          style, english);
    t.bestFit = true;
    t.maxSize = style.size;
    (i == 0 ? c.now : c.best) = &t;
  }
  c.plate = &plate;
  // Looked up by name, so the score board has to be built before this. The opponent's panel lies
  // outside this root and must also be in the scene by now to be found.
  c.hideInPractice[0] = root.find("ScoreBoard");
  c.hideInPractice[1] = engine.find("UI/EnemyStateUI");
}

// ------------------------------------------------------------------------------------ banners
void BuildRoundBanner(GameObject& root, ShowRoundUI*& out) {
  const L::RoundBannerLayout& lay = L::roundBanner;
  GameObject& banner = Deco(root, "ShowRound", ui::RectSpec::centered(lay.size, lay.position), nullptr);
  // Zero width and height keep the banner out of sight, while the object stays active and its
  // component can wake with the scene.
  banner.transform().localScale = glm::vec3(0, 0, 1);
  ShowRoundUI& round = banner.addComponent<ShowRoundUI>();
  for (const glm::vec4& c : lay.colors) round.RoundSprite.push_back(Kit::satinRibbon(glm::ivec2(lay.size), c));
  round.Round = banner.getComponent<ui::Image>();
  // The first colour's ribbon is the starting picture, so the layout must list at least one
  // colour.
  round.Round->sprite = round.RoundSprite[0];
  round.roundtext =
      &Caption(banner, "Text", ui::RectSpec::stretch(8), ShowRoundUI::Caption(1, false), lay.label, false);
  out = &round;
}

void BuildOutOfLimit(GameObject& root, GameSceneUIController& hud, bool english) {
  const L::OutOfLimitLayout& lay = L::outOfLimit;
  GameObject& notice = Deco(root, "OutSideTrans", ui::RectSpec::centered(lay.size, lay.position),
                            Kit::satinRibbon(glm::ivec2(lay.size), Kit::Palette::outOfLimit));
  // Hidden by its zero width alone; the height already stands at full scale.
  notice.transform().localScale = glm::vec3(0, 1, 0);
  // The English caption is put in by the controller; this is the scene's own Chinese one.
  hud.OutSideText = &Caption(notice, "OutSideText", ui::RectSpec::stretch(6), "出界", lay.label, false);
  hud.OutSideTrans = &notice;
  (void)english;
}

void BuildHitFlash(GameObject& root, GameSceneUIController& hud) {
  const L::HitFlashLayout& lay = L::hitFlash;
  GameObject& inner =
      Deco(root, "HitFlash", ui::RectSpec::centered(glm::vec2(lay.innerSize)), Kit::glow(128, lay.innerColor));
  GameObject& outer = Deco(root, "HitRing", ui::RectSpec::centered(glm::vec2(lay.outerSize)),
                           Kit::ring(160, lay.ringWidth, lay.ringColor));
  for (GameObject* o : {&inner, &outer}) o->transform().localScale = glm::vec3(0);
  // Both lists keep the order inner, outer, so one index means the same piece in each.
  hud.pas = {inner.getComponent<ui::Image>(), outer.getComponent<ui::Image>()};
  hud.pastrans = {ui::rectOf(inner), ui::rectOf(outer)};
}

void BuildMessages(GameObject& root) {
  const L::MessageLayout& lay = L::message;
  GameObject& area = ui::createRect(root, "GameMessageBack", ui::RectSpec::centered(lay.areaSize, lay.position));
  GameMessageBackUI& back = area.addComponent<GameMessageBackUI>();
  // Runs for each new line, long after this function has returned, so it captures no locals and
  // reads the layout again through the namespace.
  back.MessagePrefab = [](GameObject& parent) -> GameObject& {
    const L::MessageLayout& l = L::message;
    ui::Text& t = Caption(parent, "GameMessage", ui::RectSpec::centered(l.lineSize), "", l.line, false);
    // Setting the text here means UpdateInfo can write to it at once, whatever Awake found.
    t.gameObject().addComponent<GameMessageUI>().text = &t;
    return t.gameObject();
  };
}

void BuildRibbons(GameObject& root, GameSceneUIController& hud) {
  const L::OutcomeLayout& lay = L::outcome;
  GameObject* ribbons[2];
  for (int i = 0; i < 2; ++i) {
    // The holder has no sprite and a clear colour, so what is seen of it is its strips.
    GameObject& r = Deco(root, i == 0 ? "caidai1" : "caidai2",
                         ui::RectSpec::centered(lay.ribbonSize, {lay.ribbonX[static_cast<std::size_t>(i)], 40}),
                         nullptr, glm::vec4(0));
    // Streamers: a few slanted coloured strips on each side of the panel.
    const glm::vec4 colors[] = {
        Kit::Palette::gold, Kit::Palette::playerBlue, Kit::Palette::computerRed, {0.3f, 0.8f, 0.45f, 1}};
    // Four strips stand at x = -36, -12, 12 and 36, turned by 12, 18, 24 and 30 degrees. The
    // second holder uses negative angles, so the two sides mirror each other.
    for (int k = 0; k < 4; ++k) {
      GameObject& strip =
          Deco(r, "Strip" + std::to_string(k),
               ui::RectSpec::centered({22, lay.ribbonSize.y * 0.8f}, {-36.0f + 24.0f * static_cast<float>(k), 0}),
               Kit::plate({22, 240}, colors[k], 10));
      strip.transform().setLocalEulerAngles({0, 0, (i == 0 ? 1.0f : -1.0f) * (12.0f + 6.0f * static_cast<float>(k))});
    }
    // Switched off only after the strips are in place; the controller gets both holders below.
    r.setActive(false);
    ribbons[i] = &r;
  }
  hud.caidai1 = ribbons[0];
  hud.caidai2 = ribbons[1];
}

// ------------------------------------------------------------------------------------ VS banner
void BuildVsBanner(GameObject& root, bool english) {
  const L::VsBannerLayout& lay = L::vsBanner;
  GameObject& banner = ui::createRect(root, "BattleSceneVSMenu", ui::RectSpec::stretch());
  BattleSceneVSMenu& vs = banner.addComponent<BattleSceneVSMenu>();
  GameObject& back = Deco(banner, "BackImage", ui::RectSpec::centered(lay.backSize),
                          Kit::plate(glm::ivec2(lay.backSize), {0.07f, 0.08f, 0.18f, 0.86f}, 0));
  struct CardSide {
    const char* name;
    float halfX;
    float hiddenX;
    glm::vec4 color;
  };
  const CardSide sides[2] = {
      {"PlayerInfo", lay.playerHalfX, ScoreboardRules::kVsPlayerCardHiddenX, Kit::Palette::playerBlue},
      {"EnemyInfo", lay.enemyHalfX, ScoreboardRules::kVsEnemyCardHiddenX, Kit::Palette::computerRed}};
  for (int i = 0; i < 2; ++i) {
    const CardSide& s = sides[i];
    // The half is where the card sits; the card itself slides along x within it.
    GameObject& half =
        ui::createRect(banner, std::string(s.name) + "Half", ui::RectSpec::centered(lay.cardSize, {s.halfX, 0}));
    // The card starts at its hidden x inside the half, so sliding it to x = 0 centres it there.
    // The side's position on screen belongs to the half and does not enter into the slide.
    GameObject& card = Card(half, s.name, lay.cardSize, {s.hiddenX, 0});
    card.getComponent<ui::Image>()->raycastTarget = false;
    // No width or height at first, on top of the hidden x, so both have to be brought in before
    // the card can be seen.
    card.transform().localScale = glm::vec3(0, 0, 1);
    GameObject& portrait = Deco(card, "Portrait", ui::RectSpec::centered(lay.portraitSize, {lay.portraitPos.x, 40}),
                                Kit::roundButton(i == 0 ? ButtonColor::Blue : ButtonColor::Red, 128, kFinish));
    Deco(portrait, "Icon", ui::RectSpec::stretch(16), GameArt::icon(GameArt::Icon::Person, 96));
    // The role's own head and shoulders over the stand-in icon, once its camera has drawn them.
    GameObject& camera = PortraitCamera::Make(root, i == 0 ? "PlayerPortraitCamera" : "EnemyPortraitCamera",
                                              i == 0 ? lay.playerPortraitBack : lay.enemyPortraitBack);
    Deco(portrait, "Photo", ui::RectSpec::stretch(lay.portraitInset), PortraitCamera::Picture(camera));
    (i == 0 ? vs.playercamera : vs.enemycamera) = &camera;
    // The index carries the meaning: 0 is the trophy count, 1 the name, 2 to 4 the stats. Code
    // that fills these arrays depends on this order.
    std::array<ui::Text*, 5>& texts = i == 0 ? vs.playertexts : vs.enemytexts;
    // Lines up the name and the stats. The name is centred at -70 + 135 + 10 = 75 and is 270 wide,
    // the stats are centred at 40 and 200 wide, so all of them start at x = -60.
    const float textX = -70, textW = 270;
    GameObject& trophy =
        Deco(card, "Trophy", ui::RectSpec::centered({34, 34}, {-182, -60}), GameArt::icon(GameArt::Icon::Trophy, 64));
    (void)trophy;
    texts[0] = &Caption(card, "TrophyText", ui::RectSpec::centered({110, 36}, {-105, -60}), "0", lay.trophy, english);
    texts[1] =
        &Caption(card, "Name", ui::RectSpec::centered({textW, 44}, {textX + textW / 2 + 10, 80}), "", lay.name, false);
    texts[1]->bestFit = true;
    texts[1]->maxSize = lay.name.size;
    for (int k = 0; k < 3; ++k)
      texts[static_cast<std::size_t>(k + 2)] =
          &Caption(card, "Stat" + std::to_string(k + 1),
                   ui::RectSpec::centered({200, 34}, {textX + 100 + 10, 30.0f - 36.0f * static_cast<float>(k)}), "",
                   lay.stat, english);
    // The roles are drawn by the world; the card stands in with its portrait icon.
    if (i == 0)
      vs.playerInfo = &card;
    else
      vs.enemyInfo = &card;
  }
  GameObject& vsSign = Deco(banner, "VS", ui::RectSpec::centered(glm::vec2(lay.vsSize)),
                            Kit::roundButton(ButtonColor::Gold, static_cast<int>(lay.vsSize), kFinish));
  // The sign reads the same in both languages, so it takes the English font in either.
  Caption(vsSign, "Text", ui::RectSpec::stretch(), "VS", {.size = 64, .bold = true}, true);
  vs.backimage = &back;
  vs.vsimage = &vsSign;
  vs.backimage_img = back.getComponent<ui::Image>();
  vs.vsimage_img = vsSign.getComponent<ui::Image>();
  // The backdrop and the sign start at nothing, like the cards. The component gets both the
  // objects, for their scale, and their images.
  back.transform().localScale = glm::vec3(0);
  vsSign.transform().localScale = glm::vec3(0);
}

// ------------------------------------------------------------------------------------ countdown
void BuildCountdown(GameObject& root, bool english) {
  const L::CountdownLayout& lay = L::countdown;
  // The parent blocks the touches while the countdown runs; the label carries the component.
  GameObject& blocker = ui::createImage(root, "CountdownBack", ui::RectSpec::stretch(), lay.blocker);
  blocker.getComponent<ui::Image>()->raycastTarget = false;  // the countdown raises it
  GameObject& plate = Deco(blocker, "Countdown", ui::RectSpec::centered(lay.plateSize, lay.position),
                           Kit::satinRibbon(glm::ivec2(lay.plateSize), Kit::Palette::playerBlue));
  // Only the plate is folded away. The blocker keeps its full size, so it covers the screen as
  // soon as its touches are switched on.
  plate.transform().localScale = glm::vec3(0, 0, 1);
  ui::Text& label =
      Caption(plate, "Text", ui::RectSpec::stretch(6), ScoreboardRules::CountdownText(english), lay.label, english);
  // The plate must stay a direct child of the blocker, since the component's parentimage is the
  // parent's image. That field is not filled in here, unlike thiscount.
  CountdownUI& c = plate.addComponent<CountdownUI>();
  c.thiscount = &label;
}

// ------------------------------------------------------------------------------------ dialogs
void BuildPause(GameObject& root, bool english, GamePauseUI*& out) {
  const L::PauseLayout& lay = L::pause;
  // The shade is the dialog's root and the card its child, so the shade's colour and the card's
  // scale can change independently.
  GameObject& dialog = Shade(root, "GamePauseUI");
  GameObject& body = Card(dialog, "PauseUIBack", lay.panelSize);
  // Full width but no height: the card is folded to a line until it is opened.
  body.transform().localScale = glm::vec3(1, 0, 0);
  GamePauseUI& pause = dialog.addComponent<GamePauseUI>();
  // The title sits on a ribbon across the card's top edge; it is "PauseUIBack/Text" itself.
  const ui::RectSpec ribbonSpec =
      ui::RectSpec::centered({lay.ribbonWidth, L::dialog.ribbonHeight},
                             {0, lay.panelSize.y / 2 - L::dialog.ribbonHeight / 2 + L::dialog.ribbonOverlap});
  Deco(body, "Ribbon", ribbonSpec,
       Kit::satinRibbon(glm::ivec2(static_cast<int>(lay.ribbonWidth), static_cast<int>(L::dialog.ribbonHeight)),
                        Kit::Palette::playerBlue));
  // Shares the ribbon's rect, so the words stay centred on it if the layout moves. Built with the
  // Chinese words in either language and handed to the component as titletext, while the hint
  // below picks its language here.
  ui::Text& title = Caption(body, "Text", ribbonSpec, "暂停", L::dialog.ribbonTitle, false);
  Caption(body, "Hint", ui::RectSpec::centered(lay.hintSize, lay.hintPos),
          english ? "The match is paused" : "比赛已暂停", lay.hint, english);
  BigButton(body, "Continue", lay.buttonSize, lay.continuePos, ButtonColor::Green, english ? "Continue" : "继续比赛",
            english);
  BigButton(body, "Exit", lay.buttonSize, lay.exitPos, ButtonColor::Red, english ? "Quit match" : "退出比赛", english);
  pause.recttrans = &body;
  pause.titletext = &title;
  pause.imageback = dialog.getComponent<ui::Image>();
  out = &pause;
}

void BuildContinueOffer(GameObject& root, bool english, PlayVideoRePlayUI*& out) {
  const L::ContinueLayout& lay = L::continueOffer;
  GameObject& dialog = Shade(root, "PlayVideoRePlay");
  GameObject& body = Card(dialog, "PlayVieo", lay.panelSize);
  // The card is closed by a zero scale in every direction, unlike the pause card, which keeps its
  // width.
  body.transform().localScale = glm::vec3(0);
  PlayVideoRePlayUI& offer = dialog.addComponent<PlayVideoRePlayUI>();
  // Lifts the ribbon's top edge above the card's by the overlap. With a card 400 high, a ribbon 80
  // high and an overlap of 20 the centre is 200 - 40 + 20 = 180, so the ribbon's top is at 220 and
  // the card's at 200.
  const ui::RectSpec ribbonSpec =
      ui::RectSpec::centered({lay.ribbonWidth, L::dialog.ribbonHeight},
                             {0, lay.panelSize.y / 2 - L::dialog.ribbonHeight / 2 + L::dialog.ribbonOverlap});
  Deco(body, "Ribbon", ribbonSpec,
       Kit::satinRibbon(glm::ivec2(static_cast<int>(lay.ribbonWidth), static_cast<int>(L::dialog.ribbonHeight)),
                        Kit::Palette::gold));
  Caption(body, "Title", ribbonSpec, english ? "CONTINUE?" : "继续比赛", L::dialog.ribbonTitle, english);
  Deco(body, "Icon", ui::RectSpec::centered(glm::vec2(lay.iconSize), lay.iconPos),
       GameArt::icon(GameArt::Icon::Video, 96));
  // The scene's Chinese captions; the component puts in the English ones.
  offer.RePlayDes = &Caption(body, "RePlayDes", ui::RectSpec::centered(lay.questionSize, lay.questionPos),
                             "观看广告继续比赛？", lay.question, false);
  // Caption turned wrapping off; the question may need more than one line.
  offer.RePlayDes->wrap = true;
  BigButton(body, "Play", lay.buttonSize, lay.playPos, ButtonColor::Green, "继续", false, &offer.PlayText);
  BigButton(body, "Cancel", lay.buttonSize, lay.cancelPos, ButtonColor::Grey, "放弃", false, &offer.CancelText);
  offer.recttrans = &body;
  offer.imageback = dialog.getComponent<ui::Image>();
  out = &offer;
}

void BuildOutcome(GameObject& root, bool english, RewardMenuUI*& out) {
  const L::OutcomeLayout& lay = L::outcome;
  GameObject& dialog = Shade(root, "RewardMenu");
  GameObject& body = Card(dialog, "RewardMenuBack", lay.panelSize);
  body.transform().localScale = glm::vec3(0);
  RewardMenuUI& panel = dialog.addComponent<RewardMenuUI>();

  // Title picture: a ribbon by outcome; both languages share the pictures, the words differ.
  const glm::ivec2 titleSize(lay.titleSize);
  eng::ImagePtr win = Kit::satinRibbon(titleSize, {0.98f, 0.70f, 0.18f, 1});
  eng::ImagePtr lose = Kit::satinRibbon(titleSize, {0.45f, 0.48f, 0.62f, 1});
  // The index picks the outcome: 0 has no picture, 1 is the win ribbon and 2 the defeat one. Both
  // lists must keep the same order.
  panel.btnsprites_en = {nullptr, win, lose};
  panel.btnsprites_cn = {nullptr, win, lose};
  // Starts with the win ribbon and matching words; the component holds the image and the text, so
  // both can be changed to suit the result.
  GameObject& titleImg = Deco(body, "TitleImage", ui::RectSpec::centered(lay.titleSize, lay.titlePos), win);
  panel.Images = {titleImg.getComponent<ui::Image>()};
  panel.titletext = &Caption(titleImg, "Text", ui::RectSpec::stretch(6), "胜利", lay.titleText, false);

  // Despite its name this rect holds the score line: the two digits, the colon and the side
  // labels.
  GameObject& title = ui::createRect(body, "Title", ui::RectSpec::centered(lay.scoreSize, lay.scorePos));
  panel.PlayerScore = &Caption(title, "PlayerScore", ui::RectSpec::centered({100, 90}, {-lay.scoreDigitX, 0}), "0",
                               {.size = lay.scoreDigits.size, .color = Kit::Palette::playerBlue, .bold = true}, false);
  Caption(title, "Colon", ui::RectSpec::centered({40, 90}), ":", lay.scoreColon, false);
  panel.CompuerScore =
      &Caption(title, "ComputerScore", ui::RectSpec::centered({100, 90}, {lay.scoreDigitX, 0}), "0",
               {.size = lay.scoreDigits.size, .color = Kit::Palette::computerRed, .bold = true}, false);
  Caption(title, "PlayerLabel", ui::RectSpec::centered({120, 26}, {-lay.scoreDigitX - 100, 0}),
          english ? "YOU" : "我方", lay.sideLabel, english);
  Caption(title, "ComputerLabel", ui::RectSpec::centered({120, 26}, {lay.scoreDigitX + 100, 0}),
          english ? "CPU" : "对手", lay.sideLabel, english);

  struct Row {
    const char* name;
    GameArt::Icon icon;
    const char* en;
    const char* cn;
  };
  const Row rows[3] = {{"Gold", GameArt::Icon::Coin, "Gold", "金币"},
                       {"XP", GameArt::Icon::Star, "XP", "经验"},
                       {"Cup", GameArt::Icon::Trophy, "Trophies", "奖杯"}};
  // Pointers to the panel's own fields, in the same order as the rows above, so the loop fills the
  // right one. Swapping rows without swapping these would show gold under the XP label.
  ui::Text** values[3] = {&panel.GoldText, &panel.ExpText, &panel.ChampionText};
  for (int i = 0; i < 3; ++i) {
    GameObject& row =
        Deco(body, rows[i].name, ui::RectSpec::centered(lay.rowSize, {lay.rowX[static_cast<std::size_t>(i)], lay.rowY}),
             Kit::plate(glm::ivec2(lay.rowSize), {0.90f, 0.92f, 0.97f, 1}, 16));
    // The icon's centre sits 32 in from the row's left edge and the value takes the rest. In a row
    // 200 wide the icon is at -68, and the value, 130 wide and centred at 30, runs from -35 to 95.
    Deco(row, "Icon", ui::RectSpec::centered(glm::vec2(lay.rowIconSize), {-lay.rowSize.x / 2 + 32, 0}),
         GameArt::icon(rows[i].icon, 96));
    *values[i] = &Caption(row, "Text", ui::RectSpec::centered({lay.rowSize.x - 70, lay.rowSize.y}, {30, 0}), "0",
                          lay.rowValue, false);
    // The label hangs on the card, not on the row, so its position repeats the row's x and goes 52
    // below the row's centre.
    Caption(body, std::string(rows[i].name) + "Label",
            ui::RectSpec::centered({lay.rowSize.x, 28}, {lay.rowX[static_cast<std::size_t>(i)], lay.rowY - 52}),
            english ? rows[i].en : rows[i].cn, lay.sideLabel, english);
  }
  // Both captions are built in Chinese whatever the language, and their texts go to the panel,
  // which can then replace the words.
  BigButton(body, "OK", lay.buttonSize, lay.okPos, ButtonColor::Blue, "返回主页", false, &panel.backbtntext);
  BigButton(body, "NextMatch", lay.buttonSize, lay.nextPos, ButtonColor::Green, "下一场", false, &panel.nextbtntext);
  panel.recttrans = &body;
  panel.imageback = dialog.getComponent<ui::Image>();
  out = &panel;
}

}  // namespace

void BuildMatchOverlays(eng::Engine& engine, GameObject& uiRoot) {
  const bool english = OrvKit::IFEnglish();
  // Built inactive so every component sees its fields filled in when it wakes.
  GameObject& root = ui::createRect(uiRoot, "GameSceneUI", ui::RectSpec::stretch());
  root.setActive(false);
  // Added before the parts are built, because several of the functions below write straight into
  // its fields.
  GameSceneUIController& hud = root.addComponent<GameSceneUIController>();

  // The order counts. The practice counter looks up the score board, so the board comes first.
  // Later siblings lie over earlier ones, as the portrait photo does over its icon, so the
  // countdown and the dialogs follow the plain HUD.
  BuildScoreBoard(root, english);
  BuildMessages(root);
  BuildHitFlash(root, hud);
  BuildOutOfLimit(root, hud, english);
  ShowRoundUI* round = nullptr;
  BuildRoundBanner(root, round);
  BuildCallouts(root, english);
  BuildPracticeCounter(engine, root, english);

  // With an anchor of (1, 1), a size of 80 and a centre of (-60, -60), half the size is added each
  // way and the pivot goes to (-20, -20), which leaves the button's centre where the layout wants
  // it.
  const L::PauseButtonLayout& pb = L::pauseButton;
  // The rect's pivot is its anchor point: offset the centre by that much of the size.
  ui::Button& pauseBtn = ui::createButton(
      root, "PauseBtn", ui::RectSpec::at(pb.anchor, glm::vec2(pb.size), pb.centre + (pb.anchor - 0.5f) * pb.size), {},
      glm::vec4(1), Kit::roundButton(ButtonColor::Blue, static_cast<int>(pb.size), kFinish));
  // A Deco picture, so a touch on the icon still reaches the button beneath it.
  Deco(pauseBtn.gameObject(), "Icon", ui::RectSpec::centered(glm::vec2(pb.iconSize)),
       GameArt::icon(GameArt::Icon::Pause, 96));

  BuildVsBanner(root, english);
  BuildCountdown(root, english);
  // Built before the outcome panel, so the streamers lie behind its card and show at the sides.
  BuildRibbons(root, hud);
  PlayVideoRePlayUI* offer = nullptr;
  BuildContinueOffer(root, english, offer);
  GamePauseUI* pause = nullptr;
  BuildPause(root, english, pause);
  RewardMenuUI* panel = nullptr;
  BuildOutcome(root, english, panel);

  // The dialogs stay active until the controller's first frame, so each wakes (and wires itself)
  // as the scene is made; the controller then closes them.
  root.setActive(true);
  (void)offer;
  (void)pause;
  (void)panel;
  (void)round;
}
