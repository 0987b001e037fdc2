#include "trvoverlaylayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "tovcanvas.h"
#include "toolkitfixture.h"
#include "virtualclock.h"

using fixture::MakeSprite;
using fixture::Pixel;
using fixture::Run;

TEST(OverlayPixels, ConversionScalingAndBlendExamples)
{
    struct {
        uint16_t in, out;
    } conversions[] = {{0x0000, 0xF000}, {0xF800, 0xFF00}, {0x07E0, 0xF0F0}, {0x001F, 0xF00F}, {0x8410, 0xF888}};
    for (auto c : conversions) EXPECT_EQ(TRVOverlayLayer::Rgb565ToArgb4444(c.in), c.out) << std::hex << c.in;
    EXPECT_EQ(TRVOverlayLayer::ScaleAlpha(0xF123, 255), 0xF123);
    EXPECT_EQ(TRVOverlayLayer::ScaleAlpha(0xF123, 0), 0x0123);
    EXPECT_EQ(TRVOverlayLayer::ScaleAlpha(0xF123, 128) >> 12, 7);
    EXPECT_EQ(TRVOverlayLayer::ScaleAlpha(0xF123, 150) >> 12, 8);
    EXPECT_EQ(TRVOverlayLayer::BlendArgb4444(0xF00F, 0x8F00), 0xF807);
    EXPECT_EQ(TRVOverlayLayer::BlendArgb4444(0x4FFF, 0x4000), 0x8222);
}

TEST(OverlayPixels, ComposePassAgreesWithTheFormulaForEveryPixel)
{
    std::vector<uint16_t> layer(65536), output(65536), before(65536);
    for (int p = 0; p < 65536; ++p) {
        layer[p] = static_cast<uint16_t>(p);
        before[p] = static_cast<uint16_t>(0xFFFF - p);
    }
    // All pixels in one pass (whole blocks), then in spans of 1 to 70 pixels (tails of
    // every length).
    for (bool spans : {false, true})
        for (int alpha : {0, 1, 127, 128, 150, 200, 254, 255}) {
            output = before;
            for (int at = 0, n = spans ? 1 : 65536; at < 65536; at += n, n = n % 70 + 1)
                TRVOverlayLayer::ComposePixels(layer.data() + at, output.data() + at, std::min(n, 65536 - at), alpha);
            for (int p = 0; p < 65536; ++p) {
                uint16_t want = p ? TRVOverlayLayer::ScaleAlpha(static_cast<uint16_t>(p), alpha) : before[p];
                ASSERT_EQ(output[p], want) << "pixel " << p << " alpha " << alpha << " spans " << spans;
            }
        }
}

TEST(OverlayPixels, RunsAgreeWithThePerPixelRulesForEveryPixel)
{
    // Every 16-bit value once as a source pixel over a target of mixed pixels and zeros.
    const int SIDE = 256;
    auto source = [](int x, int y) { return static_cast<uint16_t>(y * SIDE + x); };
    auto under = [](int x, int y) {
        const uint32_t i = static_cast<uint32_t>(y * SIDE + x);
        return static_cast<uint16_t>(i % 7 ? i * 40503u + 0x1234u : 0);
    };
    // Runs of 1 to 70 pixels (tails of every length), or one run a row (whole blocks).
    for (bool opaque : {false, true})
        for (bool wholeRows : {false, true}) {
            std::vector<std::vector<fixture::Run>> rows(SIDE);
            for (int y = 0, n = 1; y < SIDE; ++y)
                for (int x = 0; x < SIDE; x += n, n = n % 70 + 1) {
                    if (wholeRows) n = SIDE;
                    fixture::Run run{x, opaque, {}};
                    for (int i = x; i < std::min(x + n, SIDE); ++i) run.pixels.push_back(source(i, y));
                    rows[y].push_back(run);
                }
            TOVRawImage* sprite = MakeSprite(SIDE, rows);
            ASSERT_NE(sprite, nullptr);
            for (int shift : {0, 37}) {  // 37 pixels of each row left of the target
                SCOPED_TRACE(testing::Message() << "opaque " << opaque << " whole rows " << wholeRows << " shift " << shift);
                TOVRawImage* target = TOVRawImage::Create(SIDE, SIDE, TOVIMGFMT_ARGB4444);
                for (int y = 0; y < SIDE; ++y)
                    for (int x = 0; x < SIDE; ++x) *target->PixelAt(x, y) = under(x, y);
                TRVOverlayLayer::BlitRle(-shift, 0, sprite, target);
                for (int y = 0; y < SIDE; ++y)
                    for (int x = 0; x < SIDE; ++x) {
                        const uint16_t d = under(x, y);
                        uint16_t want = d;
                        if (x + shift < SIDE) {
                            const uint16_t s = source(x + shift, y);
                            want = opaque ? TRVOverlayLayer::Rgb565ToArgb4444(s)
                                          : (d == 0 ? s : TRVOverlayLayer::BlendArgb4444(d, s));
                        }
                        ASSERT_EQ(Pixel(target, x, y), want) << x << "," << y;
                    }
                target->Release();
            }
            sprite->Release();
        }
}

