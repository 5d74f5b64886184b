#include "group_fixture.h"
#include "integration.h"
#include "motor_group.h"
#include "step_quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace {

// Catches a bus that is not the designed supply: one motor on a bus with no source impedance
// runs as the single motor does, to 1e-10, in both axes, with one and two cages, through a
// short interruption, a dip to half voltage and an open circuit.
TEST(MotorGroup, OneMotorOnAStiffBusIsTheSingleMotor) {
    for (bool uv : {false, true})
        for (RotorKind rotor : {RotorKind::Single, RotorKind::Double})
            for (const char *kind : {"short", "dip", "open"}) {
                SCOPED_TRACE(std::string(uv ? "U,V " : "А, В ") + std::string(RotorWord(rotor)) +
                             " " + kind);
                InputState in;
                in.SelectCoordinates(uv);
                in.rotor = rotor;
                in.Text2 = "60";
                if (std::string(kind) == "open")
                    in.interruption = InterruptionKind::Open;
                if (std::string(kind) == "dip")
                    in.Ud = "0,5";
                ExpectSame(GroupTrace(GroupOf({{in, 1}}, in), 0), MotorTrace(in), 1e-10);
            }
}

// Catches a current share counted twice or not at all: two identical groups of one motor each
// behind a source impedance run as one group of two (the same motor on twice the share).
TEST(MotorGroup, TwoIdenticalGroupsAreOneGroupOfTwo) {
    InputState in;
    in.Text2 = "60";
    const BusSource source{1, 0.01, 0.1};
    const Trace two = GroupTrace(GroupOf({{in, 0.5}, {in, 0.5}}, in, source), 1);
    const Trace doubled = GroupTrace(GroupOf({{in, 1}}, in, source), 0);
    ExpectSame(two, doubled, 1e-10);
}

// Catches an open breaker that lets current through: identical motors of three groups on an
// open bus feed nothing to each other, and each runs the single motor's open circuit to 1e-9.
TEST(MotorGroup, AnOpenBusOfIdenticalMotorsIsTheSingleMotorsOpenCircuit) {
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "U,V" : "А, В");
        InputState in;
        in.SelectCoordinates(uv);
        in.Text2 = "60";
        in.interruption = InterruptionKind::Open;
        const MotorGroup g = GroupOf({{in, 0.3}, {in, 0.3}, {in, 0.4}}, in);
        ExpectSame(GroupTrace(g, 2), MotorTrace(in), 1e-9);
    }
}

// Catches a network solved wrongly: with the rotors held at standstill, the bus voltage settles
// to E·|Z_eq| / |Z_eq + R + jX|, Z_eq the locked-rotor impedances of the groups in parallel on
// the system base (each motor's impedance over its current share), to 1e-6.
TEST(MotorGroup, LockedRotorsSettleToTheVoltageDivider) {
    using C = std::complex<double>;
    InputState a;
    a.SelectCoordinates(true);
    a.Text1[5] = "1e20";
    a.Text1[7] = a.Text1[8] = "1e9";
    a.Text1[13] = "3000";
    a.Text2 = "60";
    InputState b = a;
    b.Text1[0] = "0,05";
    b.Text1[2] = "0,06";
    b.Text1[4] = "3";
    const double shareA = 0.7, shareB = 0.5, R = 0.05, X = 0.12;
    // Locked rotor: r + jXs + jXm ∥ (Rf + jXsf), from the typed fields.
    const auto locked = [](double r, double Xs, double Rf, double Xsf, double Xm) {
        const C m(0, Xm), rotor(Rf, Xsf);
        return C(r, Xs) + m * rotor / (m + rotor);
    };
    const C Za = locked(0.035f, 0.071f, 0.02f, 0.12f, 2.0f);
    const C Zb = locked(0.05f, 0.071f, 0.06f, 0.12f, 3.0f);
    const C Zeq = 1.0 / (shareA / Za + shareB / Zb);
    const double expected = std::abs(Zeq) / std::abs(Zeq + C(R, X));
    double v = 0;
    SimulateGroup(GroupOf({{a, shareA}, {b, shareB}}, a, {1, R, X}), [&](const GroupStepView &s) {
        v = std::hypot(s.vA, s.vB);
        return true;
    });
    EXPECT_NEAR(v, expected, 1e-6);
}

} // namespace

