#pragma once

namespace quorvane::test {

// True in a build instrumented by AddressSanitizer or ThreadSanitizer. Such a
// build routes every allocation through the sanitizer's own allocator and is
// many times slower, unevenly so: a test that compares timings is skipped
// there (GCC names the sanitizers by macros, clang by __has_feature).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

} // namespace quorvane::test
