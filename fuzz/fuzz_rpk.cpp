// ".RPK" packages: every picture of an accepted package is drawn and copied.
#include "fuzzdraw.h"
#include "tovimgmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TOVImgManager* package = TOVImgManager::Create();
    if (package->LoadFromBytes(data, size) == 0)
        for (int i = 0; i < package->GetItemCount(); ++i) fuzzkit::UsePicture(package->GetImage(i));
    package->Release();
    return 0;
}
