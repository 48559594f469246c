/*
 * Gives the three scene names one shared spelling as compile-time constants.
 */
#pragma once

namespace SceneNames {
inline constexpr const char* Loading = "LoadScene";
inline constexpr const char* StartMenu = "StartMenu";
inline constexpr const char* BattleScene = "BattleScene";
}  // namespace SceneNames
