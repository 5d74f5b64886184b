#include "integration.h"
#include "parameter_set.h"
#include "run_failure.h"
#include "steady_state.h"
#include "step_quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A double-cage motor: the outer cage resistive with a small leakage, the inner one the
// running cage (the per-unit parameters of a large pump motor, in this model's base).
InputState DoubleCageInputs(bool uv) {
    InputState in;
    in.SelectCoordinates(uv);
    in.rotor = RotorKind::Double;
    in.Text1[0] = "0,01";  // r
    in.Text1[1] = "0,09";  // Xs
    in.Text1[2] = "0,009"; // Rf
    in.Text1[3] = "0,16";  // Xsf
    in.Text1[4] = "3,5";   // Xm
    in.Rf2 = "0,05";
    in.Xsf2 = "0,06";
    in.Text1[7] = "1e9"; // no interruption within the run
    in.Text1[8] = "1e9";
    in.Text1[9] = "0"; // no load
    return in;
}

std::string Text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Catches a double cage whose equations are not its circuit's: held at a speed by an enormous
// inertia under full voltage, the torque averaged over the last supply period, once the flux
// transient has died out, is the closed-form torque of the two parallel cages, to 1e-5, at
// standstill, slip 0,1 and 0,01, in both axes.
TEST(DoubleCage, HeldSpeedGivesTheCircuitsTorque) {
    for (bool uv : {false, true})
        for (double slip : {1.0, 0.1, 0.01}) {
            SCOPED_TRACE((uv ? "U,V slip " : "А, В slip ") + Text(slip));
            InputState in = DoubleCageInputs(uv);
            in.Text1[5] = "1e20"; // Hj
            in.Text5 = Text(950 * (1 - slip));
            in.Text2 = "600";
            in.Text1[13] = "6000";
            const ParameterSet p = ReadParameters(in);
            const RunStart start = PrepareRun(in, p);
            const double heldSlip = uv ? start.Y[5] : 1 - start.Y[5];
            double sum = 0;
            int count = 0;
            ObserverFunction watch([&](const StepView &step) {
                if (step.t > p.Tmax - 2 * M_PI) {
                    sum += step.Me;
                    ++count;
                }
                return true;
            });
            MotorState motor;
            Simulate(p, CoordinateSystem(in), start, motor.Variables(), watch);
            const double expected = SteadyStateAt(CircuitOf(p), heldSlip).Me;
            EXPECT_NEAR(sum / count, expected, 1e-5 * std::abs(expected));
        }
}

