#pragma once

// STAKKO_ADDRESS_SANITIZER is 1 in a program built with AddressSanitizer,
// whichever compiler built it (GCC says so with __SANITIZE_ADDRESS__, older
// clang only through __has_feature), and 0 otherwise.
#if defined(__SANITIZE_ADDRESS__)
#define STAKKO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STAKKO_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef STAKKO_ADDRESS_SANITIZER
#define STAKKO_ADDRESS_SANITIZER 0
#endif
