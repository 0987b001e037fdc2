#pragma once
#include <cstddef>
#include <cstdint>

#include "tovioobject.h"
#include "tovtarray.h"

// Base of the packages: numbered items, some of them empty. Item i is the package's
// item number i; the package holds one reference to each item.
class TOV_API TOVFManager : public TOVIoObject {
public:
    // The item with that number, or 0 (no such item, an empty slot, no package).
    TOVObject* GetItemByIndexi(int index) const;
    TOVObject* GetItemByIndex(int index, int reserved = 0) const
    {
        (void)reserved;
        return GetItemByIndexi(index);
    }
    // Number of slots (empty ones included).
    int GetItemCount() const { return items.GetSize(); }

    void Free() override;

    // One slot of a package file as the item makers see it.
    struct Slot {
        int32_t number;
        const uint8_t* data;
        uint32_t length;
    };
    // Builds the item of a slot: the item (or 0 for an item the package skips), with
    // *failed set to 1 when the slot's bytes are malformed.
    typedef TOVObject* (*ItemMaker)(const Slot& slot, int* failed);

protected:
    TOVFManager() = default;
    // The slot table shared by the package formats: magic, version 1, slot count,
    // then (offset, length) per slot, checked against the file's size. Calls
    // makeItem for each slot with bytes and keeps what it returns (0 leaves the slot
    // empty). -1 when the table is malformed or an item is rejected (the package is
    // then empty).
    int LoadPackage(const TOVString& path, const char magic[4], ItemMaker makeItem);
    int LoadPackageBytes(const uint8_t* data, size_t size, const char magic[4], ItemMaker makeItem);
    void ReleaseItems();

    TOVTArray<TOVObject*> items;
};
