#pragma once
// UTF-8 helpers for text fields and glyph lookup. Malformed bytes never reach a font or a field:
// decoding yields U+FFFD for them and sanitising drops them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ui::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and advances `pos` past it (by one byte for a malformed one).
char32_t next(std::string_view s, std::size_t& pos);
std::vector<char32_t> decode(std::string_view s);
void append(std::string& out, char32_t cp);
std::size_t length(std::string_view s);  // in code points
// Byte offset of code point `index` (s.size() when index is past the end).
std::size_t offsetOf(std::string_view s, std::size_t index);
// Removes the code point before byte offset `end`; returns the new offset (unchanged at 0).
std::size_t eraseBefore(std::string& s, std::size_t end);
// Keeps the first `maxCodePoints` code points.
std::string truncate(std::string_view s, std::size_t maxCodePoints);
// Drops malformed sequences and control characters (new lines too unless `keepNewlines`).
std::string sanitise(std::string_view s, bool keepNewlines = false);

}  // namespace eng::ui::utf8
