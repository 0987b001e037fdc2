/*
 * Carries one formatter argument as a kind plus either a 64-bit value or a borrowed text pointer,
 * which must outlive the formatting.
 */
#pragma once
#include <cstdint>
#include <type_traits>

// One typed argument of the text formatter.
struct TOVFormatArg {
    enum Kind { NONE, INT, UINT, TEXT };
    Kind kind = NONE;
    int64_t value = 0;
    const char16_t* text = nullptr;

    TOVFormatArg() = default;
    // A null text becomes an empty one, so the formatter can read it unchecked.
    TOVFormatArg(const char16_t* s) : kind(TEXT), text(s ? s : u"") {}
    TOVFormatArg(char16_t* s) : TOVFormatArg(static_cast<const char16_t*>(s)) {}
    template <class T, class = std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>>
    TOVFormatArg(T v)
    {
        if constexpr (std::is_enum_v<T>) {
            kind = INT;
            value = static_cast<int64_t>(v);
        } else if constexpr (std::is_signed_v<T>) {
            kind = INT;
            value = static_cast<int64_t>(v);
        } else {
            kind = UINT;
            // Keeps the bit pattern; the formatter casts it back to unsigned.
            value = static_cast<int64_t>(static_cast<uint64_t>(v));
        }
    }
};

