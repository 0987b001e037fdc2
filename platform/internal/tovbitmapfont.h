#pragma once
#include <vector>

#include "tovfont.h"
#include "tovrawimage.h"

// The bitmap font of ".BFT" files (platform/FORMATS.md): one-bit glyphs of one
// height. Its glyph images are RGB565 in the font's colour on 0 (transparent); a
// black font draws its glyph images in 0x0020, the darkest colour that is not 0, so
// that its glyphs stay visible to those who copy them; TextOut paints them in the
// exact colour (the font is colorable from the start). All glyphs share one sheet of
// at most 4096 x 4096 pixels.
class TOV_API TOVBitmapFont : public TOVFont {
public:
    static TOVBitmapFont* Create();

    int LoadFmFile(const TOVString& path) override;
    // Loads ".BFT" bytes already in memory, with the same checks.
    int LoadFromBytes(const uint8_t* data, size_t size);

    // Glyph images are drawn in the current colour when they are asked for.
    int GetCharInfo(int code, TOVCharInfo* info) override;
    // As the font's, with no glyph image drawn for measuring, and for painting
    // through the images' coverage (colorable) only those never drawn.
    int TextOut(TOVCanvas* canvas, int x, int y, const TOVString& text) override;
    TOVPoint GetTextExtent(const TOVString& text) override;

    void Free() override;
    void Releasei() override { delete this; }

    // The ink colour of the glyph images for a font colour.
    static uint16_t InkOf(uint32_t colour) { return (colour & 0xFFFF) ? static_cast<uint16_t>(colour) : 0x0020; }

protected:
    TOVBitmapFont();

private:
    struct Glyph {
        uint16_t code;
        uint8_t width;
        int32_t maskOffset;  // from maskBase: height rows of (width + 7) / 8 bytes
        int32_t atlasX, atlasY;
        uint16_t inkDrawn;   // the ink the glyph's atlas cell holds; 0 = not drawn yet
    };
    // What a glyph image must hold when GetCharInfo gives it.
    enum class Need { INK, COVERAGE, NOTHING };

    int Parse(const uint8_t* data, size_t size);
    // Loads the bytes; the font keeps owned's block (swapped out) or a copy of them.
    int Load(const uint8_t* data, size_t size, std::vector<uint8_t>* owned);
    void Reset();
    Glyph* Find(int code);
    void Paint(Glyph& g);

    std::vector<Glyph> glyphs;   // ascending codes
    std::vector<uint8_t> masks;  // the font file's bytes, its masks from maskBase
    size_t maskBase = 0;
    TOVRawImage* atlas = nullptr;  // made when first drawn in
    int32_t atlasWidth = 0;
    int32_t atlasHeight = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    Need need = Need::INK;
};
