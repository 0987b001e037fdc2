/*
 * Creates images of two bytes per pixel and converts them to and from a file form of a 24-byte
 * header followed by the pixels. LoadFmFile ends in LoadFromBytes, which checks the whole header
 * before AllocateUncleared gets the block; a failed load or allocation leaves the image empty.
 * Saving reads through Row, so it doesn't depend on how the rows lie in memory.
 */
#include "tovrawimage.h"

#include <new>
#include <vector>

#include "tovbytereader.h"
#include "tovbytes.h"
#include "tovfile.h"
#include "tovmem.h"

namespace {

const char IMG_MAGIC[4] = {'T', 'I', 'M', 'G'};
const uint32_t IMG_VERSION = 1;
const size_t IMG_HEADER = 24;

bool KnownFormat(uint32_t format) { return format == TOVIMGFMT_RGB565 || format == TOVIMGFMT_ARGB4444; }

}  // namespace

TOVRawImage* TOVRawImage::Create() { return new (std::nothrow) TOVRawImage(); }

TOVRawImage* TOVRawImage::Create(int w, int h, int32_t format)
{
    TOVRawImage* image = Create();
    // A failed allocation drops the object too, so the caller gets an image with pixels or null.
    if (image && image->Allocate(w, h, format) != 0) {
        image->Release();
        return nullptr;
    }
    return image;
}

int TOVRawImage::Allocate(int w, int h, int32_t format)
{
    if (AllocateUncleared(w, h, format) != 0) return -1;
    TOVMem::Zero(pixels, static_cast<size_t>(w) * static_cast<size_t>(h) * 2);
    return 0;
}

// The pixels hold leftover data until the caller fills them, which LoadFromBytes does at once.
int TOVRawImage::AllocateUncleared(int w, int h, int32_t format)
{
    // The old pixels go before the checks, so a refused size also empties the image.
    Clear();
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE || !KnownFormat(static_cast<uint32_t>(format))) return -1;
    size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 2;
    void* block = TOVMem::Alloc(bytes);
    if (!block) return -1;
    SetGeometry(w, h, format);
    layout = TOVIMGLAYOUT_ROWS;
    buffer = pixels = block;
    owner = TOVIMGOWN_MEM;
    return 0;
}

uint16_t* TOVRawImage::PixelAt(int x, int y) const
{
    // Only x is checked here; y is left to Row, whose null becomes this method's null.
    const uint16_t* row = Row(y);
    if (!row || x < 0 || x >= width) return nullptr;
    return const_cast<uint16_t*>(row) + x;
}

int TOVRawImage::LoadFromBytes(const uint8_t* data, size_t size)
{
    Clear();
    TOVByteReader r(data, data ? size : 0);
    r.Magic(IMG_MAGIC);
    uint32_t version = r.U32();
    uint32_t w = r.U32(), h = r.U32(), format = r.U32(), length = r.U32();
    // Failed is tested first, so size - IMG_HEADER can't wrap below zero. The length is compared
    // in 64 bits and must fit exactly: a 2 by 3 image needs length 12 and a total size of 36.
    if (r.Failed() || version != IMG_VERSION || !KnownFormat(format) || w == 0 || h == 0 || w > MAX_SIDE ||
        h > MAX_SIDE || static_cast<uint64_t>(length) != static_cast<uint64_t>(w) * h * 2 ||
        size - IMG_HEADER != length)
        return -1;
    if (AllocateUncleared(static_cast<int>(w), static_cast<int>(h), static_cast<int32_t>(format)) != 0) return -1;
    // The length was checked against the bytes: the pixels are read in one block.
    TOVLoadU16s(pixels, data + IMG_HEADER, length / 2);
    return 0;
}

int TOVRawImage::LoadFmFile(const TOVString& path)
{
    std::vector<uint8_t> bytes;
    if (TOVFile::ReadAll(path, bytes) != TOVFile::READ_OK) {
        Clear();
        return -1;
    }
    return LoadFromBytes(bytes.data(), bytes.size());
}

int TOVRawImage::SaveToFile(const TOVString& path)
{
    if (!Row(0)) return -1;
    std::vector<uint8_t> out;
    try {
        out.reserve(IMG_HEADER + static_cast<size_t>(width) * height * 2);
        out.insert(out.end(), IMG_MAGIC, IMG_MAGIC + 4);
        TOVAppendU32(out, IMG_VERSION);
        TOVAppendU32(out, static_cast<uint32_t>(width));
        TOVAppendU32(out, static_cast<uint32_t>(height));
        TOVAppendU32(out, static_cast<uint32_t>(pixelFormat));
        TOVAppendU32(out, static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 2);
        for (int y = 0; y < height; ++y) {
            const uint16_t* row = Row(y);
            for (int x = 0; x < width; ++x) TOVAppendU16(out, row[x]);
        }
    } catch (...) {
        // Growing the vector can throw; callers get an error code instead.
        return -1;
    }
    return TOVFile::WriteAtomic(path, out.data(), out.size());
}
