/*
 * Holds a 16-bit picture as plain rows or as a block of runs per row, and copies rectangles of it
 * into a row image. SetRunLength checks each used row of a run block once, and CopyRect refuses a
 * run image that has not been through that check. Clear brings the object back to its empty state
 * before new content is set.
 */
#include "tovimage.h"

#include "tovbytereader.h"
#include "tovcanvas.h"
#include "tovmem.h"
#include "tovrawimage.h"
#include "tovrlewalk.h"

TOVImage::~TOVImage() { Clear(); }

void TOVImage::Free() { Clear(); }

void TOVImage::Clear()
{
    // Pixels are freed only when owner marks them as this image's own; a run block always belongs
    // to the image.
    if (owner == TOVIMGOWN_MEM) TOVMem::Free(buffer);
    if (rleTable) TOVMem::Free(const_cast<uint8_t*>(rleTable));
    buffer = pixels = nullptr;
    rleTable = nullptr;
    rleSize = 0;
    rleChecked = 0;
    owner = TOVIMGOWN_NONE;
    layout = TOVIMGLAYOUT_NONE;
    width = height = pitch = 0;
    clipLeft = clipTop = 0;
    // Clip edges are inclusive, so a right edge of -1 against a left edge of 0 means an empty box.
    clipRight = clipBottom = -1;
}

int TOVImage::Draw(TOVCanvas* canvas, int x, int y, int effect, TOVBlendTable8* table)
{
    (void)effect;
    (void)table;
    if (!canvas) return -1;
    canvas->DrawImage(this, x, y);
    return 0;
}

namespace {

// One span of the copy region cut to [lo, hi): start and length, or false.
bool CutSpan(int64_t& start, int64_t& length, int64_t lo, int64_t hi)
{
    if (start < lo) {
        length -= lo - start;
        start = lo;
    }
    if (start + length > hi) length = hi - start;
    return length > 0;
}

}  // namespace

int TOVImage::CopyRect(TOVRawImage* target, int x, int y, int w, int h, int sx, int sy, int flags0, int flags1)
{
    (void)flags0;
    (void)flags1;
    if (!target || !target->Row(0) || w <= 0 || h <= 0) return -1;
    // The source region is cut to this image and the target region to the target;
    // both cuts move the two regions together.
    int64_t x0 = sx, y0 = sy, cw = w, ch = h, dx = static_cast<int64_t>(x) - sx, dy = static_cast<int64_t>(y) - sy;
    // With x = 5, sx = -3, w = 10 and an image 8 wide, dx is 8. The cut gives x0 = 0 and cw = 7,
    // and the target start moves from 5 to 8.
    if (!CutSpan(x0, cw, 0, width) || !CutSpan(y0, ch, 0, height)) return -1;
    int64_t tx = x0 + dx, ty = y0 + dy;
    int64_t tx0 = tx, ty0 = ty;
    if (!CutSpan(tx, cw, 0, target->width) || !CutSpan(ty, ch, 0, target->height)) return -1;
    // Columns and rows cut from the target's start are skipped in the source too, or the picture
    // would shift.
    x0 += tx - tx0;
    y0 += ty - ty0;

    if (layout == TOVIMGLAYOUT_ROWS) {
        for (int64_t r = 0; r < ch; ++r) {
            const uint16_t* src = Row(static_cast<int>(y0 + r));
            uint16_t* dst = const_cast<uint16_t*>(target->Row(static_cast<int>(ty + r)));
            if (!src || !dst) return -1;
            TOVMem::Move(dst + tx, src + x0, static_cast<size_t>(cw) * 2);
        }
        return 0;
    }
    if (layout != TOVIMGLAYOUT_RUNS || !rleChecked) return -1;
    TOVWalkRuns(this, [&](int row, int rx, int count, bool, const uint8_t* px) {
        if (row < y0 || row >= y0 + ch) return;
        int64_t s = rx, n = count;
        // Leaves only this run; the walk goes on with the next one.
        if (!CutSpan(s, n, x0, x0 + cw)) return;
        uint16_t* dst = const_cast<uint16_t*>(target->Row(static_cast<int>(row - y0 + ty)));
        // px counts from the run's start, dst from the target row. A run at 4 copied from x0 = 6
        // to tx = 0 starts with its pixel 2 at column 0.
        for (int64_t i = 0; i < n; ++i) dst[s - x0 + tx + i] = TOVPixelAt(px, static_cast<int>(s - rx + i));
    });
    return 0;
}

namespace {

// Checks one row's runs: each header and its pixels inside the block, each run
// inside the width, the row ended by a run marked last.
bool CheckRow(const uint8_t* block, size_t size, uint64_t offset, int32_t w)
{
    for (;;) {
        if (offset % 4 != 0 || !TOVByteReader::Span(offset, sizeof(TOVRleRun), size)) return false;
        TOVByteReader r(block + offset, sizeof(TOVRleRun));
        int64_t x = r.I32(), count = r.I32();
        int32_t flags = r.I32();
        if (x < 0 || count < 0 || x + count > w) return false;
        // Pixels are padded to an even count, which keeps the next header on a 4-byte boundary: 5
        // pixels take 12 bytes.
        uint64_t bytes = static_cast<uint64_t>(count + (count & 1)) * 2;
        if (!TOVByteReader::Span(offset + sizeof(TOVRleRun), bytes, size)) return false;
        if (flags & 1) return true;
        offset += sizeof(TOVRleRun) + bytes;
    }
}

}  // namespace

// Takes over block in each case: it is kept on success and freed on failure, so the caller must
// not free it.
int TOVImage::SetRunLength(uint8_t* block, int32_t size, int32_t w, int32_t h, int32_t format)
{
    Clear();
    bool ok = block && size >= 0 && w > 0 && h > 0 && w <= MAX_SIDE && h <= MAX_SIDE &&
              static_cast<uint64_t>(h) * sizeof(TOVRleRow) <= static_cast<uint64_t>(size);
    const size_t tableBytes = static_cast<size_t>(h) * sizeof(TOVRleRow);
    for (int32_t i = 0; ok && i < h; ++i) {
        TOVByteReader r(block + static_cast<size_t>(i) * sizeof(TOVRleRow), sizeof(TOVRleRow));
        int32_t hasRuns = r.I32();
        int64_t offset = r.I32();
        if (hasRuns)
            ok = offset >= static_cast<int64_t>(tableBytes) &&
                 CheckRow(block, static_cast<size_t>(size), static_cast<uint64_t>(offset), w);
    }
    if (!ok) {
        TOVMem::Free(block);
        return -1;
    }
    SetGeometry(w, h, format);
    layout = TOVIMGLAYOUT_RUNS;
    rleTable = block;
    rleSize = size;
    rleChecked = 1;
    return 0;
}

void TOVImage::SetGeometry(int32_t w, int32_t h, int32_t format)
{
    width = w;
    height = h;
    pitch = 2 * w;
    pixelFormat = format;
    clipLeft = 0;
    clipRight = w - 1;
    clipTop = 0;
    clipBottom = h - 1;
}
