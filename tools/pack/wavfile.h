#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A PCM sound read from a RIFF WAVE file: 8-bit unsigned or 16-bit signed samples,
// one or two channels.
class WavFile {
public:
    // 0, or -1 with the reason in error.
    int Load(const std::string& path, std::string& error);
    int LoadFromBytes(const uint8_t* data, size_t size, std::string& error);

    uint32_t SampleRate() const { return sampleRate; }
    uint16_t Channels() const { return channels; }
    uint16_t Bits() const { return bits; }
    // Interleaved sample bytes, whole frames only.
    const std::vector<uint8_t>& Samples() const { return samples; }

private:
    uint32_t sampleRate = 0;
    uint16_t channels = 0;
    uint16_t bits = 0;
    std::vector<uint8_t> samples;
};