TEST(OverlayPixels, CopyOpaqueAgreesWithTheConversionForEveryPixel)
{
    // Every RGB565 value in rows of whole blocks (256 wide), then of tails only (31).
    for (int side : {256, 31}) {
        SCOPED_TRACE(side);
        const int rows = (65536 + side - 1) / side;
        TRVOverlayLayer* layer = TRVOverlayLayer::Create(side, rows, nullptr);
        TOVRawImage* image = TOVRawImage::Create(side, rows, TOVIMGFMT_RGB565);
        for (int i = 0; i < side * rows; ++i) {
            *image->PixelAt(i % side, i / side) = static_cast<uint16_t>(i);
            *layer->GetLayerImage()->PixelAt(i % side, i / side) = static_cast<uint16_t>(0xFFFF - i);
        }
        layer->CopyOpaque(image);
        for (int i = 0; i < 65536; ++i)
            ASSERT_EQ(Pixel(layer->GetLayerImage(), i % side, i / side),
                      i ? TRVOverlayLayer::Rgb565ToArgb4444(static_cast<uint16_t>(i)) : 0xFFFF)
                << i;
        image->Release();
        layer->Release();
    }
}

class OverlayRle : public ::testing::Test {
protected:
    void SetUp() override { target = TOVRawImage::Create(8, 4, TOVIMGFMT_ARGB4444); }
    void TearDown() override { target->Release(); }
    TOVRawImage* target = nullptr;
};

TEST_F(OverlayRle, PaddedRunsEmptyRowsAndOpaqueRuns)
{
    // Row 0: an alpha run of 3 (one pad pixel follows) and an alpha run of 4 (no pad).
    // Row 1: no runs. Row 2: an opaque run with RGB565 black and red.
    TOVRawImage* sprite = MakeSprite(8, {{{0, false, {0x8111, 0x8222, 0x8333}}, {4, false, {0x1, 0x2, 0x3, 0x4}}},
                                         {},
                                         {{1, true, {0x0000, 0xF800}}}});
    ASSERT_NE(sprite, nullptr);
    *target->PixelAt(0, 1) = 0x1234;
    TRVOverlayLayer::BlitRle(0, 0, sprite, target);
    EXPECT_EQ(Pixel(target, 0, 0), 0x8111);
    EXPECT_EQ(Pixel(target, 2, 0), 0x8333);
    EXPECT_EQ(Pixel(target, 3, 0), 0);  // the pad pixel is not drawn
    EXPECT_EQ(Pixel(target, 4, 0), 0x1);
    EXPECT_EQ(Pixel(target, 7, 0), 0x4);
    EXPECT_EQ(Pixel(target, 0, 1), 0x1234);  // empty row untouched
    EXPECT_EQ(Pixel(target, 1, 2), 0xF000);  // opaque black stays visible
    EXPECT_EQ(Pixel(target, 2, 2), 0xFF00);
    sprite->Release();
}

TEST_F(OverlayRle, AlphaRunsBlendOverNonZeroPixels)
{
    TOVRawImage* sprite = MakeSprite(2, {{{0, false, {0x8F00, 0x8F00}}}});
    *target->PixelAt(1, 0) = 0xF00F;
    TRVOverlayLayer::BlitRle(0, 0, sprite, target);
    EXPECT_EQ(Pixel(target, 0, 0), 0x8F00);
    EXPECT_EQ(Pixel(target, 1, 0), 0xF807);
    sprite->Release();
}

