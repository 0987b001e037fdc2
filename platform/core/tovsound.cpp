/*
 * Builds a sound around its own copy of the sample bytes and derives its length in milliseconds
 * from the format fields.
 */
#include "tovsound.h"

#include <new>

#include "tovmem.h"

TOVSound* TOVSound::Create(int32_t number, int32_t sampleRate, int32_t channels, int32_t bits, const uint8_t* samples,
                           int32_t size)
{
    if (size < 0 || (size > 0 && !samples)) return nullptr;
    TOVSound* sound = new (std::nothrow) TOVSound();
    if (!sound) return nullptr;
    sound->samples = static_cast<uint8_t*>(TOVMem::Alloc(static_cast<size_t>(size)));
    if (!sound->samples) {
        delete sound;
        return nullptr;
    }
    TOVMem::Move(sound->samples, samples, static_cast<size_t>(size));
    sound->number = number;
    sound->sampleRate = sampleRate;
    sound->channels = channels;
    sound->bits = bits;
    sound->size = size;
    return sound;
}

int32_t TOVSound::GetDuration() const
{
    int64_t frameBytes = static_cast<int64_t>(channels) * bits / 8;
    // Zero channels, bits or rate would lead to a division by zero, so such a sound lasts 0 ms.
    if (frameBytes <= 0 || sampleRate <= 0) return 0;
    // Only whole frames count: 44100 bytes of 16-bit mono at 22050 are 22050 frames, so 1000 ms.
    return static_cast<int32_t>(size / frameBytes * 1000 / sampleRate);
}

void TOVSound::Free()
{
    TOVMem::Free(samples);
    samples = nullptr;
    size = 0;
}
