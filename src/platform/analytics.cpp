/*
 * Turns UI moments into EventParams rows and sends them. Button and both forms of Report end in
 * the one call to Nativebridge, so the event name is set in a single place. The Pause and Outcome
 * functions only build a row; nothing goes out until the caller passes it to Report.
 */
#include "platform/analytics.h"

#include "platform/nativebridge.h"

void Analytics::Button(std::string page, std::string btn_name, std::string btn_type) {
  Report(EventParams(std::move(page), std::move(btn_name), std::move(btn_type)));
}

void Analytics::Report(const EventParams& params) { Nativebridge::Instance()->ReportAnalytics(kEventName, params); }

namespace {
// The rows hold views of string literals, which last for the whole program, so a row can be
// returned by value; params() makes the owned copies.
struct PauseRows {
  AnalyticsEvent opened, resumed, exited;
};
std::optional<PauseRows> pauseRows(GameModel mode) {
  switch (mode) {
    case GameModel::Practice:
      return PauseRows{{"training", "training_suspend", "0"},
                       {"tr_suspend", "tr_suspend_continue", "0"},
                       {"tr_suspend", "tr_suspend_home", "0"}};
    case GameModel::Battle:
      return PauseRows{
          {"gaming", "gaming_suspend", "0"}, {"suspend", "suspend_continue", "0"}, {"suspend", "suspend_home", "0"}};
    case GameModel::ChampionShips:
      return PauseRows{{"tournament", "tournament_suspend", "0"},
                       {"to_suspend", "to_suspend_continue", "0"},
                       {"to_suspend", "to_suspend_home", "0"}};
    case GameModel::Toturial:
      return std::nullopt;
  }
  return std::nullopt;
}

// Next after a lost championship match gives page "to_fail" and btn_name "to_fail_restart"; after
// an ordinary win it gives "win" and "win_next".
EventParams outcome(bool championship, bool won, std::string_view winName, std::string_view failName) {
  const std::string prefix = championship ? "to_" : "";
  const std::string page = prefix + (won ? "win" : "fail");
  return EventParams(page, page + "_" + std::string(won ? winName : failName), "0");
}
}  // namespace

std::optional<EventParams> Analytics::PauseOpened(GameModel mode) {
  if (auto r = pauseRows(mode)) return r->opened.params();
  return std::nullopt;
}
std::optional<EventParams> Analytics::PauseContinue(GameModel mode) {
  if (auto r = pauseRows(mode)) return r->resumed.params();
  return std::nullopt;
}
std::optional<EventParams> Analytics::PauseExit(GameModel mode) {
  if (auto r = pauseRows(mode)) return r->exited.params();
  return std::nullopt;
}

EventParams Analytics::OutcomeHome(bool championship, bool won) { return outcome(championship, won, "home", "home"); }
EventParams Analytics::OutcomeNext(bool championship, bool won) {
  return outcome(championship, won, "next", "restart");
}
