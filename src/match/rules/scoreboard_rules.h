#pragma once
// The score board's rolling digits and game markers, the pre-match countdown and the VS banner:
// positions in the HUD's canvas units, durations in scaled seconds.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "match/rules/match_rules_common.h"

enum class StripAction { None, Scroll, Snap };

// How one side's point strip changes for a new score (UpdateScore).
struct StripUpdate {
  StripAction action = StripAction::None;
  std::string top;     // the top text once done (after the scroll, or at once for a snap)
  std::string bottom;  // the bottom text once done
};

struct MarkerMove {
  float y = 0;
  bool animated = false;  // over kMarkerSeconds, or set at once
};

class ScoreboardRules {
 public:
  ScoreboardRules() = delete;

  static constexpr float kStripRestY = -132.42f;
  static constexpr float kStripShownY = -88;
  static constexpr float kStripSeconds = 1;
  static constexpr float kMarkerSeconds = 1;
  static constexpr std::array<float, 3> kPlayerMarkerY{-49.9f, -2.6f, 48.9f};  // by games won
  static constexpr std::array<float, 3> kComputerMarkerY{-77.623f, -26.1f, 25.4f};

  static constexpr float kCountdownSeconds = 1;
  static constexpr float kCountdownScaleSeconds = 0.2f;
  static constexpr float kCountdownUnblockSeconds = 1;  // the squash tween that ends the blocker

  static constexpr float kVsInSeconds = 0.5f;
  static constexpr float kVsHoldSeconds = 3;
  static constexpr float kVsOutSeconds = 0.8f;
  static constexpr float kVsFadeSeconds = 0.6f;
  static constexpr float kVsEnemyCardShownX = -10.05f;
  static constexpr float kVsPlayerCardShownX = 0;
  static constexpr float kVsEnemyCardHiddenX = 485.443f;
  static constexpr float kVsPlayerCardHiddenX = -505.42f;
  static constexpr float kVsOutScale = 1.2f;

  // `top` is what the strip's top text shows now.
  static StripUpdate Strip(int score, std::string_view top);
  // Where a side's game marker goes; none for the give-up marker 3 (left as it is).
  static std::optional<MarkerMove> Marker(Side side, int games);

  static std::string_view CountdownText(bool english) { return english ? "Ready" : "准备"; }

  // The five texts of a VS card: trophies, name, and the three base attributes with labels.
  static std::array<std::string, 5> VsCard(int trophy, std::string_view name, float endurance, float technic,
                                           float agility, bool english);
  // A stat as the card shows it: whole numbers without a decimal point.
  static std::string StatText(float v);
};
