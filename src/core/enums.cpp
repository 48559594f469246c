/*
 * Turns enumeration values into their names and names back into values, both from one table per
 * type, so the two directions cannot drift apart. An enumName overload picks the table by its
 * argument's type and scans it with nameIn; a parseEnum specialisation does the same with parseIn.
 * The tables are constant and hold views of string literals, so a returned name stays valid for
 * the whole run. A new value needs its row here as well as its enumerator, or it is named "?" and
 * cannot be parsed.
 */
#include "core/enums.h"

#include <array>
#include <utility>

namespace {
// N is written out by hand for each table and must equal its number of rows. Too small a count
// does not compile, but too large a one does: the spare rows become value 0 with an empty name,
// and parseIn would then accept an empty text as that value.
template <typename E, std::size_t N>
using Table = std::array<std::pair<E, std::string_view>, N>;

// Linear search by value; the order of rows matters only if a value is listed twice, when the
// first row wins.
template <typename E, std::size_t N>
std::string_view nameIn(const Table<E, N>& t, E v) {
  for (auto& [e, n] : t)
    if (e == v) return n;
  // Reached by a value without a row, such as a number cast to the type: RoleRank 7 gives "?".
  // That text does not parse back, so such a value is lost once written out.
  return "?";
}
// The whole text must equal a name, with no trimming or folding of case: "Rank2" gives
// RoleRank::Rank2, while "rank2" and "Rank2 " give nullopt. The caller decides what a failure
// means.
template <typename E, std::size_t N>
std::optional<E> parseIn(const Table<E, N>& t, std::string_view s) {
  for (auto& [e, n] : t)
    if (n == s) return e;
  return std::nullopt;
}

// The strings are data, not just labels: text already stored as "Toturial" stops parsing if the
// spelling is changed here, even when the enumerator is renamed along with it.
const Table<GameModel, 4> kGameModel{{{GameModel::Practice, "Practice"},
                                      {GameModel::Battle, "Battle"},
                                      {GameModel::ChampionShips, "ChampionShips"},
                                      {GameModel::Toturial, "Toturial"}}};
const Table<GameOverModel, 3> kGameOverModel{
    {{GameOverModel::Win, "Win"}, {GameOverModel::Lose, "Lose"}, {GameOverModel::GiveUp, "GiveUp"}}};
const Table<HitType, 4> kHitType{{{HitType::LightHit, "LightHit"},
                                  {HitType::HardHit, "HardHit"},
                                  {HitType::JumpHit, "JumpHit"},
                                  {HitType::SuperJumpHit, "SuperJumpHit"}}};
const Table<BallType, 2> kBallType{{{BallType::Trueball, "Trueball"}, {BallType::Cloneball, "Cloneball"}}};
const Table<BallDirection, 2> kBallDirection{{{BallDirection::Right, "Right"}, {BallDirection::Left, "Left"}}};
const Table<EnemyState, 4> kEnemyState{{{EnemyState::FindBallAndHit, "FindBallAndHit"},
                                        {EnemyState::Wait, "Wait"},
                                        {EnemyState::ServeBall, "ServeBall"},
                                        {EnemyState::DoNothing, "DoNothing"}}};
const Table<PlayerState, 2> kPlayerState{{{PlayerState::Idle, "Idle"}, {PlayerState::Move, "Move"}}};
const Table<SkillModel, 2> kSkillModel{{{SkillModel::SkillING, "SkillING"}, {SkillModel::SkillCD, "SkillCD"}}};
const Table<RoleRank, 4> kRoleRank{
    {{RoleRank::Rank1, "Rank1"}, {RoleRank::Rank2, "Rank2"}, {RoleRank::Rank3, "Rank3"}, {RoleRank::Rank4, "Rank4"}}};
// Names need to be unique only within one table. "Win" stands here with value 0, and in kCsState
// with value 1, so a parsed name means nothing without its type.
const Table<TaskType, 13> kTaskType{{{TaskType::Win, "Win"},
                                     {TaskType::HitBall, "HitBall"},
                                     {TaskType::WinChampionShip, "WinChampionShip"},
                                     {TaskType::JumpHit, "JumpHit"},
                                     {TaskType::WeightBallSkill, "WeightBallSkill"},
                                     {TaskType::CloneSkill, "CloneSkill"},
                                     {TaskType::LowlySkill, "LowlySkill"},
                                     {TaskType::OpenBox, "OpenBox"},
                                     {TaskType::OpenSpeEquip, "OpenSpeEquip"},
                                     {TaskType::GetCloth, "GetCloth"},
                                     {TaskType::GetShoes, "GetShoes"},
                                     {TaskType::GetAcc, "GetAcc"},
                                     {TaskType::GetRacket, "GetRacket"}}};
// Hair sets its `type` to RoleModel, so a hair good is named "RoleModel" here; there is no "Hair"
// to parse.
const Table<GoodType, 4> kGoodType{{{GoodType::RoleModel, "RoleModel"},
                                    {GoodType::Cloth, "Cloth"},
                                    {GoodType::Racket, "Racket"},
                                    {GoodType::Skill, "Skill"}}};
// The capital T in "SixTeen" counts: "Sixteen" is an unknown stage, and an unknown stage makes the
// tournament loader reject the file.
const Table<ChampionShipsSchedule, 5> kSchedule{{{ChampionShipsSchedule::GroupMatch, "GroupMatch"},
                                                 {ChampionShipsSchedule::SixTeen, "SixTeen"},
                                                 {ChampionShipsSchedule::Eight, "Eight"},
                                                 {ChampionShipsSchedule::Four, "Four"},
                                                 {ChampionShipsSchedule::Final, "Final"}}};
const Table<ChampionShipsState, 3> kCsState{
    {{ChampionShipsState::Ing, "Ing"}, {ChampionShipsState::Win, "Win"}, {ChampionShipsState::Lose, "Lose"}}};
// "ChampionShip" has no final s here, unlike "ChampionShips" in kGameModel; neither text parses as
// the other type.
const Table<SceneReturnType, 3> kSceneReturn{{{SceneReturnType::FirstBegin, "FirstBegin"},
                                              {SceneReturnType::ChampionShip, "ChampionShip"},
                                              {SceneReturnType::NormalBattle, "NormalBattle"}}};
const Table<PlayVedioReturnType, 2> kPlayVedio{
    {{PlayVedioReturnType::GetGold, "GetGold"}, {PlayVedioReturnType::GetGood, "GetGood"}}};
const Table<NOWUIMENU, 4> kMenu{{{NOWUIMENU::StartMenu, "StartMenu"},
                                 {NOWUIMENU::AttributeMenu, "AttributeMenu"},
                                 {NOWUIMENU::ShopMenu, "ShopMenu"},
                                 {NOWUIMENU::TaskMenu, "TaskMenu"}}};
const Table<Platforms, 3> kPlatforms{
    {{Platforms::EDITOR, "EDITOR"}, {Platforms::ANDROID, "ANDROID"}, {Platforms::IOS, "IOS"}}};
}  // namespace

