/*
 * Fills the label and switches its own object on and off; an empty text or missing label leaves
 * the notice as it was.
 */
#include "menu/notice_ui.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "save/tools_class.h"

void NoticeUI::Awake() {
  if (plate) plate->onClick.addListener([this] { Hide(); });
}

void NoticeUI::Show(const std::string& text, bool english) {
  if (text.empty() || !message) return;
  message->text = text;
  if (english) ToolsClass::ChangeToEn(*message);
  gameObject().setActive(true);
}

void NoticeUI::Hide() { gameObject().setActive(false); }
