#include "tovhostwebpicture.h"

#include <new>

#include "tovpixel.h"
#include "tovrawimage.h"

namespace {

uint16_t ToArgb4444(uint16_t p)
{
    if (p == 0) return 0;  // the transparent RGB565 pixel
    return TOVRgb565ToArgb4444(p);
}

// Written as selects, without a branch, so the loops over whole pictures become vector code.
uint16_t ToRgb565(uint16_t p)
{
    const uint16_t q = TOVArgb4444ToRgb565(p);
    const uint16_t visible = q ? q : 0x0020;  // opaque black stays visible
    return (p >> 12) >= 8 ? visible : 0;      // mostly transparent: the transparent pixel
}

uint16_t ToFormat(uint16_t p, int32_t format) { return format == TOVIMGFMT_ARGB4444 ? ToArgb4444(p) : ToRgb565(p); }

// Turns the pixels of a loaded image (rows without a gap) of the other format into
// the format, in place.
void ConvertInPlace(TOVRawImage* image, int32_t format)
{
    uint16_t* p = static_cast<uint16_t*>(image->pixels);
    const size_t n = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
    if (format == TOVIMGFMT_ARGB4444)
        for (size_t i = 0; i < n; ++i) p[i] = ToArgb4444(p[i]);
    else
        for (size_t i = 0; i < n; ++i) p[i] = ToRgb565(p[i]);
    image->pixelFormat = format;
}

// A copy of the image in another format and size, or 0.
TOVRawImage* Convert(const TOVRawImage* src, int32_t format, int w, int h)
{
    TOVRawImage* out = TOVRawImage::Create(w, h, format);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        const uint16_t* row = src->Row(static_cast<int>(static_cast<int64_t>(y) * src->height / h));
        uint16_t* dst = out->PixelAt(0, y);
        for (int x = 0; x < w; ++x) {
            uint16_t p = row[static_cast<int64_t>(x) * src->width / w];
            if (format != src->pixelFormat) p = ToFormat(p, format);
            dst[x] = p;
        }
    }
    return out;
}

}  // namespace

TOVHostWebPicture* TOVHostWebPicture::Create() { return new (std::nothrow) TOVHostWebPicture(); }

int TOVHostWebPicture::SetTransfer(TOVTransfer* t)
{
    if (transfer && ticket && t != transfer) transfer->Cancel(this);
    if (t != transfer) ticket = 0;
    transfer = t;
    return 0;
}

int TOVHostWebPicture::SetSize(int w, int h)
{
    wantWidth = w > 0 && h > 0 ? w : 0;
    wantHeight = w > 0 && h > 0 ? h : 0;
    return 0;
}

int TOVHostWebPicture::Load(const TOVString& address, int32_t format, int mode)
{
    // Every mode loads in the background: the transfer service answers only in Pump.
    (void)mode;
    if (transfer && ticket) transfer->Cancel(this);
    ticket = 0;
    url = address;
    wantFormat = format == TOVIMGFMT_ARGB4444 ? TOVIMGFMT_ARGB4444 : TOVIMGFMT_RGB565;
    Clear();
    if (!transfer) return -1;
    ticket = transfer->Request(address, this);
    return ticket ? 0 : -1;
}

void TOVHostWebPicture::OnTransferDone(uint32_t answered, int ok, const uint8_t* data, int length)
{
    if (answered != ticket) return;
    ticket = 0;
    if (!ok || !data || length <= 0) return;
    TOVRawImage* loaded = TOVRawImage::Create();
    if (!loaded) return;
    if (loaded->LoadFromBytes(data, static_cast<size_t>(length)) == 0) {
        int w = wantWidth ? wantWidth : loaded->width, h = wantHeight ? wantHeight : loaded->height;
        if (w == loaded->width && h == loaded->height) {
            if (wantFormat != loaded->pixelFormat) ConvertInPlace(loaded, wantFormat);
            Adopt(loaded);
        } else if (TOVRawImage* converted = Convert(loaded, wantFormat, w, h)) {
            Adopt(converted);
            converted->Release();
        }
    }
    loaded->Release();
}

void TOVHostWebPicture::Adopt(TOVRawImage* image)
{
    Clear();
    width = image->width;
    height = image->height;
    pitch = image->pitch;
    pixelFormat = image->pixelFormat;
    clipLeft = image->clipLeft;
    clipRight = image->clipRight;
    clipTop = image->clipTop;
    clipBottom = image->clipBottom;
    layout = image->layout;
    buffer = image->buffer;
    pixels = image->pixels;
    owner = image->owner;
    image->buffer = image->pixels = nullptr;
    image->owner = TOVIMGOWN_NONE;
    image->layout = TOVIMGLAYOUT_NONE;
}

void TOVHostWebPicture::Free()
{
    if (transfer && ticket) transfer->Cancel(this);
    transfer = nullptr;
    ticket = 0;
    TOVImage::Free();
}
