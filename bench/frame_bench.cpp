// What one frame of the module costs along the automatic road: the instructions
// (or, where the kernel allows no counter, the cycles) of its HandleMsg, Render and
// Update with the platform code they call, frame by frame, against a budget of
// 1.5 M instructions: 200 MHz at 60 frames a second gives 3.3 M cycles, and the
// budget leaves the host more than half. The counts are x86-64 proxies for the
// handheld. A frame over budget fails the run and is named.
//
//   --frames_seconds=N   virtual seconds of road (default 300)
//   --frames_seed=N      the simulated server's seed (default 1)
//   --frames_runs=N      roads driven; each frame counts its least (default 3: cycles
//                        pick up interrupts and cold caches, the road is the same each time)
//   --frames_top=N       the busiest frames listed per screen (default 3)
//   --frames_every       runs the road once with every frame's calls inside frameBenchCollected,
//                        leaving frameBenchFrameDone after each frame (callgrind --dump-after
//                        then writes one part per frame: bench/frames_exact.py reads them), and
//                        lists the frames and the budget
//   --frames_collect=T   runs the road up to tick T, that tick's calls inside
//                        frameBenchCollected (for callgrind --toggle-collect), and stops
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frameroad.h"
#include "tovrunoptions.h"

namespace {

inline constexpr uint64_t BUDGET = 1500000;
inline constexpr int TICK_MS = 50;

struct Flags {
    int seconds = 300;
    int seed = 1;
    int top = 3;
    int runs = 3;
    bool every = false;
    int64_t collectTick = 0;
};

// Takes this program's own flags out of the command line.
Flags TakeFlags(int& argc, char** argv)
{
    Flags flags;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        auto value = [a](const char* name) -> const char* {
            const size_t n = std::strlen(name);
            return std::strncmp(a, name, n) == 0 && a[n] == '=' ? a + n + 1 : nullptr;
        };
        if (const char* v = value("--frames_seconds"))
            flags.seconds = std::atoi(v);
        else if (const char* s = value("--frames_seed"))
            flags.seed = std::atoi(s);
        else if (const char* r = value("--frames_runs"))
            flags.runs = std::max(1, std::atoi(r));
        else if (const char* t = value("--frames_top"))
            flags.top = std::atoi(t);
        else if (const char* c = value("--frames_collect"))
            flags.collectTick = std::atoll(c);
        else if (std::strcmp(a, "--frames_every") == 0)
            flags.every = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return flags;
}

FrameRoad::Setup RoadSetup(const Flags& flags, bool kernelCounter)
{
    TOVRunOptions defaults;
    std::string message;
    const char* const argv[] = {"bench_frames"};
    TOVRunOptions::Parse(1, argv, defaults, message);
    FrameRoad::Setup setup;
    setup.module = defaults.module;
    setup.resDir = defaults.resDir;
    setup.pictureDir = defaults.pictures;
    setup.seed = flags.seed;
    setup.tickMs = TICK_MS;
    setup.kernelCounter = kernelCounter;
    return setup;
}

// Every frame of one road, or an empty list and why.
struct Road {
    std::vector<FrameRoad::Frame> frames;
    std::string unit;
    bool instructions = false;
    std::string error;
};

Road Drive(const Flags& flags)
{
    Road road;
    FrameRoad driver(RoadSetup(flags, true));
    if (driver.Start(road.error)) return road;
    road.unit = driver.GetCounter().Unit();
    road.instructions = driver.GetCounter().CountsInstructions();
    const int32_t span = flags.seconds * 1000;
    FrameRoad::Frame frame;
    while (driver.Step(frame)) {
        road.frames.push_back(frame);
        if (frame.timeMs + TICK_MS >= span) break;
    }
    return road;
}

// Each frame's least count over the roads; the roads are the same frame by frame.
void KeepLeast(Road& road, const Road& again)
{
    if (road.frames.empty()) {
        road = again;
        return;
    }
    if (!again.error.empty()) road.error = again.error;
    const size_t n = std::min(road.frames.size(), again.frames.size());
    road.frames.resize(n);
    for (size_t i = 0; i < n; ++i)
        if (again.frames[i].count < road.frames[i].count) road.frames[i] = again.frames[i];
}

const FrameRoad::Frame* Busiest(const Road& road, int screen)
{
    const FrameRoad::Frame* best = nullptr;
    for (const FrameRoad::Frame& f : road.frames)
        if ((screen < 0 || f.screen == screen) && (!best || f.count > best->count)) best = &f;
    return best;
}

void PrintFrame(const char* indent, const FrameRoad::Frame& f, const std::string& unit)
{
    std::printf("%stick %lld (%.2f s, %s): %llu %s, %.0f%% of the budget (input %llu, render %llu, update %llu)\n",
                indent, static_cast<long long>(f.tick), f.timeMs / 1000.0, FrameRoad::ScreenName(f.screen),
                static_cast<unsigned long long>(f.count), unit.c_str(), 100.0 * static_cast<double>(f.count) / BUDGET,
                static_cast<unsigned long long>(f.calls[MeasuredApp::CALL_INPUT]),
                static_cast<unsigned long long>(f.calls[MeasuredApp::CALL_RENDER]),
                static_cast<unsigned long long>(f.calls[MeasuredApp::CALL_UPDATE]));
}

// The report after the benchmark's table; 0 when every frame is within budget.
int Report(const Road& road, int top)
{
    std::printf("\nFrame cost along the automatic road, %zu frames, counted in %s%s\n", road.frames.size(),
                road.unit.c_str(),
                road.instructions ? "" : " (the kernel allows no instruction counter: a rough proxy)");
    std::printf("Budget: %llu instructions per frame%s\n", static_cast<unsigned long long>(BUDGET),
                road.instructions ? "" : ", here compared with cycles");
    for (int s = 0; s < FrameRoad::SCREEN_COUNT; ++s) {
        std::vector<FrameRoad::Frame> of;
        for (const FrameRoad::Frame& f : road.frames)
            if (f.screen == s) of.push_back(f);
        std::printf("%s: %zu frames\n", FrameRoad::ScreenName(s), of.size());
        const size_t n = std::min(of.size(), static_cast<size_t>(std::max(top, 0)));
        std::partial_sort(of.begin(), of.begin() + static_cast<std::ptrdiff_t>(n), of.end(),
                          [](const FrameRoad::Frame& a, const FrameRoad::Frame& b) { return a.count > b.count; });
        for (size_t i = 0; i < n; ++i) PrintFrame("  ", of[i], road.unit);
    }
    const FrameRoad::Frame* busiest = Busiest(road, -1);
    if (!busiest) return 1;
    std::printf("Busiest frame: ");
    PrintFrame("", *busiest, road.unit);
    int over = 0;
    for (const FrameRoad::Frame& f : road.frames) {
        if (f.count <= BUDGET) continue;
        if (over++ == 0) std::printf("Over budget:\n");
        PrintFrame("  ", f, road.unit);
    }
    if (over == 0) {
        std::printf("Every frame within budget\n");
        return 0;
    }
    std::printf("FAILED: %d frames over budget, the busiest tick %lld (%s)\n", over,
                static_cast<long long>(busiest->tick), FrameRoad::ScreenName(busiest->screen));
    return 1;
}

// False, with why on standard error, when the road cannot start.
bool Started(FrameRoad& driver)
{
    std::string error;
    if (!driver.Start(error)) return true;
    std::fprintf(stderr, "bench_frames: %s\n", error.c_str());
    return false;
}

// The road up to the tick, whose calls run inside frameBenchCollected.
int Collect(const Flags& flags)
{
    FrameRoad driver(RoadSetup(flags, false));
    if (!Started(driver)) return 1;
    FrameRoad::Frame frame;
    for (int64_t tick = 1; tick <= flags.collectTick; ++tick) {
        if (!driver.Step(frame, tick == flags.collectTick)) {
            std::fprintf(stderr, "bench_frames: the module ended before tick %lld\n",
                         static_cast<long long>(flags.collectTick));
            return 1;
        }
    }
    std::printf("collected tick %lld (%.2f s, %s)\n", static_cast<long long>(frame.tick), frame.timeMs / 1000.0,
                FrameRoad::ScreenName(frame.screen));
    return 0;
}

// callgrind's --dump-after names this function: it is left once after each frame.
extern "C" __attribute__((noipa)) void frameBenchFrameDone(long long tick) { asm volatile("" : : "r"(tick)); }

// The whole road, every frame's calls inside frameBenchCollected.
int Every(const Flags& flags)
{
    FrameRoad driver(RoadSetup(flags, false));
    if (!Started(driver)) return 1;
    std::printf("budget %llu\n", static_cast<unsigned long long>(BUDGET));
    const int32_t span = flags.seconds * 1000;
    FrameRoad::Frame frame;
    while (driver.Step(frame, true)) {
        std::printf("frame %lld %.2f %s\n", static_cast<long long>(frame.tick), frame.timeMs / 1000.0,
                    FrameRoad::ScreenName(frame.screen));
        frameBenchFrameDone(frame.tick);
        if (frame.timeMs + TICK_MS >= span) break;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const Flags flags = TakeFlags(argc, argv);
    if (flags.every && flags.collectTick > 0) {
        std::fprintf(stderr, "bench_frames: --frames_every and --frames_collect exclude each other\n");
        return 2;
    }
    if (flags.collectTick > 0) return Collect(flags);
    if (flags.every) return Every(flags);

    Road road;
    benchmark::RegisterBenchmark("FrameCost/road", [&](benchmark::State& state) {
        for (auto _ : state) KeepLeast(road, Drive(flags));
        if (!road.error.empty()) {
            state.SkipWithError(road.error.c_str());
            return;
        }
        state.counters["frames"] = static_cast<double>(road.frames.size());
        state.counters["budget"] = static_cast<double>(BUDGET);
        for (int s = -1; s < FrameRoad::SCREEN_COUNT; ++s) {
            const FrameRoad::Frame* busiest = Busiest(road, s);
            const std::string name = s < 0 ? "busiest" : std::string(FrameRoad::ScreenName(s)) + "_max";
            state.counters[name] = busiest ? static_cast<double>(busiest->count) : 0.0;
        }
    })->Iterations(flags.runs)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!road.error.empty()) {
        std::fprintf(stderr, "bench_frames: %s\n", road.error.c_str());
        return 1;
    }
    return Report(road, flags.top);
}
