/*
 * Loads a font of one-bit glyph masks and paints its glyphs on demand into one shared RGB565
 * sheet. Parse checks the records and gives each glyph its place in the sheet, while the masks
 * stay in memory as file bytes. GetCharInfo looks a glyph up and paints it if its pixels do not
 * suit the present need. TextOut and GetTextExtent set that need around the base class's call and
 * put it back to INK afterwards.
 */
#include "tovbitmapfont.h"

#include <new>

#include "tovbytereader.h"
#include "tovbytes.h"
#include "tovfile.h"

namespace {

const char BFT_MAGIC[4] = {'T', 'B', 'F', 'T'};
const uint32_t BFT_VERSION = 1;
const size_t BFT_HEADER = 20;
const size_t BFT_GLYPH = 8;
const uint32_t BFT_MAX_GLYPHS = 65536;
const int32_t SHEET_WIDTH = TOVImage::MAX_SIDE;

}  // namespace

TOVBitmapFont::TOVBitmapFont() { colorable = 1; }

TOVBitmapFont* TOVBitmapFont::Create() { return new (std::nothrow) TOVBitmapFont(); }

// Leaves an empty font: with cellWidth at 0, GetCharInfo refuses every code until a load succeeds.
void TOVBitmapFont::Reset()
{
    if (atlas) atlas->Release();
    atlas = nullptr;
    glyphs.clear();
    masks.clear();
    maskBase = 0;
    cellWidth = cellHeight = 0;
    atlasWidth = atlasHeight = 0;
}

void TOVBitmapFont::Free() { Reset(); }

// The members are set only after every record has passed, so a refusal on the way leaves them as
// they were.
int TOVBitmapFont::Parse(const uint8_t* data, size_t size)
{
    TOVByteReader r(data, data ? size : 0);
    r.Magic(BFT_MAGIC);
    uint32_t version = r.U32();
    uint32_t cw = r.U32(), ch = r.U32(), count = r.U32();
    if (r.Failed() || version != BFT_VERSION || cw < 1 || cw > 255 || ch < 1 || ch > 255 || count > BFT_MAX_GLYPHS ||
        !TOVByteReader::Span(BFT_HEADER, static_cast<uint64_t>(count) * BFT_GLYPH, size))
        return -1;
    const size_t maskStart = BFT_HEADER + static_cast<size_t>(count) * BFT_GLYPH;
    const size_t maskSize = size - maskStart;

    std::vector<Glyph> list(count);
    int32_t x = 0, y = 0, sheetHeight = count ? static_cast<int32_t>(ch) : 0;
    // The header's check covers every glyph record: they are read without a bound each.
    const uint8_t* record = data + BFT_HEADER;
    for (uint32_t i = 0; i < count; ++i, record += BFT_GLYPH) {
        Glyph& g = list[i];
        g.code = TOVLoadU16(record);
        g.width = record[2];
        const uint32_t offset = TOVLoadU32(record + 4);
        // Mask rows are whole bytes: a glyph 10 wide in a cell 12 high takes 12 * 2 = 24 bytes.
        uint64_t bytes = static_cast<uint64_t>(ch) * ((g.width + 7u) / 8u);
        // Codes must rise strictly, without duplicates, because Find searches by halves.
        if ((i > 0 && g.code <= list[i - 1].code) || !TOVByteReader::Span(offset, bytes, maskSize)) return -1;
        g.maskOffset = static_cast<int32_t>(offset);
        // Glyphs fill the sheet left to right in rows of the cell's height; one that would pass
        // the right edge starts the next row.
        if (x + g.width > SHEET_WIDTH) {
            x = 0;
            y += static_cast<int32_t>(ch);
            sheetHeight = y + static_cast<int32_t>(ch);
            if (sheetHeight > TOVImage::MAX_SIDE) return -1;
        }
        g.atlasX = x;
        g.atlasY = y;
        g.inkDrawn = 0;
        x += g.width;
    }
    maskBase = maskStart;
    glyphs.swap(list);
    // The sheet is made when a glyph image is first drawn: a font of many glyphs has
    // a large one, and many fonts are loaded that draw few glyphs or none.
    atlasWidth = y > 0 ? SHEET_WIDTH : (x > 0 ? x : 1);
    // Both sides are at least 1, even for a font without glyphs.
    atlasHeight = sheetHeight > 0 ? sheetHeight : 1;
    cellWidth = static_cast<int32_t>(cw);
    cellHeight = static_cast<int32_t>(ch);
    return 0;
}

