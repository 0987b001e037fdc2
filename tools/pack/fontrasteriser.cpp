/*
 * Turns a font file into one-bit glyphs in two steps. Rasterise asks FreeType for each code's
 * bitmap, sets it on a grid of zeros one cell high and collects the glyphs in ascending code
 * order; FontFile then packs those grids to bits and lays out the file. FreeType measures in 1/64
 * pixel, so metrics and advances are rounded to whole pixels first. Glyph widths stay at or below
 * 255, since the file gives them one byte.
 */
#include "fontrasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>

#include "bytewriter.h"

namespace {

const char BFT_MAGIC[4] = {'T', 'B', 'F', 'T'};
const uint32_t BFT_VERSION = 1;
const int MAX_CELL = 255;

// Owns the FreeType library and face for the length of one rasterisation.
struct FaceHolder {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FaceHolder()
    {
        // The face goes first: FT_Done_FreeType also destroys the library's faces, so the other
        // order would release a face that is already gone.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::string CodeName(uint16_t code)
{
    const char* digits = "0123456789ABCDEF";
    std::string s = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) s += digits[code >> shift & 15];
    return s;
}

// Rounds 26.6 fixed point up to whole pixels: 720 (11.25 pixels) gives 783 >> 6 = 12.
int CeilPixels(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }

// Whether the rendered bitmap's pixel (x, y) is ink.
bool Inked(const FT_Bitmap& b, unsigned x, unsigned y, int threshold)
{
    // A negative pitch means the rows lie bottom-up in memory, so the top row is the last one: of
    // 3 rows, y = 0 reads the row at 2 * -pitch.
    const unsigned char* row = b.pitch >= 0 ? b.buffer + static_cast<size_t>(y) * b.pitch
                                            : b.buffer + static_cast<size_t>(b.rows - 1 - y) * -b.pitch;
    // Eight pixels a byte, leftmost in the high bit: x = 10 tests 0x20 in byte 1.
    if (b.pixel_mode == FT_PIXEL_MODE_MONO) return row[x >> 3] & (0x80 >> (x & 7));
    return row[x] >= threshold;
}

}  // namespace

std::vector<uint16_t> FontRasteriser::DefaultCodes()
{
    std::vector<uint16_t> codes;
    for (uint16_t c = 0x20; c <= 0x7E; ++c) codes.push_back(c);
    for (uint16_t c = 0xA0; c <= 0xFF; ++c) codes.push_back(c);
    for (uint16_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC}) codes.push_back(c);
    return codes;
}

