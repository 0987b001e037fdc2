#include "rleencoder.h"

#include <utility>

#include "bytewriter.h"

namespace {

const uint32_t ROW_ENTRY = 8;
const int32_t LAST_RUN = 1;  // flags bit 0; flags >> 1 stays 0: ARGB4444 pixels

}  // namespace

std::vector<uint8_t> RleEncoder::Encode(int32_t w, int32_t h, const std::vector<uint16_t>& pixels)
{
    ByteWriter out;
    for (int32_t y = 0; y < h; ++y) {
        out.I32(0);
        out.I32(0);
    }
    for (int32_t y = 0; y < h; ++y) {
        const uint16_t* row = pixels.data() + static_cast<size_t>(y) * w;
        // The spans of the row, found first so that the last one can be marked.
        std::vector<std::pair<int32_t, int32_t>> spans;
        for (int32_t x = 0; x < w;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            int32_t start = x;
            while (x < w && row[x]) ++x;
            spans.emplace_back(start, x - start);
        }
        if (spans.empty()) continue;
        out.SetU32(static_cast<size_t>(y) * ROW_ENTRY, 1);
        out.SetU32(static_cast<size_t>(y) * ROW_ENTRY + 4, static_cast<uint32_t>(out.Size()));
        for (size_t i = 0; i < spans.size(); ++i) {
            auto [x, count] = spans[i];
            out.I32(x);
            out.I32(count);
            out.I32(i + 1 == spans.size() ? LAST_RUN : 0);
            for (int32_t k = 0; k < count; ++k) out.U16(row[x + k]);
            if (count & 1) out.U16(0);  // keeps the next run on a 4-byte boundary
        }
    }
    return out.Take();
}
