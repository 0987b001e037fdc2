/*
 * Keeps two ARGB4444 images: one that sprites and text are drawn into, and one that receives the
 * layer with its alphas scaled and goes to the canvas. Drawing calls change only the layer image,
 * so nothing shows until Compose runs. Sprites are decoded run by run and blended, while text is
 * first drawn into a temporary RGB565 image and then copied over as opaque pixels. In all of these
 * a pixel value of 0 in the layer means nothing was drawn there. The optional fade sets the same
 * alpha that SetAlpha sets; UpdateFade must run before DrawFaded for a new value to show.
 */
#include "trvoverlaylayer.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "tovcanvas.h"
#include "tovcharinfo.h"
#include "tovfont.h"
#include "tovbytes.h"
#include "tovmem.h"
#include "tovpixel.h"
#include "tovrawimage.h"
#include "trvsaturate.h"

namespace {

// Run-length tables are little-endian on every host.
int32_t LoadLe32(const uint8_t* p) { return static_cast<int32_t>(TOVLoadU32(p)); }

static_assert(sizeof(TOVRleRow) == 8 && sizeof(TOVRleRun) == 12, "the table's row and run headers");

// The header is read field by field instead of by casting the pointer, so the host's byte order
// does not matter. The struct's field offsets are the table's own layout, so its members cannot be
// reordered or resized.
TOVRleRow ReadRow(const uint8_t* p)
{
    TOVRleRow row;
    row.hasRuns = LoadLe32(p + offsetof(TOVRleRow, hasRuns));
    row.offset = LoadLe32(p + offsetof(TOVRleRow, offset));
    return row;
}

TOVRleRun ReadRun(const uint8_t* p)
{
    TOVRleRun run;
    run.x = LoadLe32(p + offsetof(TOVRleRun, x));
    run.count = LoadLe32(p + offsetof(TOVRleRun, count));
    run.flags = LoadLe32(p + offsetof(TOVRleRun, flags));
    return run;
}

// The fast paths below do per block, without branches, what the per-pixel functions
// of the layer do per pixel, in 16-bit lanes; their tails use those functions.

template <int N>
void ComposeBlock(const uint16_t* __restrict layer, uint16_t* __restrict output, uint16_t k)
{
    for (int j = 0; j < N; ++j) {
        const uint16_t p = layer[j];
        // k is the layer alpha plus 1, so with alpha in 0..255 the product is at most 256 * 15 =
        // 3840 and fits a 16-bit lane. At alpha 127 a pixel alpha of 15 becomes 128 * 15 >> 8 = 7;
        // at 255 it stays 15.
        const uint16_t scaled = static_cast<uint16_t>((k * (p >> 12)) >> 8 << 12 | (p & 0x0FFF));
        output[j] = p ? scaled : output[j];
    }
}

// An opaque run: RGB565 pixels written as opaque ARGB4444.
template <int N>
void OpaqueBlock(uint16_t* __restrict line, const uint8_t* src)
{
    for (int j = 0; j < N; ++j) line[j] = TOVRgb565ToArgb4444(TOVLoadLePixel(src, j));
}

// An alpha run: each source pixel copied onto 0 and blended onto anything else, by
// BlendArgb4444's channel rule with exact divisions by 15 (its sums stay below 3376).
template <int N>
void BlendBlock(uint16_t* __restrict line, const uint8_t* src)
{
    for (int j = 0; j < N; ++j) {
        const uint16_t s = TOVLoadLePixel(src, j), d = line[j];
        const uint16_t da = d >> 12, sa = s >> 12;
        const uint16_t a = da + sa < 15 ? da + sa : 15;
        uint16_t result = static_cast<uint16_t>(a << 12);
        for (int shift = 0; shift <= 8; shift += 4) {
            const uint16_t dc = d >> shift & 0xF, sc = s >> shift & 0xF;
            const uint16_t weighted = dc * da;
            result |= static_cast<uint16_t>(TOVDiv15(weighted - TOVDiv15(weighted * sa) + sc * sa) << shift);
        }
        line[j] = d ? result : s;
    }
}

// An RGB565 row written into the layer where it is nonzero, as opaque pixels.
template <int N>
void CopyOpaqueBlock(const uint16_t* __restrict src, uint16_t* __restrict dst)
{
    for (int j = 0; j < N; ++j) dst[j] = src[j] ? TOVRgb565ToArgb4444(src[j]) : dst[j];
}

}  // namespace

