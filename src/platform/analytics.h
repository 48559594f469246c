#pragma once
// Reporting a catalogue event in one call, and the catalogue itself. Every event goes out under
// the event name "Button", before the action it describes.
#include <optional>
#include <string>
#include <string_view>

#include "core/enums.h"
#include "platform/event_params.h"

// One row of the catalogue: page, btn_name, btn_type.
struct AnalyticsEvent {
  std::string_view page;
  std::string_view btn_name;
  std::string_view btn_type;

  EventParams params() const { return EventParams(std::string(page), std::string(btn_name), std::string(btn_type)); }
};

namespace AnalyticsEvents {
inline constexpr AnalyticsEvent MenuFirstStart{"video", "chaping", "2"};  // once per process
inline constexpr AnalyticsEvent AttributeOpened{"page", "attribute", "0"};
inline constexpr AnalyticsEvent TrainStamina{"button", "sta", "0"};
inline constexpr AnalyticsEvent TrainSkill{"button", "skl", "0"};
inline constexpr AnalyticsEvent TrainSpeed{"button", "agi", "0"};
inline constexpr AnalyticsEvent ShopOpened{"page", "shop", "0"};
inline constexpr AnalyticsEvent TaskOpened{"page", "task", "0"};
inline constexpr AnalyticsEvent TaskDoneNotice{"button", "processing", "0"};
inline constexpr AnalyticsEvent StartBattle{"menu", "gaming", "2"};
inline constexpr AnalyticsEvent StartPractice{"menu", "training", "2"};
inline constexpr AnalyticsEvent RewardBoxReady{"menu", "online", "0"};
inline constexpr AnalyticsEvent DailyRewardClaimed{"menu", "sign", "0"};
inline constexpr AnalyticsEvent TournamentContinue{"menu", "tournament_start", "2"};
inline constexpr AnalyticsEvent VideoRequested{"video", "shipin", "2"};  // before every video for gold or continue
inline constexpr AnalyticsEvent RewardBoxFree{"online", "online_free", "0"};
inline constexpr AnalyticsEvent RewardBoxVideo{"online", "online_video", "1"};
inline constexpr AnalyticsEvent RewardBoxVideoRequested{"online", "online_video_success", "0"};
inline constexpr AnalyticsEvent ContinueOffer{"video", "continue", "0"};
inline constexpr AnalyticsEvent ContinueWatched{"video", "continue_success", "1"};
inline constexpr AnalyticsEvent InterstitialDue{"video", "chaping", "2"};
}  // namespace AnalyticsEvents

class Analytics {
 public:
  static constexpr const char* kEventName = "Button";

  // Reports through the bridge (creating it on first use) under the event name "Button".
  static void Button(std::string page, std::string btn_name, std::string btn_type);
  static void Report(const AnalyticsEvent& row) { Report(row.params()); }
  static void Report(const EventParams& params);

  // The match-pause rows: opened, Continue (or the back key) and Exit, by match mode. The
  // tutorial reports none of them, hence nullopt.
  static std::optional<EventParams> PauseOpened(GameModel mode);
  static std::optional<EventParams> PauseContinue(GameModel mode);
  static std::optional<EventParams> PauseExit(GameModel mode);

  // The outcome panel's buttons; a championship match prefixes page and btn_name with "to_".
  // `won` is false for a loss and a give-up alike.
  static EventParams OutcomeHome(bool championship, bool won);  // OK / back
  static EventParams OutcomeNext(bool championship, bool won);  // Next
};
