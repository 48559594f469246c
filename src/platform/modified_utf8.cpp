/*
 * Converts text between standard and modified UTF-8 one code point at a time. Both directions
 * share decode, which validates the bytes and moves the position past what it consumed; its flag
 * selects which of the two forms it accepts. fromUtf8 splits characters above the BMP into
 * surrogates and toUtf8 joins them again. Since decode moves forward by at least one byte even on
 * bad input, both loops end.
 */
#include "platform/modified_utf8.h"

#include <cstdint>

namespace mutf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one standard UTF-8 character at `pos`, advancing past it. Accepts only the shortest
// form and no surrogates; on error advances one byte and returns U+FFFD. With `modified` true the
// two-byte form C0 80 (NUL) and three-byte surrogates are accepted as Java writes them.
char32_t decode(std::string_view s, std::size_t& pos, bool modified) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0 && !modified) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    ++pos;
    return kReplacement;
  }
  // Tested before the continuation bytes are read, so a truncated sequence does not read past the
  // end. Only its first byte is consumed; the rest is decoded afresh.
  if (pos + static_cast<std::size_t>(len) > s.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < len; ++i) {
    const unsigned char b = byte(pos + static_cast<std::size_t>(i));
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  const bool javaNul = modified && len == 2 && cp == 0;
  // C1 81, for example, gives cp 0x41, which is below 0x80 and so overlong for two bytes.
  const bool overlong = (len == 2 && cp < 0x80 && !javaNul) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || cp > 0x10FFFF || (surrogate && !modified)) {
    ++pos;
    return kReplacement;
  }
  pos += static_cast<std::size_t>(len);
  return cp;
}

void put3(std::string& out, char32_t cp) {
  out += static_cast<char>(0xE0 | (cp >> 12));
  out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (cp & 0x3F));
}

void putUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    put3(out, cp);
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string fromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 2);
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = decode(utf8, pos, false);
    if (cp == 0) {
      out += '\xC0';
      out += '\x80';
    } else if (cp >= 0x10000) {
      // For U+1F600, v is 0xF600: the high surrogate is D800 + 3D = D83D and the low one DC00 +
      // 200 = DE00.
      const char32_t v = cp - 0x10000;
      put3(out, 0xD800 + (v >> 10));
      put3(out, 0xDC00 + (v & 0x3FF));
    } else {
      putUtf8(out, cp);
    }
  }
  return out;
}

std::string toUtf8(std::string_view modified) {
  std::string out;
  out.reserve(modified.size());
  for (std::size_t pos = 0; pos < modified.size();) {
    char32_t cp = decode(modified, pos, true);
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      // Looks ahead on a copy of pos. When no low surrogate follows, pos stays put and the next
      // round decodes that character instead of losing it.
      std::size_t next = pos;
      const char32_t low = next < modified.size() ? decode(modified, next, true) : 0;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        pos = next;
      } else {
        cp = kReplacement;
      }
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    putUtf8(out, cp);
  }
  return out;
}

}  // namespace mutf8