TRVOverlayLayer* TRVOverlayLayer::Create(int width, int height, TOVCanvas* canvas)
{
    TRVOverlayLayer* layer = new (std::nothrow) TRVOverlayLayer();
    if (!layer) return nullptr;
    // The canvas is kept without taking a reference, so it has to outlive every later DrawText and
    // Compose on this layer.
    layer->canvas = canvas;
    layer->width = width;
    layer->height = height;
    layer->layerImage = TOVRawImage::Create(width, height, TOVIMGFMT_ARGB4444);
    layer->outputImage = TOVRawImage::Create(width, height, TOVIMGFMT_ARGB4444);
    // A layer without its images could draw nothing: none is made.
    if (!layer->layerImage || !layer->outputImage) {
        layer->Release();
        return nullptr;
    }
    return layer;
}

void TRVOverlayLayer::Free()
{
    if (layerImage) layerImage->Release();
    if (outputImage) outputImage->Release();
    layerImage = outputImage = nullptr;
}

// Zeroes the layer image only. The output image keeps what the last Compose wrote, and
// ComposePixels leaves it alone wherever the layer is 0; ZeroImages is the call that empties both.
int TRVOverlayLayer::Clear()
{
    if (layerImage && layerImage->pixels)
        TOVMem::Zero(layerImage->pixels, static_cast<size_t>(layerImage->pitch) * layerImage->height);
    return 0;
}

void TRVOverlayLayer::ZeroImages()
{
    Clear();
    if (outputImage && outputImage->pixels)
        TOVMem::Zero(outputImage->pixels, static_cast<size_t>(outputImage->pitch) * outputImage->height);
}

uint16_t TRVOverlayLayer::Rgb565ToArgb4444(uint16_t p)
{
    return TOVRgb565ToArgb4444(p);
}

uint16_t TRVOverlayLayer::ScaleAlpha(uint16_t p, int alpha)
{
    uint32_t a = ((static_cast<uint32_t>(alpha) + 1) * (p >> 12)) >> 8;
    return static_cast<uint16_t>(((a << 12) & 0xF000) | (p & 0x0FFF));
}

// Alphas add up and stop at 15; each colour is the target's share, reduced by the source alpha,
// plus the source's share. For target F00F and source 8F00 (hex), alpha is 15, red is 15 * 8 / 15
// = 8 and blue is (225 - 225 * 8 / 15) / 15 = 7, giving F807. BlendBlock must keep the same
// rounding, or block and tail pixels of one run would differ.
uint16_t TRVOverlayLayer::BlendArgb4444(uint16_t d, uint16_t s)
{
    int da = d >> 12, sa = s >> 12;
    int a = da + sa < 15 ? da + sa : 15;
    int result = a << 12;
    for (int shift = 0; shift <= 8; shift += 4) {
        int dc = (d >> shift) & 0xF, sc = (s >> shift) & 0xF;
        int c = (dc * da - (dc * da * sa) / 15 + sc * sa) / 15;
        result |= c << shift;
    }
    return static_cast<uint16_t>(result);
}

void TRVOverlayLayer::ComposePixels(const uint16_t* layer, uint16_t* output, int n, int alpha)
{
    const uint16_t k = static_cast<uint16_t>(alpha + 1);
    TOVPixelBlocks(
        n, [&]<int N>(int i) { ComposeBlock<N>(layer + i, output + i, k); },
        [&](int i) {
            if (layer[i]) output[i] = ScaleAlpha(layer[i], alpha);
        });
}

