/*
 * Puts a recorder in front of a sound device: Play notes the sound's number, hash and time, then
 * forwards the call.
 */
#include "tovrunaudio.h"

#include <cstring>

#include "tovkeeplast.h"
#include "tovosutil.h"
#include "tovsound.h"

namespace {

// FNV-1a over 8-byte words: every sample counts, a word at a time.
void Mix(uint64_t& h, uint64_t word)
{
    h ^= word;
    h *= 0x100000001b3ull;
}

// Going through uint32_t stops sign extension: -1 is mixed as 0xffffffff, not as 64 set bits.
void MixInt(uint64_t& h, int32_t v) { Mix(h, static_cast<uint32_t>(v)); }

}  // namespace

uint64_t TOVRunAudio::Identity(const TOVSound& sound)
{
    uint64_t h = 0xcbf29ce484222325ull;
    MixInt(h, sound.GetSampleRate());
    MixInt(h, sound.GetChannels());
    MixInt(h, sound.GetBits());
    MixInt(h, sound.GetSize());
    const uint8_t* p = sound.GetSamples();
    const size_t size = p && sound.GetSize() > 0 ? static_cast<size_t>(sound.GetSize()) : 0;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        Mix(h, word);
    }
    // 20 bytes give two words, then four single bytes.
    for (; i < size; ++i) Mix(h, p[i]);
    return h;
}

int TOVRunAudio::Play(TOVSound* sound, int flags)
{
    // Recorded even without a host, where Play returns -1.
    if (sound) TOVKeepLast(plays, {sound->GetNumber(), Identity(*sound), TOVOSUtil::GetTimer()}, keep);
    return host ? host->Play(sound, flags) : -1;
}
