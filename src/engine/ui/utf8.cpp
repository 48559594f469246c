/*
 * Converts between UTF-8 bytes and code points, and edits strings on code point boundaries.
 * Reading goes through decodeAt, which reports a malformed sequence as length 0, and each caller
 * picks its own response: next steps one byte and yields the replacement character, sanitise drops
 * the byte, and eraseBefore deletes a single byte. Functions taking a position expect it to lie
 * inside the string.
 */
#include "engine/ui/utf8.h"

namespace eng::ui::utf8 {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Returns the code point and its byte length, or length 0 for a malformed sequence.
std::pair<char32_t, std::size_t> decodeAt(std::string_view s, std::size_t pos) {
  const auto c0 = static_cast<unsigned char>(s[pos]);
  if (c0 < 0x80) return {c0, 1};
  std::size_t len;
  char32_t cp;
  if ((c0 & 0xE0) == 0xC0) {
    len = 2;
    cp = c0 & 0x1F;
  } else if ((c0 & 0xF0) == 0xE0) {
    len = 3;
    cp = c0 & 0x0F;
  } else if ((c0 & 0xF8) == 0xF0) {
    len = 4;
    cp = c0 & 0x07;
  } else {
    return {kReplacement, 0};
  }
  // A sequence cut off by the end of the string is malformed, so the loop below can't read past
  // the view.
  if (pos + len > s.size()) return {kReplacement, 0};
  for (std::size_t i = 1; i < len; ++i) {
    const auto c = static_cast<unsigned char>(s[pos + i]);
    if (!isContinuation(c)) return {kReplacement, 0};
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are malformed.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // The shortest-form check is by length: C0 80 gives len 2 and cp 0, which is below 0x80, so it
  // is refused.
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kReplacement, 0};
  return {cp, len};
}

}  // namespace

char32_t next(std::string_view s, std::size_t& pos) {
  auto [cp, len] = decodeAt(s, pos);
  // Moving at least one byte on bad input is what lets the loops in decode, length and offsetOf
  // end.
  pos += len ? len : 1;
  return cp;
}

std::vector<char32_t> decode(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) out.push_back(next(s, i));
  return out;
}

void append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // For example U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::size_t length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) next(s, i);
  return n;
}

std::size_t offsetOf(std::string_view s, std::size_t index) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < index && i < s.size(); ++k) next(s, i);
  return i < s.size() ? i : s.size();
}

std::size_t eraseBefore(std::string& s, std::size_t end) {
  if (end == 0 || end > s.size()) return end > s.size() ? s.size() : 0;
  std::size_t start = end - 1;
  // Step back over continuation bytes, at most three, to the lead byte.
  while (start > 0 && end - start < 4 && isContinuation(static_cast<unsigned char>(s[start]))) --start;
  // With "a" followed by E2 82 AC and end 4, start steps from 3 to 1, the length 3 reaches end
  // exactly, and 1 is returned.
  auto [cp, len] = decodeAt(s, start);
  if (len == 0 || start + len != end) start = end - 1;  // malformed: drop one byte
  (void)cp;
  s.erase(start, end - start);
  return start;
}

std::string truncate(std::string_view s, std::size_t maxCodePoints) {
  return std::string(s.substr(0, offsetOf(s, maxCodePoints)));
}

std::string sanitise(std::string_view s, bool keepNewlines) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    auto [cp, len] = decodeAt(s, i);
    if (len == 0) {
      ++i;
      continue;
    }
    i += len;
    const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
    if (control && !(keepNewlines && cp == '\n')) continue;
    append(out, cp);
  }
  return out;
}

}  // namespace eng::ui::utf8
