#include "trvoverlaylayer.h"

#include <cstring>
#include <new>

#include "tovcanvas.h"
#include "tovcharinfo.h"
#include "tovfont.h"
#include "tovmem.h"
#include "tovpixel.h"
#include "tovrawimage.h"

namespace {

int32_t ReadInt(const uint8_t* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

}  // namespace

TRVOverlayLayer* TRVOverlayLayer::Create(int width, int height, TOVCanvas* canvas)
{
    TRVOverlayLayer* layer = new (std::nothrow) TRVOverlayLayer();
    if (!layer) return nullptr;
    layer->canvas = canvas;
    layer->width = width;
    layer->height = height;
    layer->layerImage = TOVRawImage::Create(width, height, TOVIMGFMT_ARGB4444);
    layer->outputImage = TOVRawImage::Create(width, height, TOVIMGFMT_ARGB4444);
    return layer;
}

void TRVOverlayLayer::Free()
{
    if (layerImage) layerImage->Release();
    if (outputImage) outputImage->Release();
    layerImage = outputImage = nullptr;
}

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
    uint32_t k = static_cast<uint32_t>(alpha) + 1;
    for (int i = 0; i < n; ++i) {
        uint32_t p = layer[i];
        uint32_t scaled = ((((k * (p >> 12)) >> 8) << 12) & 0xF000) | (p & 0x0FFF);
        output[i] = static_cast<uint16_t>(p ? scaled : output[i]);
    }
}

void TRVOverlayLayer::BlitRle(int x, int y, TOVImage* sprite, TOVRawImage* target)
{
    if (!sprite || !target || !sprite->rleChecked || sprite->layout != TOVIMGLAYOUT_RUNS || !sprite->rleTable) return;
    if (target->layout != TOVIMGLAYOUT_ROWS || !target->pixels) return;
    const uint8_t* table = sprite->rleTable;
    for (int r = 0; r < sprite->height; ++r) {
        int ty = y + r;
        if (ty < 0 || ty >= target->height) continue;
        const uint8_t* row = table + static_cast<size_t>(r) * 8;
        if (ReadInt(row) == 0) continue;
        uint16_t* line = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(target->pixels) +
                                                     static_cast<size_t>(ty) * target->pitch);
        const uint8_t* run = table + ReadInt(row + 4);
        for (;;) {
            int32_t rx = ReadInt(run), count = ReadInt(run + 4), flags = ReadInt(run + 8);
            const uint8_t* src = run + 12;
            // Only the part of the run inside the target is written.
            int from = x + rx < 0 ? -(x + rx) : 0;
            int to = count;
            if (x + rx + to > target->width) to = target->width - (x + rx);
            bool opaque = (flags >> 1) != 0;
            for (int i = from; i < to; ++i) {
                uint16_t s;
                std::memcpy(&s, src + 2 * i, 2);
                uint16_t& d = line[x + rx + i];
                if (opaque)
                    d = Rgb565ToArgb4444(s);
                else
                    d = d == 0 ? s : BlendArgb4444(d, s);
            }
            if (flags & 1) break;
            run = src + 2 * static_cast<size_t>(count + (count & 1));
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
    if (!image || !image->pixels || !layerImage || !layerImage->pixels) return 0;
    int w = image->width < width ? image->width : width;
    int h = image->height < height ? image->height : height;
    for (int r = 0; r < h; ++r) {
        const uint16_t* src = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(image->pixels) +
                                                                static_cast<size_t>(r) * image->pitch);
        uint16_t* dst = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(layerImage->pixels) +
                                                    static_cast<size_t>(r) * layerImage->pitch);
        for (int i = 0; i < w; ++i)
            if (src[i]) dst[i] = Rgb565ToArgb4444(src[i]);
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
    font->GetCharInfo(-1, &cell);
    int penX = x, penY = y;
    const char16_t* units = text.GetBuffer();
    for (int i = 0; i < text.GetLength(); ++i) {
        char16_t c = units[i];
        if (c == 9) {
            penX += 4 * cell.size.x;
        } else if (c == 10) {
            penX = x;
            penY += cell.size.y + 2;
        } else if (c != 13) {
            TOVCharInfo info;
            if (font->GetCharInfo(c, &info) == 0) {
                // The copy clips to both images.
                if (info.image)
                    info.image->CopyRect(glyphs, penX, penY, info.size.x, info.size.y, info.pos.x, info.pos.y, 0, 0);
                penX += info.size.x;
            } else {
                penX += cell.size.x;
            }
        }
    }
    CopyOpaque(glyphs);
    glyphs->Release();
    return 0;
}

void TRVOverlayLayer::Compose()
{
    if (!layerImage || !outputImage || !layerImage->pixels || !outputImage->pixels) return;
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
