#include "tovcanvas.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "tovbytes.h"
#include "tovfont.h"
#include "tovimage.h"
#include "tovmem.h"
#include "tovpixel.h"
#include "tovrlewalk.h"

namespace {

const size_t PIXEL_COUNT = static_cast<size_t>(TOVCanvas::WIDTH) * TOVCanvas::HEIGHT;
const TOVRect NOTHING(0, 0, -1, -1);

// Writes one source pixel of a picture onto the canvas pixel: kind 0 RGB565 with 0
// transparent, 1 opaque RGB565 (run-length), 2 ARGB4444. With colorize the pixel's
// coverage is painted in the colour. The per-pixel rule the blocks below agree with.
// Written as selects, which compile without branches on the pixels.
void Put(uint16_t& dst, uint16_t p, int kind, int colorize, uint16_t colour)
{
    if (kind == 2) {
        int alpha = p >> 12;
        if (alpha) dst = TOVBlend565(dst, colorize ? colour : TOVArgb4444ToRgb565(p), alpha);
    } else {
        dst = kind == 1 || p != 0 ? (colorize ? colour : p) : dst;
    }
}

// The pixels of a source row: an image's rows hold host-order pixels, a run-length
// picture little-endian ones (on a little-endian host both are plain loads).
struct RowPixels {
    const uint16_t* p;
    uint16_t operator()(int i) const { return p[i]; }
    RowPixels From(int i) const { return {p + i}; }
    void CopyTo(uint16_t* dst, int n) const { std::memcpy(dst, p, static_cast<size_t>(n) * 2); }
};
struct RunPixels {
    const uint8_t* p;
    uint16_t operator()(int i) const { return TOVLoadLePixel(p, i); }
    RunPixels From(int i) const { return {p + 2 * i}; }
    void CopyTo(uint16_t* dst, int n) const { TOVLoadU16s(dst, p, static_cast<size_t>(n)); }
};

// Put over one block, without branches inside: the blend is (s * a + d * (15 - a)) / 15
// per channel in 16-bit lanes, which at alpha 0 keeps d and at 15 gives s as Put does.
// A block of ARGB4444 pixels that are all transparent is passed over.
template <int N, int KIND, bool COLORIZE, class Src>
void PutBlock(uint16_t* __restrict dst, Src src, uint16_t colour)
{
    if constexpr (KIND == 2) {
        uint16_t alphas = 0;
        for (int j = 0; j < N; ++j) alphas |= src(j) & 0xF000;
        if (!alphas) return;
        for (int j = 0; j < N; ++j) {
            const uint16_t p = src(j), d = dst[j];
            const uint16_t a = p >> 12, na = 15 - a;
            const uint16_t s = COLORIZE ? colour : TOVArgb4444ToRgb565(p);
            const uint16_t r = TOVDiv15((s >> 11) * a + (d >> 11) * na);
            const uint16_t g = TOVDiv15((s >> 5 & 0x3F) * a + (d >> 5 & 0x3F) * na);
            const uint16_t b = TOVDiv15((s & 0x1F) * a + (d & 0x1F) * na);
            dst[j] = static_cast<uint16_t>(r << 11 | g << 5 | b);
        }
    } else {
        for (int j = 0; j < N; ++j) {
            const uint16_t p = src(j);
            dst[j] = KIND == 1 || p ? (COLORIZE ? colour : p) : dst[j];
        }
    }
}

template <int KIND, bool COLORIZE, class Src>
void PutPixels(uint16_t* dst, Src src, int n, uint16_t colour)
{
    if constexpr (KIND == 1 && !COLORIZE) {
        src.CopyTo(dst, n);  // opaque pixels as they are
        return;
    }
    TOVPixelBlocks(
        n, [&]<int N>(int i) { PutBlock<N, KIND, COLORIZE>(dst + i, src.From(i), colour); },
        [&](int i) { Put(dst[i], src(i), KIND, COLORIZE, colour); });
}

// n source pixels onto a canvas row by Put, the kind and colorize chosen once a row.
template <class Src>
void PutRow(uint16_t* dst, Src src, int n, int kind, int colorize, uint16_t colour)
{
    switch (kind * 2 + (colorize ? 1 : 0)) {
    case 0: PutPixels<0, false>(dst, src, n, colour); break;
    case 1: PutPixels<0, true>(dst, src, n, colour); break;
    case 2: PutPixels<1, false>(dst, src, n, colour); break;
    case 3: PutPixels<1, true>(dst, src, n, colour); break;
    case 4: PutPixels<2, false>(dst, src, n, colour); break;
    default: PutPixels<2, true>(dst, src, n, colour); break;
    }
}

// rows x n pixels of an image's rows, pitch bytes apart, onto canvas rows by Put.
template <int KIND, bool COLORIZE>
void PutImageRows(uint16_t* dst, const uint8_t* src, int pitch, int n, int rows, uint16_t colour)
{
    if (n < TOV_PIXEL_SHORT_BLOCK) {
        // Narrower than a block (a box's edges and tiles): pixel by pixel, without the
        // blocks' set-up on every row.
        for (int r = 0; r < rows; ++r, dst += TOVCanvas::WIDTH, src += pitch) {
            const RowPixels row{reinterpret_cast<const uint16_t*>(src)};
            for (int i = 0; i < n; ++i) Put(dst[i], row(i), KIND, COLORIZE, colour);
        }
        return;
    }
    for (int r = 0; r < rows; ++r, dst += TOVCanvas::WIDTH, src += pitch)
        PutPixels<KIND, COLORIZE>(dst, RowPixels{reinterpret_cast<const uint16_t*>(src)}, n, colour);
}

// The part of an image that may be drawn: its clip edges inside its size.
TOVRect Drawable(const TOVImage* image)
{
    return TOVRect(std::max(image->clipLeft, 0), std::max(image->clipTop, 0),
                   std::min(image->clipRight, image->width - 1), std::min(image->clipBottom, image->height - 1));
}

}  // namespace

