#pragma once
#include <cstddef>
#include <cstdint>

#include "tovioobject.h"

class TOVCanvas;
class TOVRawImage;
class TOVBlendTable8;

// Pixel formats (the image's pixelFormat field).
inline constexpr int32_t TOVIMGFMT_RGB565 = 16;  // red 15..11, green 10..5, blue 4..0; 0 is transparent when drawn
inline constexpr int32_t TOVIMGFMT_ARGB4444 = 128;  // alpha 15..12 (0 transparent, 15 opaque), red, green, blue 4 bits each

// How the pixels are held (the image's layout field).
inline constexpr int32_t TOVIMGLAYOUT_NONE = 0;  // no pixels: an empty image draws nothing
inline constexpr int32_t TOVIMGLAYOUT_ROWS = 4;  // 16-bit pixels row after row, pitch bytes apart, in pixels
inline constexpr int32_t TOVIMGLAYOUT_RUNS = 8;  // a run-length picture in rleTable (below)

// Who frees the pixel block (the image's owner field).
inline constexpr int32_t TOVIMGOWN_NONE = 0;  // someone else's block
inline constexpr int32_t TOVIMGOWN_MEM = 2;  // a TOVMem block the image frees with TOVMem::Free

// Run-length picture: rleTable starts with height rows of TOVRleRow; a row with runs
// points at its first TOVRleRun (offset in bytes from the start of the table). Each
// run is followed by count 16-bit pixels and one pad pixel when count is odd; the
// next run of the row follows directly. All values little-endian.
struct TOVRleRow {
    int32_t hasRuns;  // 0: the row is empty
    int32_t offset;   // of the row's first run, from the start of the table
};
struct TOVRleRun {
    int32_t x;      // pixels from the picture's left edge
    int32_t count;  // pixels in the run
    int32_t flags;  // bit 0: last run of the row; flags >> 1 nonzero: opaque RGB565, else ARGB4444
};

// A picture. Reference counted; the fields are public because image users and
// builders read and write them directly (the module's overlay layer builds its own
// raw images field by field). Drawing goes to the canvas, which clips every image
// kind in one place.
class TOV_API TOVImage : public TOVIoObject {
public:
    // Largest width and height a loaded picture may have.
    static const int32_t MAX_SIDE = 4096;

    TOVImage() = default;
    ~TOVImage() override;

    // Draws the image with its top-left corner at (x, y). The effect and the table
    // are accepted and ignored: images are drawn plainly. 0, or -1 without a canvas.
    int Draw(TOVCanvas* canvas, int x, int y, int effect, TOVBlendTable8* table);
    // Copies the w x h pixels at (sx, sy) of this image to (x, y) of the target, both
    // of 16-bit pixels; the region is clipped to both images (run-length pictures
    // copy their run pixels, the rest of the region is left as it was). The two last
    // arguments are flags, always 0. 0, or -1 when nothing could be copied.
    int CopyRect(TOVRawImage* target, int x, int y, int w, int h, int sx, int sy, int flags0, int flags1);

    // Takes a run-length block of size bytes (a TOVMem block; the image frees it) for a
    // picture of width x height. The block is checked once, here: every row, offset,
    // run and pixel count must lie inside it and every run inside the width. A block
    // that passes is kept and rleChecked set to 1; one that fails is freed and the
    // result is -1. Decoders draw only pictures with rleChecked set, and then only clip.
    int SetRunLength(uint8_t* block, int32_t size, int32_t w, int32_t h, int32_t format);

    void Free() override;
    void Releasei() override { delete this; }

    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;        // bytes from one row to the next (2 x width)
    int32_t pixelFormat = 0;  // TOVIMGFMT_
    int32_t clipLeft = 0;     // the part of the image that may be drawn, inclusive
    int32_t clipRight = -1;
    int32_t clipTop = 0;
    int32_t clipBottom = -1;
    int32_t layout = TOVIMGLAYOUT_NONE;  // TOVIMGLAYOUT_
    void* buffer = nullptr;   // the allocated block
    void* pixels = nullptr;   // pixel (0, 0) inside the block; for builders the same as buffer
    const uint8_t* rleTable = nullptr;  // TOVIMGLAYOUT_RUNS: the row table and runs
    int32_t rleSize = 0;      // bytes in rleTable
    int32_t rleChecked = 0;   // 1 once SetRunLength has checked the block
    int32_t owner = TOVIMGOWN_NONE;  // TOVIMGOWN_

    // The address of row y of an image of rows, or 0 (no rows, y outside).
    const uint16_t* Row(int y) const
    {
        if (layout != TOVIMGLAYOUT_ROWS || !pixels || y < 0 || y >= height || pitch < 2 * width) return nullptr;
        return reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
    }

protected:
    // Frees what the image holds and leaves it empty.
    void Clear();
    // Sets the size, pitch, format and clip edges of a w x h picture.
    void SetGeometry(int32_t w, int32_t h, int32_t format);
};
