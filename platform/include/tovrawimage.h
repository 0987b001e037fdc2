#pragma once
#include "tovimage.h"

// A picture of 16-bit pixel rows. Either built field by field (width, height, pitch,
// pixelFormat, clip edges, layout TOVIMGLAYOUT_ROWS, buffer and pixels pointing at a
// TOVMem block, owner TOVIMGOWN_MEM) or loaded from an ".IMG" file (platform/FORMATS.md).
class TOV_API TOVRawImage : public TOVImage {
public:
    static TOVRawImage* Create();
    // A zeroed w x h image of the format, or 0 when the size is not 1..4096 each or
    // the block cannot be allocated.
    static TOVRawImage* Create(int w, int h, int32_t format);

    // Replaces the pixels with a zeroed w x h block of the format: 0, or -1 (the
    // image is then empty).
    int Allocate(int w, int h, int32_t format);
    // The same without clearing the block, for a caller that writes every pixel.
    int AllocateUncleared(int w, int h, int32_t format);
    // The address of pixel (x, y), or 0 outside the image or for an image without rows.
    uint16_t* PixelAt(int x, int y) const;

    // Loads an ".IMG" file; a file that fails any check leaves the image empty (-1).
    int LoadFmFile(const TOVString& path) override;
    // Loads ".IMG" bytes already in memory, with the same checks.
    int LoadFromBytes(const uint8_t* data, size_t size);
    // Writes the image as an ".IMG" file (atomically); -1 for an image without rows.
    int SaveToFile(const TOVString& path) override;

    void Releasei() override { delete this; }

protected:
    TOVRawImage() = default;
};
