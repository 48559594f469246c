#include "menu/create_role_ui.h"

#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "match/world/role_feature.h"
#include "menu/start_menu_scene_controller.h"
#include "menu/ui_controller.h"
#include "save/pref_keys.h"
#include "save/profile_file.h"
#include "save/tools_class.h"
#include "services/sound_effect_controller.h"

CreateRoleUI::~CreateRoleUI() = default;

bool CreateRoleUI::NameUsable(std::string_view name) {
  // White space as the trimming of names sees it: spaces, tabs, line breaks and the ideographic
  // space a Chinese keyboard types.
  std::string_view rest = name;
  while (!rest.empty()) {
    if (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\n' || rest.front() == '\r' ||
        rest.front() == '\v' || rest.front() == '\f') {
      rest.remove_prefix(1);
    } else if (rest.substr(0, 3) == "\xE3\x80\x80") {  // U+3000
      rest.remove_prefix(3);
    } else if (rest.substr(0, 2) == "\xC2\xA0") {  // U+00A0
      rest.remove_prefix(2);
    } else {
      return true;
    }
  }
  return false;
}

void CreateRoleUI::Awake() {
  const bool english = OrvKit::IFEnglish();
  const Texts& t = english ? kEnglish : kChinese;
  for (auto [label, text] :
       {std::pair{DefaultInputText, t.placeholder}, std::pair{ButtonText, t.confirm}, std::pair{TitleText, t.title}}) {
    if (!label) continue;
    label->text = text;
    if (english) ToolsClass::ChangeToEn(*label);
  }
  if (MessageText && english) ToolsClass::ChangeToEn(*MessageText);
  if (inputfield) inputfield->characterLimit = kNameLimit;
  if (confirmbtn)
    confirmbtn->onClick.addListener([this] {
      SoundEffectController::Play(1);
      CreateRole();
    });
}

void CreateRoleUI::Update() {
  const eng::Input* input = eng::Input::current();
  if (input && input->backPressed()) engine().quit();
}

void CreateRoleUI::CreateRole() {
  if (!inputfield) return;
  const Texts& t = OrvKit::IFEnglish() ? kEnglish : kChinese;
  const std::string name = inputfield->text();
  if (MessageText) MessageText->text.clear();
  if (!NameUsable(name)) {
    inputfield->setText("");
    if (DefaultInputText) {
      DefaultInputText->text = t.refused;
      DefaultInputText->color = refusedColor;
    }
    return;
  }
  StartMenuSceneController* scene = StartMenuSceneController::_instance;
  if (!scene) {
    eng::logError("the name entry has no menu-scene controller to save the profile with");
    return;
  }
  MainMenuPlayerInfo::GetPlayerInfo(name);  // the name as typed, surrounding spaces included
  // Whatever an earlier profile left in the folder (one that could not be read, or any at all) is
  // kept under a new name first: a new role is never written over it.
  if (!ProfileFile::MakeRoomForNewRole() || !scene->SaveGame() || !scene->LoadGame()) {
    // Without a profile on disk there is no game to go on with: stay here with the name kept, so
    // the player can try again, and leave no half-made profile behind.
    eng::logError("the new profile could not be saved; the name entry stays open");
    MainMenuPlayerInfo::playerinfo.reset();
    if (MessageText) MessageText->text = t.saveFailed;
    return;
  }
  eng::io::PrefStore* prefs = eng::io::PrefStore::instance();
  if (prefs) PrefKeys::newgame.set(*prefs, 1);
  gameObject().setActive(false);
  if (UIController::_instance) UIController::_instance->ShowMainMenu();
  // A new role starts a new week of the login calendar.
  if (prefs)
    for (const auto& day : PrefKeys::Day) day.set(*prefs, 0);
  if (RoleFeature::_instance) RoleFeature::_instance->UpdateInfo();
}
