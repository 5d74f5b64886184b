#include "motor_equations.h"
#include "parameter_set.h"
#include "run_failure.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

ParameterSet Defaults() {
    return ReadParameters(InputState{});
}

// The supply is off on the closed interval [T1, T2], and never when T1 > T2.
TEST(SupplyVoltage, OffOnTheClosedInterval) {
    struct Case {
        double T1, T2, t, level;
    };
    constexpr std::array cases = {
        Case{250, 300, 249.99, 1}, Case{250, 300, 250, 0},    Case{250, 300, 275, 0},
        Case{250, 300, 300, 0},    Case{250, 300, 300.01, 1}, Case{5, 5, 5, 0},
        Case{5, 5, 4.999, 1},      Case{5, 5, 5.001, 1},      Case{300, 250, 275, 1},
        Case{300, 250, 250, 1},    Case{300, 250, 300, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.T1 << ".." << c.T2 << " at " << c.t);
        ParameterSet p;
        p.T1 = c.T1;
        p.T2 = c.T2;
        EXPECT_EQ(SupplyVoltage(c.t, p), c.level);
    }
}

// Standstill is speed 0 in А, В and slip 1 in U,V; the rated speed gives the opposite.
TEST(InitialState, SpeedOrSlipFromTheTwoFields) {
    struct Case {
        bool uv;
        const char *speed;
        double Y5;
    };
    constexpr std::array cases = {
        Case{false, "0", 0},  Case{true, "0", 1},      Case{false, "950", 1},
        Case{true, "950", 0}, Case{false, "475", 0.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.uv ? "U,V " : "A,B ") << c.speed);
        InputState in;
        in.SelectCoordinates(c.uv);
        in.Text5 = c.speed;
        StateVector Y;
        Y.fill(99);
        SetInitialState(in, Y);
        EXPECT_EQ((std::array<double, 6>{Y[1], Y[2], Y[3], Y[4], Y[5], Y[6]}),
                  (std::array<double, 6>{0, 0, 0, 0, c.Y5, 0}));
    }
}

// A rated speed of 0 or a speed that is no number fails like any field.
TEST(InitialState, UnreadableSpeedsFail) {
    for (auto [text5, text17] : {std::pair{"0", "0"}, {"10", "0"}, {"abc", "950"}, {"0", ""}}) {
        SCOPED_TRACE(std::string(text5) + " / " + text17);
        InputState in;
        in.Text5 = text5;
        in.Text1[17] = text17;
        StateVector Y{};
        EXPECT_THROW(SetInitialState(in, Y), RunFailure);
    }
}

// At standstill there is no torque, and the load torque's sign is that of a zero speed: the
// speed does not change at the first evaluation, whatever Mc is.
TEST(Derivatives, StandstillHasNoTorqueInBothSystems) {
    ParameterSet p = Defaults();
    p.Mc = 5;
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "U,V" : "A,B");
        InputState in;
        in.SelectCoordinates(uv);
        StateVector Y{}, dY{};
        SetInitialState(in, Y);
        dY[6] = 42;
        double Me = -1;
        Derivatives(p, CoordinateSystem(in), 0.0, Y, dY, 1.0, Me);
        EXPECT_EQ(Me, 0);
        EXPECT_EQ(dY[5], 0);
        EXPECT_EQ(dY[1], 1.0);         // the voltage at angle G0 = 0
        EXPECT_EQ(dY[6], uv ? 42 : 0); // U,V leaves dY(6) alone; А, В writes the speed
    }
}

// With the supply off only the flux decays: the voltage term is the level times the phase.
TEST(Derivatives, SupplyLevelScalesTheWholeVoltage) {
    const ParameterSet p = Defaults();
    StateVector Y{0, 0.5, -0.25, 0.4, -0.2, 0.3, 0}, on{}, off{};
    double Me = 0;
    Derivatives(p, Coordinates::AB, 1.0, Y, on, 1.0, Me);
    Derivatives(p, Coordinates::AB, 1.0, Y, off, 0.0, Me);
    EXPECT_NEAR(on[1] - off[1], std::cos(1.0), 1e-12);
    EXPECT_NEAR(on[2] - off[2], std::sin(1.0), 1e-12);
    EXPECT_EQ(on[3], off[3]);
}

// The torque is A12 (Y3 Y2 - Y1 Y4) in both systems, and the speed follows it through the
// inertia: here the bracket is exactly -0,2 and A12 the published figure of the defaults.
TEST(Derivatives, TorqueAndAccelerationFromTheFluxes) {
    const ParameterSet p = Defaults();
    const StateVector Y{0, 0.5, -0.25, 0.4, 0.2, 0.5, 0};
    const double A12 = 5.121376634256339;
    for (Coordinates cs : {Coordinates::AB, Coordinates::UV}) {
        SCOPED_TRACE(cs == Coordinates::UV ? "U,V" : "A,B");
        StateVector dY{};
        double Me = 0;
        Derivatives(p, cs, 0.0, Y, dY, 1.0, Me);
        EXPECT_EQ(Me, A12 * -0.2);
        // Speed 0,5 in А, В and slip 0,5 in U,V: both turn forwards, the load opposes.
        const double accelerating = (Me - p.Mc) / 157;
        EXPECT_DOUBLE_EQ(dY[5], cs == Coordinates::AB ? accelerating : -accelerating);
    }
}

} // namespace
