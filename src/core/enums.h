#pragma once
// The game's enumerations. Their value names appear in the XML files and in the driver's state,
// so each has a name table; parsing is strict (unknown names are reported, not guessed).
#include <optional>
#include <string>
#include <string_view>

enum class GameModel { Practice = 0, Battle = 1, ChampionShips = 2, Toturial = 3 };
enum class GameOverModel { Win = 0, Lose = 1, GiveUp = 2 };
enum class HitType { LightHit = 0, HardHit = 1, JumpHit = 2, SuperJumpHit = 3 };
enum class BallType { Trueball = 0, Cloneball = 1 };
enum class BallDirection { Right = 0, Left = 1 };
enum class EnemyState { FindBallAndHit = 0, Wait = 1, ServeBall = 2, DoNothing = 3 };
enum class PlayerState { Idle = 0, Move = 1 };
enum class PlayerMoveButtonDirection { Forward = 0, Back = 1 };
enum class SkillModel { SkillING = 0, SkillCD = 1 };
enum class RoleRank { Rank1 = 0, Rank2 = 1, Rank3 = 2, Rank4 = 3 };
enum class TaskType {
  Win = 0,
  HitBall = 1,
  WinChampionShip = 2,
  JumpHit = 3,
  WeightBallSkill = 4,
  CloneSkill = 5,
  LowlySkill = 6,
  OpenBox = 7,
  OpenSpeEquip = 8,
  GetCloth = 9,
  GetShoes = 10,
  GetAcc = 11,
  GetRacket = 12
};
enum class GoodType { RoleModel = 0, Cloth = 1, Racket = 2, Skill = 3 };
enum class ChampionShipsSchedule { GroupMatch = 0, SixTeen = 1, Eight = 2, Four = 3, Final = 4 };
enum class ChampionShipsState { Ing = 0, Win = 1, Lose = 2 };
enum class SceneReturnType { FirstBegin = 0, ChampionShip = 1, NormalBattle = 2 };
enum class PlayVedioReturnType { GetGold = 0, GetGood = 1 };
enum class NOWUIMENU { StartMenu = 0, AttributeMenu = 1, ShopMenu = 2, TaskMenu = 3 };
enum class Platforms { EDITOR = 0, ANDROID = 1, IOS = 2 };
enum class RotaAxis { X = 0, Y = 1, Z = 2 };
enum class XmlPathType { Content = 0, Local = 1 };

// Value name of an enumeration value, e.g. enumName(RoleRank::Rank1) == "Rank1".
std::string_view enumName(GameModel v);
std::string_view enumName(GameOverModel v);
std::string_view enumName(HitType v);
std::string_view enumName(BallType v);
std::string_view enumName(BallDirection v);
std::string_view enumName(EnemyState v);
std::string_view enumName(PlayerState v);
std::string_view enumName(SkillModel v);
std::string_view enumName(RoleRank v);
std::string_view enumName(TaskType v);
std::string_view enumName(GoodType v);
std::string_view enumName(ChampionShipsSchedule v);
std::string_view enumName(ChampionShipsState v);
std::string_view enumName(SceneReturnType v);
std::string_view enumName(PlayVedioReturnType v);
std::string_view enumName(NOWUIMENU v);
std::string_view enumName(Platforms v);

// Parses a value name; nullopt for any other text (exact, case-sensitive).
template <typename E>
std::optional<E> parseEnum(std::string_view name);
