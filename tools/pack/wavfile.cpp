/*
 * Turns the bytes of a RIFF WAVE file into sample bytes plus their rate, channel count and bit
 * depth. The file is read whole, then its chunks are walked once, noting the format fields and
 * where the sample data lies. The range checks and the copy wait until the walk ends, so the
 * format and data chunks may come in either order.
 */
#include "wavfile.h"

#include <cstring>

#include "filebytes.h"
#include "tovbytes.h"

namespace {

const uint16_t FORMAT_PCM = 1;
const uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
const uint32_t MAX_RATE = 192000;

}  // namespace

int WavFile::Load(const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (ReadFileBytes(path, bytes, error) != 0) return -1;
    if (LoadFromBytes(bytes.data(), bytes.size(), error) != 0) {
        error = path + ": " + error;
        return -1;
    }
    return 0;
}

int WavFile::LoadFromBytes(const uint8_t* data, size_t size, std::string& error)
{
    *this = WavFile();
    // The size test comes first so that both comparisons stay within the buffer.
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return -1;
    }
    bool haveFormat = false;
    const uint8_t* sampleBytes = nullptr;
    size_t sampleSize = 0;
    // Chunks: 4-byte id, 32-bit size, the body, a pad byte after an odd size. A
    // chunk that claims more than the file holds is cut to the file (as a file
    // whose size fields were never updated) only for the sample data.
    for (size_t at = 12; at + 8 <= size;) {
        const uint8_t* id = data + at;
        uint64_t length = TOVLoadU32(data + at + 4);
        size_t body = at + 8;
        size_t left = size - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (length < 16 || length > left) {
                error = "damaged format chunk";
                return -1;
            }
            uint16_t tag = TOVLoadU16(data + body);
            channels = TOVLoadU16(data + body + 2);
            sampleRate = TOVLoadU32(data + body + 4);
            bits = TOVLoadU16(data + body + 14);
            // The 16-byte sub-format starts at byte 24 of the body, hence the minimum of 40.
            if (tag == FORMAT_EXTENSIBLE && length >= 40) tag = TOVLoadU16(data + body + 24);  // the sub-format's first word
            if (tag != FORMAT_PCM) {
                error = "not PCM samples";
                return -1;
            }
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            sampleBytes = data + body;
            sampleSize = length < left ? static_cast<size_t>(length) : left;
        }
        // A chunk cut short by the end of the file is the last one, since nothing can follow it.
        if (length > left) break;
        // An odd length adds its pad byte: a 5-byte body moves on by 6.
        at = body + static_cast<size_t>(length) + (length & 1);
    }
    if (!haveFormat || !sampleBytes) {
        error = haveFormat ? "no data chunk" : "no format chunk";
        *this = WavFile();
        return -1;
    }
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || sampleRate < 1 || sampleRate > MAX_RATE) {
        error = "unsupported sound: " + std::to_string(channels) + " channels, " + std::to_string(bits) +
                " bits, " + std::to_string(sampleRate) + " Hz (1 or 2 channels, 8 or 16 bits, up to " +
                std::to_string(MAX_RATE) + " Hz)";
        *this = WavFile();
        return -1;
    }
    // The checks above keep this from being zero. Two channels of 16 bits give 4 bytes, so 10 data
    // bytes are trimmed to 8.
    size_t frame = static_cast<size_t>(channels) * bits / 8;
    samples.assign(sampleBytes, sampleBytes + sampleSize / frame * frame);
    if (samples.empty()) {
        error = "no samples";
        *this = WavFile();
        return -1;
    }
    return 0;
}
