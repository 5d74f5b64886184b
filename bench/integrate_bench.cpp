// The integration run against a plain loop of the same arithmetic (the equations written
// inline, sine and cosine at every evaluation), both reporting nanoseconds per step.
#include "integration.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <filesystem>

namespace {

CalculationState Prepared(const char *Tmax, const char *N, bool uv) {
    CalculationState s;
    s.input.Text1[13] = Tmax;
    s.input.Text2 = N;
    s.input.SelectCoordinates(uv);
    s.resultsFolder = std::filesystem::temp_directory_path().string();
    s.input.Text1[14] = "motorstart-bench.dat";
    ReadParameterSet(s.input, s.params, s.NextIndex);
    return s;
}

void ReportPerStep(benchmark::State &state, double steps) {
    // Shown as seconds per step with an SI prefix, e.g. "84.2n".
    state.counters["per_step"] =
        benchmark::Counter(steps * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void IntegrateRun(benchmark::State &state, const char *Tmax, const char *N, bool uv) {
    CalculationState s = Prepared(Tmax, N, uv);
    double steps = 0;
    for (auto _ : state) {
        s.NextIndex = 1;
        Integrate(s, s.params.h, s.params.NUr, s.NextIndex, s.params.Tmax);
        steps = s.NextIndex - 1;
        benchmark::DoNotOptimize(s.Y);
    }
    ReportPerStep(state, steps);
}

double Sgn(double x) {
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

// The А, В run written as one would at first: no shared buffers, no reused phases.
void PlainLoopAB(benchmark::State &state) {
    const CalculationState s = Prepared("30000", "1000", false);
    const ParameterSet &p = s.params;
    double steps = 0;
    for (auto _ : state) {
        double Y[7] = {}, Y0[7] = {}, dY[7] = {}, K[7] = {}, Me = 0, t = 0;
        const double h = p.h;
        long n = 0;
        auto eval = [&](double tt, double Uc) {
            Me = p.A12 * (Y[3] * Y[2] - Y[1] * Y[4]);
            dY[1] = Uc * std::cos(tt + p.G0) - p.rA11 * Y[1] + p.rA12 * Y[3];
            dY[2] = Uc * std::sin(tt + p.G0) - p.rA11 * Y[2] + p.rA12 * Y[4];
            dY[3] = -Y[5] * Y[4] - p.RfA22 * Y[3] + p.RfA12 * Y[1];
            dY[4] = Y[5] * Y[3] - p.RfA22 * Y[4] + p.RfA12 * Y[2];
            dY[5] = (Me - Sgn(Y[5]) * p.Mc) / p.Hj;
            dY[6] = Y[5];
        };
        while (!(t > p.Tmax)) {
            const double Uc = SupplyVoltage(t, p);
            eval(t, Uc);
            for (int i = 1; i <= 6; ++i) {
                K[i] = h * dY[i];
                Y[i] = Y0[i] + K[i] / 2;
            }
            t += h / 2;
            eval(t, Uc);
            for (int i = 1; i <= 6; ++i) {
                K[i] += 2 * h * dY[i];
                Y[i] = Y0[i] + h * dY[i] / 2;
            }
            eval(t, Uc);
            for (int i = 1; i <= 6; ++i) {
                K[i] += 2 * h * dY[i];
                Y[i] = Y0[i] + h * dY[i];
            }
            t += h / 2;
            eval(t, Uc);
            for (int i = 1; i <= 6; ++i)
                Y0[i] = Y[i] = Y0[i] + (h * dY[i] + K[i]) / 6;
            ++n;
        }
        steps = double(n);
        benchmark::DoNotOptimize(Y);
    }
    ReportPerStep(state, steps);
}

void Configure(benchmark::internal::Benchmark *b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK_CAPTURE(IntegrateRun, defaults_AB, "400", "6", false)->Apply(Configure);
BENCHMARK_CAPTURE(IntegrateRun, extreme_AB, "30000", "1000", false)->Apply(Configure);
BENCHMARK_CAPTURE(IntegrateRun, extreme_UV, "30000", "1000", true)->Apply(Configure);
BENCHMARK(PlainLoopAB)->Apply(Configure);

BENCHMARK_MAIN();
