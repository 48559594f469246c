#pragma once
// Text helpers the HUD's builders and components share: the English font switch (English labels
// use the bold condensed Latin face; Chinese ones keep the default face, which has the CJK
// glyphs) and the layout's text styles.
#include <string>
#include <string_view>

#include "match/hud/match_hud_layout.h"

namespace eng {
class GameObject;
namespace ui {
class Text;
struct RectSpec;
}  // namespace ui
}  // namespace eng

class HudText {
 public:
  HudText() = delete;

  static void ChangeToEn(eng::ui::Text& text);
  static void Apply(eng::ui::Text& text, const MatchHudLayout::TextStyle& style);
  // A styled label; in English it takes the English font.
  static eng::ui::Text& Label(eng::GameObject& parent, std::string name, const eng::ui::RectSpec& where,
                              std::string_view text, const MatchHudLayout::TextStyle& style, bool english);
  // One of two texts by language.
  static std::string Pick(bool english, std::string_view en, std::string_view cn) {
    return std::string(english ? en : cn);
  }
};