// Catches an open stator that still carries current or torque, or cages that decay otherwise
// than their circuit: from the first open step the torque is exactly 0, the stator flux
// exactly k1 ψr1 + k2 ψr2, and the cages' fluxes turn with the rotor and decay as the matrix
// exponential of their 2 x 2 block says, with its two time constants.
TEST(DoubleCage, OpenStatorDecaysWithTheRotorBlocksTimeConstants) {
    InputState in = DoubleCageInputs(false);
    in.Text1[5] = "1e20";
    in.Text5 = "900";
    in.Text2 = "600";
    in.Text1[7] = "300"; // open from T1 = 300 to the end
    in.Text1[8] = "1e9";
    in.Text1[13] = "600";
    in.interruption = InterruptionKind::Open;
    const ParameterSet p = ReadParameters(in);
    const DoubleCage &c = p.cage2;
    bool open = false;
    double t0 = 0, speed = 0;
    StateVector first{}, last{};
    double lastT = 0;
    ObserverFunction watch([&](const StepView &step) {
        if (!step.disconnected)
            return true;
        EXPECT_EQ(step.Me, 0);
        EXPECT_EQ(step.Y[1], c.k1 * step.Y[3] + c.k2 * step.Y[7]);
        EXPECT_EQ(step.Y[2], c.k1 * step.Y[4] + c.k2 * step.Y[8]);
        if (!open) {
            open = true;
            first = step.Y;
            t0 = step.t;
            speed = step.Y[5];
        }
        last = step.Y;
        lastT = step.t;
        return true;
    });
    MotorState motor;
    Simulate(p, Coordinates::AB, PrepareRun(in, p), motor.Variables(), watch);
    ASSERT_TRUE(open);

    // exp(-A τ) for A = diag(Rf, Rf2) Bopen, a real 2 x 2 matrix with real eigenvalues.
    const double tau = lastT - t0;
    const double a = p.Rf * c.Bopen[0][0], b = p.Rf * c.Bopen[0][1];
    const double d = c.Rf2 * c.Bopen[1][0], e = c.Rf2 * c.Bopen[1][1];
    const double half = (a + e) / 2, disc = std::sqrt(half * half - (a * e - b * d));
    const double l1 = half + disc, l2 = half - disc; // the decay rates, 1 / time constants
    ASSERT_GT(l2, 0);
    const double f1 = std::exp(-l1 * tau), f2 = std::exp(-l2 * tau);
    // exp(-Aτ) = (f2 (A - l1 I) - f1 (A - l2 I)) / (l2 - l1)
    const auto E = [&](double m, double diagonal) {
        return (f2 * (m - l1 * diagonal) - f1 * (m - l2 * diagonal)) / (l2 - l1);
    };
    const double E11 = E(a, 1), E12 = E(b, 0), E21 = E(d, 0), E22 = E(e, 1);
    // The rotation by the rotor's angle in stationary axes.
    const double cs = std::cos(speed * tau), sn = std::sin(speed * tau);
    for (int axis : {0, 1}) {
        const auto rotated = [&](int index) { // component `axis` of the turned vector
            const double A = first[index], B = first[index + 1];
            return axis == 0 ? cs * A - sn * B : sn * A + cs * B;
        };
        const double r1 = rotated(3), r2 = rotated(7);
        const double expected1 = E11 * r1 + E12 * r2, expected2 = E21 * r1 + E22 * r2;
        EXPECT_NEAR(last[3 + axis], expected1, 1e-7 * std::hypot(first[3], first[4]));
        EXPECT_NEAR(last[7 + axis], expected2, 1e-7 * std::hypot(first[7], first[8]));
    }
}

// Catches a second cage that changes the motor when it carries nothing: with a leakage of 1e6
// the double cage's start-up is the single cage's to 1e-5, step for step, in both axes.
TEST(DoubleCage, AnEmptySecondCageRunsAsTheSingleCage) {
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "U,V" : "А, В");
        InputState single;
        single.SelectCoordinates(uv);
        InputState twin = single;
        twin.rotor = RotorKind::Double;
        twin.Xsf2 = "1e6";
        std::vector<std::pair<double, double>> a, b;
        for (auto [in, out] : {std::pair{&single, &a}, std::pair{&twin, &b}}) {
            const ParameterSet p = ReadParameters(*in);
            ObserverFunction keep([&, out = out](const StepView &step) {
                out->emplace_back(step.Y[5], step.Me);
                return true;
            });
            MotorState motor;
            Simulate(p, CoordinateSystem(*in), PrepareRun(*in, p), motor.Variables(), keep);
        }
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            ASSERT_NEAR(a[i].first, b[i].first, 1e-5) << i;
            ASSERT_NEAR(a[i].second, b[i].second, 1e-5) << i;
        }
    }
}

// Catches a double cage read with a singular reactance matrix as if it were a motor (no stator
// and no outer-cage leakage, while the single cage's matrix is regular): the failure names the
// four reactances by their keys.
TEST(DoubleCage, SingularReactancesFail) {
    InputState in;
    in.rotor = RotorKind::Double;
    in.Text1[1] = in.Xsf2 = "0";
    try {
        ReadParameters(in);
        FAIL() << "read";
    } catch (const RunFailure &failure) {
        EXPECT_EQ(failure.keys(), (std::vector<std::string>{"Xs", "Xsf", "Xm", "Xsf2"}));
    }
}

} // namespace
