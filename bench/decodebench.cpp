// Decode + map of a Grand-Slam-sized scoreboard against simdjson's parse-only time of the same
// bytes, measured in the same run. The last line is the median ratio over the repetitions.
#include "feeds/espndocument.h"
#include "feeds/espnservice.h"
#include "scoreboardgenerator.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <QByteArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Both documents are built on the first call, whichever tour is asked for. main calls this before
// any benchmark runs, so generating them stays out of the timings. The fixed seeds keep the
// workload the same from run to run.
const QByteArray& document(int tour) {
    static const QByteArray atp = rl::bench::generateScoreboard("ATP", 600, 1);
    static const QByteArray wta = rl::bench::generateScoreboard("WTA", 600, 2);
    return tour == 0 ? atp : wta;
}

void parseOnly(benchmark::State& state) {
    const QByteArray& bytes = document(int(state.range(0)));
    // The parser lives outside the loop, so its buffers are allocated once and reused by later
    // iterations.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(bytes.constData(), size_t(bytes.size())).get(root))
            state.SkipWithError("parse failed");
        // Without this the optimizer could drop work whose result is never read.
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// The alternative reader: Qt's own JSON parser, before any decoding or mapping.
void qtJsonParseOnly(benchmark::State& state) {
    const QByteArray& bytes = document(int(state.range(0)));
    for (auto _ : state) {
        auto doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void decodeAndMap(benchmark::State& state) {
    const int tour = int(state.range(0));
    const QByteArray& bytes = document(tour);
    for (auto _ : state) {
        const auto scoreboard = rl::EspnScoreboard::decode(bytes);
        if (!scoreboard)
            state.SkipWithError("decode failed");
        // The one argument picks both the bytes and the tour passed here, so the two must stay in
        // step. Scoreboard and matches are destroyed inside the loop body, so freeing them is part
        // of the measured time.
        auto matches =
            rl::EspnService::matches(scoreboard.value(), tour == 0 ? rl::Tour::Atp : rl::Tour::Wta);
        benchmark::DoNotOptimize(matches);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// Nine repetitions of two arguments give up to 18 ratios in main. Aggregates alone would leave the
// reporter without single runs to collect.
BENCHMARK(parseOnly)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(false);
BENCHMARK(qtJsonParseOnly)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(decodeAndMap)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(false);

// Google Benchmark 1.8 (Debian 13) replaced `error_occurred` with `skipped`.
template <typename Run> bool failed(const Run& run) {
    // The test has to sit in a template: only with a dependent type does a missing member make the
    // requires expression false instead of failing to compile.
    if constexpr (requires { run.skipped; })
        return static_cast<int>(run.skipped) != 0;
    else
        return run.error_occurred;
}

// Keeps every repetition's time per iteration, keyed by benchmark family and argument.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> times;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregate rows such as mean and median are left out. The key loses its suffix, so
            // "parseOnly/0/repeats:9" is stored as "parseOnly/0", the form main looks up.
            if (run.run_type == Run::RT_Iteration && !failed(run))
                times[run.benchmark_name().substr(0, run.benchmark_name().find("/repeats"))]
                    .push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Takes a copy, so sorting leaves the caller's order alone. An even count yields the upper middle
// value: of 18 ratios, index 9. No values give 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    std::printf("documents: ATP %lld bytes, WTA %lld bytes\n", (long long)document(0).size(),
                (long long)document(1).size());
    // Interleave the repetitions so that a noisy moment hits floor and candidate alike.
    std::vector<char*> args(argv, argv + argc);
    // The argument list keeps raw pointers into these two strings, so they must be named variables
    // that outlive Initialize.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string color = "--benchmark_color=false";
    args.insert(args.begin() + 1, {interleave.data(), color.data()});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::vector<double> ratios;
    for (const char* arg : {"/0", "/1"}) {
        // A name filtered out on the command line gets an empty entry here and adds no ratios.
        // Inserting the second key leaves the first reference valid, as std::map does not move its
        // elements.
        const auto& floor = reporter.times[std::string("parseOnly") + arg];
        const auto& ours = reporter.times[std::string("decodeAndMap") + arg];
        for (size_t i = 0; i < std::min(floor.size(), ours.size()); ++i)
            ratios.push_back(ours[i] / floor[i]);
    }
    std::printf("decode+map vs parse-only floor: %.2fx\n", median(ratios));
    return 0;
}
