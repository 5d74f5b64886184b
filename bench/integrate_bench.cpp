// The integration run against two baselines, all reporting nanoseconds per step: the loop as
// it stood before the stepper, system and observer were separated (kept here verbatim in its
// arithmetic, so the reshaping can be shown not to cost anything), and a plain loop of the same
// arithmetic written as one would at first (sine and cosine at every evaluation).
#include "integration.h"
#include "motor_equations.h"
#include "motor_group.h"
#include "motor_heat.h"
#include "motor_step_view.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

CalculationState Prepared(const char *Tmax, const char *N, bool uv,
                          RotorKind rotor = RotorKind::Single) {
    CalculationState s;
    s.input.Text1[13] = Tmax;
    s.input.Text2 = N;
    s.input.SelectCoordinates(uv);
    s.input.rotor = rotor;
    ReadParameterSet(s);
    ReadModelOptions(s.input, s.params);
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
        Integrate(s);
        steps = s.NextIndex - 1;
        benchmark::DoNotOptimize(s.Y);
    }
    ReportPerStep(state, steps);
}

// A file-free run whose observer only counts: the cost of the run without the recording.
class Counter : public StepObserver {
public:
    long steps = 0;
    bool OnStep(const StepView &) override {
        ++steps;
        return true;
    }
};

void SimulateRun(benchmark::State &state, const char *Tmax, const char *N, bool uv,
                 RotorKind rotor = RotorKind::Single) {
    const CalculationState s = Prepared(Tmax, N, uv, rotor);
    const RunStart start = PrepareRun(s.input, s.params);
    double steps = 0;
    for (auto _ : state) {
        MotorState motor;
        Counter counter;
        Simulate(s.params, CoordinateSystem(s.input), start, motor.Variables(), counter);
        steps = double(counter.steps);
        benchmark::DoNotOptimize(motor.Y);
    }
    ReportPerStep(state, steps);
}

// The same run with the windings' heat watching every step: against SimulateRun, what the heat
// costs a run (it is to stay under 5 %).
class HeatCounter : public StepObserver {
public:
    HeatCounter(const ParameterSet &p, const StateVector &start) : heat(p, start) {}
    long steps = 0;
    HeatWatch heat;
    bool OnStep(const StepView &step) override {
        ++steps;
        heat.OnStep(step.motor);
        return true;
    }
};

void HeatedRun(benchmark::State &state, const char *Tmax, const char *N, bool uv,
               RotorKind rotor = RotorKind::Single) {
    const CalculationState s = Prepared(Tmax, N, uv, rotor);
    const RunStart start = PrepareRun(s.input, s.params);
    double steps = 0;
    for (auto _ : state) {
        MotorState motor;
        HeatCounter counter(s.params, start.Y);
        Simulate(s.params, CoordinateSystem(s.input), start, motor.Variables(), counter);
        steps = double(counter.steps);
        benchmark::DoNotOptimize(counter.heat.Heat());
    }
    ReportPerStep(state, steps);
}

// ---- The loop before the reshaping: one function per coordinate system, the equations behind
// an out-of-line call that tests the coordinate system each time, recording inline.

using Buffer = std::array<double, 13>;

[[gnu::noinline]] void EarlierDerivatives(const ParameterSet &p, Coordinates cs,
                                          const VoltagePhase &phase, const double *Y, double *dY,
                                          double Uc, double &Me) {
    Me = p.A12 * (Y[3] * Y[2] - Y[1] * Y[4]);
    if (cs == Coordinates::UV) {
        dY[1] = Uc * phase.cosine - p.rA11 * Y[1] + p.rA12 * Y[3] + Y[2];
        dY[2] = Uc * phase.sine - p.rA11 * Y[2] + p.rA12 * Y[4] - Y[1];
        dY[3] = Y[5] * Y[4] - p.RfA22 * Y[3] + p.RfA12 * Y[1];
        dY[4] = -Y[5] * Y[3] - p.RfA22 * Y[4] + p.RfA12 * Y[2];
        dY[5] = (Sgn(1 - Y[5]) * p.Mc - Me) / p.Hj;
    } else {
        dY[1] = Uc * phase.cosine - p.rA11 * Y[1] + p.rA12 * Y[3];
        dY[2] = Uc * phase.sine - p.rA11 * Y[2] + p.rA12 * Y[4];
        dY[3] = -Y[5] * Y[4] - p.RfA22 * Y[3] + p.RfA12 * Y[1];
        dY[4] = Y[5] * Y[3] - p.RfA22 * Y[4] + p.RfA12 * Y[2];
        dY[5] = (Me - Sgn(Y[5]) * p.Mc) / p.Hj;
        dY[6] = Y[5];
    }
}