// Overloads on the exact type: scoped enumerations do not convert to one another or to int, so a
// type without an overload, such as RotaAxis, fails to compile rather than using a wrong table.
std::string_view enumName(GameModel v) { return nameIn(kGameModel, v); }
std::string_view enumName(GameOverModel v) { return nameIn(kGameOverModel, v); }
std::string_view enumName(HitType v) { return nameIn(kHitType, v); }
std::string_view enumName(BallType v) { return nameIn(kBallType, v); }
std::string_view enumName(BallDirection v) { return nameIn(kBallDirection, v); }
std::string_view enumName(EnemyState v) { return nameIn(kEnemyState, v); }
std::string_view enumName(PlayerState v) { return nameIn(kPlayerState, v); }
std::string_view enumName(SkillModel v) { return nameIn(kSkillModel, v); }
std::string_view enumName(RoleRank v) { return nameIn(kRoleRank, v); }
std::string_view enumName(TaskType v) { return nameIn(kTaskType, v); }
std::string_view enumName(GoodType v) { return nameIn(kGoodType, v); }
std::string_view enumName(ChampionShipsSchedule v) { return nameIn(kSchedule, v); }
std::string_view enumName(ChampionShipsState v) { return nameIn(kCsState, v); }
std::string_view enumName(SceneReturnType v) { return nameIn(kSceneReturn, v); }
std::string_view enumName(PlayVedioReturnType v) { return nameIn(kPlayVedio, v); }
std::string_view enumName(NOWUIMENU v) { return nameIn(kMenu, v); }
std::string_view enumName(Platforms v) { return nameIn(kPlatforms, v); }

// The result type cannot be deduced from a text, so callers name it, as in
// parseEnum<GameModel>("Battle"). The header declares the general template without a body, so a
// type that has only enumName, such as BallType, compiles in a parseEnum call but does not link.
template <>
std::optional<GameModel> parseEnum<GameModel>(std::string_view s) {
  return parseIn(kGameModel, s);
}
template <>
std::optional<GameOverModel> parseEnum<GameOverModel>(std::string_view s) {
  return parseIn(kGameOverModel, s);
}
template <>
std::optional<HitType> parseEnum<HitType>(std::string_view s) {
  return parseIn(kHitType, s);
}
template <>
std::optional<RoleRank> parseEnum<RoleRank>(std::string_view s) {
  return parseIn(kRoleRank, s);
}
template <>
std::optional<TaskType> parseEnum<TaskType>(std::string_view s) {
  return parseIn(kTaskType, s);
}
template <>
std::optional<GoodType> parseEnum<GoodType>(std::string_view s) {
  return parseIn(kGoodType, s);
}
template <>
std::optional<ChampionShipsSchedule> parseEnum<ChampionShipsSchedule>(std::string_view s) {
  return parseIn(kSchedule, s);
}
template <>
std::optional<ChampionShipsState> parseEnum<ChampionShipsState>(std::string_view s) {
  return parseIn(kCsState, s);
}
template <>
std::optional<Platforms> parseEnum<Platforms>(std::string_view s) {
  return parseIn(kPlatforms, s);
}
template <>
std::optional<SceneReturnType> parseEnum<SceneReturnType>(std::string_view s) {
  return parseIn(kSceneReturn, s);
}