TOVCanvas::TOVCanvas() : clip(0, 0, WIDTH - 1, HEIGHT - 1) {}

TOVCanvas* TOVCanvas::Create()
{
    TOVCanvas* canvas = new (std::nothrow) TOVCanvas();
    if (!canvas) return nullptr;
    canvas->pixels = static_cast<uint16_t*>(TOVMem::Alloc(PIXEL_COUNT * 2));
    if (!canvas->pixels) {
        delete canvas;
        return nullptr;
    }
    TOVMem::Zero(canvas->pixels, PIXEL_COUNT * 2);
    return canvas;
}

void TOVCanvas::Free()
{
    SetFont(nullptr);
    TOVMem::Free(pixels);
    pixels = nullptr;
}

int32_t TOVCanvas::GetPixelFormat() const { return TOVIMGFMT_RGB565; }

uint16_t TOVCanvas::GetPixel(int x, int y) const
{
    if (!pixels || x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return 0;
    return pixels[static_cast<size_t>(y) * WIDTH + x];
}

bool TOVCanvas::ClipBox(int x, int y, int w, int h, TOVRect& visible, int& offsetX, int& offsetY) const
{
    if (!pixels || w <= 0 || h <= 0) return false;
    int64_t left = std::max<int64_t>(x, clip.left), top = std::max<int64_t>(y, clip.top);
    int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + w - 1, clip.right);
    int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + h - 1, clip.bottom);
    if (left > right || top > bottom) return false;
    visible = TOVRect(static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                      static_cast<int32_t>(bottom));
    offsetX = static_cast<int>(left - x);
    offsetY = static_cast<int>(top - y);
    return true;
}

void TOVCanvas::SetClipRect(const TOVRect& rect)
{
    clip = TOVRect(std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, WIDTH - 1),
                   std::min(rect.bottom, HEIGHT - 1));
    if (clip.left > clip.right || clip.top > clip.bottom) clip = NOTHING;
}

void TOVCanvas::ClipRect(const TOVRect& rect)
{
    SetClipRect(TOVRect(std::max(rect.left, clip.left), std::max(rect.top, clip.top), std::min(rect.right, clip.right),
                        std::min(rect.bottom, clip.bottom)));
}

bool TOVCanvas::ClipArea(const TOVRect& rect, TOVRect& visible) const
{
    // Edges beyond the canvas by more than a pixel change nothing of the visible part;
    // cut to that, the box's size always fits an int.
    int64_t left = std::max(rect.left, -1), top = std::max(rect.top, -1);
    int64_t right = std::min(rect.right, WIDTH), bottom = std::min(rect.bottom, HEIGHT);
    if (left > right || top > bottom) return false;
    int ox, oy;
    return ClipBox(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left + 1),
                   static_cast<int>(bottom - top + 1), visible, ox, oy);
}

void TOVCanvas::FillRect(const TOVRect& rect, uint16_t colour)
{
    TOVRect v;
    if (!ClipArea(rect, v)) return;
    uint16_t* row = pixels + v.top * WIDTH + v.left;
    if (v.left == v.right) {
        // A one-pixel column, as frames draw their sides: a store a row.
        for (int y = v.top; y <= v.bottom; ++y, row += WIDTH) *row = colour;
        return;
    }
    const int width = v.right - v.left + 1;
    for (int y = v.top; y <= v.bottom; ++y, row += WIDTH) std::fill(row, row + width, colour);
}

void TOVCanvas::BlendRect(const TOVRect& rect, uint32_t rgb, int alpha)
{
    if (alpha >= 255) {
        FillRect(rect, TOVRgbToRgb565(rgb));
        return;
    }
    TOVRect v;
    if (alpha <= 0 || !ClipArea(rect, v)) return;
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    for (int y = v.top; y <= v.bottom; ++y) {
        uint16_t* row = pixels + y * WIDTH;
        for (int x = v.left; x <= v.right; ++x) {
            const uint32_t old = TOVRgb565ToRgb(row[x]);
            const int pr = old >> 16, pg = old >> 8 & 0xFF, pb = old & 0xFF;
            row[x] = TOVRgbToRgb565(static_cast<uint32_t>((pr + (r - pr) * alpha / 255) << 16 |
                                                       (pg + (g - pg) * alpha / 255) << 8 | (pb + (b - pb) * alpha / 255)));
        }
    }
}

