// The canvas: size and layout, clipping of every primitive, text in a fixture
// font, line colours and the drawing of each image kind.
#include <algorithm>
#include <functional>

#include "platformfixtures.h"
#include "tovbitmapfont.h"
#include "tovcanvas.h"
#include "tovcanvasstate.h"
#include "tovimgmanager.h"
#include "tovmem.h"
#include "tovpixel.h"
#include "tovrawimage.h"

namespace {

// Draws on a real canvas in memory and reads the pixels back, comparing them with hand-worked
// values or with a second, slower way of working them out. The fixture gives each test its own
// canvas, created before the body and released after it, so clip, colour and font settings never
// pass from one test to the next. Within a test they do persist, which is why the loops open the
// clip to the full canvas and wipe the pixels before they set up the next case. Pictures and fonts
// are built in memory from fixture bytes, loaded, drawn and then released by the test that made
// them.
class TOVCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { canvas = TOVCanvas::Create(); }
    void TearDown() override { canvas->Release(); }
    // Number of pixels of the value; and whether every pixel outside rect is 0.
    int Count(uint16_t v) const
    {
        // Walks the surface as one flat array of 72000 pixels, which works only while the pitch is
        // exactly 240 pixels of two bytes.
        int n = 0;
        for (int i = 0; i < 240 * 300; ++i) n += canvas->GetPixels()[i] == v;
        return n;
    }
    bool OnlyInside(const TOVRect& r) const
    {
        // All four edges of the rectangle count as inside. An empty rectangle such as (0, 0, -1,
        // -1) puts every pixel outside, so the whole canvas must then be 0. The check sees only
        // nonzero pixels, so callers clear first and draw in nonzero colours.
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 240; ++x)
                if ((x < r.left || x > r.right || y < r.top || y > r.bottom) && canvas->GetPixel(x, y) != 0) return false;
        return true;
    }
    TOVCanvas* canvas = nullptr;
};

TEST_F(TOVCanvasTest, IsA240By300Rgb565SurfaceWithoutRowGaps)
{
    EXPECT_EQ(canvas->GetWidth(), 240);
    EXPECT_EQ(canvas->GetHeight(), 300);
    EXPECT_EQ(canvas->GetPitch(), 480);
    EXPECT_EQ(canvas->GetPixelFormat(), TOVIMGFMT_RGB565);
    // The flat index 299 * 240 + 239 = 71999 is the last pixel. Reading it back as (239, 299)
    // shows that rows follow each other without padding.
    canvas->GetPixels()[299 * 240 + 239] = 0xBEEF;
    EXPECT_EQ(canvas->GetPixel(239, 299), 0xBEEF);
    // One column past the right edge reads as 0.
    EXPECT_EQ(canvas->GetPixel(240, 0), 0);
    canvas->Clear();
    EXPECT_EQ(Count(0), 240 * 300);
    TOVRect clip = canvas->GetClipRect();
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.right, 239);
    EXPECT_EQ(clip.bottom, 299);
}

TEST_F(TOVCanvasTest, ClipRectanglesStayInsideTheCanvas)
{
    // The clip is set to the first rectangle, then cut by the second, and the third is what must
    // remain. In the second row the left edge is the larger of 10 and 50 and the right edge the
    // smaller of 100 and 300, giving 50 to 100. In the third row left 150 lies beyond right 100,
    // and the empty result is reported as (0, 0, -1, -1). The last row starts out empty, and
    // cutting it by the whole canvas does not bring it back.
    struct Case {
        TOVRect set, narrow, want;
    } cases[] = {
        {TOVRect(-10, -10, 500, 500), TOVRect(-1, -1, 1000, 1000), TOVRect(0, 0, 239, 299)},
        {TOVRect(10, 20, 100, 200), TOVRect(50, 0, 300, 150), TOVRect(50, 20, 100, 150)},
        {TOVRect(10, 20, 100, 200), TOVRect(150, 0, 300, 150), TOVRect(0, 0, -1, -1)},
        {TOVRect(5, 5, 4, 10), TOVRect(0, 0, 239, 299), TOVRect(0, 0, -1, -1)},
    };
    for (const Case& c : cases) {
        canvas->SetClipRect(c.set);
        canvas->ClipRect(c.narrow);
        TOVRect r = canvas->GetClipRect();
        EXPECT_EQ(r.left, c.want.left);
        EXPECT_EQ(r.top, c.want.top);
        EXPECT_EQ(r.right, c.want.right);
        EXPECT_EQ(r.bottom, c.want.bottom);
    }
}

