#pragma once
#include <cstdint>

#include "qevpnxframe.h"

// The library's own colours (0xRRGGBB), used where a package leaves a colour to the
// node's kind: dark green felt with gold accents, as the game's pictures.
namespace qevtheme {

inline constexpr uint32_t TEXT = 0xF8F8F4;
inline constexpr uint32_t DARK_TEXT = 0x082818;
inline constexpr uint32_t FORM_BACK = 0x103422;
inline constexpr uint32_t BORDER = 0xD4A846;
inline constexpr uint32_t INNER_BORDER = 0x805C20;
inline constexpr uint32_t BUTTON_BACK = 0x0E3E26;
inline constexpr uint32_t BUTTON_BORDER = 0x805C20;
inline constexpr uint32_t HIGHLIGHT = 0xD4A846;
inline constexpr uint32_t WELL = 0x081E14;
inline constexpr uint32_t THUMB = 0x9C7430;
inline constexpr uint32_t DISABLED = 0x868686;

// The colour itself, or the fallback when the package left it to the library.
inline constexpr uint32_t Or(uint32_t colour, uint32_t fallback) { return colour == QEVDESC_COLOR_DEFAULT ? fallback : colour; }

}  // namespace qevtheme
