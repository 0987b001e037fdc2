#pragma once
#include <cstdint>

#include "trvchipnode.h"

// Twenty chip pieces of fixed denominations: slots 0-3 ones, 4-7 fives, 8 the 25,
// 9 the 50, 10-13 hundreds, 14 the 500, 15-16 thousands, 17 the 5000, 18-19
// ten-thousands. A slot is in use while its x and y are both nonzero. It owns them.
class TRVChipSet {
public:
    static inline constexpr int SLOT_COUNT = 20;

    // All slots unused; null when allocation fails.
    static TRVChipSet* Create();
    ~TRVChipSet();
    TRVChipSet(const TRVChipSet&) = delete;
    TRVChipSet& operator=(const TRVChipSet&) = delete;

    // Every slot to (0, 0): none in use.
    void Reset();
    // The piece of a slot 0..19, else null.
    TRVChipNode* GetSlot(int slot) const { return slot >= 0 && slot < SLOT_COUNT ? nodes[slot] : nullptr; }
    int IsInUse(int slot) const;
    // The denomination of a slot 0..19, else 0.
    static int SlotValue(int slot);

private:
    TRVChipSet() = default;

    TRVChipNode* nodes[SLOT_COUNT] = {};
};
