// Text building as the lobby does it for its lists and notice lines.
#include <benchmark/benchmark.h>

#include "tovstring.h"
#include "tovstrings.h"

static void AppendUnits(benchmark::State& state)
{
    for (auto _ : state) {
        TOVString s;
        for (int i = 0; i < state.range(0); ++i) s += u"ab";
        benchmark::DoNotOptimize(s.GetBuffer());
    }
}
BENCHMARK(AppendUnits)->Arg(16)->Arg(1024);

static void FormatLine(benchmark::State& state)
{
    TOVString name(u"Player");
    for (auto _ : state) {
        TOVString s = TOVString::Format(u"[%s] %d chips, %02d:%02d", name, 12345, 7, 5);
        benchmark::DoNotOptimize(s.GetBuffer());
    }
}
BENCHMARK(FormatLine);

static void FillTextList(benchmark::State& state)
{
    TOVString text(u"a phrase of the chat list");
    for (auto _ : state) {
        TOVStrings list;
        for (int i = 0; i < 200; ++i) list.Add(text);
        benchmark::DoNotOptimize(list.GetAt(0));
    }
}
BENCHMARK(FillTextList);

// Copies and sums of addresses, as the lobby builds its users' picture addresses.
static void CopyAndJoinTexts(benchmark::State& state)
{
    TOVString server(u"http://game.example.com:8080");
    TOVString path(u"/Images/Flags/12.ark");
    for (auto _ : state) {
        TOVString copy(server);
        TOVString joined = copy + path;
        benchmark::DoNotOptimize(joined.GetBuffer());
    }
}
BENCHMARK(CopyAndJoinTexts);
