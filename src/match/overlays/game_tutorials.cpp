#include "match/overlays/game_tutorials.h"

#include <cmath>

#include "art/icons.h"
#include "art/ui_kit.h"
#include "core/orv_kit.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "match/badmintonball_controller.h"
#include "match/game_controller.h"
#include "match/hud/match_to_hud.h"
#include "match/overlays/completed_tutorial.h"
#include "match/rules/match_setup_rules.h"
#include "save/tools_class.h"

namespace ui = eng::ui;
namespace Kit = UiKit;
using eng::GameObject;

GameTutorials::~GameTutorials() {
  if (_instance == this) {
    _instance = nullptr;
    MatchHud::hooks().ShowToturials = nullptr;
  }
}

void GameTutorials::Awake() {
  _instance = this;
  const bool english = OrvKit::IFEnglish();
  for (std::size_t i = 0; i < tutorialstexts.size(); ++i) {
    ui::Text* t = tutorialstexts[i];
    if (!t) continue;
    t->text = english ? kHints[i].english : kHints[i].chinese;
    if (english) ToolsClass::ChangeToEn(*t);
  }
  for (GameObject* panel : toturials) SetActive(panel, false);
  MatchHud::hooks().ShowToturials = [](int step) {
    if (GameTutorials::_instance) GameTutorials::_instance->ShowToturials(step);
  };
  if (MatchSetupRules::HidesTutorialHitButtons(GameController::gamemodel)) HideAllControls();
}