TEST_F(TOVCanvasTest, EveryPrimitiveIsClippedToTheClipRectangleAndTheCanvas)
{
    TOVRawImage* rows = TOVRawImage::Create(50, 50, TOVIMGFMT_RGB565);
    TOVRawImage* alpha = TOVRawImage::Create(50, 50, TOVIMGFMT_ARGB4444);
    // Both fills are nonzero because 0 is transparent in RGB565 rows and would also go unseen by
    // OnlyInside. 0xFFFF in ARGB4444 is white at the full alpha of 15.
    for (int i = 0; i < 2500; ++i) {
        static_cast<uint16_t*>(rows->pixels)[i] = 0x1234;
        static_cast<uint16_t*>(alpha->pixels)[i] = 0xFFFF;
    }
    TOVImgManager* pkg = TOVImgManager::Create();
    // Each of the 50 rows is a single opaque run that starts at column 0 and spans the full width.
    Bytes block = RunBlock(std::vector<std::vector<RunArt>>(50, {{0, true, std::vector<uint16_t>(50, 0x4321)}}));
    Bytes file = PackageFile("TRPK", {RunsPicture(50, 50, block)});
    ASSERT_EQ(pkg->LoadFromBytes(file.data(), file.size()), 0);
    TOVBitmapFont* font = TOVBitmapFont::Create();
    // The only glyph is a solid 8 x 8 block, so the six characters drawn below make a bar of 48 x
    // 8 pixels without holes.
    Bytes fontFile = FontFile(8, 8, {{u'#', std::vector<std::string>(8, "########")}});
    ASSERT_EQ(font->LoadFromBytes(fontFile.data(), fontFile.size()), 0);
    font->SetColor(0x7777);
    canvas->SetFont(font);
    canvas->SetColor(0xFFFFFF);

    // Each entry draws one kind of thing at a given place. The line reaches 1000 pixels to both
    // sides so that it overruns both ends of the clip at the nearer places, and the boxes are 61
    // pixels wide because their edges are inclusive.
    const std::pair<const char*, std::function<void(int, int)>> primitives[] = {
        {"rows", [&](int x, int y) { rows->Draw(canvas, x, y, 0, nullptr); }},
        {"alpha rows", [&](int x, int y) { alpha->Draw(canvas, x, y, 0, nullptr); }},
        {"runs", [&](int x, int y) { pkg->GetImage(0)->Draw(canvas, x, y, 0, nullptr); }},
        {"text", [&](int x, int y) { canvas->DrawText(x, y, u"######"); }},
        {"line", [&](int x, int y) { canvas->DrawHLine(x - 1000, y, x + 1000); }},
        {"fill", [&](int x, int y) { canvas->FillRect(TOVRect(x, y, x + 60, y + 60), 0x5555); }},
        {"blend", [&](int x, int y) { canvas->BlendRect(TOVRect(x, y, x + 60, y + 60), 0xFFFFFF, 100); }},
        {"clear", [&](int, int) {
             // The place is ignored here: the fill's box overruns the canvas on all sides, so that
             // there is something to clear.
             canvas->FillRect(TOVRect(-1, -1, 1000, 1000), 0x1111);
             canvas->Clear();
         }},
    };
    // An area in the middle, the whole canvas, and a 10 x 10 corner that shares its right and
    // bottom edges with the canvas.
    const TOVRect clips[] = {TOVRect(100, 100, 129, 139), TOVRect(0, 0, 239, 299), TOVRect(230, 290, 239, 299)};
    // The places put a 50-pixel picture wholly off the canvas (-60), across its left or top edge
    // (-25), across the start of the middle clip (95), starting within that clip (110), across the
    // far edges (235, 290), and far away on either side.
    const int places[] = {-60, -25, 0, 95, 110, 200, 235, 290, 10000, -100000};
    for (const auto& p : primitives)
        for (const TOVRect& clip : clips)
            for (int x : places)
                for (int y : places) {
                    // The clip is opened before Clear so that the wipe cannot be held to the
                    // previous clip. A pixel left over from the last place would otherwise be
                    // taken for a spill of this one.
                    canvas->SetClipRect(TOVRect(0, 0, 239, 299));
                    canvas->Clear();
                    canvas->SetClipRect(clip);
                    p.second(x, y);
                    ASSERT_TRUE(OnlyInside(clip)) << p.first << " at " << x << "," << y;
                }
    // Inside the clip the rows image lands exactly.
    canvas->SetClipRect(TOVRect(0, 0, 239, 299));
    canvas->Clear();
    canvas->SetClipRect(TOVRect(100, 100, 129, 139));
    // At (90, 95) the picture covers columns 90 to 139 and rows 95 to 144, which contains the
    // whole clip, so exactly 30 * 40 = 1200 pixels must take its value.
    rows->Draw(canvas, 90, 95, 0, nullptr);
    EXPECT_EQ(Count(0x1234), 30 * 40);
    EXPECT_EQ(canvas->GetPixel(100, 100), 0x1234);
    EXPECT_EQ(canvas->GetPixel(129, 139), 0x1234);
    canvas->SetFont(nullptr);
    font->Release();
    pkg->Release();
    alpha->Release();
    rows->Release();
}