TEST_F(OverlayRle, SpritesPartlyOutsideAreClipped)
{
    TOVRawImage* sprite = MakeSprite(6, {{{0, false, {1, 2, 3, 4, 5, 6}}}, {{0, true, {0xFFFF, 0xFFFF, 0xFFFF}}}});
    TRVOverlayLayer::BlitRle(-3, 0, sprite, target);
    EXPECT_EQ(Pixel(target, 0, 0), 4);  // the run starts 3 pixels left of the target
    EXPECT_EQ(Pixel(target, 2, 0), 6);
    TRVOverlayLayer::BlitRle(5, 2, sprite, target);
    EXPECT_EQ(Pixel(target, 7, 2), 0x0003);  // the run at x 5 ends at the edge
    // Above, below and far outside the 8 x 4 target: ASan catches any stray write.
    for (auto [x, y] : {std::pair{0, -1}, {2, 3}, {-100, -100}, {100, 2}, {6, -1}}) {
        TRVOverlayLayer::BlitRle(x, y, sprite, target);
    }
    EXPECT_EQ(Pixel(target, 0, 0), 0xFFFF);  // the opaque row of the sprite at y -1
    sprite->Release();
}

TEST_F(OverlayRle, PositionsAtTheEndsOfTheIntRangeDrawNothing)
{
    // Runs start right of the sprite's edge and rows below its top, so x + run x and
    // y + row step past the int range from these positions.
    TOVRawImage* sprite = MakeSprite(8, {{{1, false, {0x8111, 0x8222}}}, {{2, true, {0xFFFF}}}});
    const std::pair<int, int> positions[] = {{INT_MAX, 0},       {INT_MAX - 1, 1},   {0, INT_MAX},
                                             {INT_MIN, 0},       {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX},
                                             {INT_MIN + 1, INT_MAX - 1}};
    for (auto [x, y] : positions) TRVOverlayLayer::BlitRle(x, y, sprite, target);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(target, x, y), 0) << x << "," << y;
    sprite->Release();
}

TEST_F(OverlayRle, OnlyCheckedArgbPicturesAreDrawn)
{
    TOVCanvas* canvas = TOVCanvas::Create();
    TRVOverlayLayer* layer = TRVOverlayLayer::Create(8, 4, canvas);
    TOVRawImage* plain = TOVRawImage::Create(2, 2, TOVIMGFMT_ARGB4444);
    *plain->PixelAt(0, 0) = 0xFFFF;
    layer->DrawSprite(0, 0, plain);  // rows, not runs
    TOVRawImage* sprite = MakeSprite(2, {{{0, false, {0x8111}}}});
    sprite->pixelFormat = TOVIMGFMT_RGB565;
    layer->DrawSprite(0, 0, sprite);  // wrong format
    EXPECT_EQ(Pixel(layer->GetLayerImage(), 0, 0), 0);
    sprite->pixelFormat = TOVIMGFMT_ARGB4444;
    layer->DrawSprite(0, 0, sprite);
    EXPECT_EQ(Pixel(layer->GetLayerImage(), 0, 0), 0x8111);
    sprite->Release();
    plain->Release();
    layer->Release();
    canvas->Release();
}

class OverlayText : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = TOVCanvas::Create();
        layer = TRVOverlayLayer::Create(40, 20, canvas);
        font = new fixture::BoxFont();
    }
    void TearDown() override
    {
        layer->Release();
        canvas->Release();
        font->Release();
    }
    TOVCanvas* canvas = nullptr;
    TRVOverlayLayer* layer = nullptr;
    fixture::BoxFont* font = nullptr;
};

