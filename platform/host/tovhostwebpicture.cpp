/*
 * Shows a picture fetched by a transfer: Load empties the picture and makes the request,
 * OnTransferDone passes the bytes to the cache, and Show points the fields at the decoded pixels.
 * A nonzero ticket marks the one request in flight; answers with another ticket are ignored.
 * SetTransfer must come before Load, while SetSize still counts until the answer arrives.
 */
#include "tovhostwebpicture.h"

#include <new>

#include "tovhostpicturecache.h"
#include "tovrawimage.h"

TOVHostWebPicture* TOVHostWebPicture::Create(TOVHostPictureCache& cache)
{
    return new (std::nothrow) TOVHostWebPicture(cache);
}

int TOVHostWebPicture::SetTransfer(TOVTransfer* t)
{
    if (transfer && ticket && t != transfer) transfer->Cancel(this);
    if (t != transfer) ticket = 0;
    transfer = t;
    return 0;
}

int TOVHostWebPicture::SetSize(int w, int h)
{
    // A size needs both sides positive: 50 x 0 is stored as 0 x 0, the picture's own size.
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
    wantFormat = format == TOVIMGFMT_ARGB4444 ? TOVIMGFMT_ARGB4444 : TOVIMGFMT_RGB565;
    Drop();
    if (!transfer) return -1;
    ticket = transfer->Request(address, this);
    return ticket ? 0 : -1;
}

void TOVHostWebPicture::OnTransferDone(uint32_t answered, int ok, const uint8_t* data, int length)
{
    if (answered != ticket) return;
    // Cleared before the checks, so a failed answer also ends the loading.
    ticket = 0;
    if (!ok || !data || length <= 0) return;
    if (TOVRawImage* decoded = cache.Get(data, static_cast<size_t>(length), wantFormat, wantWidth, wantHeight))
        Show(decoded);
}

void TOVHostWebPicture::Show(TOVRawImage* image)
{
    Drop();
    // This reference keeps the pixels alive after the cache forgets the picture.
    image->AddRef();
    shown = image;
    width = image->width;
    height = image->height;
    pitch = image->pitch;
    pixelFormat = image->pixelFormat;
    clipLeft = image->clipLeft;
    clipRight = image->clipRight;
    clipTop = image->clipTop;
    clipBottom = image->clipBottom;
    layout = image->layout;
    buffer = pixels = image->pixels;
    owner = TOVIMGOWN_NONE;  // the block stays the decoded picture's
}

void TOVHostWebPicture::Drop()
{
    Clear();
    if (shown) shown->Release();
    shown = nullptr;
}

void TOVHostWebPicture::Free()
{
    if (transfer && ticket) transfer->Cancel(this);
    transfer = nullptr;
    ticket = 0;
    Drop();
}
