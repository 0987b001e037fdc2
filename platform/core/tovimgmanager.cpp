/*
 * Builds image objects from a package by giving MakePicture to the shared package loader, which
 * calls it for each slot that is not empty. A 16-byte header gives size, format and kind, and the
 * rest is plain rows or a run-length block. One bad picture fails the whole load.
 */
#include "tovimgmanager.h"

#include <new>

#include "tovbytereader.h"
#include "tovbytes.h"
#include "tovmem.h"
#include "tovrawimage.h"

namespace {

const char RPK_MAGIC[4] = {'T', 'R', 'P', 'K'};
const size_t PICTURE_HEADER = 16;
constexpr uint32_t PICTURE_ROWS = 1;
constexpr uint32_t PICTURE_RUNS = 2;

// One picture of the package: width, height, pixel format, kind, then its rows or
// its run-length block. Every size is checked against the slot's bytes.
TOVObject* MakePicture(const TOVFManager::Slot& slot, int* failed)
{
    *failed = 1;
    TOVByteReader r(slot.data, slot.length);
    uint32_t w = r.U32(), h = r.U32(), format = r.U32(), kind = r.U32();
    if (r.Failed() || w == 0 || h == 0 || w > TOVImage::MAX_SIDE || h > TOVImage::MAX_SIDE ||
        (format != TOVIMGFMT_RGB565 && format != TOVIMGFMT_ARGB4444))
        return nullptr;
    // Cannot wrap, because reading the four header fields succeeded.
    const size_t bytes = slot.length - PICTURE_HEADER;
    TOVRawImage* image = TOVRawImage::Create();
    if (!image) return nullptr;
    bool ok = false;
    // Rows must fill the slot exactly: 3 by 2 pixels need 12 bytes. The uncleared memory is then
    // overwritten in full.
    if (kind == PICTURE_ROWS && bytes == static_cast<size_t>(w) * h * 2 &&
        image->AllocateUncleared(static_cast<int>(w), static_cast<int>(h), static_cast<int32_t>(format)) == 0) {
        // The size was checked against the slot: the rows are read in one block.
        TOVLoadU16s(image->pixels, slot.data + PICTURE_HEADER, static_cast<size_t>(w) * h);
        ok = true;
    } else if (kind == PICTURE_RUNS && bytes <= INT32_MAX) {
        uint8_t* block = static_cast<uint8_t*>(TOVMem::Alloc(bytes));
        if (block) {
            // The image keeps its block, while the slot's bytes belong to the caller, hence the
            // copy.
            TOVMem::Move(block, slot.data + PICTURE_HEADER, bytes);
            // From here the block is the image's, even if it is refused, so it is not freed below.
            ok = image->SetRunLength(block, static_cast<int32_t>(bytes), static_cast<int32_t>(w),
                                     static_cast<int32_t>(h), static_cast<int32_t>(format)) == 0;
        }
    }
    if (!ok) {
        image->Release();
        return nullptr;
    }
    *failed = 0;
    return image;
}

}  // namespace

TOVImgManager* TOVImgManager::Create() { return new (std::nothrow) TOVImgManager(); }

int TOVImgManager::LoadFromBytes(const uint8_t* data, size_t size)
{
    return LoadPackageBytes(data, size, RPK_MAGIC, MakePicture);
}

int TOVImgManager::LoadFmFile(const TOVString& path) { return LoadPackage(path, RPK_MAGIC, MakePicture); }
