/*
 * Turns scores and stats into texts and positions for the HUD without keeping state: the caller
 * passes in what the strip shows now and carries out the returned change.
 */
#include "match/rules/scoreboard_rules.h"

#include <cmath>
#include <sstream>

StripUpdate ScoreboardRules::Strip(int score, std::string_view top) {
  StripUpdate u;
  const std::string text = std::to_string(score);
  if (text == top) return u;
  // A score of 3 scrolls until 3 is on top with 4 below it, while 0 is set at once with 1 below.
  if (score != 0) {
    u.action = StripAction::Scroll;
    u.top = text;
    u.bottom = std::to_string(score + 1);
  } else {
    u.action = StripAction::Snap;
    u.top = "0";
    u.bottom = "1";
  }
  return u;
}

std::optional<MarkerMove> ScoreboardRules::Marker(Side side, int games) {
  if (games < 0 || games > 2) return std::nullopt;
  const auto& ys = side == Side::Player ? kPlayerMarkerY : kComputerMarkerY;
  return MarkerMove{ys[static_cast<size_t>(games)], games != 0};
}

std::string ScoreboardRules::StatText(float v) {
  // Below 1e9 the cast fits easily, so 12.0 becomes 12; fractions, huge values and non-finite ones
  // go through the stream's default formatting.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
  std::ostringstream o;
  o << v;
  return o.str();
}

std::array<std::string, 5> ScoreboardRules::VsCard(int trophy, std::string_view name, float endurance, float technic,
                                                   float agility, bool english) {
  const char* sta = english ? "STA:" : "耐力：";
  const char* skl = english ? "SKL:" : "技巧：";
  const char* agi = english ? "AGI:" : "敏捷：";
  return {std::to_string(trophy), std::string(name), sta + StatText(endurance), skl + StatText(technic),
          agi + StatText(agility)};
}