bool EarlierStateIsFinite(const CalculationState &s) {
    for (int i = 1; i <= 6; ++i)
        if (!std::isfinite(s.Y[i]))
            return false;
    return std::isfinite(s.Me);
}

template <Coordinates CS>
void EarlierStepUntilTmax(CalculationState &s, double h, int n, double Tmax, Buffer &Y0) {
    const ParameterSet &p = s.params;
    double *Y = s.Y.data();
    Buffer dY{}, Ksum{};
    const double halfStep = h / 2;
    double t = 0;
    VoltagePhase atStart = PhaseAt(CS, t, p);
    while (!(t > Tmax)) {
        s.Uc = SupplyVoltage(t, p);
        EarlierDerivatives(p, CS, atStart, Y, dY.data(), s.Uc, s.Me);
        for (int i = 1; i <= n; ++i) {
            const double k = h * dY[i];
            Ksum[i] = k;
            Y[i] = Y0[i] + k / 2;
        }
        t = t + halfStep;
        const VoltagePhase atMiddle = PhaseAt(CS, t, p);
        EarlierDerivatives(p, CS, atMiddle, Y, dY.data(), s.Uc, s.Me);
        for (int i = 1; i <= n; ++i) {
            const double k = h * dY[i];
            Ksum[i] = Ksum[i] + 2 * k;
            Y[i] = Y0[i] + k / 2;
        }
        EarlierDerivatives(p, CS, atMiddle, Y, dY.data(), s.Uc, s.Me);
        for (int i = 1; i <= n; ++i) {
            const double k = h * dY[i];
            Ksum[i] = Ksum[i] + 2 * k;
            Y[i] = Y0[i] + k;
        }
        t = t + halfStep;
        atStart = PhaseAt(CS, t, p);
        EarlierDerivatives(p, CS, atStart, Y, dY.data(), s.Uc, s.Me);
        for (int i = 1; i <= n; ++i)
            Y[i] = Y0[i] + (h * dY[i] + Ksum[i]) / 6;
        if (!EarlierStateIsFinite(s))
            std::abort();
        RecordStep(s, CS, t);
        s.NextIndex = s.NextIndex + 1;
        for (int i = 1; i <= n; ++i)
            Y0[i] = Y[i];
    }
}

void EarlierIntegrate(CalculationState &s) {
    Buffer Y0{};
    SetInitialState(s.input, Y0);
    for (int i = 1; i <= 6; ++i)
        s.Y[i] = Y0[i];
    if (CoordinateSystem(s.input) == Coordinates::UV)
        EarlierStepUntilTmax<Coordinates::UV>(s, s.params.h, 6, s.params.Tmax, Y0);
    else
        EarlierStepUntilTmax<Coordinates::AB>(s, s.params.h, 6, s.params.Tmax, Y0);
}

void EarlierLoop(benchmark::State &state, const char *Tmax, const char *N, bool uv) {
    CalculationState s = Prepared(Tmax, N, uv);
    // The baseline must compute what the program computes, or the comparison means nothing.
    CalculationState reference = Prepared(Tmax, N, uv);
    Integrate(reference);
    s.NextIndex = 1;
    EarlierIntegrate(s);
    for (int i = 1; i <= 6; ++i)
        if (s.Y[i] != reference.Y[i] || s.NextIndex != reference.NextIndex) {
            state.SkipWithError("the earlier loop's final state differs from Integrate's");
            return;
        }
    double steps = 0;
    for (auto _ : state) {
        s.NextIndex = 1;
        EarlierIntegrate(s);
        steps = s.NextIndex - 1;
        benchmark::DoNotOptimize(s.Y);
    }
    ReportPerStep(state, steps);
}

