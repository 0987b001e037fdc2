// The runner's sound record: every play is passed on to the host's device; a free
// run keeps only the newest plays so that a long run does not fill the heap.
#include <gtest/gtest.h>

#include <cstddef>

#include "tovhostaudiodevice.h"
#include "tovrunaudio.h"
#include "tovsound.h"

namespace {

TEST(RunAudio, KeepsThePlaysItIsToldToAndPassesEveryOneOn)
{
    struct Case {
        size_t keep;
        size_t kept;
    };
    const int total = 1000;
    for (const Case& c : {Case{0, 1000}, Case{256, 256}}) {
        TOVHostAudioDevice device;
        TOVRunAudio audio(&device);
        audio.SetKeep(c.keep);
        uint8_t samples[2] = {};
        for (int i = 0; i < total; ++i) {
            TOVSound* sound = TOVSound::Create(i, 11025, 1, 16, samples, sizeof samples);
            EXPECT_EQ(audio.Play(sound, 0), 0);
            sound->Release();
        }
        ASSERT_EQ(audio.GetPlays().size(), c.kept) << "keep " << c.keep;
        EXPECT_EQ(audio.GetPlays().front().number, total - static_cast<int>(c.kept)) << "keep " << c.keep;
        EXPECT_EQ(audio.GetPlays().back().number, total - 1) << "keep " << c.keep;
        EXPECT_EQ(device.GetPlays().back().number, total - 1) << "keep " << c.keep;
    }
}

TEST(RunAudio, IdentityTellsSoundsApartByEverySample)
{
    // Nine bytes: one whole 8-byte word and a tail byte.
    uint8_t samples[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto identity = [&samples](int rate) {
        TOVSound* sound = TOVSound::Create(1, rate, 1, 8, samples, sizeof samples);
        const uint64_t id = TOVRunAudio::Identity(*sound);
        sound->Release();
        return id;
    };
    const uint64_t base = identity(11025);
    EXPECT_EQ(identity(11025), base);
    EXPECT_NE(identity(22050), base);
    for (size_t at : {size_t{0}, size_t{7}, size_t{8}}) {
        samples[at] ^= 0x10;
        EXPECT_NE(identity(11025), base) << "byte " << at;
        samples[at] ^= 0x10;
    }
}

}  // namespace
