#pragma once
#include <cstdint>
#include <vector>

// Run-length block of a picture (the row table and the runs of an image package's
// run-length picture): each row's runs cover its nonzero pixels, one run per
// unbroken span, written as ARGB4444 runs.
class RleEncoder {
public:
    // pixels holds w x h ARGB4444 values, rows from the top; 0 means no pixel.
    static std::vector<uint8_t> Encode(int32_t w, int32_t h, const std::vector<uint16_t>& pixels);
};
