/*
 * Runs a two-state meter that charges until full and then stays ready until it is drained or
 * spent. Strokes and elapsed time move the level, and each switch goes through ChangeModel, which
 * also resets the level to full or zero.
 */
#include "match/rules/skill_meter.h"

#include "match/rules/match_rules_common.h"
#include "match/rules/skill_ids.h"

SkillMeter::SkillMeter(SkillMeterOwner owner)
    : owner_(owner),
      max_(owner == SkillMeterOwner::Player ? kPlayerMax : kEnemyMax),
      drain_(owner == SkillMeterOwner::Player ? kPlayerDrain : kEnemyDrain) {}

void SkillMeter::AddSkillprogress(float value) {
  if (skillmodel_ != SkillModel::SkillCD) return;
  // May overshoot max_; the switch waits for the next running Update, where ChangeModel sets the
  // level to exactly max_.
  skillprogress_ += owner_ == SkillMeterOwner::Player ? value * kPlayerStrokeFactor : value;
}

SkillChange SkillMeter::ChangeModel(SkillModel to) {
  SkillChange c;
  c.to = to;
  skillmodel_ = to;
  if (to == SkillModel::SkillING) {
    skillprogress_ = max_;
    if (SkillIds::IsTimed(skillId_))
      c.footHalos = true;
    else
      c.racketHalo = true;
    if (skillId_ == SkillIds::kSpeed) c.movespeed = kReadySpeed;
  } else {
    skillprogress_ = 0;
    barFill_ = 0;
    if (skillId_ == SkillIds::kSpeed) c.movespeed = kNormalSpeed;
  }
  return c;
}

std::optional<SkillChange> SkillMeter::Update(float dt, bool serveWaiting) {
  if (!active_ || serveWaiting) return std::nullopt;
  // Taken before this frame's charge or drain, so the bar trails the level by one update.
  barFill_ = static_cast<float>(skillprogress_ / max_);
  if (skillmodel_ == SkillModel::SkillCD)
    skillprogress_ += static_cast<double>(dt) / kChargeSeconds;
  else if (SkillIds::IsTimed(skillId_))
    skillprogress_ -= static_cast<double>(drain_) * dt;
  if (skillmodel_ == SkillModel::SkillCD && skillprogress_ + MatchRulesCommon::kTimerEpsilon >= max_)
    return ChangeModel(SkillModel::SkillING);
  // An untimed skill is not drained above, so it stays ready until the caller switches it with
  // ChangeModel.
  if (skillmodel_ == SkillModel::SkillING && MatchRulesCommon::ReachedZero(skillprogress_))
    return ChangeModel(SkillModel::SkillCD);
  return std::nullopt;
}
