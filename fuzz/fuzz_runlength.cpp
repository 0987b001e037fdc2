// Run-length blocks: width, height and format (three int32), then the block. A block
// SetRunLength accepts is drawn and copied.
#include <cstring>

#include "fuzzdraw.h"
#include "tovmem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 12 || size - 12 > (1u << 24)) return 0;
    int32_t head[3];
    std::memcpy(head, data, sizeof head);
    const int32_t blockSize = static_cast<int32_t>(size - 12);
    uint8_t* block = static_cast<uint8_t*>(TOVMem::Alloc(blockSize ? blockSize : 1));
    if (!block) return 0;
    if (blockSize) std::memcpy(block, data + 12, blockSize);
    TOVImage* image = new TOVImage();
    if (image->SetRunLength(block, blockSize, head[0], head[1], head[2]) == 0) fuzzkit::UsePicture(image);
    image->Release();
    return 0;
}
