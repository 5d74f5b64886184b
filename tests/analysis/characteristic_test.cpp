#include "characteristic.h"
#include "integration.h"
#include "load_torque.h"
#include "motor_equations.h"
#include "run_failure.h"
#include "studies/characteristic_csv.h"
#include "studies/probe.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// The steady state of the model's own equations in U,V axes at a fixed slip: the flux
// equations are linear in Y1..Y4, so dY = M*Y + u is solved for dY = 0 by elimination, with
// M and u taken from Derivatives itself.
struct ModelSteadyState {
    double Me, Is;
};
ModelSteadyState SolveModel(const ParameterSet &p, double slip) {
    const auto derivatives = [&](StateVector Y) {
        Y[5] = slip;
        StateVector dY{};
        double Me = 0;
        Derivatives(p, Coordinates::UV, 0.0, Y, dY, 1.0, Me);
        return std::pair(dY, Me);
    };
    double a[4][5];
    const auto u = derivatives({}).first;
    for (int j = 0; j < 4; ++j) {
        StateVector unit{};
        unit[j + 1] = 1;
        const auto column = derivatives(unit).first;
        for (int i = 0; i < 4; ++i)
            a[i][j] = column[i + 1] - u[i + 1];
    }
    for (int i = 0; i < 4; ++i)
        a[i][4] = -u[i + 1];
    for (int k = 0; k < 4; ++k) { // Gauss-Jordan with partial pivoting
        int pivot = k;
        for (int i = k + 1; i < 4; ++i)
            if (std::abs(a[i][k]) > std::abs(a[pivot][k]))
                pivot = i;
        std::swap(a[k], a[pivot]);
        for (int i = 0; i < 4; ++i) {
            if (i == k)
                continue;
            const double factor = a[i][k] / a[k][k];
            for (int j = k; j < 5; ++j)
                a[i][j] -= factor * a[k][j];
        }
    }
    StateVector Y{};
    for (int i = 0; i < 4; ++i)
        Y[i + 1] = a[i][4] / a[i][i];
    const double IsU = p.A11 * Y[1] - p.A12 * Y[3];
    const double IsV = p.A11 * Y[2] - p.A12 * Y[4];
    return {derivatives(Y).second, std::sqrt(IsU * IsU + IsV * IsV)};
}

// Catches a closed form that is not the steady state of the equations the run integrates:
// torque and current agree with the model's own equations at fixed slips from braking to
// above synchronous speed, for the defaults and a machine with large resistances.
TEST(Characteristic, ClosedFormIsTheModelsSteadyState) {
    InputState resistive;
    resistive.Text1[0] = "0,2";
    resistive.Text1[2] = "0,3";
    for (const InputState &in : {InputState{}, resistive}) {
        const ParameterSet p = ReadParameters(in);
        for (double slip : {1.2, 1.0, 0.5, BreakdownSlip(p), 0.01, 0.0, -0.05, -0.2}) {
            SCOPED_TRACE(testing::Message() << "r = " << in.Text1[0] << ", s = " << slip);
            const ModelSteadyState model = SolveModel(p, slip);
            EXPECT_NEAR(SteadyTorque(p, slip), model.Me, 1e-12);
            EXPECT_NEAR(SteadyCurrent(p, slip), model.Is, 1e-12);
        }
    }
}

// Catches a closed form that the integration does not reach: a long run at a speed held by a
// huge inertia settles at the closed form's torque, to 1e-4.
TEST(Characteristic, LongFixedSpeedRunSettlesOnTheClosedForm) {
    for (const char *speed : {"0", "475", "900", "940"}) { // of the rated 950 rpm
        SCOPED_TRACE(speed);
        InputState in;
        in.SelectCoordinates(true);
        in.Text1[5] = "1e20"; // Hj
        in.Text1[7] = in.Text1[8] = "100000";
        in.Text1[13] = "3000";
        in.Text2 = "40";
        in.Text5 = speed;
        const ParameterSet p = ReadParameters(in);
        MotorState motor;
        double Me = 0;
        ObserverFunction last([&](const StepView &step) {
            Me = step.Me;
            return true;
        });
        Simulate(p, Coordinates::UV, PrepareRun(in, p), motor.Variables(), last);
        const double slip = motor.Y[5];
        EXPECT_NEAR(Me, SteadyTorque(p, slip), 1e-4 * std::max(1.0, std::abs(Me)));
    }
}

