#pragma once
#include <cstdint>

// Two signed integers: a position, or a size (width, height).
struct TOVPoint {
    int32_t x = 0;
    int32_t y = 0;
    TOVPoint() = default;
    TOVPoint(int32_t px, int32_t py) : x(px), y(py) {}
    explicit TOVPoint(int32_t v) : x(v), y(v) {}
};