TEST_F(OverlayText, TabLineFeedAndMissingGlyphs)
{
    EXPECT_EQ(layer->DrawText(0, 0, u"1"), -1);  // no canvas font yet
    canvas->SetFont(font);
    EXPECT_EQ(layer->DrawText(2, 1, u"1\t2\n3x4W5\r"), 0);
    TOVRawImage* img = layer->GetLayerImage();
    const uint16_t green = TRVOverlayLayer::Rgb565ToArgb4444(0x07E0);
    EXPECT_EQ(Pixel(img, 2, 1), green);          // '1' at the pen start
    EXPECT_EQ(Pixel(img, 5, 1), 0);              // it is 3 wide
    EXPECT_EQ(Pixel(img, 2 + 3 + 16, 1), green); // '2' four cell widths after its end
    EXPECT_EQ(Pixel(img, 2, 1 + 8), green);      // '3' at the start x, cell height + 2 lower
    EXPECT_EQ(Pixel(img, 2 + 3 + 4, 9), green);  // 'x' is missing: one cell width
    EXPECT_EQ(Pixel(img, 2 + 3 + 4 + 3, 9), 0);  // 'W' is black: transparent
    EXPECT_EQ(Pixel(img, 2 + 3 + 4 + 3 + 6, 9), green);
}

TEST_F(OverlayText, TextPartlyOutsideTheLayerIsClipped)
{
    canvas->SetFont(font);
    layer->DrawText(38, 18, u"99999");
    layer->DrawText(-2, -3, u"8\n8\n8\n8\n8");
    EXPECT_NE(Pixel(layer->GetLayerImage(), 39, 19), 0);
    EXPECT_NE(Pixel(layer->GetLayerImage(), 0, 0), 0);
}

TEST_F(OverlayText, PenAtTheEndsOfTheIntRangeDrawsNothing)
{
    canvas->SetFont(font);
    // Tabs, glyphs, missing glyphs and line feeds move the pen past the int range.
    for (auto [x, y] : {std::pair{INT_MAX - 1, 0}, {0, INT_MAX - 1}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}})
        EXPECT_EQ(layer->DrawText(x, y, u"1\t1x1\t\n\n1"), 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(Pixel(layer->GetLayerImage(), x, y), 0) << x << "," << y;
}

TEST_F(OverlayText, AlphaIsClampedToItsRange)
{
    struct {
        int set, held;
    } cases[] = {{0, 0}, {128, 128}, {255, 255}, {256, 255}, {300, 255}, {INT_MAX, 255}, {-1, 0}, {INT_MIN, 0}};
    *layer->GetLayerImage()->PixelAt(0, 0) = 0xF123;
    for (auto c : cases) {
        layer->SetAlpha(c.set);
        EXPECT_EQ(layer->GetAlpha(), c.held) << c.set;
        layer->Compose();
        EXPECT_EQ(Pixel(layer->GetOutputImage(), 0, 0), TRVOverlayLayer::ScaleAlpha(0xF123, c.held)) << c.set;
    }
}

TEST_F(OverlayText, ComposeKeepsOldOutputWhereTheLayerIsEmpty)
{
    canvas->SetFont(font);
    layer->DrawText(0, 0, u"11");
    layer->SetAlpha(255);
    layer->Compose();
    EXPECT_EQ(Pixel(layer->GetOutputImage(), 4, 0), TRVOverlayLayer::Rgb565ToArgb4444(0x07E0));
    layer->Clear();
    layer->DrawText(0, 0, u"1");
    layer->SetAlpha(0);
    layer->Compose();
    EXPECT_EQ(Pixel(layer->GetOutputImage(), 0, 0), 0x00F0);  // alpha 0
    EXPECT_EQ(Pixel(layer->GetOutputImage(), 4, 0), 0xF0F0);  // the old pixel stays
}

TEST(OverlayFade, StagesOfZeroMillisecondsPassAtOnce)
{
    VirtualClock clock;
    TOVCanvas* canvas = TOVCanvas::Create();
    TRVOverlayLayer* layer = TRVOverlayLayer::Create(4, 4, canvas);
    clock.now = 5000;
    layer->StartFade(0, 0, 100);
    layer->UpdateFade();  // the fade-in is done at once
    layer->UpdateFade();  // so is the hold
    EXPECT_EQ(layer->GetAlpha(), 255);
    clock.now = 5050;
    layer->UpdateFade();
    EXPECT_GT(layer->GetAlpha(), 0);
    EXPECT_LT(layer->GetAlpha(), 255);
    *layer->GetLayerImage()->PixelAt(1, 1) = 0xF123;
    clock.now = 5100;
    layer->UpdateFade();  // the fade-out has ended: both images are zeroed
    EXPECT_EQ(Pixel(layer->GetLayerImage(), 1, 1), 0);
    layer->Release();
    canvas->Release();
}
