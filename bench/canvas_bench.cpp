// The canvas's blits of a frame's pictures and text against pixman's composite that
// gives the same pixels on the same RGB565 surface: an opaque RGB565 picture (SRC), an
// RGB565 picture whose 0 is transparent (OVER through an a1 mask of its other pixels),
// an ARGB4444 picture (OVER) and lines of one-bit glyphs in a colour (OVER of the
// colour through each glyph's a1 mask).
#include <benchmark/benchmark.h>

#include "ratioreporter.h"
#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platformfixtures.h"
#include "tovbitmapfont.h"
#include "tovcanvas.h"
#include "tovmem.h"
#include "tovrawimage.h"

namespace {

// Both sides draw frames of the canvas's own size, so their pixel counts match.
const int W = TOVCanvas::WIDTH, H = TOVCanvas::HEIGHT;
// The text fits the frame's width: 29 glyphs of at most 8 pixels from x = 2 end by x = 234.
const int CELL_W = 8, CELL_H = 12, LINES = 20, LINE_LENGTH = 29;
// Red and green full, blue 0 in RGB565; PixmanText spells out the same colour in 16-bit channels,
// so change both together.
const uint16_t INK = 0xFFE0;

// A linear congruential step that updates the caller's seed, so equal seeds repeat the same
// sequence. The shift drops the low bits, which repeat soonest, and leaves 24: seed 0 becomes
// 12345 and returns 48.
uint32_t Next(uint32_t& seed)
{
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
}

// A full-frame picture's pixels: RGB565 with one pixel in 16 transparent (0), or
// ARGB4444 with alphas all over 0..15.
std::vector<uint16_t> Pixels(int format)
{
    std::vector<uint16_t> p(W * H);
    // Seeding with the format gives our side and pixman's the same pixels for the same format.
    uint32_t seed = static_cast<uint32_t>(format);
    for (uint16_t& px : p) {
        const uint32_t r = Next(seed);
        // Bits 16 to 19 of r choose the transparent pixels and the low 16 bits are the value, so
        // the choice does not depend on the colour. ARGB4444 keeps every value as drawn.
        px = static_cast<uint16_t>(format == TOVIMGFMT_RGB565 && (r >> 16) % 16 == 0 ? 0 : r);
    }
    return p;
}

// The caller gets the image's reference; OursPicture releases it.
TOVRawImage* Picture(int format)
{
    TOVRawImage* image = TOVRawImage::Create(W, H, format);
    const std::vector<uint16_t> p = Pixels(format);
    // Copies W * H two-byte pixels in one go, so it relies on image rows without padding.
    std::memcpy(image->pixels, p.data(), p.size() * 2);
    return image;
}

// A full-frame opaque RGB565 picture as the packer writes one: one opaque run a row.
TOVRawImage* OpaquePicture()
{
    const std::vector<uint16_t> p = Pixels(TOVIMGFMT_RGB565);
    std::vector<std::vector<RunArt>> rows;
    for (int y = 0; y < H; ++y) rows.push_back({{0, true, std::vector<uint16_t>(p.begin() + y * W, p.begin() + (y + 1) * W)}});
    const Bytes block = RunBlock(rows);
    // The block vector dies on return, so the image is given a copy in TOVMem memory.
    uint8_t* copy = static_cast<uint8_t*>(TOVMem::Alloc(block.size()));
    std::memcpy(copy, block.data(), block.size());
    TOVRawImage* image = TOVRawImage::Create();
    image->SetRunLength(copy, static_cast<int32_t>(block.size()), W, H, TOVIMGFMT_ARGB4444);
    return image;
}

// An a1 mask of w x h bits, set where covered(x, y): 32-bit words, the leftmost pixel
// in the lowest bit.
template <class Covered>
pixman_image_t* Mask(std::vector<uint32_t>& bits, int w, int h, Covered covered)
{
    // Rows are padded to whole words: a width of 5 takes one word, 33 takes two.
    const int words = (w + 31) / 32;
    bits.assign(static_cast<size_t>(words) * h, 0u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (covered(x, y)) bits[static_cast<size_t>(y) * words + x / 32] |= 1u << (x % 32);
    // Pixman uses these bits in place, so the caller's vector must outlive the image and must not
    // be resized meanwhile. The stride is in bytes, hence words * 4.
    return pixman_image_create_bits(PIXMAN_a1, w, h, bits.data(), words * 4);
}

// The printable ASCII glyphs, 5 to 8 pixels wide, of random one-bit masks.
struct Glyphs {
    std::vector<GlyphArt> art;
    std::vector<std::u16string> lines;
    Glyphs()
    {
        // A fixed seed keeps the glyphs and the lines the same from run to run.
        uint32_t seed = 99;
        for (char16_t c = 32; c < 127; ++c) {
            GlyphArt g{c, {}};
            const int width = 5 + static_cast<int>(Next(seed) % 4);
            for (int y = 0; y < CELL_H; ++y) {
                std::string row;
                // One draw in three sets a pixel, so about a third of each glyph is ink.
                for (int x = 0; x < width; ++x) row += Next(seed) % 3 ? '.' : '#';
                g.rows.push_back(row);
            }
            art.push_back(g);
        }
        for (int l = 0; l < LINES; ++l) {
            std::u16string line;
            // Gives 33 to 126: no spaces, and every character has an entry in art.
            for (int i = 0; i < LINE_LENGTH; ++i) line += static_cast<char16_t>(33 + Next(seed) % 94);
            lines.push_back(line);
        }
    }
    // The art starts at the space, so 'A' (65) is entry 33. There is no range check: c must lie in
    // 32 to 126.
    const GlyphArt& Of(char16_t c) const { return art[c - 32]; }
};

const Glyphs& TheGlyphs()
{
    // Built on the first call and shared by both text benchmarks, so they draw the same glyphs.
    static Glyphs glyphs;
    return glyphs;
}

// Counts whole glyph boxes, set pixels or not; both text benchmarks report this number, which
// keeps their rates comparable.
int64_t GlyphPixels()
{
    int64_t n = 0;
    for (const std::u16string& line : TheGlyphs().lines)
        for (char16_t c : line) n += static_cast<int64_t>(TheGlyphs().Of(c).rows[0].size()) * CELL_H;
    return n;
}

// Takes over the caller's reference to the picture and releases it after the loop.
void OursPicture(benchmark::State& state, TOVRawImage* picture)
{
    TOVCanvas* canvas = TOVCanvas::Create();
    for (auto _ : state) {
        canvas->DrawImage(picture, 0, 0);
        // Makes the compiler treat the drawn pixels as read, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * W * H);
    picture->Release();
    canvas->Release();
}

// Pixman's composite of the same pixels, with an a1 mask of the nonzero ones for a
// picture whose 0 is transparent.
void PixmanPicture(benchmark::State& state, int format, pixman_op_t op, bool keyed)
{
    std::vector<uint16_t> src = Pixels(format), dst(W * H);
    std::vector<uint32_t> bits;
    // Pixman takes a uint32_t pointer for any format and needs a stride that is a multiple of 4
    // bytes, so W has to be even.
    pixman_image_t* s = pixman_image_create_bits(format == TOVIMGFMT_RGB565 ? PIXMAN_r5g6b5 : PIXMAN_a4r4g4b4, W, H,
                                                 reinterpret_cast<uint32_t*>(src.data()), W * 2);
    // r5g6b5 has no alpha, so OVER alone would copy the 0 pixels too; the mask holds them back.
    // The bits live in the vector above, which outlasts the image.
    pixman_image_t* m = keyed ? Mask(bits, W, H, [&](int x, int y) { return src[y * W + x] != 0; }) : nullptr;
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_r5g6b5, W, H, reinterpret_cast<uint32_t*>(dst.data()), W * 2);
    for (auto _ : state) {
        pixman_image_composite32(op, s, m, d, 0, 0, 0, 0, 0, 0, W, H);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * W * H);
    // Unref frees only pixman's image objects; the pixels belong to the vectors.
    if (m) pixman_image_unref(m);
    pixman_image_unref(s);
    pixman_image_unref(d);
}

// The picture is built as an argument, before the timed loop starts.
void OursOpaqueRgb565(benchmark::State& state) { OursPicture(state, OpaquePicture()); }
void PixmanSrcRgb565(benchmark::State& state) { PixmanPicture(state, TOVIMGFMT_RGB565, PIXMAN_OP_SRC, false); }
void OursKeyedRgb565(benchmark::State& state) { OursPicture(state, Picture(TOVIMGFMT_RGB565)); }
void PixmanOverKeyedRgb565(benchmark::State& state) { PixmanPicture(state, TOVIMGFMT_RGB565, PIXMAN_OP_OVER, true); }
void OursArgb4444(benchmark::State& state) { OursPicture(state, Picture(TOVIMGFMT_ARGB4444)); }
void PixmanOverArgb4444(benchmark::State& state) { PixmanPicture(state, TOVIMGFMT_ARGB4444, PIXMAN_OP_OVER, false); }
BENCHMARK(OursOpaqueRgb565);
BENCHMARK(PixmanSrcRgb565);
BENCHMARK(OursKeyedRgb565);
BENCHMARK(PixmanOverKeyedRgb565);
BENCHMARK(OursArgb4444);
BENCHMARK(PixmanOverArgb4444);

// LINES lines of text, each LINE_LENGTH glyphs, one below the other.
void OursText(benchmark::State& state)
{
    TOVCanvas* canvas = TOVCanvas::Create();
    TOVBitmapFont* font = TOVBitmapFont::Create();
    // The font is made from the same art as PixmanText's masks, so both draw the same shapes.
    const Bytes file = FontFile(CELL_W, CELL_H, TheGlyphs().art);
    // SkipWithError does not return from here: the timed loop then runs no iterations, and the
    // clean-up below still happens.
    if (font->LoadFromBytes(file.data(), file.size()) != 0) state.SkipWithError("font");
    font->SetColor(INK);
    canvas->SetFont(font);
    // The strings are converted ahead of the loop, so only drawing is timed.
    std::vector<TOVString> lines;
    for (const std::u16string& line : TheGlyphs().lines) lines.emplace_back(line.c_str());
    for (auto _ : state) {
        // Lines are 14 pixels apart: the first is at y = 2, the last at 268.
        for (int l = 0; l < LINES; ++l) canvas->DrawText(2, 2 + l * (CELL_H + 2), lines[l]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * GlyphPixels());
    // Detached first, so the canvas is not left pointing at a released font.
    canvas->SetFont(nullptr);
    font->Release();
    canvas->Release();
}
BENCHMARK(OursText);

void PixmanText(benchmark::State& state)
{
    // One bit vector per glyph, sized up front: masks.size() is the index of the glyph being
    // added, and each mask keeps using its own vector until the end.
    std::vector<std::vector<uint32_t>> bits(TheGlyphs().art.size());
    std::vector<pixman_image_t*> masks;
    for (const GlyphArt& g : TheGlyphs().art)
        masks.push_back(Mask(bits[masks.size()], static_cast<int>(g.rows[0].size()), CELL_H,
                             [&](int x, int y) { return g.rows[y][x] == '#'; }));
    std::vector<uint16_t> dst(W * H);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_r5g6b5, W, H, reinterpret_cast<uint32_t*>(dst.data()), W * 2);
    // Red, green, blue and alpha at 16 bits each: INK at full opacity.
    const pixman_color_t ink = {0xFFFF, 0xFFFF, 0, 0xFFFF};
    pixman_image_t* solid = pixman_image_create_solid_fill(&ink);
    for (auto _ : state) {
        for (int l = 0; l < LINES; ++l) {
            // The pen starts each line at 2 and moves on by each glyph's own width, with no gap.
            int x = 2;
            for (char16_t c : TheGlyphs().lines[l]) {
                const int width = static_cast<int>(TheGlyphs().Of(c).rows[0].size());
                // masks has the order of art, so the same c - 32 finds a glyph's mask.
                pixman_image_composite32(PIXMAN_OP_OVER, solid, masks[c - 32], d, 0, 0, 0, 0, x, 2 + l * (CELL_H + 2),
                                         width, CELL_H);
                x += width;
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * GlyphPixels());
    for (pixman_image_t* m : masks) pixman_image_unref(m);
    pixman_image_unref(solid);
    pixman_image_unref(d);
}
BENCHMARK(PixmanText);

// A framed box as the table draws one: 100 x 40 pixels of one-pixel tiles and
// five-pixel edge strips, one draw call each, where the calls cost more than the pixels.
const int BOX_W = 100, BOX_H = 40, EDGE = 5;
// Counts draw calls, not pixels: 90 * 30 = 2700 inner tiles and 2 * (100 + 40 - 20) = 240 strips
// make 2940.
int64_t BoxTiles() { return static_cast<int64_t>(BOX_W - 2 * EDGE) * (BOX_H - 2 * EDGE) + 2 * (BOX_W + BOX_H - 4 * EDGE); }

// Both box benchmarks run through this one loop, so they make the same calls in the same order.
// The four 5 x 5 corners are left undrawn.
template <class Draw>
void ForEachBoxTile(Draw draw)
{
    for (int y = EDGE; y < BOX_H - EDGE; ++y)
        for (int x = EDGE; x < BOX_W - EDGE; ++x) draw(x, y, 1, 1);
    for (int x = EDGE; x < BOX_W - EDGE; ++x) {
        draw(x, 0, 1, EDGE);
        draw(x, BOX_H - EDGE, 1, EDGE);
    }
    for (int y = EDGE; y < BOX_H - EDGE; ++y) {
        draw(0, y, EDGE, 1);
        draw(BOX_W - EDGE, y, EDGE, 1);
    }
}

void OursBoxTiles(benchmark::State& state)
{
    TOVCanvas* canvas = TOVCanvas::Create();
    TOVRawImage* dot = TOVRawImage::Create(1, 1, TOVIMGFMT_RGB565);
    TOVRawImage* across = TOVRawImage::Create(EDGE, 1, TOVIMGFMT_RGB565);
    TOVRawImage* down = TOVRawImage::Create(1, EDGE, TOVIMGFMT_RGB565);
    // The same colour as the source in PixmanBoxTiles.
    for (TOVRawImage* tile : {dot, across, down})
        std::fill_n(static_cast<uint16_t*>(tile->pixels), tile->width * tile->height, 0x39E7);
    for (auto _ : state) {
        ForEachBoxTile([&](int x, int y, int w, int h) {
            // The size picks the image: 5 x 1 is across, 1 x 5 is down, 1 x 1 is dot. The offset
            // puts the box at (70, 130).
            canvas->DrawImage(w == EDGE ? across : h == EDGE ? down : dot, 70 + x, 130 + y);
        });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BoxTiles());
    for (TOVRawImage* tile : {dot, across, down}) tile->Release();
    canvas->Release();
}
BENCHMARK(OursBoxTiles);

void PixmanBoxTiles(benchmark::State& state)
{
    const int stride = 8;  // pixman's rows are whole 32-bit words
    // Five pixels are 10 bytes, not a multiple of 4, so rows are 8 pixels (16 bytes) apart. One 5
    // x 5 source serves all three tile shapes, as none is larger.
    std::vector<uint16_t> src(stride * EDGE, 0x39E7), dst(W * H);
    pixman_image_t* s =
        pixman_image_create_bits(PIXMAN_r5g6b5, EDGE, EDGE, reinterpret_cast<uint32_t*>(src.data()), stride * 2);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_r5g6b5, W, H, reinterpret_cast<uint32_t*>(dst.data()), W * 2);
    for (auto _ : state) {
        ForEachBoxTile([&](int x, int y, int w, int h) {
            pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 70 + x, 130 + y, w, h);
        });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BoxTiles());
    pixman_image_unref(s);
    pixman_image_unref(d);
}
BENCHMARK(PixmanBoxTiles);

}  // namespace

int main(int argc, char** argv)
{
    // The names in each row must match the functions registered with BENCHMARK above. The goals
    // are only text in the printed line, and PixmanSrcRgb565 serves two rows.
    return RunWithRatios(
        argc, argv,
        {{"opaque RGB565 picture vs pixman SRC (goal at least 1x):            %.2fx\n", "OursOpaqueRgb565", "PixmanSrcRgb565"},
         {"RGB565 picture, 0 transparent, vs pixman OVER a1 (goal at least 1x): %.2fx\n", "OursKeyedRgb565",
          "PixmanOverKeyedRgb565"},
         {"  the same against pixman SRC, which ignores the transparent pixels:  %.2fx\n", "OursKeyedRgb565",
          "PixmanSrcRgb565"},
         {"ARGB4444 picture vs pixman OVER (goal at least 1x):                %.2fx\n", "OursArgb4444", "PixmanOverArgb4444"},
         {"one-bit glyphs vs pixman OVER of a colour through a1 (goal at least 1x): %.2fx\n", "OursText", "PixmanText"},
         {"a box of one-pixel tiles and edge strips, a call each, vs pixman SRC: %.2fx\n", "OursBoxTiles",
          "PixmanBoxTiles"}});
}
