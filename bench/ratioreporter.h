#pragma once
// Runs a benchmark program and prints, last, how the speeds of its benchmarks
// compare. By default each benchmark runs REPETITIONS times, the repetitions of all of
// them in a random order so that a busy machine slows each of them alike, and every
// ratio is taken of the medians of the same run. Flags given on the command line
// come after the defaults and so replace them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the ratios printed after the table carry no stray colour codes.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    // Items per second of each benchmark's median (its only run without repetitions).
    std::map<std::string, double> rate;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            auto it = r.counters.find("items_per_second");
            if (it != r.counters.end() && (median || r.repetitions <= 1)) rate[r.run_name.function_name] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// One line of the summary: a printf format with one %.2f for rate[faster] / rate[slower].
struct Ratio {
    const char* format;
    const char* faster;
    const char* slower;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    static char repetitions[] = "--benchmark_repetitions=11";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char minTime[] = "--benchmark_min_time=0.2";
    static char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    std::vector<char*> args{argv[0], repetitions, interleave, minTime, aggregatesOnly};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& r : ratios) {
        const double faster = reporter.rate[r.faster], slower = reporter.rate[r.slower];
        if (faster > 0 && slower > 0) std::printf(r.format, faster / slower);
    }
    benchmark::Shutdown();
    return 0;
}
