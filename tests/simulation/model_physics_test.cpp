// The model options against the physics they stand for: a disconnected stator's rotor flux
// decays with the rotor's time constant X2 / Rf, a partial dip scales the torque with the
// square of the voltage, a fan load settles where the published start-up of its machine does.
#include "integration.h"
#include "parameter_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Probe {
    InputState input;
    ParameterSet p;

    void Read() { p = ReadParameters(input); }
    // Runs file-free, showing every step to f.
    template <class F> void Run(F f) {
        Read();
        MotorState motor;
        ObserverFunction<F> observer(std::move(f));
        Simulate(p, CoordinateSystem(input), PrepareRun(input, p), motor.Variables(), observer);
    }
};

// At synchronous speed held by a huge inertia, the stator opened at T1: while open the torque
// is exactly 0, the stator flux is the rotor's seen through Xm exactly, and the rotor flux's
// magnitude decays as exp(-(Rf / X2) t), to 1e-6 at N = 600.
TEST(OpenCircuit, RotorFluxDecaysWithTheRotorTimeConstant) {
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "U,V" : "A,B");
        Probe probe;
        InputState &in = probe.input;
        in.SelectCoordinates(uv);
        in.Text1[5] = "1e20"; // Hj: the speed stays where it starts
        in.Text5 = "950";     // the rated speed
        in.Text1[7] = "300";  // T1
        in.Text1[8] = "500";  // T2
        in.Text1[13] = "480"; // Tmax: ends while still open
        in.Text2 = "600";
        in.interruption = InterruptionKind::Open;

        double t0 = -1, flux0 = 0, worst = 0;
        int openSteps = 0;
        probe.Run([&](const StepView &step) {
            if (!step.disconnected)
                return true;
            ++openSteps;
            const ParameterSet &p = probe.p;
            EXPECT_EQ(step.Me, 0);
            EXPECT_EQ(step.Y[1], (p.Xm / p.X2) * step.Y[3]);
            EXPECT_EQ(step.Y[2], (p.Xm / p.X2) * step.Y[4]);
            const double flux = std::hypot(step.Y[3], step.Y[4]);
            if (t0 < 0) {
                t0 = step.t;
                flux0 = flux;
            }
            const double expected = flux0 * std::exp(-(p.Rf / p.X2) * (step.t - t0));
            worst = std::max(worst, std::abs(flux / expected - 1));
            return true;
        });
        EXPECT_GT(openSteps, 17000); // 180 rad of steps of 2 pi / 600
        EXPECT_GT(flux0, 0.5);
        EXPECT_LT(worst, 1e-6);
    }
}

// With the stator open there is no torque, so the speed falls by the load alone: Mc / Hj per
// radian for the designed constant load.
TEST(OpenCircuit, SpeedFallsByTheLoadAlone) {
    Probe probe;
    InputState &in = probe.input;
    in.Text5 = "950";
    in.Text1[7] = "100";
    in.Text1[8] = "1000";
    in.Text1[13] = "200";
    in.Text2 = "60";
    in.interruption = InterruptionKind::Open;
    double t0 = -1, speed0 = 0;
    double worst = 0;
    probe.Run([&](const StepView &step) {
        if (!step.disconnected)
            return true;
        if (t0 < 0) {
            t0 = step.t;
            speed0 = step.Y[5];
            return true;
        }
        const double expected = speed0 - probe.p.Mc / probe.p.Hj * (step.t - t0);
        worst = std::max(worst, std::abs(step.Y[5] - expected));
        return true;
    });
    EXPECT_GT(t0, 0);
    EXPECT_LT(worst, 1e-12);
}

// The model is linear in the fluxes at a fixed speed: a dip to Ud gives Ud^2 times the torque
// of the full voltage at the same slip, once the transient has died away.
TEST(PartialDip, SteadyTorqueScalesWithTheSquareOfTheLevel) {
    auto steadyTorque = [](const char *Ud) {
        Probe probe;
        InputState &in = probe.input;
        in.SelectCoordinates(true);
        in.Text1[5] = "1e20";
        in.Text5 = "900"; // slip 1 - 900/950
        in.Text1[7] = "0";
        in.Text1[8] = "5000";
        in.Text1[13] = "2000";
        in.Text2 = "40";
        in.Ud = Ud;
        double Me = 0;
        probe.Run([&](const StepView &step) {
            Me = step.Me;
            return true;
        });
        return Me;
    };
    const double full = steadyTorque("1");
    const double dip = steadyTorque("0,5");
    EXPECT_GT(full, 0.5);
    EXPECT_NEAR(dip / full, 0.25, 1e-4);
}

// The fan-load machine (r = 0,03, Rf = 0,04, Xs = Xsf = 0,10178, Xm = 2,89822, Hj = 149,86,
// fan load 0,91641 at synchronous speed, none at standstill) started from standstill settles at
// speed 0,9603 and reaches 0,98 of it at about 144 rad.
TEST(FanLoad, TheStudiedMachineSettlesWhereItsStartUpDoes) {
    Probe probe;
    InputState &in = probe.input;
    in.SelectCoordinates(true);
    in.Text1 = {"0,03",    "0,10178", "0,04",    "0,10178", "2,89822",  "149,86", "0",
                "100000",  "100000",  "0,91641", "6",       "3,141594", "",       "600",
                "FAN.DAT", "800",     "6000",    "1500",    "7"};
    in.Text2 = "40";
    in.load = LoadKind::Fan;
    in.M0 = "0";
    std::vector<std::pair<double, double>> speeds;
    probe.Run([&](const StepView &step) {
        speeds.emplace_back(step.t, 1 - step.Y[5]);
        return true;
    });
    const double final = speeds.back().second;
    EXPECT_NEAR(final, 0.9603, 0.0002);
    // The first time the speed reaches 0,98 of its final value and stays there.
    double reached = -1;
    for (auto it = speeds.rbegin(); it != speeds.rend() && it->second >= 0.98 * final; ++it)
        reached = it->first;
    EXPECT_NEAR(reached, 144, 3);
}

} // namespace