void TOVCanvas::Clear() { FillRect(clip, 0); }

void TOVCanvas::SetFont(TOVFont* f)
{
    if (f) f->AddRef();
    if (font) font->Release();
    font = f;
}

int TOVCanvas::DrawText(int x, int y, const TOVString& text) { return font ? font->TextOut(this, x, y, text) : -1; }

TOVPoint TOVCanvas::GetTextExtent(const TOVString& text) { return font ? font->GetTextExtent(text) : TOVPoint(0, 0); }

uint32_t TOVCanvas::SetColor(uint32_t rgb)
{
    lineColour = TOVRgbToRgb565(rgb);
    return lineColour;
}

void TOVCanvas::DrawHLine(int x1, int y, int x2)
{
    FillRect(TOVRect(std::min(x1, x2), y, std::max(x1, x2), y), static_cast<uint16_t>(lineColour));
}

void TOVCanvas::DrawImage(const TOVImage* image, int x, int y)
{
    // The whole image from its corner; DrawImageRect keeps to its clip edges.
    if (image) DrawImageRect(image, x, y, 0, 0, image->width, image->height, 0, 0);
}

void TOVCanvas::DrawImageRect(const TOVImage* image, int x, int y, int sx, int sy, int w, int h, int colorize,
                              uint16_t colour)
{
    if (!image || w <= 0 || h <= 0) return;
    // The region is first cut to the drawable part of the image, moving its target
    // with it; the canvas clip follows in DrawRegion.
    TOVRect part = Drawable(image);
    int64_t x0 = std::max<int64_t>(sx, part.left), y0 = std::max<int64_t>(sy, part.top);
    int64_t x1 = std::min<int64_t>(static_cast<int64_t>(sx) + w - 1, part.right);
    int64_t y1 = std::min<int64_t>(static_cast<int64_t>(sy) + h - 1, part.bottom);
    if (x0 > x1 || y0 > y1) return;
    int64_t tx = static_cast<int64_t>(x) + (x0 - sx), ty = static_cast<int64_t>(y) + (y0 - sy);
    if (tx < INT32_MIN || tx > INT32_MAX || ty < INT32_MIN || ty > INT32_MAX) return;
    DrawRegion(image, static_cast<int>(tx), static_cast<int>(ty), static_cast<int>(x0), static_cast<int>(y0),
             static_cast<int>(x1 - x0 + 1), static_cast<int>(y1 - y0 + 1), colorize, colour);
}

void TOVCanvas::DrawRegion(const TOVImage* image, int x, int y, int sx, int sy, int w, int h, int colorize,
                         uint16_t colour)
{
    TOVRect v;
    int ox, oy;
    if (!ClipBox(x, y, w, h, v, ox, oy)) return;
    const int n = v.right - v.left + 1;
    if (image->layout == TOVIMGLAYOUT_ROWS) {
        // The region's rows lie inside the image: with its first and last row there,
        // every row between is pitch bytes after the one before.
        const int rows = v.bottom - v.top + 1;
        const uint16_t* first = image->Row(sy + oy);
        if (!first || !image->Row(sy + oy + rows - 1)) return;
        const uint8_t* src = reinterpret_cast<const uint8_t*>(first + sx + ox);
        uint16_t* dst = pixels + v.top * WIDTH + v.left;
        // The kind and colorize chosen once a call: small pictures (a box's tiles, a
        // glyph) are drawn many times a frame.
        const bool blended = image->pixelFormat == TOVIMGFMT_ARGB4444;
        if (blended)
            (colorize ? PutImageRows<2, true> : PutImageRows<2, false>)(dst, src, image->pitch, n, rows, colour);
        else
            (colorize ? PutImageRows<0, true> : PutImageRows<0, false>)(dst, src, image->pitch, n, rows, colour);
    } else if (image->layout == TOVIMGLAYOUT_RUNS) {
        // Source region of the visible part: columns sx + ox .., rows sy + oy ..; only
        // its rows are walked, and each run is cut to its columns.
        const int srcLeft = sx + ox, srcTop = sy + oy;
        const int srcRight = srcLeft + (n - 1), srcBottom = srcTop + (v.bottom - v.top);
        uint16_t* const origin = pixels + v.top * WIDTH + v.left;
        TOVWalkRuns(
            image,
            [&](int row, int rx, int count, bool opaque, const uint8_t* px) {
                const int from = std::max(rx, srcLeft), to = std::min(rx + count - 1, srcRight);
                if (from > to) return;
                uint16_t* dst = origin + (row - srcTop) * WIDTH + (from - srcLeft);
                const RunPixels src = RunPixels{px}.From(from - rx);
                // Opaque runs drawn as they are, the common case, go straight to their copy.
                if (opaque && !colorize)
                    PutPixels<1, false>(dst, src, to - from + 1, colour);
                else
                    PutRow(dst, src, to - from + 1, opaque ? 1 : 2, colorize, colour);
            },
            srcTop, srcBottom);
    }
}