TEST_F(TOVCanvasTest, BlendRectMixesOnlyTheClippedPixelsExactly)
{
    // A 4 x 4 clip at (2, 2) on black; half red over black is 0x8000, and each box
    // crosses one edge of the clip (or all, or none).
    struct Case {
        const char* name;
        // Edges are inclusive. The boxes from INT32_MIN to INT32_MAX are there because a width
        // taken as right - left + 1 before clipping would overflow an int.
        TOVRect box;
        // Runs from 0, which leaves the canvas alone, to 255, which replaces it with the colour.
        int alpha;
        uint16_t want;
        TOVRect changed;  // inclusive; empty when nothing changes
    } cases[] = {
        {"left", TOVRect(0, 3, 3, 3), 128, 0x8000, TOVRect(2, 3, 3, 3)},
        {"right", TOVRect(4, 4, 9, 4), 128, 0x8000, TOVRect(4, 4, 5, 4)},
        {"top", TOVRect(3, 0, 3, 2), 128, 0x8000, TOVRect(3, 2, 3, 2)},
        {"bottom", TOVRect(2, 5, 2, 8), 128, 0x8000, TOVRect(2, 5, 2, 5)},
        {"all", TOVRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), 128, 0x8000, TOVRect(2, 2, 5, 5)},
        {"outside", TOVRect(6, 0, 9, 9), 128, 0x8000, TOVRect(0, 0, -1, -1)},
        {"no alpha", TOVRect(0, 0, 9, 9), 0, 0x8000, TOVRect(0, 0, -1, -1)},
        {"opaque", TOVRect(0, 0, 3, 3), 255, 0xF800, TOVRect(2, 2, 3, 3)},
        {"opaque all", TOVRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), 255, 0xF800, TOVRect(2, 2, 5, 5)},
        {"opaque column", TOVRect(3, 0, 3, 9), 255, 0xF800, TOVRect(3, 2, 3, 5)},
        {"opaque column inside", TOVRect(5, 3, 5, 4), 255, 0xF800, TOVRect(5, 3, 5, 4)},
        {"opaque column outside", TOVRect(6, 0, 6, 9), 255, 0xF800, TOVRect(0, 0, -1, -1)},
    };
    for (const Case& c : cases) {
        canvas->SetClipRect(TOVRect(0, 0, 239, 299));
        canvas->Clear();
        canvas->SetClipRect(TOVRect(2, 2, 5, 5));
        canvas->BlendRect(c.box, 0xFF0000, c.alpha);
        // The corner of 10 x 10 pixels holds the clip and a margin around it, so a blend that
        // slips over an edge is seen too.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // For an empty changed rectangle this is false everywhere, so every pixel must
                // still be 0.
                bool in = x >= c.changed.left && x <= c.changed.right && y >= c.changed.top && y <= c.changed.bottom;
                ASSERT_EQ(canvas->GetPixel(x, y), in ? c.want : 0) << c.name << " at " << x << "," << y;
            }
    }
    // Half black over white: each channel halves, rounded down.
    canvas->FillRect(TOVRect(2, 2, 2, 2), 0xFFFF);
    canvas->BlendRect(TOVRect(2, 2, 2, 2), 0x000000, 128);
    EXPECT_EQ(canvas->GetPixel(2, 2), 0x7BEF);
}

