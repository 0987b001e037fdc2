/*
 * Gathers items under their numbers, then writes a header, a table with one slot per number up to
 * the highest, and the items behind it; the ordered map keeps table and items in the same
 * sequence.
 */
#include "packagewriter.h"

#include <utility>

#include "bytewriter.h"

namespace {

const uint32_t PACKAGE_VERSION = 1;
const uint32_t PACKAGE_HEADER = 12;
const uint32_t PACKAGE_SLOT = 8;

}  // namespace

PackageWriter::PackageWriter(const char tag[4])
{
    for (int i = 0; i < 4; ++i) magic[i] = tag[i];
}

int PackageWriter::Add(uint32_t number, std::vector<uint8_t> item)
{
    if (number >= MAX_SLOTS || item.empty() || items.count(number)) return -1;
    items.emplace(number, std::move(item));
    return 0;
}

std::vector<uint8_t> PackageWriter::Bytes() const
{
    const uint32_t count = items.empty() ? 0 : items.rbegin()->first + 1;
    ByteWriter out;
    out.Tag(magic);
    out.U32(PACKAGE_VERSION);
    out.U32(count);
    // Items start after the table: items 0 and 2 of 10 and 6 bytes make 3 slots, so they lie at 12
    // + 3 * 8 = 36 and at 46.
    uint64_t offset = PACKAGE_HEADER + static_cast<uint64_t>(count) * PACKAGE_SLOT;
    for (uint32_t n = 0; n < count; ++n) {
        auto it = items.find(n);
        if (it == items.end()) {
            out.U32(0);
            out.U32(0);
            continue;
        }
        out.U32(static_cast<uint32_t>(offset));
        out.U32(static_cast<uint32_t>(it->second.size()));
        offset += it->second.size();
    }
    for (const auto& [number, item] : items) out.Append(item);
    return out.Take();
}
