// The ".BFT" bitmap font: its reader, its glyphs and cell, and the font base's
// measuring and drawing through GetCharInfo.
#include <functional>

#include "platformfixtures.h"
#include "scratch.h"
#include "tovbitmapfont.h"
#include "tovcanvas.h"
#include "tovcharinfo.h"

namespace {

// A 3-pixel-high fixture font: 'A' 3 wide, 'b' 2 wide, a space of width 2, cell 4 x 3.
Bytes FixtureFont()
{
    return FontFile(4, 3,
                    {
                        {u' ', {"..", "..", ".."}},
                        {u'A', {".#.", "#.#", "###"}},
                        {u'b', {"#.", "##", "##"}},
                    });
}

TOVBitmapFont* LoadFont(const Bytes& bytes)
{
    TOVBitmapFont* font = TOVBitmapFont::Create();
    EXPECT_EQ(font->LoadFromBytes(bytes.data(), bytes.size()), 0);
    return font;
}

TEST(TOVFontLayout, VirtualSlotsKeepTheirOrderForSubclasses)
{
    EXPECT_EQ(SlotOf(&TOVFont::Free), 0);
    EXPECT_EQ(SlotOf(&TOVFont::Releasei), 1);
    const int firstAfterDestructor = 4;
    int slot = firstAfterDestructor;
    EXPECT_EQ(SlotOf(&TOVFont::SaveToFile), slot++);
    EXPECT_EQ(SlotOf(&TOVFont::LoadFmFile), slot++);
    EXPECT_EQ(SlotOf(&TOVFont::SetStyle), slot++);
    EXPECT_EQ(SlotOf(&TOVFont::SetSize), slot++);
    EXPECT_EQ(SlotOf(&TOVFont::SetSpacing), slot++);
    EXPECT_EQ(SlotOf(&TOVFont::GetCharInfo), slot++);
    EXPECT_EQ(SlotOf(&TOVFont::SetColor), slot++);
    EXPECT_EQ(SlotOf(&TOVFont::GetColor), slot++);
    EXPECT_EQ(SlotOf(&TOVFont::GetHeight), slot++);
    EXPECT_EQ(SlotOf(&TOVFont::SetColorable), slot++);
    EXPECT_EQ(SlotOf(&TOVFont::SetPad), slot++);
    EXPECT_EQ(SlotOf(&TOVFont::GetPad), slot++);
    EXPECT_EQ(SlotOf(&TOVFont::TextOut), slot++);
    EXPECT_EQ(SlotOf(&TOVFont::GetTextExtent), slot++);
}

TEST(TOVFontLayout, CharInfoStartsEmpty)
{
    TOVCharInfo c;
    EXPECT_EQ(c.image, nullptr);
    EXPECT_EQ(c.size.x + c.size.y + c.pos.x + c.pos.y, 0);
}

TEST(TOVBitmapFontFile, GlyphsAreImagesInTheFontColour)
{
    TOVBitmapFont* font = LoadFont(FixtureFont());
    TOVCharInfo cell;
    ASSERT_EQ(font->GetCharInfo(-1, &cell), 0);
    EXPECT_EQ(cell.size.x, 4);
    EXPECT_EQ(cell.size.y, 3);
    EXPECT_EQ(cell.image, nullptr);
    EXPECT_EQ(font->GetHeight(), 3);

    font->SetColor(0xF800);
    TOVCharInfo a;
    ASSERT_EQ(font->GetCharInfo(u'A', &a), 0);
    ASSERT_NE(a.image, nullptr);
    EXPECT_EQ(a.size.x, 3);
    EXPECT_EQ(a.size.y, 3);
    EXPECT_EQ(a.image->pixelFormat, TOVIMGFMT_RGB565);
    const char* art[] = {".#.", "#.#", "###"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(a.image->Row(a.pos.y + y)[a.pos.x + x], art[y][x] == '#' ? 0xF800 : 0) << x << "," << y;
    // A new colour redraws the glyph when it is asked for again; black ink stays nonzero.
    EXPECT_EQ(font->SetColor(0), 0xF800u);
    ASSERT_EQ(font->GetCharInfo(u'A', &a), 0);
    EXPECT_EQ(a.image->Row(a.pos.y)[a.pos.x + 1], 0x0020);
    EXPECT_EQ(a.image->Row(a.pos.y)[a.pos.x], 0);

    TOVCharInfo untouched;
    untouched.size = TOVPoint(77, 77);
    EXPECT_NE(font->GetCharInfo(u'Z', &untouched), 0);
    EXPECT_EQ(untouched.size.x, 77);
    font->Release();
}

// Measuring and painting through the coverage leave a glyph's image in the ink it
// holds; what is drawn and what GetCharInfo gives are always in the current colour.
TEST(TOVBitmapFontFile, TextIsDrawnInTheCurrentColourWhateverInkTheImagesHold)
{
    TOVBitmapFont* font = LoadFont(FixtureFont());
    TOVCanvas* canvas = TOVCanvas::Create();
    TOVCharInfo a;
    // Drawn before any image is: the coverage is painted first.
    font->SetColor(0x07E0);
    EXPECT_EQ(font->TextOut(canvas, 0, 0, u"A"), 3);
    EXPECT_EQ(canvas->GetPixel(1, 0), 0x07E0);
    EXPECT_EQ(canvas->GetPixel(0, 0), 0);
    ASSERT_EQ(font->GetCharInfo(u'A', &a), 0);
    const uint16_t* top = a.image->Row(a.pos.y) + a.pos.x;
    EXPECT_EQ(top[1], 0x07E0);
    // New colours: measuring and colorable text leave the image; asked for, it is redrawn.
    font->SetColor(0xF800);
    EXPECT_EQ(font->GetTextExtent(u"AbA").x, 8);
    EXPECT_EQ(top[1], 0x07E0);
    ASSERT_EQ(font->GetCharInfo(u'A', &a), 0);
    EXPECT_EQ(top[1], 0xF800);
    font->SetColor(0x001F);
    font->TextOut(canvas, 0, 4, u"A");
    EXPECT_EQ(canvas->GetPixel(1, 4), 0x001F);
    EXPECT_EQ(top[1], 0xF800);
    ASSERT_EQ(font->GetCharInfo(u'A', &a), 0);
    EXPECT_EQ(top[1], 0x001F);
    // Not colorable: the images are drawn as they are, so in the current colour.
    font->SetColor(0xFFE0);
    font->SetColorable(0);
    font->TextOut(canvas, 0, 8, u"A");
    EXPECT_EQ(canvas->GetPixel(1, 8), 0xFFE0);
    EXPECT_EQ(canvas->GetPixel(0, 10), 0xFFE0);
    canvas->Release();
    font->Release();
}

TEST(TOVBitmapFontFile, FontReadFromAFileDrawsItsGlyphs)
{
    ScratchFolder scratch;
    scratch.Write("f.BFT", FixtureFont());
    TOVBitmapFont* font = TOVBitmapFont::Create();
    ASSERT_EQ(font->LoadFmFile(Wide(scratch / "f.BFT")), 0);
    font->SetColor(0x07E0);
    const char* art[] = {"#.", "##", "##"};
    TOVCharInfo b;
    ASSERT_EQ(font->GetCharInfo(u'b', &b), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(b.image->Row(b.pos.y + y)[b.pos.x + x], art[y][x] == '#' ? 0x07E0 : 0) << x << "," << y;
    font->Release();
}

TEST(TOVBitmapFontFile, EmptyFontHasNoCellAndRefusedFilesLeaveItEmpty)
{
    TOVBitmapFont* font = TOVBitmapFont::Create();
    TOVCharInfo info;
    EXPECT_NE(font->GetCharInfo(-1, &info), 0);
    EXPECT_EQ(font->LoadFmFile(u"/nonexistent/1.BFT"), -1);
    EXPECT_EQ(font->GetTextExtent(u"Ab").x, 0);

    const Bytes good = FixtureFont();
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    } cases[] = {
        {"magic", [](Bytes& b) { b[3] = 'X'; }},
        {"version", [](Bytes& b) { SetU32(b, 4, 0); }},
        {"zero cell width", [](Bytes& b) { SetU32(b, 8, 0); }},
        {"cell height past 255", [](Bytes& b) { SetU32(b, 12, 256); }},
        {"glyph count past the file", [](Bytes& b) { SetU32(b, 16, 1000); }},
        {"codes out of order", [](Bytes& b) { b[28] = 'z'; }},
        {"equal codes", [](Bytes& b) { b[28] = ' '; }},
        {"mask offset past the area", [](Bytes& b) { SetU32(b, 40, 9); }},
        {"mask offset overflow", [](Bytes& b) { SetU32(b, 40, 0xFFFFFFFF); }},
        {"mask bytes missing", [](Bytes& b) { b.pop_back(); }},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        c.spoil(b);
        ASSERT_EQ(font->LoadFromBytes(b.data(), b.size()), -1) << c.what;
        EXPECT_NE(font->GetCharInfo(-1, &info), 0) << c.what;
        EXPECT_NE(font->GetCharInfo(u'A', &info), 0) << c.what;
    }
    for (size_t n = 0; n < good.size(); ++n) EXPECT_EQ(font->LoadFromBytes(good.data(), n), -1) << n;
    // Extreme values in every field: refused, or a font that measures and draws safely.
    TOVCanvas* canvas = TOVCanvas::Create();
    for (size_t at = 0; at + 4 <= good.size(); at += 4)
        for (uint32_t v : {0xFFFFFFFFu, 0x80000000u, 0xFFu, 0u}) {
            Bytes lie = good;
            SetU32(lie, at, v);
            if (font->LoadFromBytes(lie.data(), lie.size()) == 0) {
                font->GetTextExtent(u"A b");
                font->TextOut(canvas, 238, 298, u"A b");
            }
        }
    canvas->Release();
    font->Release();
}

TEST(TOVBitmapFontFile, ManyGlyphsWrapOntoFurtherSheetRows)
{
    std::vector<GlyphArt> glyphs;
    for (int c = 0; c < 300; ++c) glyphs.push_back({static_cast<uint16_t>(0x4E00 + c), {std::string(20, '#')}});
    TOVBitmapFont* font = LoadFont(FontFile(20, 1, glyphs));
    TOVCharInfo first, last;
    ASSERT_EQ(font->GetCharInfo(0x4E00, &first), 0);
    ASSERT_EQ(font->GetCharInfo(0x4E00 + 299, &last), 0);
    EXPECT_EQ(first.pos.y, 0);
    EXPECT_EQ(last.pos.y, 1);  // 204 glyphs of 20 pixels fill a 4096-pixel row
    EXPECT_EQ(last.pos.x, (299 - 204) * 20);
    EXPECT_EQ(last.image->Row(last.pos.y)[last.pos.x + 19], 0x0020);
    font->Release();
}

TEST(TOVFontText, ExtentAddsAdvancesPadsAndMissingCells)
{
    TOVBitmapFont* font = LoadFont(FixtureFont());
    struct Case {
        const char16_t* text;
        TOVPoint pad;
        int spacing;
        int width;
    } cases[] = {
        {u"", TOVPoint(0, 0), 0, 0},
        {u"A", TOVPoint(0, 0), 0, 3},
        {u"Ab A", TOVPoint(0, 0), 0, 3 + 2 + 2 + 3},
        {u"A?b", TOVPoint(0, 0), 0, 3 + 4 + 2},  // '?' has no glyph: one cell
        {u"AbA", TOVPoint(1, 0), 0, 8 + 2},      // pads between glyphs only
        {u"AbA", TOVPoint(-1, 5), 0, 8 - 2},
        {u"AbA", TOVPoint(0, 0), 2, 8 + 4},
    };
    for (const Case& c : cases) {
        font->SetPad(c.pad);
        font->SetSpacing(c.spacing);
        TOVPoint e = font->GetTextExtent(c.text);
        EXPECT_EQ(e.x, c.width) << Narrow(c.text);
        EXPECT_EQ(e.y, 3) << Narrow(c.text);
    }
    font->SetPad(TOVPoint(-1, 5));
    EXPECT_EQ(font->GetPad().x, -1);
    EXPECT_EQ(font->GetPad().y, 5);
    font->Release();
}

// A font whose only glyph is a picture, as the module's glyph font maps digits: the
// base's TextOut and GetTextExtent reach it through GetCharInfo.
class PictureFont : public TOVFont {
public:
    explicit PictureFont(TOVImage* p) : picture(p) {}
    int GetCharInfo(int code, TOVCharInfo* info) override
    {
        if (code == -1) {
            info->image = nullptr;
            info->size = TOVPoint(5, 2);
            return 0;
        }
        if (code != u'7') return -1;
        info->image = picture;
        info->pos = TOVPoint(1, 0);
        info->size = TOVPoint(2, 2);
        return 0;
    }
    TOVImage* picture;
};

TEST(TOVFontText, BaseDrawsAndMeasuresWhateverGetCharInfoGives)
{
    TOVRawImage* picture = TOVRawImage::Create(3, 2, TOVIMGFMT_RGB565);
    for (int i = 0; i < 6; ++i) *picture->PixelAt(i % 3, i / 3) = static_cast<uint16_t>(0x100 + i);
    PictureFont* font = new PictureFont(picture);
    EXPECT_EQ(font->GetTextExtent(u"7x7").x, 2 + 5 + 2);
    TOVCanvas* canvas = TOVCanvas::Create();
    EXPECT_EQ(font->TextOut(canvas, 10, 20, u"7x7"), 9);
    // Not colorable: the picture keeps its own colours.
    EXPECT_EQ(canvas->GetPixel(10, 20), 0x101);
    EXPECT_EQ(canvas->GetPixel(11, 21), 0x105);
    EXPECT_EQ(canvas->GetPixel(12, 20), 0);  // the missing 'x' draws nothing
    EXPECT_EQ(canvas->GetPixel(17, 20), 0x101);
    // Colorable: every nonzero pixel takes the font's colour.
    font->SetColor(0xABCD);
    EXPECT_EQ(font->SetColorable(1), 0);
    font->TextOut(canvas, 0, 0, u"7");
    EXPECT_EQ(canvas->GetPixel(0, 0), 0xABCD);
    EXPECT_EQ(canvas->GetPixel(1, 1), 0xABCD);
    canvas->Release();
    font->Release();
    picture->Release();
}

}  // namespace
