#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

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

// The high 16 bits of a 16 x 16-bit product: one instruction per 16-bit lane when a
// loop over blocks of pixels is turned into vector code.
inline constexpr uint16_t TOVMulHigh16(uint16_t a, uint16_t b)
{
    return static_cast<uint16_t>((static_cast<uint32_t>(a) * b) >> 16);
}

// x / 15, exact for x up to 4693 (every sum the 4-bit blends form stays below 3376).
inline constexpr uint16_t TOVDiv15(uint16_t x) { return TOVMulHigh16(x, 4370); }

// RGB565 dst and src mixed by a source alpha of 0..15: each channel
// (src * alpha + dst * (15 - alpha)) / 15, so 0 keeps dst and 15 gives src.
inline constexpr uint16_t TOVBlend565(uint16_t dst, uint16_t src, int alpha)
{
    if (alpha >= 15) return src;
    auto mix = [alpha](int d, int s) { return (s * alpha + d * (15 - alpha)) / 15; };
    return static_cast<uint16_t>(mix(dst >> 11, src >> 11) << 11 | mix(dst >> 5 & 0x3F, src >> 5 & 0x3F) << 5 |
                                 mix(dst & 0x1F, src & 0x1F));
}

// Pixels in a block of the fast paths. Their blocks are plain loops of a fixed length
// with 16-bit lanes, which the compiler turns into vector code without a remainder:
// TOV_PIXEL_BLOCK pixels, then TOV_PIXEL_SHORT_BLOCK for what is left.
inline constexpr int TOV_PIXEL_BLOCK = 32;
inline constexpr int TOV_PIXEL_SHORT_BLOCK = 8;

// Runs block.template operator()<N>(i) for each whole block from 0 (N is
// TOV_PIXEL_BLOCK, then TOV_PIXEL_SHORT_BLOCK) and pixel(i) for each pixel after the
// last block, pixel being the per-pixel rule the blocks must agree with.
template <class Block, class Pixel>
inline void TOVPixelBlocks(int n, Block block, Pixel pixel)
{
    int i = 0;
    for (; i + TOV_PIXEL_BLOCK <= n; i += TOV_PIXEL_BLOCK) block.template operator()<TOV_PIXEL_BLOCK>(i);
    for (; i + TOV_PIXEL_SHORT_BLOCK <= n; i += TOV_PIXEL_SHORT_BLOCK)
        block.template operator()<TOV_PIXEL_SHORT_BLOCK>(i);
    for (; i < n; ++i) pixel(i);
}

// Pixel i of little-endian 16-bit pixels, as run-length pictures hold them: on a
// little-endian host a plain load, which vector code can use.
inline uint16_t TOVLoadLePixel(const uint8_t* pixels, int i)
{
    if constexpr (std::endian::native == std::endian::little) {
        uint16_t v;
        std::memcpy(&v, pixels + 2 * i, sizeof v);
        return v;
    } else {
        return static_cast<uint16_t>(pixels[2 * i] | pixels[2 * i + 1] << 8);
    }
}
