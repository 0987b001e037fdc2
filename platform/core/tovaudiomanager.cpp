/*
 * Turns sound lists, from memory or from a package file, into TOVSound objects. Both loaders hand
 * the same magic and MakeSound to the shared package loading, so a list is held to the same checks
 * whichever way it comes.
 */
#include "tovaudiomanager.h"

#include <new>

#include "tovbytereader.h"

namespace {

const char SNL_MAGIC[4] = {'T', 'S', 'N', 'L'};
const size_t SOUND_HEADER = 8;

// One sound of the list: sample rate, channels, bits per sample, then whole frames.
TOVObject* MakeSound(const TOVFManager::Slot& slot, int* failed)
{
    *failed = 1;
    TOVByteReader r(slot.data, slot.length);
    uint32_t rate = r.U32();
    uint16_t channels = r.U16(), bits = r.U16();
    if (r.Failed() || rate < 1 || rate > 192000 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16))
        return nullptr;
    // The header fields take 4 + 2 + 2 bytes, so a reader that has not failed proves the length is
    // at least 8 and this cannot wrap.
    const size_t bytes = slot.length - SOUND_HEADER;
    // 16-bit stereo has 2 * 16 / 8 = 4 bytes a frame: 10 bytes are refused, 0 pass.
    if (bytes % (channels * bits / 8u) != 0 || bytes > INT32_MAX) return nullptr;
    TOVSound* sound = TOVSound::Create(slot.number, static_cast<int32_t>(rate), channels, bits,
                                       slot.data + SOUND_HEADER, static_cast<int32_t>(bytes));
    if (sound) *failed = 0;
    return sound;
}

}  // namespace

TOVAudioManager* TOVAudioManager::Create() { return new (std::nothrow) TOVAudioManager(); }

int TOVAudioManager::LoadFromBytes(const uint8_t* data, size_t size)
{
    return LoadPackageBytes(data, size, SNL_MAGIC, MakeSound);
}

int TOVAudioManager::LoadFmFile(const TOVString& path) { return LoadPackage(path, SNL_MAGIC, MakeSound); }