void GameTutorials::SetActive(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

void GameTutorials::HideAllControls() {
  for (GameObject* b : hitbuttons) SetActive(b, false);
}

void GameTutorials::ShowToturials(int i) {
  BadmintonballController::toturialprogress = i;
  switch (i) {
    case 1:
      SetActive(hitbuttons[3], true);
      SetActive(hitbuttons[4], true);
      SetActive(toturials[0], true);
      break;
    case 2:
    case 3:
    case 4:
      // Step i hides the hint of step i - 1 and reveals the stroke it teaches with its own hint.
      SetActive(toturials[static_cast<std::size_t>(i - 2)], false);
      SetActive(hitbuttons[static_cast<std::size_t>(i - 2)], true);
      SetActive(toturials[static_cast<std::size_t>(i - 1)], true);
      break;
    case 5:
      SetActive(toturials[3], false);
      for (std::size_t k = 4; k < 7; ++k) SetActive(toturials[k], true);
      // A scale tween to the scale the object already has: a timer in the match's scaled time.
      wait_.kill();
      wait_ = eng::Tween::scale(gameObject(), gameObject().transform().localScale, kCompleteDelaySeconds)
                  .onComplete([this] {
                    if (!completedturoial) return;
                    completedturoial->gameObject().setActive(true);
                    completedturoial->Show();
                  });
      break;
    default:
      break;
  }
}

bool GameTutorials::completedShown() { return CompletedTutorial::_instance && CompletedTutorial::_instance->isShown(); }

// ------------------------------------------------------------------------------------ builder
namespace {

// Where each hint stands, in canvas units from the corner its control is anchored to (the move
// buttons bottom left, the strokes bottom right, the role panel top left; see the controls'
// layout in PlayerControllerUI::Build and the role panels), and where its arrow points.
struct HintSpot {
  glm::vec2 anchor;    // the corner
  glm::vec2 size;      // the panel
  glm::vec2 centre;    // the panel's centre from the corner
  glm::vec2 arrow;     // the arrow's centre from the corner
  float arrowDegrees;  // 0 points right, -90 down, 90 up, 180 left
};
constexpr float kArrow = 56;
constexpr std::array<HintSpot, 7> kSpots{{
    // Step 1: over the forward button (x 214..364, top at 216).
    {{0, 0}, {380, 84}, {250, 322}, {289, 250}, -90},
    // Step 2: over the short hit (x -666..-528, top at 204).
    {{1, 0}, {420, 84}, {-597, 310}, {-597, 238}, -90},
    // Step 3: over the long hit (x -362..-224, top at 244).
    {{1, 0}, {420, 84}, {-330, 350}, {-293, 278}, -90},
    // Step 4: over the smash (x -196..-36, top at 336).
    {{1, 0}, {400, 84}, {-230, 442}, {-116, 370}, -90},
    // Step 5: under the skill bar (x 124..454, y -66..-92), clear of the score board.
    {{0, 1}, {400, 90}, {230, -255}, {289, -150}, 90},
    // Right of the stamina bar (ends at x 454, y -26..-52), over the opponent's bars.
    {{0, 1}, {520, 70}, {780, -39}, {490, -39}, 180},
    // Under the skill icon (centre 67, -63; bottom at -106).
    {{0, 1}, {210, 56}, {115, -178}, {67, -128}, 90},
}};
struct TutorialLayout {
  Kit::TextStyle hint{.size = 28, .color = Kit::Palette::white, .bold = true};
  glm::vec2 completeSize{620, 320};
  glm::vec2 messagePos{0, 50};
  glm::vec2 messageSize{540, 140};
  Kit::TextStyle message{.size = 36, .color = Kit::Palette::ink, .bold = true};
  glm::vec2 okPos{0, -90};
  glm::vec2 okSize{220, 80};
  Kit::TextStyle okText{.size = 34, .bold = true};
};
inline const TutorialLayout kLay{};
constexpr glm::vec4 kHintColor{0.08f, 0.1f, 0.2f, 0.86f};

GameObject& HintPanel(GameObject& root, int k, ui::Text*& text) {
  const HintSpot& s = kSpots[static_cast<std::size_t>(k)];
  GameObject& group = ui::createRect(root, "Toturials" + std::to_string(k + 1), ui::RectSpec::stretch());
  ui::RectSpec where;
  where.anchorMin = where.anchorMax = s.anchor;
  where.size = s.size;
  where.position = s.centre;
  GameObject& plate = ui::createImage(group, "Panel", where, glm::vec4(1), Kit::plate(glm::ivec2(s.size), kHintColor, 18));
  plate.getComponent<ui::Image>()->raycastTarget = false;
  ui::Text& t = ui::createText(plate, "Text", ui::RectSpec::stretch(10), "");
  Kit::applyStyle(t, kLay.hint);
  t.raycastTarget = false;
  t.bestFit = true;
  t.maxSize = kLay.hint.size;
  t.minSize = 16;
  text = &t;
  ui::RectSpec arrowAt;
  arrowAt.anchorMin = arrowAt.anchorMax = s.anchor;
  arrowAt.size = glm::vec2(kArrow);
  arrowAt.position = s.arrow;
  GameObject& arrow = ui::createImage(group, "Arrow", arrowAt, glm::vec4(1),
                                      GameArt::monoIcon(GameArt::Icon::ArrowRight, static_cast<int>(kArrow), {1, 0.85f, 0.2f, 1}));
  arrow.getComponent<ui::Image>()->raycastTarget = false;
  arrow.transform().setLocalEulerAngles({0, 0, s.arrowDegrees});
  // The arrow nods toward the control, for ever (a match-time tween: it stops with the game).
  const glm::vec2 dir{std::cos(glm::radians(s.arrowDegrees)), std::sin(glm::radians(s.arrowDegrees))};
  eng::Tween::anchoredMove(arrow, s.arrow + dir * 14.0f, 0.45f).loops(-1, eng::LoopType::Yoyo);
  group.setActive(false);
  return group;
}

CompletedTutorial& CompletionDialog(GameObject& root) {
  GameObject& back = ui::createImage(root, "CompletedTutorial", ui::RectSpec::stretch(), Kit::Palette::clear);
  GameObject& card = ui::createImage(back, "Back", ui::RectSpec::centered(kLay.completeSize), glm::vec4(1),
                                     Kit::card(glm::ivec2(kLay.completeSize), Kit::Finish::Satin));
  card.transform().localScale = glm::vec3(0);
  ui::Text& message = ui::createText(card, "Message", ui::RectSpec::centered(kLay.messageSize, kLay.messagePos), "");
  Kit::applyStyle(message, kLay.message);
  message.raycastTarget = false;
  ui::Button& ok = ui::createButton(card, "OK", ui::RectSpec::centered(kLay.okSize, kLay.okPos), {}, glm::vec4(1),
                                    Kit::button(Kit::ButtonColor::Green, glm::ivec2(kLay.okSize), Kit::Finish::Satin));
  ui::Text& caption = ui::createText(ok.gameObject(), "Text", ui::RectSpec::stretch(), "");
  Kit::applyStyle(caption, kLay.okText);
  caption.raycastTarget = false;
  CompletedTutorial& c = back.addComponent<CompletedTutorial>();
  c.texts = {&message, &caption};
  return c;
}

}  // namespace

void BuildTutorialOverlays(GameObject& uiRoot) {
  // Only the tutorial match has them; any other match leaves the tutorial's call unanswered.
  if (GameController::gamemodel != GameModel::Toturial) return;
  GameObject& root = ui::createRect(uiRoot, "GameTutorials", ui::RectSpec::stretch());
  root.setActive(false);
  GameTutorials& t = root.addComponent<GameTutorials>();
  for (int k = 0; k < 7; ++k) t.toturials[static_cast<std::size_t>(k)] = &HintPanel(root, k, t.tutorialstexts[static_cast<std::size_t>(k)]);
  // By path: the controls' components may not have woken yet while the scene is being made.
  const char* controls[] = {"PlayerControllerUI/LightHitBtn", "PlayerControllerUI/HardHitBtn",
                            "PlayerControllerUI/JumpHitBtn", "PlayerControllerUI/MoveBack",
                            "PlayerControllerUI/MoveForward"};
  for (std::size_t i = 0; i < 5; ++i) t.hitbuttons[i] = uiRoot.find(controls[i]);
  t.hitbuttons[5] = uiRoot.find("GameSceneUI/PauseBtn");
  CompletedTutorial& done = CompletionDialog(root);
  t.completedturoial = &done;
  // Awake sees every field filled in; the dialog stays closed until step 5 has waited.
  root.setActive(true);
  done.gameObject().setActive(false);
}
