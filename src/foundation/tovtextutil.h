#pragma once
#include <cstdint>

// Zero-terminated UTF-16 text helpers.
class TOVTextUtil {
public:
    static int Strlen(const char16_t* s);
    // Copies up to n units, stopping at a terminator and padding the rest with 0.
    static char16_t* Strncpy(char16_t* dst, const char16_t* src, int n);
    static int Strcmp(const char16_t* a, const char16_t* b);
    static const char16_t* Strstr(const char16_t* text, const char16_t* part);
    // Decimal text to number: optional spaces and sign, then digits; stops at the
    // first other unit. Values beyond the type wrap as in two's complement.
    static int Atoi(const char16_t* s);
    static uint32_t Atou(const char16_t* s);
    // Number to decimal units, a '-' first when negative, without a terminator: at
    // most DECIMAL_UNITS of them. Returns the units written.
    static constexpr int DECIMAL_UNITS = 11;
    static int Itoa(int32_t value, char16_t* out);
    static int Utoa(uint32_t value, char16_t* out);
    // UTF-8 bytes (n of them, zero bytes included, or up to the terminator when
    // n < 0) to at most capacity - 1 units and a terminator; a malformed byte, an
    // overlong form, a surrogate and a code point above U+10FFFF become U+FFFD, and
    // a surrogate pair is never cut. Returns the units written.
    static int Utf8ToUtf16(const char* s, int n, char16_t* out, int capacity);
    // UTF-16 to UTF-8 with the same rules; returns the bytes written.
    static int Utf16ToUtf8(const char16_t* s, char* out, int capacity);
};
