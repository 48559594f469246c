/*
 * Asks whether to play the tutorial, records that the question was answered, and then starts the
 * tutorial match or closes. The builder creates the objects under the names that Awake looks up
 * and hands the three labels to the component. Both click handlers go through Answer and share
 * loading_, which is set once Play is accepted and blocks both from then on.
 */
#include "menu/confirm_tutorials.h"

#include "art/ui_kit.h"
#include "core/orv_kit.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "save/pref_keys.h"
#include "save/tools_class.h"
#include "services/scene_names.h"
#include "services/sound_effect_controller.h"

ConfirmTutorials::~ConfirmTutorials() {
  if (_instance == this) _instance = nullptr;
}

void ConfirmTutorials::Awake() {
  _instance = this;
  eng::GameObject& root = gameObject();
  recttrans = root.find("PlayVieo");
  imageback = root.getComponent<eng::ui::Image>();
  auto wire = [&](const char* path, auto fn) {
    if (eng::GameObject* o = root.find(path))
      if (auto* b = o->getComponent<eng::ui::Button>()) b->onClick.addListener(fn);
  };
  wire("PlayVieo/Play", [this] { OnPlayBtnClick(); });
  wire("PlayVieo/Cancel", [this] { OnCancelBtnClick(); });
  const bool english = OrvKit::IFEnglish();
  const Texts& t = english ? kEnglish : kChinese;
  const char* words[] = {t.question, t.play, t.cancel};
  for (std::size_t i = 0; i < texts.size() && i < 3; ++i) {
    if (!texts[i]) continue;
    texts[i]->text = words[i];
    if (english) ToolsClass::ChangeToEn(*texts[i]);
  }
}

void ConfirmTutorials::Show() { OpenDialog(); }
void ConfirmTutorials::Hide() { CloseDialog(); }

// Runs before the scene change or the close, so the choice is already recorded by then. Without a
// PrefStore nothing is recorded, but the sound still plays.
void ConfirmTutorials::Answer() {
  if (eng::io::PrefStore* p = eng::io::PrefStore::instance()) PrefKeys::Tutorials.set(*p, 1);
  SoundEffectController::Play(1);
}

void ConfirmTutorials::OnPlayBtnClick() {
  // A second click, or Cancel after Play, finds loading_ set and does nothing, so the scene load
  // is requested once.
  if (!isOpen() || loading_) return;
  loading_ = true;
  Answer();
  EnemyInfo::InitEnemyInfo();
  if (EnemyInfo::_instance) EnemyInfo::_instance->UpdateInfo();
  // A static member, set before the load so that the mode is already in place when the battle
  // scene comes up.
  GameController::gamemodel = GameModel::Toturial;
  engine().loadScene(SceneNames::BattleScene);
}

void ConfirmTutorials::OnCancelBtnClick() {
  if (!isOpen() || loading_) return;
  Answer();
  Hide();
}

// ------------------------------------------------------------------------------------ builder
namespace {
struct OfferLayout {
  glm::vec2 panelSize{600, 340};
  glm::vec2 questionPos{0, 56};
  glm::vec2 questionSize{520, 130};
  UiKit::TextStyle question{.size = 38, .color = UiKit::Palette::ink};
  // Buttons 220 wide centred at -130 and 130 span -240 to -20 and 20 to 240, which leaves a gap of
  // 40.
  glm::vec2 playPos{-130, -96};
  glm::vec2 cancelPos{130, -96};
  glm::vec2 buttonSize{220, 80};
  UiKit::TextStyle buttonText{.size = 34, .bold = true};
};
inline const OfferLayout kOffer{};
}  // namespace

void BuildConfirmTutorials(eng::GameObject& mainMenu) {
  namespace ui = eng::ui;
  namespace Kit = UiKit;
  const auto finish = Kit::Finish::Glossy;
  eng::GameObject& back = ui::createImage(mainMenu, "PlayVideoForGold", ui::RectSpec::stretch(), Kit::Palette::clear);
  eng::GameObject& card = ui::createImage(back, "PlayVieo", ui::RectSpec::centered(kOffer.panelSize), glm::vec4(1),
                                          Kit::card(glm::ivec2(kOffer.panelSize), finish));
  // Zero scale here and the inactive root below make up the closed state in which the dialog
  // starts.
  card.transform().localScale = glm::vec3(0);
  ui::Text& question = ui::createText(card, "Question", ui::RectSpec::centered(kOffer.questionSize, kOffer.questionPos), "");
  Kit::applyStyle(question, kOffer.question);
  question.raycastTarget = false;
  auto push = [&](const char* name, glm::vec2 pos, Kit::ButtonColor color) -> ui::Text& {
    ui::Button& b = ui::createButton(card, name, ui::RectSpec::centered(kOffer.buttonSize, pos), {}, glm::vec4(1),
                                     Kit::button(color, glm::ivec2(kOffer.buttonSize), finish));
    ui::Text& t = ui::createText(b.gameObject(), "Text", ui::RectSpec::stretch(), "");
    Kit::applyStyle(t, kOffer.buttonText);
    t.raycastTarget = false;
    return t;
  };
  ui::Text& play = push("Play", kOffer.playPos, Kit::ButtonColor::Green);
  ui::Text& cancel = push("Cancel", kOffer.cancelPos, Kit::ButtonColor::Blue);
  ConfirmTutorials& dialog = back.addComponent<ConfirmTutorials>();
  // The order must match words in Awake, which fills the labels by index.
  dialog.texts = {&question, &play, &cancel};
  back.setActive(false);
}

void AskConfirmTutorialsSprites() {
  // Size, colour and finish must equal those the builder passes, or the sprites drawn ahead are
  // not the ones it uses.
  UiKit::card(glm::ivec2(kOffer.panelSize), UiKit::Finish::Glossy);
  for (UiKit::ButtonColor c : {UiKit::ButtonColor::Green, UiKit::ButtonColor::Blue})
    UiKit::button(c, glm::ivec2(kOffer.buttonSize), UiKit::Finish::Glossy);
}