int TOVBitmapFont::LoadFromBytes(const uint8_t* data, size_t size) { return Load(data, size, nullptr); }

// With owned, data may point into that vector: the swap comes after Parse is done with the bytes
// and spares a copy. An exception, such as running out of memory, counts as a failed load, and any
// failure leaves the font empty.
int TOVBitmapFont::Load(const uint8_t* data, size_t size, std::vector<uint8_t>* owned)
{
    Reset();
    int result;
    try {
        result = Parse(data, size);
        // The masks stay in the file's bytes: a file read for the font is kept as it is.
        if (result == 0 && owned)
            masks.swap(*owned);
        else if (result == 0)
            masks.assign(data, data + size);
    } catch (...) {
        result = -1;
    }
    if (result != 0) Reset();
    return result;
}

int TOVBitmapFont::LoadFmFile(const TOVString& path)
{
    std::vector<uint8_t> bytes;
    if (TOVFile::ReadAll(path, bytes) != TOVFile::READ_OK) {
        Reset();
        return -1;
    }
    return Load(bytes.data(), bytes.size(), &bytes);
}

// Finds the first code not below the one sought, then tests it for equality. The pointer goes
// stale with the next load.
TOVBitmapFont::Glyph* TOVBitmapFont::Find(int code)
{
    size_t lo = 0, hi = glyphs.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (glyphs[mid].code < code)
            lo = mid + 1;
        else
            hi = mid;
    }
    return (lo < glyphs.size() && glyphs[lo].code == code) ? &glyphs[lo] : nullptr;
}

// Needs the sheet to exist. Uncovered pixels are written as 0, so painting again in another ink
// leaves nothing of the old one. Pixel 9 of a row is in byte 1, shifted down by 7 - 1 = 6.
void TOVBitmapFont::Paint(Glyph& g)
{
    uint16_t ink = InkOf(colour);
    // masks holds the whole file, so maskBase skips the header and glyph records.
    const uint8_t* mask = masks.data() + maskBase + g.maskOffset;
    int rowBytes = (g.width + 7) / 8;
    for (int y = 0; y < cellHeight; ++y) {
        uint16_t* out = atlas->PixelAt(g.atlasX, g.atlasY + y);
        const uint8_t* bits = mask + static_cast<size_t>(y) * static_cast<size_t>(rowBytes);
        for (unsigned x = 0; x < static_cast<unsigned>(g.width); ++x)
            out[x] = (bits[x >> 3] >> (7 - (x & 7)) & 1) ? ink : 0;  // the leftmost pixel in the high bit
    }
    g.inkDrawn = ink;
}

int TOVBitmapFont::GetCharInfo(int code, TOVCharInfo* info)
{
    if (!info || cellWidth <= 0) return -1;
    // Code -1 asks for the cell's size alone and gives no image.
    if (code == -1) {
        info->image = nullptr;
        info->pos = TOVPoint(0, 0);
        info->size = TOVPoint(cellWidth, cellHeight);
        return 0;
    }
    Glyph* g = Find(code);
    if (!g) return -1;
    // Every ink is nonzero: an image drawn in any ink has the glyph's coverage.
    const bool stale = need == Need::INK ? g->inkDrawn != InkOf(colour) : need == Need::COVERAGE && g->inkDrawn == 0;
    if (need != Need::NOTHING && !atlas) {
        atlas = TOVRawImage::Create(atlasWidth, atlasHeight, TOVIMGFMT_RGB565);
        if (!atlas) return -1;
    }
    if (g->width > 0 && stale) Paint(*g);
    // No reference is added for the caller. When only measuring, this may be null or lack the
    // glyph's pixels.
    info->image = atlas;
    info->pos = TOVPoint(g->atlasX, g->atlasY);
    info->size = TOVPoint(g->width, cellHeight);
    return 0;
}

int TOVBitmapFont::TextOut(TOVCanvas* canvas, int x, int y, const TOVString& text)
{
    // A colorable font paints the nonzero pixels of its images in the colour.
    need = colorable ? Need::COVERAGE : Need::INK;
    const int width = TOVFont::TextOut(canvas, x, y, text);
    need = Need::INK;
    return width;
}

// Measuring neither makes the sheet nor paints a glyph.
TOVPoint TOVBitmapFont::GetTextExtent(const TOVString& text)
{
    need = Need::NOTHING;
    const TOVPoint size = TOVFont::GetTextExtent(text);
    need = Need::INK;
    return size;
}