// Catches a wrong breakdown or starting point on the shipped defaults: figures computed
// independently from the same formulas.
TEST(Characteristic, ShippedDefaults) {
    const ParameterSet p = ReadParameters(InputState{});
    const Characteristic c = AnalyseCharacteristic(p, InputState{});
    EXPECT_NEAR(c.s_k, 0.10421440052623769, 1e-14);
    EXPECT_NEAR(c.Me_max, 2.0760805497185215, 1e-13);
    EXPECT_NEAR(c.Me_start, 0.48388768957971867, 1e-14);
    EXPECT_NEAR(c.Is_start, 5.21413754880155, 1e-13);
    EXPECT_LT(SteadyTorque(p, c.s_k * 0.999), c.Me_max);
    EXPECT_LT(SteadyTorque(p, c.s_k * 1.001), c.Me_max);
    ASSERT_TRUE(c.operating_point);
    EXPECT_NEAR(c.operating_point->slip, 0.003255016271914629, 1e-12);
    // The torque rises about 46 per unit of slip here, so a slip within 1e-12 of the root
    // gives the torque within some 5e-11.
    EXPECT_NEAR(c.operating_point->Me, 0.15000000596046448, 5e-11);
    EXPECT_NEAR(c.operating_point->Is, 0.5077830466419448, 5e-11);
    EXPECT_TRUE(c.starts);
    EXPECT_FALSE(c.stall_speed);
}

// Catches an operating point or a stall that is not a root of Me(s) = M(1 - s) to 1e-12, the
// wrong one of several roots, or a wrong verdict on starting: loads below the curve, between
// the starting and the breakdown torque, above the curve, a fan load that stalls half-way,
// none, and one that drives the motor.
TEST(Characteristic, OperatingPointAndStartVerdicts) {
    struct Case {
        const char *name;
        LoadKind load;
        const char *Mc, *M0;
        bool operates, starts;
        double slipAbove, slipBelow; // the operating slip lies between them
        double stallAbove, stallBelow;
    };
    using enum LoadKind;
    const std::array cases = {
        Case{"light", Constant, "0,15", "0", true, true, 0.003, 0.004, -1, -1},
        Case{"above start", Constant, "1", "0", true, false, 0.02, 0.04, 0, 0},
        Case{"above curve", Constant, "2,5", "0", false, false, 0, 0, 0, 0},
        Case{"fan stalls", Fan, "2,5", "0,3", true, false, 0.09, 0.11, 0.60, 0.61},
        Case{"fan at large slip", Fan, "3", "0,3", true, true, 0.55, 0.56, -1, -1},
        Case{"no load", Constant, "0", "0", true, true, 0, 0, -1, -1},
        Case{"driving", Constant, "-0,15", "0", true, true, -0.004, -0.003, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InputState in;
        in.Text1[9] = c.Mc;
        in.load = c.load;
        in.M0 = c.M0;
        const ParameterSet p = ReadParameters(in);
        const auto excess = [&](double s) { return SteadyTorque(p, s) - LoadLine(p, 1 - s); };
        const Characteristic result = AnalyseCharacteristic(p, in);
        ASSERT_EQ(result.operating_point.has_value(), c.operates);
        if (c.operates) {
            const OperatingPoint &op = *result.operating_point;
            EXPECT_GE(op.slip, c.slipAbove);
            EXPECT_LE(op.slip, c.slipBelow);
            if (op.slip != 0) {
                EXPECT_LT(excess(op.slip - 1e-11) * excess(op.slip + 1e-11), 0);
            }
            EXPECT_EQ(op.Me, SteadyTorque(p, op.slip));
            EXPECT_EQ(op.Is, SteadyCurrent(p, op.slip));
        }
        EXPECT_EQ(result.starts, c.starts);
        ASSERT_EQ(result.stall_speed.has_value(), !c.starts);
        if (!c.starts) {
            const double stall = *result.stall_speed;
            EXPECT_GE(stall, c.stallAbove);
            EXPECT_LE(stall, c.stallBelow);
            if (stall != 0) {
                EXPECT_LT(excess(1 - stall - 1e-11) * excess(1 - stall + 1e-11), 0);
            } else {
                EXPECT_LE(excess(1), 0);
            }
        }
    }
}

// Catches a fan load line that is not the one the run uses: the fan-load machine settles at
// speed 0,9603 (published with the model options), here to the independently computed root.
TEST(Characteristic, FanLoadOperatingSpeed) {
    InputState in;
    in.Text1[0] = "0,03";
    in.Text1[1] = "0,10178";
    in.Text1[2] = "0,04";
    in.Text1[3] = "0,10178";
    in.Text1[4] = "2,89822";
    in.Text1[9] = "0,91641";
    in.load = LoadKind::Fan;
    const ParameterSet p = ReadParameters(in);
    const Characteristic c = AnalyseCharacteristic(p, in);
    ASSERT_TRUE(c.operating_point);
    EXPECT_NEAR(1 - c.operating_point->slip, 0.9603, 0.0002);
    EXPECT_NEAR(1 - c.operating_point->slip, 0.9603031448462821, 1e-11);
    EXPECT_EQ(LoadLine(p, 0), 0);
    EXPECT_EQ(LoadLine(p, 1), p.Mc);
    EXPECT_TRUE(c.starts);
}

// Catches arithmetic that fails silently: without rotor resistance the breakdown torque is
// 0/0, reported naming the quantity and the fields as typed.
TEST(Characteristic, FailingArithmeticNamesTheFields) {
    InputState in;
    in.Text1[2] = "0";
    const ParameterSet p = ReadParameters(in);
    for (int analysis = 0; analysis < 2; ++analysis) {
        try {
            if (analysis == 0)
                AnalyseCharacteristic(p, in);
            else
                CharacteristicCurve(p, in); // speed 1 is slip 0: 0/0 again
            ADD_FAILURE() << "no failure";
        } catch (const RunFailure &f) {
            EXPECT_EQ(f.kind(), FailureKind::Input);
            const std::string text = f.what();
            EXPECT_NE(text.find("Недопустимая операция при вычислении Me(s)"), std::string::npos)
                << text;
            EXPECT_NE(text.find("Rf = «0»"), std::string::npos) << text;
        }
    }
}

// Catches a curve with the wrong grid, a load line with the wrong sign below standstill, or a
// CSV that loses digits or rows.
TEST(Characteristic, CurveAndItsCsv) {
    InputState in;
    const ParameterSet p = ReadParameters(in);
    const std::vector<CurvePoint> curve = CharacteristicCurve(p, in);
    ASSERT_EQ(curve.size(), 1401u);
    EXPECT_EQ(curve.front().speed, -0.2);
    EXPECT_EQ(curve[200].speed, 0);
    EXPECT_EQ(curve[1200].speed, 1);
    EXPECT_EQ(curve.back().speed, 1.2);
    EXPECT_EQ(curve[1200].Me, 0);
    EXPECT_EQ(curve[200].Me, SteadyTorque(p, 1));
    EXPECT_EQ(curve[200].M_load, p.Mc);
    EXPECT_EQ(curve[100].M_load, -p.Mc);
    EXPECT_EQ(curve[700].slip, 0.5);
    EXPECT_EQ(curve[700].Is, SteadyCurrent(p, 0.5));

    std::istringstream csv(CharacteristicCsv(curve));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "speed,slip,Me,Is,M_load");
    std::size_t rows = 0;
    while (std::getline(csv, line)) {
        const CurvePoint &point = curve[rows++];
        const char *at = line.c_str();
        for (double expected : {point.speed, point.slip, point.Me, point.Is, point.M_load}) {
            char *end = nullptr;
            ASSERT_EQ(std::strtod(at, &end), expected) << line;
            at = *end == ',' ? end + 1 : end;
        }
        EXPECT_EQ(*at, '\0') << line;
    }
    EXPECT_EQ(rows, curve.size());
}

} // namespace

