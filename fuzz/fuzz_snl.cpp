// ".SNL" sound lists: every sample of every sound of an accepted list is read, and each
// holds whole frames.
#include <cstdlib>

#include "tovaudiomanager.h"

uint32_t fuzzSampleSum;  // where the samples read go, so the reads are kept

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TOVAudioManager* sounds = TOVAudioManager::Create();
    if (sounds->LoadFromBytes(data, size) == 0) {
        uint32_t sum = 0;
        for (int i = 0; i < sounds->GetItemCount(); ++i) {
            const TOVSound* sound = sounds->GetItemByIndex(i);
            if (!sound) continue;
            const int frame = sound->GetChannels() * sound->GetBits() / 8;
            if (frame <= 0 || sound->GetSize() % frame != 0 || sound->GetDuration() < 0) std::abort();
            for (int k = 0; k < sound->GetSize(); ++k) sum += sound->GetSamples()[k];
        }
        fuzzSampleSum = sum;
    }
    sounds->Release();
    return 0;
}
