/*
 * Turns picture bytes into shared decoded images, keyed by the bytes and the asked format and
 * size. Get tries the slot of the block's address, then the hash index, and decodes only when both
 * miss; either hit is confirmed by comparing the bytes. The index and the slots hold positions in
 * the entry list, so all three are emptied together.
 */
#include "tovhostpicturecache.h"

#include <cstring>

#include "tovpixel.h"
#include "tovquickhash.h"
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
    // 0 means transparent in RGB565, so a visible pixel that converts to 0 gets the lowest green
    // bit instead.
    const uint16_t visible = q ? q : 0x0020;  // opaque black stays visible
    // The top four bits are alpha: 0x7FFF has alpha 7 and becomes 0, while 0x8000 has alpha 8 and
    // becomes 0x0020.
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
        // The product is 64-bit so that large sizes don't overflow. From height 100 to 40, row 3
        // reads source row 300 / 40 = 7; y below h keeps the result below the source height.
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

// The picture of the bytes in the format and size, or 0.
TOVRawImage* Decode(const uint8_t* data, size_t length, int32_t format, int wantW, int wantH)
{
    TOVRawImage* loaded = TOVRawImage::Create();
    if (!loaded) return nullptr;
    if (loaded->LoadFromBytes(data, length) != 0) {
        loaded->Release();
        return nullptr;
    }
    const int w = wantW ? wantW : loaded->width, h = wantH ? wantH : loaded->height;
    if (w == loaded->width && h == loaded->height) {
        if (format != loaded->pixelFormat) ConvertInPlace(loaded, format);
        return loaded;
    }
    TOVRawImage* converted = Convert(loaded, format, w, h);
    // The loaded picture is given back whether or not the conversion succeeded.
    loaded->Release();
    return converted;
}

}  // namespace

TOVHostPictureCache::~TOVHostPictureCache() { Forget(); }

void TOVHostPictureCache::Forget()
{
    // Only the cache's own reference goes; a picture still shown elsewhere lives on through its
    // own.
    for (Entry& e : entries) e.image->Release();
    entries.clear();
    byHash.clear();
    // A slot left filled would index into the emptied list.
    for (Recent& r : recent) r = Recent();
}

bool TOVHostPictureCache::Matches(const Entry& e, const uint8_t* data, size_t length, int32_t format, int w,
                                  int h) const
{
    return e.format == format && e.w == w && e.h == h && e.bytes.size() == length &&
           std::memcmp(e.bytes.data(), data, length) == 0;
}

TOVRawImage* TOVHostPictureCache::Get(const uint8_t* data, size_t length, int32_t format, int w, int h)
{
    if (!data || length == 0) return nullptr;
    Recent& recentOne = recent[SlotOf(data)];
    // The address alone proves nothing, as a reused block can hold other bytes.
    if (recentOne.data == data && Matches(entries[recentOne.entry], data, length, format, w, h))
        return entries[recentOne.entry].image;
    const int32_t asked[3] = {format, w, h};
    const uint64_t hash = TOVQuickHash(data, length) ^ TOVQuickHash(asked, sizeof asked);
    auto [from, to] = byHash.equal_range(hash);
    for (auto it = from; it != to; ++it)
        if (Matches(entries[it->second], data, length, format, w, h)) {
            recentOne = {data, it->second};
            return entries[it->second].image;
        }
    // A failed decode isn't stored, so the same bad bytes are tried again next time.
    TOVRawImage* image = Decode(data, length, format, w, h);
    if (!image) return nullptr;
    if (entries.size() >= CAPACITY) Forget();
    try {
        entries.push_back({format, w, h, std::vector<uint8_t>(data, data + length), image});
        byHash.emplace(hash, entries.size() - 1);
        recent[SlotOf(data)] = {data, entries.size() - 1};
    } catch (...) {
        // When the entry was added but indexing it threw, it is removed before the release, so no
        // entry keeps a released picture.
        if (!entries.empty() && entries.back().image == image) entries.pop_back();
        image->Release();
        return nullptr;
    }
    return image;
}