namespace {

// The states of a run, every component of every step.
std::vector<StateVector> GroupStates(const MotorGroup &g, std::size_t member) {
    std::vector<StateVector> states;
    SimulateGroup(g, [&](const GroupStepView &step) {
        states.push_back(MemberState(step.Y, member));
        return true;
    });
    return states;
}

std::vector<StateVector> MotorStates(const InputState &in) {
    const ParameterSet p = ReadParameters(in);
    std::vector<StateVector> states;
    ObserverFunction keep([&](const StepView &step) {
        states.push_back(step.Y);
        return true;
    });
    MotorState motor;
    Simulate(p, CoordinateSystem(in), PrepareRun(in, p), motor.Variables(), keep);
    return states;
}

// Catches a row of a member's state that its equations never write (the angle in U,V, the
// second cage's fluxes of a single cage) and that then holds whatever memory it was given:
// one motor on a stiff bus holds, in every component the group keeps for it, the single
// motor's state to 1e-10, and exactly 0 where the single motor's stays 0, in both axes and
// with both rotors.
TEST(MotorGroup, EveryComponentOfALoneMembersStateIsTheSingleMotors) {
    for (bool uv : {false, true})
        for (RotorKind rotor : {RotorKind::Single, RotorKind::Double}) {
            SCOPED_TRACE(std::string(uv ? "U,V " : "А, В ") + std::string(RotorWord(rotor)));
            InputState in;
            in.SelectCoordinates(uv);
            in.rotor = rotor;
            in.Text2 = "60";
            const std::vector<StateVector> group = GroupStates(GroupOf({{in, 1}}, in), 0);
            const std::vector<StateVector> motor = MotorStates(in);
            ASSERT_EQ(group.size(), motor.size());
            for (std::size_t i = 0; i < group.size(); ++i)
                for (int j = 1; j <= GroupMotorComponents; ++j) {
                    const double expected = motor[i][j];
                    if (expected == 0)
                        ASSERT_EQ(group[i][j], 0) << "step " << i << ", Y" << j;
                    else
                        ASSERT_NEAR(group[i][j], expected, 1e-10 * (1 + std::abs(expected)))
                            << "step " << i << ", Y" << j;
                }
        }
}

} // namespace

namespace {

// What a watch reads off a motor's step view.
struct Seen {
    double start, t, speed, Me, U;
    bool connected;
};

Seen SeenOf(const MotorStepView &v) {
    return {v.start, v.t, v.Speed(), v.Me, v.U, v.connected};
}

std::vector<Seen> MotorViews(const InputState &in) {
    const ParameterSet p = ReadParameters(in);
    std::vector<Seen> seen;
    ObserverFunction keep([&](const StepView &step) {
        seen.push_back(SeenOf(step.motor));
        return true;
    });
    MotorState motor;
    Simulate(p, CoordinateSystem(in), PrepareRun(in, p), motor.Variables(), keep);
    return seen;
}

std::vector<Seen> MemberViews(const MotorGroup &g, std::size_t member) {
    std::vector<Seen> seen;
    SimulateGroup(g, [&](const GroupStepView &step) {
        seen.push_back(SeenOf(step.Member(member)));
        return true;
    });
    return seen;
}

// Catches a member judged by other numbers than a lone motor: one motor on a stiff bus shows
// its watches the lone motor's view of every step (times, speed, torque, terminal voltage,
// whether it is on the supply), in both axes, through a dip and through an open circuit (where
// its terminals see its own residual voltage: the bus's for the member, taken at the step's
// last evaluation rather than at its end, hence the looser bound).
TEST(MotorStepView, AMemberOnAStiffBusIsSeenAsTheLoneMotor) {
    for (bool uv : {false, true})
        for (const char *kind : {"dip", "open"}) {
            SCOPED_TRACE(std::string(uv ? "U,V " : "А, В ") + kind);
            InputState in;
            in.SelectCoordinates(uv);
            in.Text2 = "60";
            const bool open = std::string(kind) == "open";
            if (open)
                in.interruption = InterruptionKind::Open;
            else
                in.Ud = "0,5";
            const std::vector<Seen> member = MemberViews(GroupOf({{in, 1}}, in), 0);
            const std::vector<Seen> motor = MotorViews(in);
            ASSERT_EQ(member.size(), motor.size());
            bool wasOff = false;
            for (std::size_t i = 0; i < motor.size(); ++i) {
                const Seen &m = member[i], &s = motor[i];
                ASSERT_EQ(m.start, s.start) << i;
                ASSERT_EQ(m.t, s.t) << i;
                ASSERT_EQ(s.start, i == 0 ? 0 : motor[i - 1].t) << i;
                ASSERT_NEAR(m.speed, s.speed, 1e-10) << i;
                ASSERT_NEAR(m.Me, s.Me, 1e-10 * (1 + std::abs(s.Me))) << i;
                ASSERT_EQ(m.connected, s.connected) << i;
                ASSERT_NEAR(m.U, s.U, s.connected ? 1e-12 : 1e-4) << i;
                wasOff = wasOff || !s.connected;
            }
            EXPECT_EQ(wasOff, open); // a dip keeps the stator on the (lower) supply
        }
}

// Catches a group run the front ends cannot stop: its progress is polled every
// ProgressInterval steps, as a lone motor's, and a poll that answers false ends it there.
TEST(MotorGroup, ProgressPollCanStopTheRun) {
    InputState in;
    in.Text2 = "1000";
    in.Text1[13] = "100";
    long steps = 0;
    double polledAt = 0, lastT = 0;
    const IntegrationOutcome outcome = SimulateGroup(
        GroupOf({{in, 0.5}, {in, 0.5}}, in, {1, 0.01, 0.1}),
        [&](const GroupStepView &step) {
            ++steps;
            lastT = step.t;
            return true;
        },
        [&](double t) {
            polledAt = t;
            return false;
        });
    EXPECT_EQ(outcome, IntegrationOutcome::Stopped);
    EXPECT_EQ(steps, ProgressInterval);
    EXPECT_EQ(polledAt, lastT);
}

} // namespace
