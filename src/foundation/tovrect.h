#pragma once
#include <cstdint>

// Inclusive rectangle: a screen of w x h is (0, 0, w - 1, h - 1).
struct TOVRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    TOVRect() = default;
    TOVRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
};
