// The analyses' costs: a sweep of 64 runs of the defaults at N = 600 on one thread and on every
// core (runs per second: the second should be at least 1.8 times the first on two cores), and
// the metrics observer of a sweep's run against the plain file-free run it watches (at most
// 10 % more, at Tmax = 30000 and N = 1000), beside an observer that only counts; and a
// catalogue fit of a double cage (well under a second).
#include "fit/catalogue_fit.h"
#include "studies/run_metrics.h"
#include "studies/sweep.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

InputState Inputs(const char *Tmax, const char *N) {
    InputState in;
    in.Text1[13] = Tmax;
    in.Text2 = N;
    return in;
}

// 64 runs of the defaults at N = 600: the load Mc over 64 values around its default, so every
// run does the same work.
void Sweep64(benchmark::State &state) {
    const InputState base = Inputs("400", "600");
    SweepSettings settings;
    settings.axes = {{"Mc", 0.14, 0.16, 64}};
    settings.jobs = int(state.range(0));
    long rows = 0;
    for (auto _ : state) {
        RunSweep(base, settings, [&](const SweepRow &row) {
            benchmark::DoNotOptimize(row.metrics);
            ++rows;
        });
    }
    state.counters["runs_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
    state.counters["threads"] = double(SweepThreads(settings));
}

class Counter : public StepObserver {
public:
    long steps = 0;
    bool OnStep(const StepView &) override {
        ++steps;
        return true;
    }
};

void ReportPerStep(benchmark::State &state, double steps) {
    state.counters["per_step"] =
        benchmark::Counter(steps * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The plain file-free run: Simulate with an observer that only counts.
void PlainRun(benchmark::State &state) {
    const Probe probe = ReadProbe(Inputs("30000", "1000"));
    double steps = 0;
    for (auto _ : state) {
        Counter counter;
        RunProbe(probe, counter, {});
        steps = double(counter.steps);
    }
    ReportPerStep(state, steps);
}

// The same run measured by the sweep's observer.
void MeasuredRun(benchmark::State &state) {
    const Probe probe = ReadProbe(Inputs("30000", "1000"));
    double steps = 0;
    for (auto _ : state) {
        RunMetricsObserver observer(probe);
        RunProbe(probe, observer, {});
        benchmark::DoNotOptimize(observer.Metrics());
        steps = StepCount(probe.p);
    }
    ReportPerStep(state, steps);
}

// The machines are shared: the best of the repetitions is the cost, the rest is others' load.
void Repeated(benchmark::internal::Benchmark *b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
    b->ComputeStatistics(
        "min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics(
        "max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); });
}

} // namespace

// The fit of a 150 kW motor's catalogue that needs a second cage: the single cage first, then
// the double cage from six starts.
void FitDoubleCage(benchmark::State &state) {
    Catalogue c;
    c.Pn_kW = 150;
    c.Un_V = 380;
    c.n_rpm = 1485;
    c.eta = 0.95;
    c.cosphi = 0.89;
    c.ki = 6.29;
    c.kp = 1.56;
    c.kmax = 2.75;
    for (auto _ : state) {
        const CatalogueFit fit = FitCatalogue(c, FitSettings{});
        benchmark::DoNotOptimize(fit.circuit.Rf2);
    }
}

BENCHMARK(FitDoubleCage)->Unit(benchmark::kMillisecond)->Apply(Repeated);
BENCHMARK(Sweep64)->Arg(1)->Arg(0)->UseRealTime()->Apply(Repeated);
BENCHMARK(PlainRun)->Apply(Repeated);
BENCHMARK(MeasuredRun)->Apply(Repeated);

BENCHMARK_MAIN();
