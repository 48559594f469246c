#pragma once
// What the HUD needs from the rest of the match scene, as two small tables of operations: the
// referee (scores and the match flow) with the two roles' animation flags, and the running
// tournament's stage, difficulty and state. The HUD's controller links the real referee when it
// wakes (and unlinks it when it goes); tests install their own after that. An unset operation does nothing (or reads a
// default), so the HUD also runs over a bare scene.
#include <functional>
#include <optional>
#include <string_view>

#include "core/enums.h"
#include "match/rules/match_rules_common.h"
#include "match/rules/score_rules.h"

struct HudReferee {
  std::function<MatchScore()> score;
  std::function<void(const MatchScore&)> setScore;
  std::function<void()> ToNewGame;
  std::function<void()> ToNextRound;
  std::function<void()> ClearBall;
  std::function<void()> SimComWinChampionMatch;
  std::function<void()> GiveUp;  // combigscore 3, then the end-of-point evaluation
  // A pause must not be undone by a drop-skill freeze that is still recovering.
  std::function<void()> CancelTimeFreeze;
  // An animation flag ("Win", "Lose") on one role's animator.
  std::function<void(Side, std::string_view, bool)> SetRoleBool;

  static HudReferee& current();

  MatchScore Score() const { return score ? score() : MatchScore{}; }
  void SetScore(const MatchScore& s) const {
    if (setScore) setScore(s);
  }
  static void Call(const std::function<void()>& fn) {
    if (fn) fn();
  }
  void RoleBool(Side side, std::string_view param, bool on) const {
    if (SetRoleBool) SetRoleBool(side, param, on);
  }
};

// Each read takes the operation set here, else the running tournament's host
// (ChampionshipMatchHost::current), else the default of a tournament just begun.
struct HudTournament {
  // The stage of the match being played, read when it starts (before it is booked).
  std::function<ChampionShipsSchedule()> stage;
  std::function<RoleRank()> levelrank;
  std::function<ChampionShipsState()> state;

  static HudTournament& current();

  ChampionShipsSchedule Stage() const;
  RoleRank LevelRank() const;
  ChampionShipsState State() const;
};

// Points HudReferee::current() at the match scene's referee and roles. The HUD controller does
// it when it wakes, which in a scene load is after the outgoing scene (and its controller) has
// gone; ClearMatchHudHooks (match_to_hud.h) empties the table again when the controller goes.
void LinkHudToReferee();
