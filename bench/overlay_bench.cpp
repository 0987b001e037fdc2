// The overlay's per-frame work while a popup shows: compose the ARGB4444 layer with
// the layer alpha and draw it onto the RGB565 canvas. Compared on the same frame with
// pixman's OVER (a4r4g4b4 through a solid alpha mask onto r5g6b5) and SDL2's blended
// ARGB4444-to-RGB565 blit with an alpha modulation. Also the run-length decoder that
// draws the status panel's sprites into the layer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "ratioreporter.h"
#include <pixman.h>

#include <cstring>
#include <vector>

#include "tovcanvas.h"
#include "tovmem.h"
#include "tovrawimage.h"
#include "trvoverlaylayer.h"

namespace {

// Both the layer and the canvas are W x H, 72,000 pixels. ALPHA is on a scale of 0 to 255, so 200
// is about 78 percent.
const int W = 240, H = 300, ALPHA = 200;

// One frame: a status-panel-like block of opaque and half-transparent pixels over an
// otherwise empty layer, and a busy canvas below.
struct Frame {
    std::vector<uint16_t> layer, canvas;
    Frame() : layer(W * H), canvas(W * H)
    {
        uint32_t seed = 12345;
        for (int i = 0; i < W * H; ++i) {
            // A fixed seed gives the same frame in every run. The unsigned product wraps by
            // definition, and the lowest 8 bits go unused because in such a generator they repeat
            // after short periods.
            seed = seed * 1103515245u + 12345u;
            int x = i % W, y = i / W;
            // The panel covers 140 x 110 pixels, about a fifth of the frame; the layer is 0
            // elsewhere, so its alpha is 0 there too.
            bool panel = x >= 50 && x < 190 && y >= 80 && y < 190;
            uint16_t rgb = static_cast<uint16_t>((seed >> 8) & 0x0FFF);
            // Bit 20 lies just above the 12 colour bits taken from the seed. It picks an alpha
            // nibble of 15 or 8.
            uint16_t alpha = static_cast<uint16_t>((seed >> 20) & 1 ? 0xF000 : 0x8000);
            layer[i] = panel ? static_cast<uint16_t>(alpha | rgb) : 0;
            canvas[i] = static_cast<uint16_t>(seed >> 16);
        }
    }
};

const Frame& TheFrame()
{
    // Built on first use and then shared. Callers get it const and copy from it, so each benchmark
    // starts from the same pixels.
    static Frame frame;
    return frame;
}

void Ours(benchmark::State& state)
{
    TOVCanvas* canvas = TOVCanvas::Create();
    TRVOverlayLayer* layer = TRVOverlayLayer::Create(W, H, canvas);
    std::memcpy(layer->GetLayerImage()->pixels, TheFrame().layer.data(), W * H * 2);
    layer->SetAlpha(ALPHA);
    for (auto _ : state) {
        // Drawing changes the canvas, so it is restored in every iteration. Pixman and Sdl make
        // the same copy inside their loops, which keeps the ratios comparable.
        std::memcpy(canvas->GetPixels(), TheFrame().canvas.data(), W * H * 2);
        layer->Compose();
        benchmark::ClobberMemory();
    }
    // One item is one pixel. The summary ratios are computed from this items-per-second rate, so
    // the compared benchmarks must count alike.
    state.SetItemsProcessed(state.iterations() * W * H);
    layer->Release();
    canvas->Release();
}
BENCHMARK(Ours);

// A panel-sized run-length sprite: per row, alpha and opaque runs of odd and even
// lengths with gaps between them, as a packer would write them (little-endian).
TOVRawImage* PanelSprite()
{
    const int SPRITE_W = 140, SPRITE_H = 110;
    // The row table comes first, 8 bytes a row: a 1, then the byte offset of the row's first run.
    // Row 0's runs therefore start at 110 * 8 = 880.
    std::vector<uint8_t> bytes(SPRITE_H * 8);
    auto put = [&bytes](size_t at, int32_t v) {
        // Writing byte by byte fixes the order whatever the machine's own is. The vector is
        // indexed anew each time, so a resize between calls does no harm.
        for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b));
    };
    uint32_t seed = 777;
    for (int r = 0; r < SPRITE_H; ++r) {
        put(r * 8, 1);
        put(r * 8 + 4, static_cast<int32_t>(bytes.size()));
        for (int x = 0; x < SPRITE_W;) {
            seed = seed * 1103515245u + 12345u;
            // Runs are 5 to 28 pixels long, unless the row's end cuts one short.
            int count = 5 + static_cast<int>((seed >> 16) % 24);
            if (x + count > SPRITE_W) count = SPRITE_W - x;
            // A run is the last when no pixel is left after a gap of two. From x = 120, a count of
            // 18 reaches 140 and ends the row; a count of 17 leaves one more run, of a single
            // pixel at 139.
            bool last = x + count + 2 >= SPRITE_W;
            size_t at = bytes.size();
            // A run is a 12-byte header and 2 bytes a pixel, padded to an even count so that the
            // next header stays on a 4-byte boundary: 7 pixels take 12 + 16 = 28 bytes.
            bytes.resize(at + 12 + 2 * static_cast<size_t>(count + (count & 1)));
            put(at, x);
            put(at + 4, count);
            // Bit 0 ends the row; bit 1 comes from the seed, which mixes the two kinds of run.
            put(at + 8, ((seed >> 8) & 1 ? 2 : 0) | (last ? 1 : 0));
            for (int i = 0; i < count; ++i) {
                uint16_t px = static_cast<uint16_t>(0x8000 | (((seed >> 4) + i) & 0x7FFF));
                bytes[at + 12 + 2 * i] = static_cast<uint8_t>(px);
                bytes[at + 13 + 2 * i] = static_cast<uint8_t>(px >> 8);
            }
            if (last) break;
            x += count + 2;
        }
    }
    // The vector's storage ends with this function, so the sprite gets a copy in a TOVMem block,
    // which is not freed here.
    uint8_t* block = static_cast<uint8_t*>(TOVMem::Alloc(bytes.size()));
    std::memcpy(block, bytes.data(), bytes.size());
    TOVRawImage* sprite = TOVRawImage::Create();
    sprite->SetRunLength(block, static_cast<int32_t>(bytes.size()), SPRITE_W, SPRITE_H, TOVIMGFMT_ARGB4444);
    return sprite;
}

