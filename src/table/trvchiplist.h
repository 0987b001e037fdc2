#pragma once
#include <cstdint>

#include "trvchipnode.h"

// A list of chip pieces in the order they were added (the pot pile); it owns them.
class TRVChipList {
public:
    TRVChipList() = default;
    ~TRVChipList() { Clear(); }
    TRVChipList(const TRVChipList&) = delete;
    TRVChipList& operator=(const TRVChipList&) = delete;
    // An empty list; null when allocation fails.
    static TRVChipList* Create();

    // Adds a piece after the last one; a piece that cannot be allocated is not added. 0.
    int Append(int value, int x, int y);
    // Deletes every piece.
    void Clear();

    const TRVChipNode* GetHead() const { return head; }
    TRVChipNode* GetHead() { return head; }
    const TRVChipNode* GetTail() const { return tail; }
    int GetCount() const { return count; }

private:
    TRVChipNode* head = nullptr;
    TRVChipNode* tail = nullptr;
    int32_t count = 0;
};