void TRVOverlayLayer::BlitRle(int x, int y, TOVImage* sprite, TOVRawImage* target)
{
    // The walk below follows the table's offsets and counts without bounds checks of its own, so
    // it depends on rleChecked having been set for this table.
    if (!sprite || !target || !sprite->rleChecked || sprite->layout != TOVIMGLAYOUT_RUNS || !sprite->rleTable) return;
    if (target->layout != TOVIMGLAYOUT_ROWS || !target->pixels) return;
    const uint8_t* table = sprite->rleTable;
    // Only the sprite rows inside the target are walked, and of each run only the
    // part inside the target is written.
    const int64_t firstRow = std::max<int64_t>(0, -static_cast<int64_t>(y));
    const int64_t endRow = std::min<int64_t>(sprite->height, static_cast<int64_t>(target->height) - y);
    for (int64_t r = firstRow; r < endRow; ++r) {
        const TOVRleRow row = ReadRow(table + static_cast<size_t>(r) * sizeof(TOVRleRow));
        if (row.hasRuns == 0) continue;
        uint16_t* line = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(target->pixels) +
                                                     static_cast<size_t>(y + r) * target->pitch);
        const uint8_t* at = table + row.offset;
        for (;;) {
            const TOVRleRun run = ReadRun(at);
            const uint8_t* src = at + sizeof(TOVRleRun);
            const int64_t left = static_cast<int64_t>(x) + run.x;
            // A run's x counts from the sprite's left edge, not from the previous run. With x =
            // -4, run.x = 2 and count = 5, left is -2, so from is 2 and the last three pixels go
            // to columns 0 to 2.
            const int64_t from = left < 0 ? -left : 0;
            const int64_t to = std::min<int64_t>(run.count, target->width - left);
            if (from < to) {
                uint16_t* out = line + left + from;
                const uint8_t* in = src + 2 * from;
                // Bit 0 of the flags marks the row's last run. A nonzero value in the bits above
                // it means the pixels are RGB565 and overwrite the target; otherwise they are
                // ARGB4444 and are blended.
                if ((run.flags >> 1) != 0) {
                    TOVPixelBlocks(
                        static_cast<int>(to - from), [&]<int N>(int i) { OpaqueBlock<N>(out + i, in + 2 * i); },
                        [&](int i) { out[i] = Rgb565ToArgb4444(TOVLoadLePixel(in, i)); });
                } else {
                    TOVPixelBlocks(
                        static_cast<int>(to - from), [&]<int N>(int i) { BlendBlock<N>(out + i, in + 2 * i); },
                        [&](int i) {
                            const uint16_t s = TOVLoadLePixel(in, i);
                            // Blending onto 0 would darken the colour by the source alpha: 8F00
                            // (hex) would become 8800. Copying keeps the colour whole for the
                            // later draw on the canvas.
                            out[i] = out[i] == 0 ? s : BlendArgb4444(out[i], s);
                        });
                }
            }
            if (run.flags & 1) break;
            // Pixel data is padded to an even count, so a run of 5 pixels takes 12 bytes before
            // the next header.
            at = src + 2 * static_cast<size_t>(run.count + (run.count & 1));
        }
    }
}

int TRVOverlayLayer::DrawSprite(int x, int y, TOVImage* sprite)
{
    if (sprite && sprite->pixelFormat == TOVIMGFMT_ARGB4444) BlitRle(x, y, sprite, layerImage);
    return 0;
}

int TRVOverlayLayer::CopyOpaque(TOVRawImage* image)
{
    if (!image) return 0;
    return CopyOpaqueRect(image, 0, 0, image->width, image->height);
}

int TRVOverlayLayer::CopyOpaqueRect(TOVRawImage* image, int left, int top, int right, int bottom)
{
    if (!image || !image->pixels || !layerImage || !layerImage->pixels) return 0;
    // Only the right and bottom edges are clipped here; left and top must already be 0 or above,
    // as CopyOpaque and DrawText pass them.
    right = std::min({right, image->width, width});
    bottom = std::min({bottom, image->height, height});
    for (int r = top; r < bottom; ++r) {
        const uint16_t* src = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(image->pixels) +
                                                                static_cast<size_t>(r) * image->pitch) + left;
        uint16_t* dst = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(layerImage->pixels) +
                                                    static_cast<size_t>(r) * layerImage->pitch) + left;
        TOVPixelBlocks(
            right - left, [&]<int N>(int i) { CopyOpaqueBlock<N>(src + i, dst + i); },
            [&](int i) {
                if (src[i]) dst[i] = Rgb565ToArgb4444(src[i]);
            });
    }
    return 0;
}