// ---- The А, В run written as one would at first: no shared buffers, no reused phases.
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
BENCHMARK_CAPTURE(EarlierLoop, extreme_AB, "30000", "1000", false)->Apply(Configure);
BENCHMARK_CAPTURE(EarlierLoop, extreme_UV, "30000", "1000", true)->Apply(Configure);
BENCHMARK_CAPTURE(SimulateRun, extreme_AB, "30000", "1000", false)->Apply(Configure);
BENCHMARK_CAPTURE(SimulateRun, extreme_UV, "30000", "1000", true)->Apply(Configure);
BENCHMARK(PlainLoopAB)->Apply(Configure);
BENCHMARK_CAPTURE(HeatedRun, extreme_AB, "30000", "1000", false)->Apply(Configure);
BENCHMARK_CAPTURE(HeatedRun, extreme_UV, "30000", "1000", true)->Apply(Configure);
// The double cage's eight equations beside the single cage's SimulateRun above.
BENCHMARK_CAPTURE(SimulateRun, double_cage_AB, "30000", "1000", false, RotorKind::Double)
    ->Apply(Configure);
BENCHMARK_CAPTURE(SimulateRun, double_cage_UV, "30000", "1000", true, RotorKind::Double)
    ->Apply(Configure);
BENCHMARK_CAPTURE(HeatedRun, double_cage_AB, "30000", "1000", false, RotorKind::Double)
    ->Apply(Configure);

// M default motors on one bus behind a source impedance: per step and per motor, to set beside
// SimulateRun/extreme_AB (at most 1,3 times its per-step cost). In the mixed group every
// second member has a double cage: each member's machine is picked per evaluation. In the
// starting group every member has its own feeder and a reactor bypassed halfway through the
// run, every second one switched on a quarter of the way in: the members' own network path
// (the closed form through each feeder) and the switching between steps.
enum class GroupKind { SingleCage, Mixed, Starting };
void GroupRun(benchmark::State &state, GroupKind kind) {
    const bool mixed = kind == GroupKind::Mixed;
    const CalculationState s = Prepared("3000", "1000", false);
    const CalculationState d = Prepared("3000", "1000", false, RotorKind::Double);
    MotorGroup g;
    g.run = s.params;
    g.source = {1, 0.01, 0.08};
    const auto M = static_cast<std::size_t>(state.range(0));
    for (std::size_t k = 0; k < M; ++k) {
        const CalculationState &own = mixed && k % 2 == 1 ? d : s;
        GroupMember m;
        m.p = own.params;
        m.share = 1.0 / double(M);
        m.start = PrepareRun(own.input, own.params).Y;
        if (kind == GroupKind::Starting) {
            m.feederR = 0.002;
            m.feederX = 0.01;
            m.device.kind = StartingDeviceKind::Reactor;
            m.device.X = 0.05;
            m.device.bypassAt = g.run.Tmax / 2;
            if (k % 2 == 1)
                m.startAt = g.run.Tmax / 4;
        }
        g.members.push_back(m);
    }
    double steps = 0;
    for (auto _ : state) {
        long n = 0;
        SimulateGroup(g, [&](const GroupStepView &) {
            ++n;
            return true;
        });
        steps = double(n) * double(M);
    }
    state.counters["per_motor_step"] =
        benchmark::Counter(steps * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(GroupRun, single_cage, GroupKind::SingleCage)
    ->Arg(1)
    ->Arg(5)
    ->Arg(20)
    ->Apply(Configure);
BENCHMARK_CAPTURE(GroupRun, mixed, GroupKind::Mixed)->Arg(2)->Arg(20)->Apply(Configure);
BENCHMARK_CAPTURE(GroupRun, feeders_devices, GroupKind::Starting)
    ->Arg(5)
    ->Arg(20)
    ->Apply(Configure);

BENCHMARK_MAIN();
