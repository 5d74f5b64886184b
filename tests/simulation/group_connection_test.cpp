#include "group_fixture.h"
#include "group_switching.h"
#include "step_quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

InputState Inputs(bool uv, const char *kind = "none") {
    InputState in;
    in.SelectCoordinates(uv);
    in.Text2 = "60";
    if (std::string(kind) == "open")
        in.interruption = InterruptionKind::Open;
    if (std::string(kind) == "dip")
        in.Ud = "0,5";
    return in;
}

// A controller that changes the connections once, at the first moment at or after T.
class ChangeAt : public SwitchingController {
public:
    ChangeAt(double T, std::function<void(GroupConnections &)> change)
        : T_(T), change_(std::move(change)) {}
    void Decide(const SwitchingMoment &moment, GroupConnections &next) override {
        if (done_ || moment.t < T_)
            return;
        done_ = true;
        change_(next);
    }

private:
    double T_;
    std::function<void(GroupConnections &)> change_;
    bool done_ = false;
};

SwitchingFactory MakeChangeAt(double T, std::function<void(GroupConnections &)> change) {
    return [=](const MotorGroup &) { return std::make_unique<ChangeAt>(T, change); };
}

// Catches a feeder solved wrongly: a member behind its own R + jX on a stiff bus runs as the
// group of one behind a source of the same impedance, to 1e-10, through a dip and an open
// circuit (where the feeder's cut current must balance as the source's does), in both axes.
TEST(GroupConnection, AFeederOnAStiffBusIsTheSourceImpedance) {
    const double share = 0.7, R = 0.02, X = 0.15;
    for (bool uv : {false, true})
        for (const char *kind : {"none", "dip", "open"}) {
            SCOPED_TRACE(std::string(uv ? "U,V " : "А, В ") + kind);
            const InputState in = Inputs(uv, kind);
            MotorGroup feeder = GroupOf({{in, share}}, in);
            feeder.initial = {MemberConnection{true, 1, 1, R, X}};
            ExpectSame(GroupTrace(feeder, 0), GroupTrace(GroupOf({{in, share}}, in, {1, R, X}), 0),
                       1e-10);
        }
}

// Catches a ratio applied to the voltage but not to the current (or twice): a member on an
// ideal ratio a behind a source E, R + jX runs as one straight on a source a·E behind
// a²·(R + jX), its current seen through the ratio, to 1e-10.
TEST(GroupConnection, AnIdealRatioIsTheSourceReferredThroughIt) {
    const double a = 0.65, R = 0.01, X = 0.12;
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "U,V" : "А, В");
        const InputState in = Inputs(uv, "dip");
        MotorGroup tapped = GroupOf({{in, 0.8}}, in, {1, R, X});
        tapped.initial = {MemberConnection{true, a, a, 0, 0}};
        const MotorGroup referred = GroupOf({{in, 0.8}}, in, {a, a * a * R, a * a * X});
        ExpectSame(GroupTrace(tapped, 0), GroupTrace(referred, 0), 1e-10);
    }
}

// Catches a controller's switching lost or applied within a step: a controller that opens the
// source's breaker at T1 and closes it after T2 gives exactly the run's own open-circuit
// interruption.
TEST(GroupConnection, AControllerOpeningTheBreakerIsTheInterruption) {
    const InputState interrupted = Inputs(false, "open");
    const MotorGroup expected =
        GroupOf({{interrupted, 0.5}, {interrupted, 0.4}}, interrupted, {1, 0.01, 0.1});
    InputState plain = interrupted;
    plain.interruption = InterruptionKind::Short;
    plain.Ud = "1";
    MotorGroup switched = GroupOf({{plain, 0.5}, {plain, 0.4}}, plain, {1, 0.01, 0.1});
    const double T1 = expected.run.T1, T2 = expected.run.T2;
    switched.switching = {MakeChangeAt(T1, [](GroupConnections &c) { c.source.closed = false; }),
                          MakeChangeAt(std::nextafter(T2, HUGE_VAL),
                                       [](GroupConnections &c) { c.source.closed = true; })};
    const Trace a = GroupTrace(switched, 1), b = GroupTrace(expected, 1);
    ASSERT_EQ(a.speed.size(), b.speed.size());
    for (std::size_t i = 0; i < a.speed.size(); ++i) {
        ASSERT_EQ(a.speed[i], b.speed[i]) << i;
        ASSERT_EQ(a.Me[i], b.Me[i]) << i;
    }
}