TEST_F(TOVCanvasTest, CanvasStatePutsBackFontColourAndClip)
{
    Bytes fontFile = FontFile(8, 8, {{u'#', std::vector<std::string>(8, "########")}});
    TOVBitmapFont* first = TOVBitmapFont::Create();
    TOVBitmapFont* second = TOVBitmapFont::Create();
    ASSERT_EQ(first->LoadFromBytes(fontFile.data(), fontFile.size()), 0);
    ASSERT_EQ(second->LoadFromBytes(fontFile.data(), fontFile.size()), 0);
    // SetColor takes 0xRRGGBB but returns RGB565, the form GetColor is compared with below.
    // Putting a saved RGB565 value straight back through SetColor would convert it twice: 0x123456
    // gives 0x11AA, and 0x11AA read as 0xRRGGBB would give 0x0095.
    for (uint32_t rgb : {0x000000u, 0xFFFFFFu, 0x123456u, 0x0800F8u}) {
        canvas->SetFont(first);
        uint32_t colour = canvas->SetColor(rgb);
        canvas->SetClipRect(TOVRect(3, 4, 50, 60));
        {
            // The state is saved at construction and put back at the end of the scope, so nested
            // savers unwind from the inside out.
            TOVCanvasState outer(canvas);
            canvas->SetFont(second);
            // The complement differs from rgb in every channel, so a colour that is not put back
            // cannot pass unnoticed.
            canvas->SetColor(~rgb & 0xFFFFFF);
            canvas->SetClipRect(TOVRect(0, 0, -1, -1));
            {
                TOVCanvasState inner(canvas);
                canvas->SetFont(nullptr);
                canvas->SetClipRect(TOVRect(10, 10, 20, 20));
            }
            // The inner saver has just ended, so the outer scope's own settings must be back, not
            // those from before it.
            EXPECT_EQ(canvas->GetFont(), second);
            EXPECT_EQ(canvas->GetClipRect().right, -1);  // an empty clip comes back empty
            canvas->SetFont(nullptr);  // the saver holds the font it saved meanwhile
        }
        EXPECT_EQ(canvas->GetFont(), first);
        EXPECT_EQ(canvas->GetColor(), colour) << std::hex << rgb;
        TOVRect clip = canvas->GetClipRect();
        EXPECT_EQ(clip.left, 3);
        EXPECT_EQ(clip.top, 4);
        EXPECT_EQ(clip.right, 50);
        EXPECT_EQ(clip.bottom, 60);
    }
    // The canvas's reference is the font's last but one: the saver gave its own back.
    EXPECT_EQ(first->GetRefCount(), 2);
    // Four rounds have run, so a reference kept by a saver in each would have added up here. The
    // canvas no longer holds this font, which leaves the one reference from Create.
    EXPECT_EQ(second->GetRefCount(), 1);
    canvas->SetFont(nullptr);
    first->Release();
    second->Release();
    { TOVCanvasState none(nullptr); }  // no canvas: nothing to save
}

