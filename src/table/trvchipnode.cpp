/*
 * Allocates one unlinked chip with the nothrow form of new.
 */
#include "trvchipnode.h"

#include <new>

TRVChipNode* TRVChipNode::Create(int chipValue, int left, int top)
{
    return new (std::nothrow) TRVChipNode(chipValue, left, top);
}
