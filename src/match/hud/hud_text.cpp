/*
 * Puts the layout's styles on labels, with the English font as an optional last step.
 */
#include "match/hud/hud_text.h"

#include "engine/ui/font_library.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

void HudText::ChangeToEn(eng::ui::Text& text) {
  text.font = eng::ui::FontLibrary::kEnglishFont;
  text.fontStyle = eng::ui::FontStyle::Bold;
}

void HudText::Apply(eng::ui::Text& text, const MatchHudLayout::TextStyle& style) { UiKit::applyStyle(text, style); }

eng::ui::Text& HudText::Label(eng::GameObject& parent, std::string name, const eng::ui::RectSpec& where,
                              std::string_view text, const MatchHudLayout::TextStyle& style, bool english) {
  eng::ui::Text& t = eng::ui::createText(parent, std::move(name), where, std::string(text));
  Apply(t, style);
  // The font switch comes after the style because it also forces bold; in the reverse order the
  // style could overwrite it.
  if (english) ChangeToEn(t);
  return t;
}