TEST_F(TOVCanvasTest, DrawsTextInTheFontColourWithTheFontItHolds)
{
    TOVBitmapFont* font = TOVBitmapFont::Create();
    Bytes file = FontFile(4, 3, {{u'A', {".#.", "#.#", "###"}}, {u'b', {"#.", "##", "##"}}});
    ASSERT_EQ(font->LoadFromBytes(file.data(), file.size()), 0);
    font->SetColor(0x0000);  // black: drawn exactly, although its glyph images are not 0
    // The background is white because black text could not be told from a cleared canvas.
    canvas->FillRect(TOVRect(0, 0, 239, 299), 0xFFFF);
    canvas->SetFont(font);
    font->Release();  // the canvas keeps it alive
    EXPECT_EQ(canvas->GetFont()->GetRefCount(), 1);
    // The result is the advance of the whole text. '?' has no glyph and moves on by the cell width
    // of 4, so the sum is 12.
    EXPECT_EQ(canvas->DrawText(10, 20, u"Ab?A"), 3 + 2 + 4 + 3);
    const std::string a[] = {".#.", "#.#", "###"}, b[] = {"#.", "##", "##"};
    // For the top row the parts join to ".#." "#." "...." ".#." ".", 13 characters for the 13
    // columns compared.
    for (int y = 0; y < 3; ++y) {
        // 'A', 'b', one empty cell for '?', 'A', and nothing after the text.
        std::string want = a[y] + b[y] + "...." + a[y] + ".";
        for (int x = 0; x < 13; ++x)
            EXPECT_EQ(canvas->GetPixel(10 + x, 20 + y), want[static_cast<size_t>(x)] == '#' ? 0x0000 : 0xFFFF)
                << x << "," << y;
    }
    TOVPoint e = canvas->GetTextExtent(u"Ab?A");
    EXPECT_EQ(e.x, 12);
    EXPECT_EQ(e.y, 3);
    // The test gave up its own reference above, so this drops the last one and font must not be
    // used afterwards.
    canvas->SetFont(nullptr);
    EXPECT_EQ(canvas->DrawText(0, 0, u"A"), -1);
    EXPECT_EQ(canvas->GetTextExtent(u"A").x, 0);
}

TEST_F(TOVCanvasTest, SetColorGivesRgb565AndLinesUseIt)
{
    // Channels are scaled to the nearest step, not merely cut short. Blue 0x0F is 15 * 31 / 255 =
    // 1.82 and becomes 2, hence 0xFF02, where dropping the low three bits would give 1.
    struct Case {
        uint32_t rgb;
        uint32_t rgb565;
    } cases[] = {{0xFFFFFF, 0xFFFF}, {0x000000, 0}, {0xFF0000, 0xF800}, {0x00FF00, 0x07E0},
                 {0x0000FF, 0x001F}, {0xFFA508, 0xFD21}, {0xFCE30F, 0xFF02}};
    for (const Case& c : cases) EXPECT_EQ(canvas->SetColor(c.rgb), c.rgb565) << std::hex << c.rgb;
    canvas->SetColor(0xFFA508);
    // The ends are given right to left. Both are included, so columns 5 to 20 make 16 pixels.
    canvas->DrawHLine(20, 119, 5);
    EXPECT_EQ(Count(0xFD21), 16);
    EXPECT_EQ(canvas->GetPixel(5, 119), 0xFD21);
    EXPECT_EQ(canvas->GetPixel(20, 119), 0xFD21);
    EXPECT_EQ(canvas->GetPixel(21, 119), 0);
}

