#pragma once
// Whether this build runs the game much slower than a plain one: under AddressSanitizer, or under
// the emulator of a cross build (the arm64 one runs the game about ten times slower).

namespace e2e {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

inline constexpr bool kEmulated = sizeof(BM_EMULATOR) > 1;

}  // namespace e2e
