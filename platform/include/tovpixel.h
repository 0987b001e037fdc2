#pragma once
#include <cstdint>

// Conversions between 8-bit channels and the platform's 16-bit pixels: RGB565 (red
// 15..11, green 10..5, blue 4..0) and ARGB4444 (alpha 15..12, then red, green, blue).
// A channel that changes range goes to the nearest level of the new range.

// v in 0..fromMax as the nearest level of 0..toMax.
inline constexpr uint32_t TOVScaleChannel(uint32_t v, uint32_t fromMax, uint32_t toMax)
{
    return (v * toMax + fromMax / 2) / fromMax;
}

inline constexpr uint16_t TOVRgb888ToRgb565(uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<uint16_t>(TOVScaleChannel(r, 255, 31) << 11 | TOVScaleChannel(g, 255, 63) << 5 |
                                 TOVScaleChannel(b, 255, 31));
}

// A 0xRRGGBB colour as RGB565.
inline constexpr uint16_t TOVRgbToRgb565(uint32_t rgb)
{
    return TOVRgb888ToRgb565(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

// An RGB565 pixel as 0xRRGGBB, each channel at its nearest 8-bit level; turned back
// with TOVRgbToRgb565 it gives the same pixel.
inline constexpr uint32_t TOVRgb565ToRgb(uint16_t p)
{
    return TOVScaleChannel(p >> 11, 31, 255) << 16 | TOVScaleChannel(p >> 5 & 0x3F, 63, 255) << 8 |
           TOVScaleChannel(p & 0x1F, 31, 255);
}

inline constexpr uint16_t TOVArgb8888ToArgb4444(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<uint16_t>(TOVScaleChannel(a, 255, 15) << 12 | TOVScaleChannel(r, 255, 15) << 8 |
                                 TOVScaleChannel(g, 255, 15) << 4 | TOVScaleChannel(b, 255, 15));
}

// The colour of an ARGB4444 pixel as RGB565; its alpha is dropped.
inline constexpr uint16_t TOVArgb4444ToRgb565(uint16_t p)
{
    return static_cast<uint16_t>(TOVScaleChannel(p >> 8 & 0xF, 15, 31) << 11 | TOVScaleChannel(p >> 4 & 0xF, 15, 63) << 5 |
                                 TOVScaleChannel(p & 0xF, 15, 31));
}

// An RGB565 pixel as opaque ARGB4444: the four high bits of each channel, the overlay
// layer's defined rule (for red and blue it is also the nearest level; for green it
// may be one level above it).
inline constexpr uint16_t TOVRgb565ToArgb4444(uint16_t p)
{
    return static_cast<uint16_t>(0xF000 | (p >> 12 & 0xF) << 8 | (p >> 7 & 0xF) << 4 | (p >> 1 & 0xF));
}
