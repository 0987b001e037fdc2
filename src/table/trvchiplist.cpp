/*
 * Builds a singly linked list of owned chips, with a tail pointer so that appending needs no walk.
 */
#include "trvchiplist.h"

#include <new>

TRVChipList* TRVChipList::Create() { return new (std::nothrow) TRVChipList(); }

int TRVChipList::Append(int value, int x, int y)
{
    TRVChipNode* node = TRVChipNode::Create(value, x, y);
    if (!node) return 0;
    if (tail)
        tail->next = node;
    else
        head = node;
    tail = node;
    ++count;
    return 0;
}

void TRVChipList::Clear()
{
    while (head) {
        // next is read first because the node is gone after the delete.
        TRVChipNode* next = head->next;
        delete head;
        head = next;
    }
    tail = nullptr;
    count = 0;
}