int FontRasteriser::Rasterise(const std::string& fontPath, const Options& options, RasterFont& out,
                              std::string& error)
{
    out = RasterFont();
    if (options.pixelSize < 4 || options.pixelSize > 200 || options.cellHeight < 0 ||
        options.cellHeight > MAX_CELL || options.baseline < 0 || options.threshold < 0 || options.threshold > 255) {
        error = "font options out of range";
        return -1;
    }
    FaceHolder f;
    if (FT_Init_FreeType(&f.library) != 0 || FT_New_Face(f.library, fontPath.c_str(), 0, &f.face) != 0) {
        error = fontPath + ": not a font FreeType can read";
        return -1;
    }
    if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(options.pixelSize)) != 0) {
        error = fontPath + ": cannot be set to " + std::to_string(options.pixelSize) + " pixels";
        return -1;
    }
    const FT_Size_Metrics& m = f.face->size->metrics;
    const int baseline = options.baseline ? options.baseline : CeilPixels(m.ascender);
    // The descender is negative below the baseline, hence the sign change. Metrics of 640 and -170
    // give a baseline of 10 and 3 rows below it, so 13 rows.
    const int height = options.cellHeight ? options.cellHeight : baseline + CeilPixels(-m.descender);
    if (height < 1 || height > MAX_CELL) {
        error = "cell height " + std::to_string(height) + " (1 to 255)";
        return -1;
    }
    // Inked goes by the bitmap's own pixel mode, so the threshold counts only for bitmaps with a
    // byte per pixel.
    const FT_Int32 flags = FT_LOAD_RENDER | (options.threshold ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);

    std::vector<uint16_t> codes = options.codes.empty() ? DefaultCodes() : options.codes;
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    for (uint16_t code : codes) {
        if (code != 0x20 && FT_Get_Char_Index(f.face, code) == 0) continue;
        if (FT_Load_Char(f.face, code, flags) != 0) {
            error = fontPath + ": glyph " + CodeName(code) + " cannot be rendered";
            return -1;
        }
        const FT_GlyphSlot slot = f.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // Rounds to the nearest pixel: 400 (6.25) gives 6, 416 (6.5) gives 7.
        int advance = static_cast<int>((slot->advance.x + 32) >> 6);
        // Ink left of the pen moves the whole glyph right. With bitmap_left -2, a bitmap 9 wide
        // and an advance of 6, shift is 2, left is 0 and width is max(8, 9) = 9.
        int shift = slot->bitmap_left < 0 ? -slot->bitmap_left : 0;
        int left = slot->bitmap_left + shift;
        int width = std::max(advance + shift, left + static_cast<int>(bitmap.width));
        if (width <= 0) continue;  // marks without an advance are not drawn on their own
        if (width > MAX_CELL) {
            error = fontPath + ": glyph " + CodeName(code) + " is wider than 255 pixels";
            return -1;
        }
        FontGlyph g;
        g.code = code;
        g.width = static_cast<uint8_t>(width);
        g.ink.assign(static_cast<size_t>(width) * height, 0);
        // bitmap_top counts rows from the baseline up to the bitmap's top: baseline 10 and
        // bitmap_top 8 start the ink at row 2.
        const int top = baseline - slot->bitmap_top;
        for (unsigned y = 0; y < bitmap.rows; ++y) {
            int row = top + static_cast<int>(y);
            if (row < 0 || row >= height) continue;
            for (unsigned x = 0; x < bitmap.width; ++x)
                if (Inked(bitmap, x, y, options.threshold)) g.ink[static_cast<size_t>(row) * width + left + x] = 1;
        }
        out.glyphs.push_back(std::move(g));
    }
    if (out.glyphs.empty()) {
        error = fontPath + ": none of the codes has a glyph";
        return -1;
    }
    out.cellHeight = height;
    // A missing glyph advances as far as a digit, or as the first glyph.
    out.cellWidth = out.glyphs.front().width;
    for (const FontGlyph& g : out.glyphs)
        if (g.code == '0') out.cellWidth = g.width;
    return 0;
}

std::vector<uint8_t> FontRasteriser::FontFile(const RasterFont& font)
{
    std::vector<uint8_t> masks;
    // Maps a mask to its byte offset in masks. Glyphs of different widths may share one when their
    // packed bytes agree, as each record keeps its own width.
    std::map<std::vector<uint8_t>, uint32_t> stored;
    std::vector<uint32_t> offsets;
    for (const FontGlyph& g : font.glyphs) {
        const size_t rowBytes = (g.width + 7u) / 8u;
        std::vector<uint8_t> mask(rowBytes * font.cellHeight, 0);
        for (int y = 0; y < font.cellHeight; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.ink[static_cast<size_t>(y) * g.width + x]) mask[y * rowBytes + x / 8] |= 0x80 >> (x % 8);
        auto [it, added] = stored.emplace(mask, static_cast<uint32_t>(masks.size()));
        if (added) masks.insert(masks.end(), mask.begin(), mask.end());
        offsets.push_back(it->second);
    }
    ByteWriter out;
    out.Tag(BFT_MAGIC);
    out.U32(BFT_VERSION);
    out.I32(font.cellWidth);
    out.I32(font.cellHeight);
    out.U32(static_cast<uint32_t>(font.glyphs.size()));
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        out.U16(font.glyphs[i].code);
        out.U8(font.glyphs[i].width);
        out.U8(0);
        // The offset counts from the first mask byte, not from the start of the file.
        out.U32(offsets[i]);
    }
    out.Append(masks);
    return out.Take();
}
