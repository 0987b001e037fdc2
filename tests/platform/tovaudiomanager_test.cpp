// The ".SNL" sound list reader.
#include <functional>

#include "platformfixtures.h"
#include "tovaudiomanager.h"

namespace {

Bytes SampleList()
{
    // Slot 1 is empty but still counts, so the list has three items and the last sound keeps
    // number 2.
    return PackageFile("TSNL", {SoundItem(11025, 1, 16, 22050), {}, SoundItem(8000, 2, 8, 8)});
}

TEST(TOVAudioManagerFile, LoadsSoundsByNumber)
{
    TOVAudioManager* list = TOVAudioManager::Create();
    Bytes file = SampleList();
    ASSERT_EQ(list->LoadFromBytes(file.data(), file.size()), 0);
    EXPECT_EQ(list->GetItemCount(), 3);
    TOVSound* s = list->GetItemByIndex(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetNumber(), 0);
    EXPECT_EQ(s->GetSampleRate(), 11025);
    EXPECT_EQ(s->GetChannels(), 1);
    EXPECT_EQ(s->GetBits(), 16);
    EXPECT_EQ(s->GetSize(), 22050);
    // 22050 bytes at 11025 frames a second and 2 bytes a frame last 1000 ms.
    EXPECT_EQ(s->GetDuration(), 1000);
    EXPECT_EQ(s->GetSamples()[5], 5);
    EXPECT_EQ(list->GetItemByIndex(1, 0), nullptr);
    EXPECT_EQ(list->GetItemByIndex(2)->GetNumber(), 2);
    // 8 bytes are 4 frames at 8000 a second, which is half a millisecond and is rounded down to 0.
    EXPECT_EQ(list->GetItemByIndex(2)->GetDuration(), 0);
    EXPECT_EQ(list->GetItemByIndex(3), nullptr);
    list->Release();
}

TEST(TOVAudioManagerFile, RefusesBrokenListsWhole)
{
    // Each file has one thing wrong. In "half a frame", two channels of 16 bits make 4 bytes a
    // frame, which 6 bytes do not fill evenly.
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"image package magic", PackageFile("TRPK", {SoundItem(8000, 1, 8, 4)})},
        {"rate 0", PackageFile("TSNL", {SoundItem(0, 1, 8, 4)})},
        {"three channels", PackageFile("TSNL", {SoundItem(8000, 3, 8, 6)})},
        {"12 bits", PackageFile("TSNL", {SoundItem(8000, 1, 12, 6)})},
        {"half a frame", PackageFile("TSNL", {SoundItem(8000, 2, 16, 6)})},
        {"header cut", PackageFile("TSNL", {Bytes{0x40, 0x1F, 0, 0, 1, 0}})},
    };
    TOVAudioManager* list = TOVAudioManager::Create();
    for (const Case& c : cases) {
        EXPECT_EQ(list->LoadFromBytes(c.file.data(), c.file.size()), -1) << c.what;
        EXPECT_EQ(list->GetItemCount(), 0) << c.what;
    }
    const Bytes good = SampleList();
    // Every shorter beginning of the good file must be refused, down to zero bytes.
    for (size_t n = 0; n < good.size(); ++n) EXPECT_EQ(list->LoadFromBytes(good.data(), n), -1) << n;
    // Overwrites each 4-byte word in turn with extreme values. Some changes, such as those inside
    // the samples, may still load, so the check is only that no sound claims more bytes than the
    // file has.
    for (size_t at = 0; at + 4 <= good.size(); at += 4)
        for (uint32_t v : {0xFFFFFFFFu, 0x80000000u, 0x10000u, 0u}) {
            Bytes lie = good;
            SetU32(lie, at, v);
            if (list->LoadFromBytes(lie.data(), lie.size()) != 0) continue;
            for (int i = 0; i < list->GetItemCount(); ++i) {
                TOVSound* s = list->GetItemByIndex(i);
                if (s) {
                    EXPECT_LE(s->GetSize(), static_cast<int>(lie.size()));
                }
            }
        }
    EXPECT_EQ(list->LoadFmFile(u"/nonexistent/Sounds.SNL"), -1);
    list->Release();
}

}  // namespace
