#pragma once
#include <cstdint>
#include <map>
#include <vector>

// The numbered-slot file shared by image packages (".RPK") and sound lists
// (".SNL"): magic, version 1, slot count, (offset, length) per slot, then the items
// in number order. Slots without an item stay empty (length 0).
class PackageWriter {
public:
    static const uint32_t MAX_SLOTS = 65536;

    explicit PackageWriter(const char magic[4]);

    // 0, or -1 for a number outside 0..65535, a number given twice or an empty item.
    int Add(uint32_t number, std::vector<uint8_t> item);
    // The whole file: as many slots as the highest number needs.
    std::vector<uint8_t> Bytes() const;

private:
    char magic[4];
    std::map<uint32_t, std::vector<uint8_t>> items;
};