int TRVOverlayLayer::DrawText(int x, int y, TOVString text)
{
    TOVFont* font = canvas ? canvas->GetFont() : nullptr;
    if (!font) return -1;
    TOVRawImage* glyphs = TOVRawImage::Create(width, height, TOVIMGFMT_RGB565);
    if (!glyphs) return 0;
    TOVCharInfo cell;
    // Code -1 asks for the font's cell, which sets the tab width, the line height and the advance
    // for characters the font does not have.
    font->GetCharInfo(-1, &cell);
    int penX = x, penY = y;
    // The part of the layer the glyphs cover, so that only it is copied into the layer.
    int64_t left = width, top = height, right = 0, bottom = 0;
    const char16_t* units = text.GetBuffer();
    for (int i = 0; i < text.GetLength(); ++i) {
        char16_t c = units[i];
        if (c == 9) {
            penX = TRVSum(penX, 4LL * cell.size.x);
        } else if (c == 10) {
            penX = x;
            // A line feed returns to the starting x and moves down by the cell height plus 2: with
            // a 16-pixel cell, from y = 10 to y = 28. Code 13 is skipped, so CR LF makes one line
            // break.
            penY = TRVSum(penY, cell.size.y + 2LL);
        } else if (c != 13) {
            TOVCharInfo info;
            if (font->GetCharInfo(c, &info) == 0) {
                // The copy clips to both images.
                if (info.image) {
                    info.image->CopyRect(glyphs, penX, penY, info.size.x, info.size.y, info.pos.x, info.pos.y, 0, 0);
                    left = std::min<int64_t>(left, std::max(penX, 0));
                    top = std::min<int64_t>(top, std::max(penY, 0));
                    right = std::max(right, std::min<int64_t>(static_cast<int64_t>(penX) + info.size.x, width));
                    bottom = std::max(bottom, std::min<int64_t>(static_cast<int64_t>(penY) + info.size.y, height));
                }
                penX = TRVSum(penX, info.size.x);
            } else {
                penX = TRVSum(penX, cell.size.x);
            }
        }
    }
    if (left < right && top < bottom)
        CopyOpaqueRect(glyphs, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                       static_cast<int>(bottom));
    glyphs->Release();
    return 0;
}

void TRVOverlayLayer::Compose()
{
    if (!layerImage || !outputImage || !layerImage->pixels || !outputImage->pixels) return;
    // Both images are walked as a single run of width * height pixels, which relies on rows
    // following each other without padding.
    ComposePixels(static_cast<const uint16_t*>(layerImage->pixels), static_cast<uint16_t*>(outputImage->pixels),
                  width * height, alpha);
    if (canvas) outputImage->Draw(canvas, 0, 0, 0, nullptr);
}

int TRVOverlayLayer::StartFade(int fadeInMs, int holdMs, int fadeOutMs)
{
    fadeIn = fadeInMs;
    hold = holdMs;
    fadeOut = fadeOutMs;
    fadeStage = 1;
    tween.Start(fadeIn);
    return 0;
}

int TRVOverlayLayer::UpdateFade()
{
    if (fadeStage == 0) return 0;
    // A call moves on by one stage at most. Starting the tween resets its progress to 0, so the
    // alpha computed below is the new stage's starting value: fade-out begins at 255, not at the
    // old progress.
    if (tween.Update()) {
        if (fadeStage == 1) {
            fadeIn = 0;
            fadeStage = 2;
            tween.Start(hold);
        } else if (fadeStage == 2) {
            hold = 0;
            fadeStage = 3;
            tween.Start(fadeOut);
        } else {
            fadeOut = 0;
            fadeStage = 0;
            tween.Stop();
            // Both images are emptied, since Compose would otherwise leave this fade's pixels in
            // the output wherever the next layer is 0.
            ZeroImages();
        }
    }
    if (fadeStage == 1)
        alpha = tween.Interpolate(0, 255);
    else if (fadeStage == 2)
        alpha = 255;
    else if (fadeStage == 3)
        alpha = tween.Interpolate(255, 0);
    return 0;
}

int TRVOverlayLayer::DrawFaded()
{
    if (fadeStage != 0) Compose();
    return 0;
}
