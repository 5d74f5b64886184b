// The catalogue fit over the NEMA test set: the time of a sample of a few hundred lines, and the
// whole set's served share (exact, within the tolerances, refused) with its slowest line.
#include "fit/catalogue_fit.h"

#include "../tests/support/nema_lines.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

const std::vector<Catalogue> &Lines() {
    static const std::vector<Catalogue> lines =
        NemaLines(std::string(MOTORSTART_TEST_DATA) + "/catalogue-lines-nema.csv");
    return lines;
}

// Every eighth line: about three hundred, from the smallest to the largest ratings.
void BM_FitNemaSample(benchmark::State &state) {
    for (auto _ : state)
        for (std::size_t i = 0; i < Lines().size(); i += 8)
            benchmark::DoNotOptimize(FitCatalogue(Lines()[i], FitSettings{}));
    state.counters["lines"] = static_cast<double>((Lines().size() + 7) / 8);
}
BENCHMARK(BM_FitNemaSample)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FitNemaWholeSet(benchmark::State &state) {
    double exact = 0, within = 0, refused = 0, unphysical = 0, slowest = 0, slowestRow = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < Lines().size(); ++i) {
            const auto begin = std::chrono::steady_clock::now();
            const CatalogueFit fit = FitCatalogue(Lines()[i], FitSettings{});
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
            if (took.count() > slowest) {
                slowest = took.count();
                slowestRow = static_cast<double>(i + 2); // the file's line, after its header
            }
            exact += fit.how == FitHeld::Exact;
            within += fit.how == FitHeld::WithinTolerance;
            refused += fit.how == FitHeld::NotHeld;
            unphysical += fit.held && !fit.physical;
        }
    }
    state.counters["exact"] = exact;
    state.counters["within_tolerance"] = within;
    state.counters["refused"] = refused;
    state.counters["served_pct"] = 100 * (exact + within) / static_cast<double>(Lines().size());
    state.counters["unphysical_served"] = unphysical;
    state.counters["slowest_s"] = slowest;
    state.counters["slowest_row"] = slowestRow;
}
BENCHMARK(BM_FitNemaWholeSet)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