TEST_F(TOVCanvasTest, EachImageKindDrawsByItsRules)
{
    // RGB565 rows: 0 is transparent.
    canvas->FillRect(TOVRect(0, 0, 239, 299), 0x2222);
    // Pixel (1, 0) is never written, so the test also relies on Create handing out zeroed pixels.
    TOVRawImage* keyed = TOVRawImage::Create(2, 1, TOVIMGFMT_RGB565);
    *keyed->PixelAt(0, 0) = 0xF800;
    keyed->Draw(canvas, 0, 0, 0, nullptr);
    EXPECT_EQ(canvas->GetPixel(0, 0), 0xF800);
    EXPECT_EQ(canvas->GetPixel(1, 0), 0x2222);
    // Only the image's clip edges are drawn.
    keyed->clipLeft = 1;
    // Column 0 holds the only nonzero pixel and is now cut off, so the background stays.
    keyed->Draw(canvas, 0, 1, 0, nullptr);
    EXPECT_EQ(canvas->GetPixel(0, 1), 0x2222);
    keyed->Release();

    // ARGB4444 rows blend by alpha over white.
    canvas->FillRect(TOVRect(0, 0, 239, 299), 0xFFFF);
    TOVRawImage* alpha = TOVRawImage::Create(3, 1, TOVIMGFMT_ARGB4444);
    uint16_t* a = alpha->PixelAt(0, 0);
    a[0] = 0xF000;  // opaque black
    // The red bits are set on purpose: with alpha 0 they must not show.
    a[1] = 0x0F00;  // transparent
    a[2] = 0x8000;  // about half black
    alpha->Draw(canvas, 10, 10, 0, nullptr);
    EXPECT_EQ(canvas->GetPixel(10, 10), 0x0000);
    EXPECT_EQ(canvas->GetPixel(11, 10), 0xFFFF);
    uint16_t half = canvas->GetPixel(12, 10);
    // Alpha 8 of 15 leaves 7 parts of the white below: 31 * 7 / 15 = 14 in the five red bits.
    EXPECT_EQ(half >> 11, (31 * 7) / 15);
    alpha->Release();

    // RunArt-length: opaque runs as they are (0 is black), alpha runs blend.
    canvas->FillRect(TOVRect(0, 0, 239, 299), 0xFFFF);
    // A run is its start column, whether it is opaque, and its pixels. No run covers column 0, so
    // the white shows through there, while 0xF00F is blue at full alpha and lands as 0x001F.
    Bytes block = RunBlock({{{1, true, {0x0000, 0x07E0}}, {3, false, {0xF00F}}}});
    Bytes file = PackageFile("TRPK", {RunsPicture(4, 1, block)});
    TOVImgManager* pkg = TOVImgManager::Create();
    ASSERT_EQ(pkg->LoadFromBytes(file.data(), file.size()), 0);
    pkg->GetImage(0)->Draw(canvas, 50, 60, 0, nullptr);
    EXPECT_EQ(canvas->GetPixel(50, 60), 0xFFFF);
    EXPECT_EQ(canvas->GetPixel(51, 60), 0x0000);
    EXPECT_EQ(canvas->GetPixel(52, 60), 0x07E0);
    EXPECT_EQ(canvas->GetPixel(53, 60), 0x001F);
    // A picture that was not checked is not drawn.
    pkg->GetImage(0)->rleChecked = 0;
    pkg->GetImage(0)->Draw(canvas, 50, 61, 0, nullptr);
    EXPECT_EQ(canvas->GetPixel(51, 61), 0xFFFF);
    pkg->Release();
    // No canvas: nothing to draw on.
    TOVRawImage* img = TOVRawImage::Create(1, 1, TOVIMGFMT_RGB565);
    EXPECT_EQ(img->Draw(nullptr, 0, 0, 0, nullptr), -1);
    img->Release();
}

