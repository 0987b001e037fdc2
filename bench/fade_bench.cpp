// The screen fade over a whole 240 x 300 frame against a plain copy of that frame.
#include <benchmark/benchmark.h>

#include "ratioreporter.h"

#include <cstring>
#include <vector>

#include "tovcanvas.h"
#include "tovosutil.h"
#include "trvscreen.h"

namespace {

const int W = 240, H = 300;

class BenchScreen : public TRVScreen {
public:
    explicit BenchScreen(TOVCanvas* c) { canvas = c; }
    void Releasei() override { delete this; }
    void GetInfo(TOVAppInfo*) override {}
    int Init(TOVEngine*, TOVApp*) override { return 0; }
};

// The host clock of the benchmark: it moves only when told.
int32_t benchNow = 1000;
int32_t BenchClock(void*) { return benchNow; }

void Fade(benchmark::State& state)
{
    TOVOSUtil::SetTimerSource(BenchClock, nullptr);
    TOVCanvas* canvas = TOVCanvas::Create();
    uint16_t* p = canvas->GetPixels();
    for (int i = 0; i < W * H; ++i) p[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    BenchScreen* screen = new BenchScreen(canvas);
    // A fade-in that stays at level 128: every frame is darkened in full.
    screen->StartFade(TRVFADE_IN, 1000);
    benchNow += 500;
    screen->UpdateFade();
    for (auto _ : state) {
        screen->ApplyFade();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * W * H);
    screen->Release();
    canvas->Release();
    TOVOSUtil::SetTimerSource(nullptr, nullptr);
}
BENCHMARK(Fade);

void Copy(benchmark::State& state)
{
    std::vector<uint16_t> from(W * H, 0x1234), to(W * H);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), W * H * sizeof(uint16_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * W * H);
}
BENCHMARK(Copy);

}  // namespace

int main(int argc, char** argv)
{
    return RunWithRatios(argc, argv, {{"fade of a frame vs its memcpy (goal at most 2x): %.2fx the time\n", "Copy", "Fade"}});
}
