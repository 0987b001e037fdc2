/*
 * Builds each list item as eight bytes of sample format followed by the samples, and hands it with
 * its number to the package writer, whose result Add returns.
 */
#include "soundlistwriter.h"

#include "bytewriter.h"

namespace {

const char SNL_MAGIC[4] = {'T', 'S', 'N', 'L'};

}  // namespace

SoundListWriter::SoundListWriter() : package(SNL_MAGIC) {}

int SoundListWriter::Add(uint32_t number, const WavFile& sound) { return package.Add(number, SoundItem(sound)); }

std::vector<uint8_t> SoundListWriter::SoundItem(const WavFile& sound)
{
    ByteWriter out;
    out.U32(sound.SampleRate());
    out.U16(sound.Channels());
    out.U16(sound.Bits());
    out.Append(sound.Samples());
    return out.Take();
}