// Catches a source angle turned the wrong way: the source's own angle θ is the run's phase
// moved by θ, to 1e-10.
TEST(GroupConnection, TheSourceAngleMovesThePhase) {
    const double theta = 0.7;
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "U,V" : "А, В");
        const InputState in = Inputs(uv);
        MotorGroup turned = GroupOf({{in, 0.6}}, in, {1, 0.01, 0.1});
        turned.switching = {MakeChangeAt(0, [=](GroupConnections &c) { c.source.angle = theta; })};
        MotorGroup moved = turned;
        moved.switching.clear();
        moved.run.G0 += theta;
        ExpectSame(GroupTrace(turned, 0), GroupTrace(moved, 0), 1e-10);
    }
}

// Catches a cut current left flowing: a member whose stator is opened mid-run has no current
// from then on, while the other, its reactor bypassed at the same time, sees its terminal
// voltage rise to the bus's.
TEST(GroupConnection, OpeningCutsTheCurrent) {
    const InputState in = Inputs(true);
    MotorGroup g = GroupOf({{in, 0.5}, {in, 0.5}}, in, {1, 0.01, 0.1});
    g.initial = {MemberConnection{true, 1, 1, 0, 0.2}, MemberConnection{}};
    const double T = 40 * g.run.h;
    g.switching = {MakeChangeAt(T, [](GroupConnections &c) {
        c.members[0].X = 0;          // the reactor bypassed
        c.members[1].closed = false; // the other stopped
    })};
    std::vector<double> current, U, bus;
    SimulateGroup(g, [&](const GroupStepView &step) {
        current.push_back(StatorCurrentAmplitude(g.members[1].p, step.memberY[1]));
        U.push_back(step.Member(0).U);
        bus.push_back(std::hypot(step.vA, step.vB));
        return step.t < T + 5 * g.run.h;
    });
    ASSERT_EQ(current.size(), 45u);
    EXPECT_GT(current[38], 0.5);
    for (std::size_t i = 41; i < current.size(); ++i)
        EXPECT_NEAR(current[i], 0, 1e-12) << i;
    EXPECT_LT(U[38], 0.9 * bus[38]);
    EXPECT_DOUBLE_EQ(U[43], bus[43]);
}

// Catches a delayed start that is not a start from standstill on the supply of its time: one
// motor switched on at T (a whole number of steps) on a stiff bus runs, from T on, as the motor
// alone started at 0 with the supply's phase moved by T (in А, В; U,V turns with the supply),
// to 1e-10, and before T it has no current, torque or speed.
TEST(MemberSchedule, AStartAtTIsTheLoneStartWithThePhaseMoved) {
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "U,V" : "А, В");
        InputState in = Inputs(uv);
        in.Text1[7] = "1000"; // no interruption within either run
        in.Text1[8] = "1001";
        MotorGroup g = GroupOf({{in, 1}}, in);
        const int n = 300;
        const double T = n * g.run.h;
        g.members[0].startAt = T;
        const Trace delayed = GroupTrace(g, 0);
        InputState moved = in;
        if (!uv) {
            moved.Text1[6] = std::to_string(T).replace(std::to_string(T).find('.'), 1, ",");
            // The fields are read in single precision: 300 steps of 2π/60 are ten of its π.
            ASSERT_EQ(ReadParameters(moved).G0, T);
        }
        const Trace lone = MotorTrace(moved);
        for (std::size_t i = 0; i < std::size_t(n); ++i) {
            ASSERT_EQ(delayed.speed[i], uv ? 1 : 0) << i;
            ASSERT_EQ(delayed.Me[i], 0) << i;
        }
        for (std::size_t i = n; i < delayed.speed.size(); ++i) {
            const std::size_t j = i - n;
            ASSERT_NEAR(delayed.speed[i], lone.speed[j], 1e-10) << i;
            ASSERT_NEAR(delayed.Me[i], lone.Me[j], 1e-10 * (1 + std::abs(lone.Me[j]))) << i;
        }
    }
}

// Catches a stop or a restart that is not an open circuit and its reclosing: a motor stopped at
// T1 and restarted as soon as T2 has passed runs as the lone motor through an open-circuit
// interruption from T1 to T2 (its stator flux continuous at zero current), to 1e-9.
TEST(MemberSchedule, AStopAndARestartAreTheOpenCircuitInterruption) {
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "U,V" : "А, В");
        InputState in = Inputs(uv);
        in.Text1[7] = "40";
        in.Text1[8] = "55";
        InputState open = in;
        open.interruption = InterruptionKind::Open;
        in.Ud = "1"; // the group's own supply never interrupted
        MotorGroup g = GroupOf({{in, 1}}, in);
        // At the first step starting at or after T1, and after T2, as the lone run switches.
        g.members[0].stopAt = g.run.T1 + g.run.h / 2;
        g.members[0].restartAfter = g.run.h / 2;
        ExpectSame(GroupTrace(g, 0), MotorTrace(open), 1e-9);
    }
}

} // namespace