namespace {

// Catches a double cage whose characteristic is not its circuit's: the breakdown point is the
// highest torque of a fine scan of slips, the starting torque and current are the circuit's at
// standstill, and a second cage with an enormous leakage leaves the single cage's numbers.
TEST(Characteristic, DoubleCageFromItsCircuit) {
    InputState in;
    in.rotor = RotorKind::Double;
    in.Rf2 = "0,08";
    in.Xsf2 = "0,06";
    const ParameterSet p = ReadParameters(in);
    const Characteristic c = AnalyseCharacteristic(p, in);
    double scanned = 0;
    for (int i = 1; i <= 100000; ++i)
        scanned = std::max(scanned, SteadyTorque(p, i / 100000.0));
    EXPECT_GE(c.Me_max, scanned - 1e-12);
    EXPECT_NEAR(c.Me_max, scanned, 1e-8);
    // The outer cage's resistance lifts the starting torque above the single cage's.
    const Characteristic single = AnalyseCharacteristic(ReadParameters(InputState{}), InputState{});
    EXPECT_GT(c.Me_start, single.Me_start);

    InputState empty = in;
    empty.Xsf2 = "1e9";
    const Characteristic same = AnalyseCharacteristic(ReadParameters(empty), empty);
    EXPECT_NEAR(same.s_k, single.s_k, 1e-6);
    EXPECT_NEAR(same.Me_max, single.Me_max, 1e-6);
    EXPECT_NEAR(same.Me_start, single.Me_start, 1e-6);
    EXPECT_NEAR(same.Is_start, single.Is_start, 1e-6);
}

} // namespace
