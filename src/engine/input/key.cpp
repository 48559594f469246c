/*
 * Maps keys to their text names and back through one table indexed by the enum's value.
 */
#include "engine/input/key.h"

#include <array>

namespace eng {

namespace {
// Must keep the order of Key: Num0 has value 11, so "0" sits at index 11.
constexpr std::array<std::string_view, kKeyCount> kNames = {"Escape", "Left",  "Right",  "A",           "D", "J", "K",
                                                            "L",      "Space", "Return", "MouseMiddle", "0", "1", "2",
                                                            "3",      "4",     "5",      "6",           "7", "8", "9"};
}

// Key::Count and other values outside the table give an empty view.
std::string_view keyName(Key k) {
  const int i = static_cast<int>(k);
  return i >= 0 && i < kKeyCount ? kNames[i] : std::string_view{};
}

std::optional<Key> keyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace eng
