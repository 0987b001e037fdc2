#pragma once
// Shared fixtures of the toolkit tests: run-length pictures built from runs, and a
// tiny font of solid glyph boxes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "tovbytes.h"
#include "tovcharinfo.h"
#include "tovfont.h"
#include "tovmem.h"
#include "tovosutil.h"
#include "tovrawimage.h"

namespace fixture {

struct Run {
    int x;
    bool opaque;
    std::vector<uint16_t> pixels;
};

// A checked run-length picture of format ARGB4444; rows without runs stay empty.
inline TOVRawImage* MakeSprite(int width, const std::vector<std::vector<Run>>& rows)
{
    std::vector<uint8_t> bytes(rows.size() * 8);
    auto put = [&bytes](size_t at, int32_t v) { TOVStoreU32(&bytes[at], static_cast<uint32_t>(v)); };
    for (size_t r = 0; r < rows.size(); ++r) {
        put(r * 8, rows[r].empty() ? 0 : 1);
        put(r * 8 + 4, static_cast<int32_t>(bytes.size()));
        for (size_t i = 0; i < rows[r].size(); ++i) {
            const Run& run = rows[r][i];
            size_t at = bytes.size();
            int n = static_cast<int>(run.pixels.size());
            bytes.resize(at + 12 + 2 * (n + (n & 1)), 0);
            put(at, run.x);
            put(at + 4, n);
            put(at + 8, (run.opaque ? 2 : 0) | (i + 1 == rows[r].size() ? 1 : 0));
            std::memcpy(&bytes[at + 12], run.pixels.data(), 2 * n);
        }
    }
    uint8_t* block = static_cast<uint8_t*>(TOVMem::Alloc(bytes.size()));
    std::memcpy(block, bytes.data(), bytes.size());
    TOVRawImage* image = TOVRawImage::Create();
    if (image->SetRunLength(block, static_cast<int32_t>(bytes.size()), width, static_cast<int32_t>(rows.size()),
                            TOVIMGFMT_ARGB4444) != 0) {
        image->Release();
        return nullptr;
    }
    return image;
}

inline uint16_t Pixel(TOVRawImage* image, int x, int y) { return *image->PixelAt(x, y); }

// A font whose glyphs are solid boxes: digits are 3 x 5 of colour 0x07E0, 'W' is 6 x 5
// of black (0, so it leaves no trace), everything else is missing. The cell is 4 x 6.
class BoxFont : public TOVFont {
public:
    BoxFont()
    {
        digit = TOVRawImage::Create(3, 5, TOVIMGFMT_RGB565);
        wide = TOVRawImage::Create(6, 5, TOVIMGFMT_RGB565);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x) *digit->PixelAt(x, y) = 0x07E0;
    }
    int GetCharInfo(int code, TOVCharInfo* info) override
    {
        if (code == -1) {
            info->image = nullptr;
            info->size = TOVPoint(4, 6);
            return 0;
        }
        TOVRawImage* glyph = code >= u'0' && code <= u'9' ? digit : code == u'W' ? wide : nullptr;
        if (!glyph) return -1;
        info->image = glyph;
        info->pos = TOVPoint(0, 0);
        info->size = TOVPoint(glyph->width, glyph->height);
        return 0;
    }
    void Free() override
    {
        digit->Release();
        wide->Release();
    }

private:
    TOVRawImage* digit;
    TOVRawImage* wide;
};

}  // namespace fixture
