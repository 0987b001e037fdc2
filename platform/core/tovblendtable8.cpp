/*
 * Creates a blend table whose 256 levels each start as their own index.
 */
#include "tovblendtable8.h"

#include <new>

TOVBlendTable8* TOVBlendTable8::Create()
{
    TOVBlendTable8* table = new (std::nothrow) TOVBlendTable8();
    if (table)
        for (int i = 0; i < 256; ++i) table->levels[i] = static_cast<uint8_t>(i);
    return table;
}
