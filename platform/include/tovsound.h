#pragma once
#include <cstdint>

#include "tovobject.h"
#include "tovplatform.h"

// One sound of a sound list: PCM samples, little-endian. Reference counted.
class TOV_API TOVSound : public TOVObject {
public:
    // A sound that takes a copy of size bytes of samples; 0 when out of memory.
    static TOVSound* Create(int32_t number, int32_t sampleRate, int32_t channels, int32_t bits,
                            const uint8_t* samples, int32_t size);

    int32_t GetNumber() const { return number; }  // its item number in the list
    int32_t GetSampleRate() const { return sampleRate; }
    int32_t GetChannels() const { return channels; }
    int32_t GetBits() const { return bits; }
    int32_t GetSize() const { return size; }  // bytes of samples
    const uint8_t* GetSamples() const { return samples; }
    // Length in milliseconds.
    int32_t GetDuration() const;

    void Free() override;
    void Releasei() override { delete this; }

private:
    TOVSound() = default;
    int32_t number = 0;
    int32_t sampleRate = 0;
    int32_t channels = 0;
    int32_t bits = 0;
    int32_t size = 0;
    uint8_t* samples = nullptr;
};
