#pragma once
// The keys the game reads, by name. Several devices feed one key: Escape is also a controller's
// Back and B buttons and Android's back button (AC_BACK); MouseMiddle is the middle mouse button.
#include <optional>
#include <string_view>

namespace eng {

// The digits serve the development keys only (off unless asked for).
enum class Key {
  Escape,
  Left,
  Right,
  A,
  D,
  J,
  K,
  L,
  Space,
  Return,
  MouseMiddle,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

std::string_view keyName(Key k);
// Exact, case-sensitive names as keyName writes them ("Escape", "MouseMiddle").
std::optional<Key> keyFromName(std::string_view name);

}  // namespace eng
