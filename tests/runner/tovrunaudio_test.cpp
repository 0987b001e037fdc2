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

}  // namespace
