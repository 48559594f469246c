#pragma once
// Java's "modified UTF-8", the encoding NewStringUTF and GetStringUTFChars use: U+0000 is written
// as the two bytes C0 80, and characters outside the BMP are written as their UTF-16 surrogate
// pair, each surrogate encoded on its own in three bytes (six bytes per character, never four).
#include <string>
#include <string_view>

namespace mutf8 {

// Standard UTF-8 to modified UTF-8. Malformed input (stray continuation bytes, overlong forms,
// encoded surrogates, truncated sequences) becomes U+FFFD, so the result is always valid for JNI.
std::string fromUtf8(std::string_view utf8);

// Modified UTF-8 back to standard UTF-8: C0 80 becomes U+0000 and a surrogate pair becomes one
// four-byte character. A lone surrogate or malformed byte becomes U+FFFD.
std::string toUtf8(std::string_view modified);

}  // namespace mutf8
