#pragma once
// The name-entry screen of a first run. Confirming a name creates the profile, saves it over the
// shipped table and loads it back (which builds its task and goods lists), marks that a profile
// exists and opens the main menu. The back key here quits the game at once.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace eng::ui {
class Button;
class InputField;
class Text;
}  // namespace eng::ui

class CreateRoleUI : public eng::Component {
 public:
  struct Texts {
    const char* title;
    const char* placeholder;
    const char* confirm;
    const char* refused;     // the name is blank
    const char* saveFailed;  // the profile could not be written; nothing was created
  };
  static constexpr Texts kEnglish{"CREATE YOUR PLAYER", "Input your name..", "Confirm", "The name cannot be used..",
                                  "The name could not be saved. Try again.."};
  static constexpr Texts kChinese{"创建你的球员", "请输入你的名字..", "确定", "无法使用该名称..",
                                  "无法保存名称，请重试.."};
  // Names longer than this many characters would not fit the name plates of the menus.
  static constexpr int kNameLimit = 16;

  // Scene-set.
  eng::ui::InputField* inputfield = nullptr;
  eng::ui::Text* DefaultInputText = nullptr;  // the field's placeholder
  eng::ui::Text* ButtonText = nullptr;        // the confirm button's label
  eng::ui::Text* TitleText = nullptr;
  eng::ui::Text* MessageText = nullptr;  // below the field: why a name was not saved
  // Scene-set: the placeholder's colour once it reads the refusal, so it reads as one.
  glm::vec4 refusedColor{0.86f, 0.22f, 0.27f, 1.0f};
  eng::ui::Button* confirmbtn = nullptr;

  ~CreateRoleUI() override;
  void Awake() override;
  void Update() override;

  // The confirm button.
  void CreateRole();

  // Whether `name` can name a role: something other than white space.
  static bool NameUsable(std::string_view name);
};
