#pragma once
#include <cstdint>

// One chip piece: its top-left corner on the canvas and its denomination (1, 5, 25,
// 50, 100, 500, 1000, 5000 or 10000). next links the pieces of a TRVChipList.
class TRVChipNode {
public:
    TRVChipNode(int chipValue, int left, int top) : x(left), y(top), value(chipValue) {}
    // Null when allocation fails.
    static TRVChipNode* Create(int chipValue, int left, int top);

    int32_t x;
    int32_t y;
    int32_t value;
    TRVChipNode* next = nullptr;
};
