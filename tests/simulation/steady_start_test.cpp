#include "integration.h"
#include "load_torque.h"
#include "parameter_set.h"
#include "run_failure.h"
#include "step_quantities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Catches a steady start that is not steady: with no event, over 50 rad at N = 600, the speed
// stays within 1e-7 of where it started and the torque of the state, ψs × is, within 1e-6 of
// the load, in both axes, for one and two cages, a constant, a fan and a table load. (The torque a
// step reports is its last evaluation's, on the stage Y0 + h k3, which in А, В axes lies off the
// state by the stage's own error; the double cage's small leakages magnify it to about 1e-6.)
TEST(SteadyStart, WithNoEventTheRunStaysWhereItStarts) {
    for (bool uv : {false, true})
        for (RotorKind rotor : {RotorKind::Single, RotorKind::Double})
            for (LoadKind load : {LoadKind::Constant, LoadKind::Fan, LoadKind::Table}) {
                InputState in;
                in.SelectCoordinates(uv);
                in.rotor = rotor;
                in.load = load;
                in.M0 = "0,2";
                // A pump with a static head: the operating point lies on a bend of the curve.
                in.loadTable = {{0, 0.3}, {0.3, 0.25}, {0.97, 0.7}, {0.99, 0.8}, {1.2, 1.1}};
                in.Text1[9] = "0,8"; // Mc
                in.Text1[6] = "0,7"; // G0: the supply's phase at t = 0 is not special
                in.start = StartKind::Steady;
                in.Text5 = "no speed"; // not read for a steady start
                in.Text2 = "600";
                in.Text1[13] = "50";
                SCOPED_TRACE(std::string(uv ? "U,V " : "А, В ") + std::string(RotorWord(rotor)) +
                             " " + std::string(LoadWord(load)));
                const ParameterSet p = ReadParameters(in);
                const RunStart start = PrepareRun(in, p);
                const double speed0 = StepSpeed(CoordinateSystem(in), start.Y);
                EXPECT_GT(speed0, 0.9);
                double worstSpeed = 0, worstTorque = 0;
                ObserverFunction watch([&](const StepView &step) {
                    const double speed = StepSpeed(CoordinateSystem(in), step.Y);
                    worstSpeed = std::max(worstSpeed, std::abs(speed - speed0));
                    const double torque = step.Y[1] * StatorCurrent(p, step.Y, 2) -
                                          step.Y[2] * StatorCurrent(p, step.Y, 1);
                    worstTorque =
                        std::max(worstTorque, std::abs(torque - LoadTorqueMagnitude(p, speed)));
                    return true;
                });
                MotorState motor;
                Simulate(p, CoordinateSystem(in), start, motor.Variables(), watch);
                EXPECT_LT(worstSpeed, 1e-7);
                EXPECT_LT(worstTorque, 1e-6);
            }
}

// Catches a steady start promised for a load the motor cannot carry: it fails naming Mc, or
// the table for a table load.
TEST(SteadyStart, ALoadAboveTheBreakdownTorqueFails) {
    struct Case {
        LoadKind load;
        std::string key, says;
    };
    for (const Case &c : {Case{LoadKind::Constant, "Mc", "Mc = «3»"},
                          Case{LoadKind::Table, "load_table", "по таблице"}}) {
        InputState in;
        in.start = StartKind::Steady;
        in.Text1[9] = "3";
        in.load = c.load;
        in.loadTable = {{0, 3}, {1, 3}};
        const ParameterSet p = ReadParameters(in);
        try {
            PrepareRun(in, p);
            ADD_FAILURE() << "started";
        } catch (const RunFailure &failure) {
            EXPECT_EQ(failure.keys(), std::vector<std::string>{c.key});
            EXPECT_NE(std::string(failure.what()).find(c.says), std::string::npos)
                << failure.what();
        }
    }
}

} // namespace
