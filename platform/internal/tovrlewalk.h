#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "tovbytes.h"
#include "tovimage.h"

// Walks the runs of a checked run-length picture: visit(row, x, count, opaque, pixels)
// for every run of the rows first..last, pixels pointing at its first 16-bit pixel
// (little-endian bytes). Rows outside that range are not read; pictures that were not
// checked are not walked.
template <class Visit>
void TOVWalkRuns(const TOVImage* image, Visit visit, int32_t first = 0, int32_t last = INT32_MAX)
{
    if (!image || image->layout != TOVIMGLAYOUT_RUNS || !image->rleChecked || !image->rleTable) return;
    const uint8_t* table = image->rleTable;
    const int32_t end = std::min(last, image->height - 1);
    for (int32_t r = std::max(first, 0); r <= end; ++r) {
        TOVRleRow row;
        std::memcpy(&row, table + static_cast<size_t>(r) * sizeof row, sizeof row);
        if (!row.hasRuns) continue;
        size_t at = static_cast<size_t>(row.offset);
        for (;;) {
            TOVRleRun run;
            std::memcpy(&run, table + at, sizeof run);
            const uint8_t* pixels = table + at + sizeof run;
            visit(r, run.x, run.count, (run.flags >> 1) != 0, pixels);
            if (run.flags & 1) break;
            at += sizeof run + static_cast<size_t>(run.count + (run.count & 1)) * 2;
        }
    }
}

inline uint16_t TOVPixelAt(const uint8_t* pixels, int i)
{
    return TOVLoadU16(pixels + 2 * i);
}
