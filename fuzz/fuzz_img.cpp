// ".IMG" pictures: an accepted one is drawn and copied.
#include "fuzzdraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TOVRawImage* image = TOVRawImage::Create();
    if (image->LoadFromBytes(data, size) == 0) fuzzkit::UsePicture(image);
    image->Release();
    return 0;
}
