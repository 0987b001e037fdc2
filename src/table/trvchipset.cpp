/*
 * Creates the fixed-value chips and judges by their coordinates alone which slots are in use.
 */
#include "trvchipset.h"

#include <new>

namespace {

const int32_t SLOT_VALUES[TRVChipSet::SLOT_COUNT] = {1,   1,   1,   1,   5,    5,    5,    5,     25,    50,
                                                    100, 100, 100, 100, 500, 1000, 1000, 5000, 10000, 10000};

}  // namespace

TRVChipSet* TRVChipSet::Create()
{
    TRVChipSet* set = new (std::nothrow) TRVChipSet();
    if (!set) return nullptr;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        set->nodes[i] = TRVChipNode::Create(SLOT_VALUES[i], 0, 0);
        if (set->nodes[i]) continue;
        // The destructor frees the pieces made so far; the remaining entries are still null.
        delete set;
        return nullptr;
    }
    return set;
}

TRVChipSet::~TRVChipSet()
{
    for (TRVChipNode* node : nodes) delete node;
}

void TRVChipSet::Reset()
{
    for (TRVChipNode* node : nodes) node->x = node->y = 0;
}

int TRVChipSet::IsInUse(int slot) const
{
    const TRVChipNode* node = GetSlot(slot);
    // One zero coordinate is enough to make a piece unused: (0, 90) gives 0, (1, 90) gives 1.
    return node && node->x != 0 && node->y != 0 ? 1 : 0;
}

int TRVChipSet::SlotValue(int slot) { return slot >= 0 && slot < SLOT_COUNT ? SLOT_VALUES[slot] : 0; }