TEST_F(TOVCanvasTest, RunPicturesDrawExactlyTheirVisibleRowsInPlace)
{
    // 20 rows of two opaque runs with a gap (columns 0..2 and 5..6), each pixel its own
    // value, drawn in parts cut by the region, the canvas edge and the clip.
    const int W = 7, H = 20;
    // Sixteen values are set aside per row of 7 pixels, so no two pixels share one, and starting
    // at 0x100 keeps them all apart from the cleared canvas. A row or column drawn in the wrong
    // place therefore shows.
    auto source = [](int x, int y) { return static_cast<uint16_t>(0x100 + y * 16 + x); };
    auto covered = [](int x) { return x <= 2 || x >= 5; };
    std::vector<std::vector<RunArt>> rows(H);
    for (int y = 0; y < H; ++y)
        rows[y] = {{0, true, {source(0, y), source(1, y), source(2, y)}}, {5, true, {source(5, y), source(6, y)}}};
    Bytes file = PackageFile("TRPK", {RunsPicture(W, H, RunBlock(rows))});
    TOVImgManager* pkg = TOVImgManager::Create();
    ASSERT_EQ(pkg->LoadFromBytes(file.data(), file.size()), 0);
    const struct {
        // The region of w x h pixels starting at (sx, sy) in the picture lands with its top left
        // corner at (x, y) on the canvas.
        int x, y, sx, sy, w, h;
        TOVRect clip;
    } cases[] = {
        {10, 10, 0, 0, W, H, TOVRect(0, 0, 239, 299)},   // whole
        {10, -6, 0, 0, W, H, TOVRect(0, 0, 239, 299)},   // above the canvas
        {10, 285, 0, 0, W, H, TOVRect(0, 0, 239, 299)},  // below it
        {10, 10, 1, 4, 5, 9, TOVRect(0, 0, 239, 299)},   // a region of it
        {10, 10, 0, 0, W, H, TOVRect(0, 13, 239, 21)},   // rows cut by the clip
        {-2, 40, 2, 3, 5, 15, TOVRect(0, 45, 12, 50)},   // all at once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " from " << c.sx << "," << c.sy);
        canvas->SetClipRect(TOVRect(0, 0, 239, 299));
        canvas->Clear();
        canvas->SetClipRect(c.clip);
        canvas->DrawImageRect(pkg->GetImage(0), c.x, c.y, c.sx, c.sy, c.w, c.h, 0, 0);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 240; ++x) {
                // Maps a canvas pixel back to the picture. In the last case canvas rows 45 to 50
                // show picture rows 8 to 13, and canvas column 0 is picture column 4, which lies
                // in the gap, so only columns 1 and 2 are painted.
                const int px = x - c.x + c.sx, py = y - c.y + c.sy;
                const bool shown = x >= c.clip.left && x <= c.clip.right && y >= c.clip.top && y <= c.clip.bottom &&
                                   px >= c.sx && px < c.sx + c.w && py >= c.sy && py < c.sy + c.h && covered(px);
                ASSERT_EQ(canvas->GetPixel(x, y), shown ? source(px, py) : 0) << x << "," << y;
            }
    }
    pkg->Release();
}

// The canvas's per-pixel rule for a source pixel p over d: kind 0 RGB565 rows (0
// transparent), 1 opaque runs, 2 ARGB4444; colorize paints the coverage in the colour.
uint16_t PutRule(uint16_t d, uint16_t p, int kind, bool colorize, uint16_t colour)
{
    // The top four bits are the alpha: 0 keeps d, and otherwise they are the weight of the blend.
    // Colorizing swaps the colour but keeps the pixel's own alpha.
    if (kind == 2) return p >> 12 ? TOVBlend565(d, colorize ? colour : TOVArgb4444ToRgb565(p), p >> 12) : d;
    return kind == 1 || p ? (colorize ? colour : p) : d;
}

