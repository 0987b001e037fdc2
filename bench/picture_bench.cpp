// A room's user pictures through the host: every user's six pictures loaded from a
// few files and answered by one transfer pump, as the lobby's first user details do.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platformfixtures.h"
#include "tovhostengine.h"
#include "tovobjid.h"
#include "tovtransfer.h"
#include "tovwebpicture.h"

namespace {

// That makes 39 * 6 = 234 pictures per iteration, drawn from 3 * 8 * 2 = 48 files.
const int USERS = 39, PICTURES = 6, KINDS = 3, NUMBERS = 8;
const char* const KIND_NAMES[KINDS] = {"Flags", "Devices", "Levels"};

void PumpRoomPictures(benchmark::State& state)
{
    // Declared before the engine and so destroyed after it: the folder is still there while the
    // engine shuts down.
    ScratchFolder scratch;
    for (int k = 0; k < KINDS; ++k)
        for (int n = 1; n <= NUMBERS; ++n) {
            const std::string name = std::string("store/Images/") + KIND_NAMES[k] + "/" + std::to_string(n);
            // The first kind is stored without alpha and the other two with it, so both file
            // formats are loaded.
            const uint32_t format = k == 0 ? TOVIMGFMT_RGB565 : TOVIMGFMT_ARGB4444;
            scratch.Write(name + ".ark", ImgFile(16, 16, format, std::vector<uint16_t>(256, 0xF0F0)));
            scratch.Write(name + "s.ark", ImgFile(8, 8, format, std::vector<uint16_t>(64, 0xF0F0)));
        }
    TOVHostConfig config;
    config.resourceDir = Wide(scratch / "res");
    config.systemIniPath = Wide(scratch / "host/System.ini");
    config.saveDir = Wide(scratch / "save");
    config.pictureStore = Wide(scratch / "store");
    std::unique_ptr<TOVHostEngine> engine = TOVHostEngine::Create(config);
    if (!engine) {
        state.SkipWithError("no host engine");
        return;
    }
    auto* transfer = static_cast<TOVTransfer*>(engine->QueryObject(OBJID_TRANSFER));
    std::vector<TOVString> urls;
    for (int u = 0; u < USERS; ++u)
        for (int p = 0; p < PICTURES; ++p) {
            // The first three pictures are the large files of each kind, the last three their
            // small "s" versions. User 1's picture 4 is kind 1, number 1 + (5 + 4) % 8 = 2, hence
            // Devices/2s.ark. As 5 and 8 share no factor, eight users in a row go through all the
            // numbers.
            const std::string url = std::string("http://game.example:80/Images/") + KIND_NAMES[p % KINDS] + "/" +
                                    std::to_string(1 + (u * 5 + p) % NUMBERS) + (p >= KINDS ? "s.ark" : ".ark");
            urls.push_back(Wide(url));
        }
    for (auto _ : state) {
        std::vector<TOVWebPicture*> pictures;
        for (const TOVString& url : urls) {
            // Pictures are created anew in each iteration and released at its end, so creating and
            // releasing them is part of the measured time.
            auto* picture = static_cast<TOVWebPicture*>(engine->QueryObject(OBJID_WEB_PICTURE));
            picture->SetTransfer(transfer);
            picture->Load(url, TOVIMGFMT_RGB565, 2);
            pictures.push_back(picture);
        }
        transfer->Pump();
        benchmark::DoNotOptimize(pictures.back()->width);
        for (TOVWebPicture* picture : pictures) picture->Release();
    }
    // One item is one picture, so the rate reads as pictures per second.
    state.SetItemsProcessed(state.iterations() * USERS * PICTURES);
}
BENCHMARK(PumpRoomPictures)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