void OursSprite(benchmark::State& state)
{
    TOVRawImage* target = TOVRawImage::Create(W, H, TOVIMGFMT_ARGB4444);
    TOVRawImage* sprite = PanelSprite();
    for (auto _ : state) {
        std::memcpy(target->pixels, TheFrame().layer.data(), W * H * 2);
        // At (50, 80) the 140 x 110 sprite lands exactly on the frame's panel block.
        TRVOverlayLayer::BlitRle(50, 80, sprite, target);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 140 * 110);
    sprite->Release();
    target->Release();
}
BENCHMARK(OursSprite);

void Pixman(benchmark::State& state)
{
    std::vector<uint16_t> src = TheFrame().layer, dst(W * H);
    // Pixman uses the vector's memory in place and needs a row stride that is a multiple of 4
    // bytes; 240 * 2 = 480 is one.
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a4r4g4b4, W, H, reinterpret_cast<uint32_t*>(src.data()), W * 2);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_r5g6b5, W, H, reinterpret_cast<uint32_t*>(dst.data()), W * 2);
    // Pixman's colour channels have 16 bits. Repeating the byte scales it exactly: 200 becomes
    // 0xC8C8, and 255 would become 0xFFFF.
    pixman_color_t c = {0, 0, 0, static_cast<uint16_t>((ALPHA << 8) | ALPHA)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&c);
    for (auto _ : state) {
        std::memcpy(dst.data(), TheFrame().canvas.data(), W * H * 2);
        pixman_image_composite32(PIXMAN_OP_OVER, s, mask, d, 0, 0, 0, 0, 0, 0, W, H);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * W * H);
    pixman_image_unref(mask);
    pixman_image_unref(s);
    pixman_image_unref(d);
}
BENCHMARK(Pixman);

void Sdl(benchmark::State& state)
{
    std::vector<uint16_t> src = TheFrame().layer, dst(W * H);
    // The surfaces borrow the vectors' pixels, so freeing them later leaves that memory to the
    // vectors.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), W, H, 16, W * 2, SDL_PIXELFORMAT_ARGB4444);
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(dst.data(), W, H, 16, W * 2, SDL_PIXELFORMAT_RGB565);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(s, ALPHA);
    for (auto _ : state) {
        std::memcpy(dst.data(), TheFrame().canvas.data(), W * H * 2);
        SDL_BlitSurface(s, nullptr, d, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * W * H);
    SDL_FreeSurface(s);
    SDL_FreeSurface(d);
}
BENCHMARK(Sdl);

}  // namespace

int main(int argc, char** argv)
{
    // The names must match the benchmark functions. One that is misspelled or filtered out has
    // rate 0, and its line is then not printed.
    return RunWithRatios(argc, argv,
                         {{"overlay compose+draw vs pixman OVER (goal at least 4x): %.2fx\n", "Ours", "Pixman"},
                          {"overlay compose+draw vs SDL2 blit (goal at least 8x):    %.2fx\n", "Ours", "Sdl"}});
}
