#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One glyph of a bitmap font: its advance and its ink, cell height rows of width
// pixels (1 = ink).
struct FontGlyph {
    uint16_t code = 0;
    uint8_t width = 0;
    std::vector<uint8_t> ink;
};

// A bitmap font: every glyph is one cell high; the cell width is the advance of a
// missing glyph.
struct RasterFont {
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    std::vector<FontGlyph> glyphs;  // ascending codes
};

// Rasterises a TrueType font with FreeType into one-bit glyphs and writes them as a
// bitmap font file (".BFT").
class FontRasteriser {
public:
    struct Options {
        int pixelSize = 11;    // the font's em in pixels
        int cellHeight = 0;    // 0: the font's ascent plus descent
        int baseline = 0;      // row of the baseline from the top; 0: the font's ascent
        int threshold = 0;     // 0: hinted one-bit rendering; 1..255: anti-aliased coverage at or above it is ink
        std::vector<uint16_t> codes;  // empty: DefaultCodes()
    };

    // Printable ASCII, Latin-1 and the common typographic marks (dashes, quotes,
    // bullet, ellipsis, euro sign).
    static std::vector<uint16_t> DefaultCodes();

    // 0, or -1 with the reason. Codes the font has no glyph for are left out; glyph
    // ink that reaches left of its pen position or beyond its advance widens the
    // glyph, so no ink is cut; ink above or below the cell is cut.
    static int Rasterise(const std::string& fontPath, const Options& options, RasterFont& out, std::string& error);
    // The ".BFT" bytes of a font; equal masks are stored once.
    static std::vector<uint8_t> FontFile(const RasterFont& font);
};
