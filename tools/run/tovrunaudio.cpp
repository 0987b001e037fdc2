#include "tovrunaudio.h"

#include "tovkeeplast.h"
#include "tovosutil.h"
#include "tovsound.h"

namespace {

void Mix(uint64_t& h, uint8_t byte)
{
    h ^= byte;
    h *= 0x100000001b3ull;  // FNV-1a
}

void MixInt(uint64_t& h, int32_t v)
{
    for (int i = 0; i < 4; ++i) Mix(h, static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

}  // namespace

uint64_t TOVRunAudio::Identity(const TOVSound& sound)
{
    uint64_t h = 0xcbf29ce484222325ull;
    MixInt(h, sound.GetSampleRate());
    MixInt(h, sound.GetChannels());
    MixInt(h, sound.GetBits());
    MixInt(h, sound.GetSize());
    const uint8_t* p = sound.GetSamples();
    for (int32_t i = 0; p && i < sound.GetSize(); ++i) Mix(h, p[i]);
    return h;
}

int TOVRunAudio::Play(TOVSound* sound, int flags)
{
    if (sound) TOVKeepLast(plays, {sound->GetNumber(), Identity(*sound), TOVOSUtil::GetTimer()}, keep);
    return host ? host->Play(sound, flags) : -1;
}
