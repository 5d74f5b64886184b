// The windings' heat against truths outside the code that computes it: the currents solved
// afresh from the flux equations at every stored state, and the energy balance of a start.
#include "integration.h"
#include "motor_group.h"
#include "motor_heat.h"
#include "steady_start.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Step {
    double start, t;
    StateVector Y;
};

// The rotor currents solved from ψ = X i by Cramer's rule on the reactance matrix itself, not on
// the inverse the equations keep; the losses summed over the cages.
struct IndependentLosses {
    double rotor = 0, stator = 0;
};

double Det3(const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Solves the 3 x 3 system column by column (Cramer).
std::array<double, 3> Solve3(const double X[3][3], const std::array<double, 3> &psi) {
    const double d = Det3(X);
    std::array<double, 3> i{};
    for (int c = 0; c < 3; ++c) {
        double m[3][3];
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                m[r][k] = k == c ? psi[r] : X[r][k];
        i[c] = Det3(m) / d;
    }
    return i;
}

// The circuit's values as read from the fields, nothing derived from them.
IndependentLosses LossesAt(const InputState &in, const StateVector &Y) {
    const ParameterSet p = ReadParameters(in);
    const double r = p.r, Xs = p.Xs, Rf = p.Rf, Xsf = p.Xsf, Xm = p.Xm;
    IndependentLosses loss;
    if (in.rotor == RotorKind::Double) {
        const double Rf2 = p.cage2.Rf2, Xsf2 = p.cage2.Xsf2;
        const double X[3][3] = {{Xm + Xs, Xm, Xm}, {Xm, Xm + Xsf, Xm}, {Xm, Xm, Xm + Xsf2}};
        for (int axis : {1, 2}) {
            const auto i = Solve3(X, {Y[axis], Y[axis + 2], Y[axis + 6]});
            loss.stator += r * i[0] * i[0];
            loss.rotor += Rf * i[1] * i[1] + Rf2 * i[2] * i[2];
        }
    } else {
        const double X1 = Xm + Xs, X2 = Xm + Xsf, d = X1 * X2 - Xm * Xm;
        for (int axis : {1, 2}) {
            const double is = (X2 * Y[axis] - Xm * Y[axis + 2]) / d;
            const double ir = (X1 * Y[axis + 2] - Xm * Y[axis]) / d;
            loss.stator += r * is * is;
            loss.rotor += Rf * ir * ir;
        }
    }
    return loss;
}

// The trapezoid over the stored states, from the state at t = 0.
IndependentLosses Integral(const InputState &in, const StateVector &Y0,
                           const std::vector<Step> &steps) {
    IndependentLosses sum, before = LossesAt(in, Y0);
    for (const Step &s : steps) {
        const IndependentLosses now = LossesAt(in, s.Y);
        sum.rotor += (s.t - s.start) * (before.rotor + now.rotor) / 2;
        sum.stator += (s.t - s.start) * (before.stator + now.stator) / 2;
        before = now;
    }
    return sum;
}

struct HeatedRun {
    MotorHeat heat;
    StateVector Y0;
    std::vector<Step> steps;
    double loadIntegral = 0; // ∫ Mc·s dτ of a constant load, by the trapezoid
};

// A lone motor's run with the heat watch on its step view, every state kept.
HeatedRun RunHeated(const InputState &in) {
    const ParameterSet p = ReadParameters(in);
    const RunStart start = PrepareRun(in, p);
    HeatedRun run{{}, start.Y, {}};
    HeatWatch watch(p, start.Y);
    const Coordinates cs = CoordinateSystem(in);
    double slipBefore = 1 - StepSpeed(cs, start.Y);
    ObserverFunction keep([&](const StepView &step) {
        watch.OnStep(step.motor);
        run.steps.push_back({step.motor.start, step.t, step.Y});
        const double slip = 1 - step.motor.Speed();
        run.loadIntegral += p.Mc * (step.t - step.motor.start) * (slipBefore + slip) / 2;
        slipBefore = slip;
        return true;
    });
    MotorState motor;
    Simulate(p, cs, start, motor.Variables(), keep);
    run.heat = watch.Heat();
    return run;
}

// Catches a rotor current taken from the wrong row of the inverse, a cage left out of the sum,
// or an open stator's current left in: the watch's heat equals the losses solved afresh from
// the run's states, to 1e-9, in both axes, with one and two cages, through a short and an open
// interruption.
TEST(MotorHeat, EqualsTheLossesSolvedFromTheRunsStates) {
    for (bool uv : {false, true})
        for (RotorKind rotor : {RotorKind::Single, RotorKind::Double})
            for (InterruptionKind kind : {InterruptionKind::Short, InterruptionKind::Open}) {
                SCOPED_TRACE(std::string(uv ? "U,V " : "А, В ") + std::string(RotorWord(rotor)) +
                             " " + std::string(InterruptionWord(kind)));
                InputState in;
                in.SelectCoordinates(uv);
                in.rotor = rotor;
                in.interruption = kind;
                const HeatedRun run = RunHeated(in);
                const IndependentLosses truth = Integral(in, run.Y0, run.steps);
                EXPECT_NEAR(run.heat.rotor, truth.rotor, 1e-9 * truth.rotor);
                EXPECT_NEAR(run.heat.stator, truth.stator, 1e-9 * truth.stator);
                EXPECT_GT(truth.rotor, 0);
            }
}

// A group member is heated by the same watch on its own step view: two different motors on a
// soft bus, each member's heat against its own states solved afresh.
TEST(MotorHeat, EveryGroupMemberOnItsOwnStates) {
    InputState a, b;
    b.rotor = RotorKind::Double;
    b.Text1[2] = "0,03";
    MotorGroup g;
    g.cs = CoordinateSystem(a);
    g.run = ReadParameters(a);
    g.source = {1, 0.01, 0.1};
    for (const InputState *in : {&a, &b}) {
        GroupMember m;
        m.p = ReadParameters(*in);
        m.share = 0.5;
        m.start = PrepareRun(*in, m.p).Y;
        g.members.push_back(m);
    }
    std::vector<HeatWatch> watches;
    for (const GroupMember &m : g.members)
        watches.emplace_back(m.p, m.start);
    std::vector<std::vector<Step>> steps(2);
    SimulateGroup(g, [&](const GroupStepView &view) {
        for (std::size_t k = 0; k < 2; ++k) {
            watches[k].OnStep(view.Member(k));
            steps[k].push_back({view.start, view.t, view.memberY[k]});
        }
        return true;
    });
    for (std::size_t k = 0; k < 2; ++k) {
        const IndependentLosses truth = Integral(k == 0 ? a : b, g.members[k].start, steps[k]);
        EXPECT_NEAR(watches[k].Heat().rotor, truth.rotor, 1e-9 * truth.rotor) << k;
        EXPECT_NEAR(watches[k].Heat().stator, truth.stator, 1e-9 * truth.stator) << k;
    }
}

// A start from standstill with the fluxes of the locked rotor's steady state (no offset at
// switching on) and a huge inertia, in U,V axes (where a steady state is constant, so the
// designed six steps a period integrate it without the stationary axes' phase error): the rotor
// takes the kinetic energy the rotor gains at synchronous speed, Hj/2 per unit·rad, plus the load's
// share ∫ Mc·s dτ; without load to 1 % of Hj/2, with load the mechanical identity ½Hj (s0² − s1²) +
// ∫ Mc·s dτ to 1 %. Any start heats the rotor at least that much: one from zero flux (its offset
// adds) too.
TEST(MotorHeat, AQuasiStaticStartHeatsTheRotorByTheKineticEnergy) {
    for (RotorKind rotor : {RotorKind::Single, RotorKind::Double})
        for (const char *Mc : {"0", "0,3"}) {
            SCOPED_TRACE(std::string(RotorWord(rotor)) + " Mc " + Mc);
            InputState in;
            in.SelectCoordinates(true);
            in.rotor = rotor;
            in.Text1[5] = "20000";             // Hj
            in.Text1[7] = in.Text1[8] = "1e9"; // no interruption
            in.Text1[9] = Mc;
            in.Text1[13] = "60000"; // Tmax
            // The locked rotor's steady state at the supply's angle G0 at t = 0.
            const ParameterSet p = ReadParameters(in);
            const StateVector locked = StateOfSteadyState(
                SteadyStateAt(CircuitOf(p), 1, std::polar(1.0, p.G0)), 1, Coordinates::UV);
            const RunStart start{locked};
            HeatWatch watch(p, start.Y);
            double loadIntegral = 0, slipBefore = 1, slip = 1;
            ObserverFunction keep([&](const StepView &step) {
                watch.OnStep(step.motor);
                slip = 1 - step.motor.Speed();
                loadIntegral += p.Mc * (step.t - step.motor.start) * (slipBefore + slip) / 2;
                slipBefore = slip;
                return true;
            });
            MotorState motor;
            Simulate(p, Coordinates::UV, start, motor.Variables(), keep);
            const double Hj = 20000;
            const double identity = Hj / 2 * (1 - slip * slip) + loadIntegral;
            EXPECT_NEAR(watch.Heat().rotor, identity, 0.01 * identity);
            EXPECT_GE(watch.Heat().rotor, identity);
            if (std::string(Mc) == "0") {
                EXPECT_NEAR(watch.Heat().rotor, Hj / 2, 0.01 * Hj / 2);
            }

            // From zero flux: the offset at switching on only adds.
            InputState cold = in;
            const HeatedRun fromZero = RunHeated(cold);
            const double s1 = 1 - StepSpeed(Coordinates::UV, fromZero.steps.back().Y);
            EXPECT_GE(fromZero.heat.rotor, Hj / 2 * (1 - s1 * s1) + fromZero.loadIntegral);
        }
}

} // namespace
