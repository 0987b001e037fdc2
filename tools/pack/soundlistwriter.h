#pragma once
#include <cstdint>
#include <vector>

#include "packagewriter.h"
#include "wavfile.h"

// A sound list (".SNL"): numbered PCM sounds, each its sample rate, channels and
// bits per sample, then its samples.
class SoundListWriter {
public:
    SoundListWriter();

    // 0, or -1 for a number outside 0..65535 or given twice.
    int Add(uint32_t number, const WavFile& sound);
    std::vector<uint8_t> Bytes() const { return package.Bytes(); }

    // The list item of one sound.
    static std::vector<uint8_t> SoundItem(const WavFile& sound);

private:
    PackageWriter package;
};
