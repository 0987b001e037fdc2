/*
 * Loads a package into a list of objects: a 12-byte header, a table of 8-byte slots holding offset
 * and length, then the item bytes, which the caller's makeItem turns into objects. The list is
 * emptied before each load and again on failure, so it ends up holding a whole package or nothing.
 */
#include "tovfmanager.h"

#include <vector>

#include "tovbytereader.h"
#include "tovfile.h"

namespace {

const uint32_t PACKAGE_VERSION = 1;
const size_t PACKAGE_HEADER = 12;
const size_t PACKAGE_SLOT = 8;
const uint32_t PACKAGE_MAX_SLOTS = 65536;

}  // namespace

TOVObject* TOVFManager::GetItemByIndexi(int index) const
{
    if (index < 0 || index >= items.GetSize()) return nullptr;
    return items[index];
}

void TOVFManager::ReleaseItems()
{
    for (int i = 0; i < items.GetSize(); ++i)
        if (items[i]) items[i]->Release();
    items.RemoveAll();
}

void TOVFManager::Free() { ReleaseItems(); }

int TOVFManager::LoadPackageBytes(const uint8_t* data, size_t size, const char magic[4], ItemMaker makeItem)
{
    ReleaseItems();
    TOVByteReader r(data, data ? size : 0);
    r.Magic(magic);
    uint32_t version = r.U32();
    uint32_t count = r.U32();
    if (r.Failed() || version != PACKAGE_VERSION || count > PACKAGE_MAX_SLOTS ||
        !TOVByteReader::Span(PACKAGE_HEADER, static_cast<uint64_t>(count) * PACKAGE_SLOT, size))
        return -1;
    // With 3 slots the items start at 12 + 3 * 8 = 36.
    const uint64_t itemsStart = PACKAGE_HEADER + static_cast<uint64_t>(count) * PACKAGE_SLOT;
    items.Add(static_cast<int>(count));
    // Cleared before any item is made, since ReleaseItems walks the full list when a later slot
    // fails.
    for (uint32_t i = 0; i < count; ++i) items[static_cast<int>(i)] = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = r.U32(), length = r.U32();
        // An empty slot keeps its null entry, so indexes still match the package.
        if (length == 0) continue;
        // Items lie after the slot table and inside the file.
        if (r.Failed() || offset < itemsStart || !TOVByteReader::Span(offset, length, size)) {
            ReleaseItems();
            return -1;
        }
        // The slot points into data, which LoadPackage frees on return, so makeItem must copy what
        // it keeps.
        Slot slot{static_cast<int32_t>(i), data + offset, length};
        int failed = 0;
        TOVObject* item = makeItem(slot, &failed);
        if (failed) {
            if (item) item->Release();
            ReleaseItems();
            return -1;
        }
        items[static_cast<int>(i)] = item;
    }
    return 0;
}

int TOVFManager::LoadPackage(const TOVString& path, const char magic[4], ItemMaker makeItem)
{
    std::vector<uint8_t> bytes;
    if (TOVFile::ReadAll(path, bytes) != TOVFile::READ_OK) {
        ReleaseItems();
        return -1;
    }
    return LoadPackageBytes(bytes.data(), bytes.size(), magic, makeItem);
}