TEST_F(TOVCanvasTest, PicturesAgreeWithThePerPixelRuleForEverySourcePixel)
{
    // A picture holding every 16-bit value (and the first 224 again) over mixed canvas
    // pixels; 224 visible columns of a row are whole blocks, strips of 31 all tails,
    // strips of 5 narrower than a block.
    const int W = 240, H = 274;
    // 240 * 274 is 65760, which is 65536 + 224, so the cast wraps round to 0 near the end of the
    // last row.
    auto source = [](int x, int y) { return static_cast<uint16_t>(y * W + x); };
    // The product passes the range of a signed int, so it is worked out unsigned, where wrapping
    // is defined. As the factor is odd, the first 65536 positions all get different values.
    auto under = [](int x, int y) { return static_cast<uint16_t>(static_cast<uint32_t>(y * W + x) * 40503u + 0x1234u); };
    TOVRawImage* rgb = TOVRawImage::Create(W, H, TOVIMGFMT_RGB565);
    TOVRawImage* argb = TOVRawImage::Create(W, H, TOVIMGFMT_ARGB4444);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) *rgb->PixelAt(x, y) = *argb->PixelAt(x, y) = source(x, y);
    // Runs of 1 to 70 pixels (tails of every length), or one run a row.
    auto runs = [&](bool opaque, bool wholeRows) {
        std::vector<std::vector<RunArt>> rows(H);
        // n belongs to the outer loop, so the lengths carry on from row to row instead of starting
        // again at 1. The step adds the old n to x before n moves on, from 70 back to 1.
        for (int y = 0, n = 1; y < H; ++y)
            for (int x = 0; x < W; x += n, n = n % 70 + 1) {
                if (wholeRows) n = W;
                RunArt run{x, opaque, {}};
                // A run that would pass the right edge is cut at W.
                for (int i = x; i < std::min(x + n, W); ++i) run.pixels.push_back(source(i, y));
                rows[y].push_back(run);
            }
        Bytes block = RunBlock(rows);
        // The block vector ends with this call, so the bytes are copied to a TOVMem buffer that is
        // handed to the image. Nothing in this test frees it.
        uint8_t* copy = static_cast<uint8_t*>(TOVMem::Alloc(block.size()));
        std::copy(block.begin(), block.end(), copy);
        TOVRawImage* image = TOVRawImage::Create();
        // EXPECT_EQ is needed here, as the ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_EQ(image->SetRunLength(copy, static_cast<int32_t>(block.size()), W, H, TOVIMGFMT_ARGB4444), 0);
        return image;
    };
    TOVRawImage* opaqueRuns = runs(true, false);
    TOVRawImage* alphaRuns = runs(false, false);
    TOVRawImage* opaqueRows = runs(true, true);
    TOVRawImage* alphaRows = runs(false, true);
    const struct {
        const char* name;
        TOVImage* image;
        int kind;
    } pictures[] = {{"rgb565 rows", rgb, 0},     {"opaque runs", opaqueRuns, 1},      {"opaque row runs", opaqueRows, 1},
                    {"argb4444 rows", argb, 2}, {"alpha runs", alphaRuns, 2}, {"alpha row runs", alphaRows, 2}};
    const uint16_t COLOUR = 0x5AC3;
    for (const auto& picture : pictures)
        for (bool colorize : {false, true})
            for (int shift : {0, 16, 37})  // columns of the picture left of the canvas
                for (int strip : {W, 31, 5}) {  // drawn whole, or in strips
                    SCOPED_TRACE(testing::Message() << picture.name << " colorize " << colorize << " shift " << shift
                                                    << " strip " << strip);
                    // The flat index works because W is also the canvas width. The pattern is laid
                    // again for every combination, since each draw changes it.
                    for (int y = 0; y < H; ++y)
                        for (int x = 0; x < W; ++x) canvas->GetPixels()[y * W + x] = under(x, y);
                    // The last strip of 31 starts at column 217 and asks for more than the 23
                    // columns left, so the draw must also stop at the picture's edge. With a shift
                    // of 37 the first such strip falls wholly left of the canvas.
                    for (int left = 0; left < W; left += strip)
                        canvas->DrawImageRect(picture.image, left - shift, 0, left, 0, strip, H, colorize, COLOUR);
                    for (int y = 0; y < H; ++y)
                        for (int x = 0; x < W; ++x) {
                            // Worked out afresh, because the canvas no longer holds the pixel that
                            // was there before the draw.
                            const uint16_t d = under(x, y);
                            // Canvas column x shows picture column x + shift. The last shift
                            // columns get no picture, so with 37 everything from column 203 on
                            // must be unchanged.
                            const uint16_t want =
                                x + shift < W ? PutRule(d, source(x + shift, y), picture.kind, colorize, COLOUR) : d;
                            ASSERT_EQ(canvas->GetPixel(x, y), want) << x << "," << y;
                        }
                }
    alphaRows->Release();
    opaqueRows->Release();
    alphaRuns->Release();
    opaqueRuns->Release();
    argb->Release();
    rgb->Release();
}

}  // namespace
