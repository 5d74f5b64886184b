#include "group_outage.h"
#include "group_study.h"
#include "step_quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Three groups on a 6 kV bus behind a transformer (Sk = 40 MVA, X/R = 12): two from a motor's
// fields with their own ratings, one double cage on a fan load.
GroupFile ThreeGroups(const char *coords, const char *N, const char *Tmax) {
    GroupFile f;
    f.path = "группа.toml";
    f.bus.run.Text1[16] = "6000";
    f.bus.run.start = StartKind::Steady;
    f.bus.run.SelectCoordinates(std::string(coords) == "uv");
    f.bus.run.Text2 = N;
    f.bus.run.Text1[13] = Tmax;
    f.bus.run.Text1[7] = "1e6";
    f.bus.run.Text1[8] = "1e6";
    f.bus.Sk = "40";
    f.bus.XR = "12";
    GroupFileMotor a;
    a.name = "Насосы";
    a.count = "3";
    a.S = "1000";
    a.motor.input.Text1[16] = "6000";
    a.motor.input.Text1[9] = "0,6";
    GroupFileMotor b = a;
    b.name = "Вентилятор";
    b.count = "1";
    b.S = "2500";
    b.motor.input.rotor = RotorKind::Double;
    b.motor.input.load = LoadKind::Fan;
    b.motor.input.Text1[9] = "0,7";
    b.motor.input.Text1[5] = "400";
    GroupFileMotor c = a;
    c.name = "Мельница";
    c.count = "2";
    c.S = "800";
    c.motor.input.Text1[0] = "0,05";
    c.motor.input.Text1[2] = "0,04";
    f.motors = {a, b, c};
    return f;
}

struct Samples {
    std::vector<double> U, angle;
    std::vector<std::vector<double>> speed;
};

Samples RunOf(const GroupFile &file) {
    const GroupStudy study = BuildGroupStudy(file, InputState{}, {});
    Samples out;
    RunGroupStudy(study, [&](const GroupSample &s) {
        out.U.push_back(s.U);
        out.angle.push_back(s.angle);
        out.speed.push_back(s.speed);
    });
    return out;
}

// Catches a network steady state that is not one: with no event, over 50 rad at N = 600 the bus
// voltage, its angle to the EMF and every group's speed stay where they start to 1e-6, in both
// axes; the bus lags the EMF, as the motors' lagging current through the source's reactance
// makes it.
TEST(GroupStudy, ASteadyStartWithNoEventStaysPut) {
    for (const char *coords : {"ab", "uv"}) {
        SCOPED_TRACE(coords);
        const Samples s = RunOf(ThreeGroups(coords, "600", "50"));
        ASSERT_FALSE(s.U.empty());
        EXPECT_LT(s.U.front(), 0.999) << "the source impedance sags the bus";
        EXPECT_LT(s.angle.front(), 0) << "the bus lags the EMF";
        for (std::size_t i = 0; i < s.U.size(); ++i) {
            ASSERT_NEAR(s.U[i], s.U.front(), 1e-6) << i;
            ASSERT_NEAR(s.angle[i], s.angle.front(), 1e-6) << i;
            for (std::size_t k = 0; k < 3; ++k)
                ASSERT_NEAR(s.speed[i][k], s.speed.front()[k], 1e-6) << i << " group " << k;
        }
    }
}

// Catches axes that describe different networks: a group's direct-on-line start with an open
// outage and reclosing runs alike in А, В and U,V axes to 1e-6 at N = 600, the bus's angle to
// the EMF (against the turning supply in А, В, a fixed one in U,V) too. (Fan loads, with no
// torque at standstill: a rotor held there by a constant load chatters around zero speed, and
// the sign of that chatter depends on the axes.)
TEST(GroupStudy, BothAxesAgree) {
    GroupFile ab = ThreeGroups("ab", "600", "150");
    ab.motors[0].motor.input.load = ab.motors[2].motor.input.load = LoadKind::Fan;
    ab.bus.run.start = StartKind::Standstill;
    ab.bus.run.interruption = InterruptionKind::Open;
    ab.bus.run.Text1[7] = "60";
    ab.bus.run.Text1[8] = "90";
    GroupFile uv = ab;
    uv.bus.run.SelectCoordinates(true);
    const Samples a = RunOf(ab), u = RunOf(uv);
    ASSERT_EQ(a.U.size(), u.U.size());
    for (std::size_t i = 0; i < a.U.size(); ++i) {
        ASSERT_NEAR(a.U[i], u.U[i], 1e-6) << i;
        if (a.U[i] > 1e-3) { // the angle of a vanished voltage is no quantity
            ASSERT_NEAR(std::remainder(a.angle[i] - u.angle[i], 360.0), 0, 1e-4) << i;
        }
        for (std::size_t k = 0; k < 3; ++k)
            ASSERT_NEAR(a.speed[i][k], u.speed[i][k], 1e-6) << i << " group " << k;
    }
}

// Catches undervoltage protection that trips without cause, never, or leaves current flowing:
// during a long open outage the group set to trip below 0,5 after 20 rad leaves the bus once its
// residual voltage has stayed that low that long, its stator current zero from then on; the
// others are not tripped, and the verdict leaves the tripped group out.
TEST(GroupStudy, UndervoltageProtectionTripsAGroupOffTheBus) {
    GroupFile f = ThreeGroups("ab", "200", "600");
    f.bus.run.interruption = InterruptionKind::Open;
    f.bus.run.Text1[7] = "50";
    f.bus.run.Text1[8] = "350";
    f.motors[2].tripBelow = "0,5";
    f.motors[2].tripAfter = "20";
    const GroupStudy study = BuildGroupStudy(f, InputState{}, {});
    double firstBelow = NAN;
    std::vector<double> currentAfterTrip;
    const GroupOutcome o = RunGroupStudy(study, [&](const GroupSample &s) {
        if (std::isnan(firstBelow) && s.t > 50 && s.U < 0.5)
            firstBelow = s.t;
        if (!std::isnan(firstBelow) && s.t > firstBelow + 20 + 2 * study.group.run.h)
            currentAfterTrip.push_back(s.Is[2]);
    });
    ASSERT_TRUE(o.members[2].tripTime);
    EXPECT_NEAR(*o.members[2].tripTime, firstBelow + 20, 2 * study.group.run.h);
    EXPECT_FALSE(o.members[0].tripTime);
    EXPECT_FALSE(o.members[1].tripTime);
    ASSERT_FALSE(currentAfterTrip.empty());
    for (double Is : currentAfterTrip)
        ASSERT_LT(Is, 1e-9);
    EXPECT_EQ(o.allRecovered, o.members[0].recovered && o.members[1].recovered);
}

// Catches a shipped group that does not open or does not show what it is for: the 6 kV
// auxiliary bus loads with its five groups from their catalogue-fitted files, the mills trip on
// undervoltage during the 0,6 s transfer and every other group self-starts.
TEST(GroupStudy, TheShippedAuxiliaryBusRunsAsItsReadmeSays) {
    auto loaded = LoadGroupFile(std::string(MOTORSTART_EXAMPLES) + "/groups/aux-bus-6kv.toml");
    ASSERT_TRUE(std::holds_alternative<GroupFile>(loaded)) << std::get<std::string>(loaded);
    const GroupStudy study = BuildGroupStudy(std::get<GroupFile>(loaded), InputState{}, {});
    ASSERT_EQ(study.names.size(), 5u);
    const GroupOutcome o = RunGroupStudy(study);
    for (const GroupMemberOutcome &m : o.members) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.tripTime.has_value(), m.name == "Мельницы");
        EXPECT_EQ(m.recovered, m.name != "Мельницы");
    }
    EXPECT_TRUE(o.allRecovered);
    ASSERT_TRUE(o.vHzResultant);
    EXPECT_LT(*o.vHzResultant, 1.33);
}

// Catches a group run that cannot be stopped or shows no progress: the run's poll reports the
// time reached every ProgressInterval steps, and a stop asked for ends the run with
// AnalysisStopped there.
TEST(GroupStudy, ARunReportsProgressAndHearsAStop) {
    const GroupStudy study = BuildGroupStudy(ThreeGroups("ab", "600", "50"), InputState{}, {});
    std::vector<double> reported;
    AnalysisControl watching;
    watching.progress = [&](const AnalysisProgress &p) { reported.push_back(p.done); };
    RunGroupStudy(study, {}, false, watching);
    ASSERT_EQ(reported.size(), 1u); // 4775 steps
    EXPECT_NEAR(reported[0], ProgressInterval * study.group.run.h, 1e-6);

    AnalysisControl stopping;
    stopping.stopRequested = [] { return true; };
    EXPECT_THROW(RunGroupStudy(study, {}, false, stopping), AnalysisStopped);
}

} // namespace

// Catches a reclosing verdict on the wrong side of a limit or without its reason: a residual
// voltage down to 0,25 allows reclosing at any phase, else a V/Hz resultant up to 1,33 does;
// beyond, it is refused with the numbers and the time the residual voltage takes to decay; with
// no reclosing in the run, nothing is judged.
TEST(GroupStudy, ReclosingIsJudgedAgainstTheResidualAndVHzLimits) {
    struct Case {
        std::optional<double> residual, vHz, decay;
        ReportTone tone;
        const char *says;
    };
    const Case cases[] = {
        {0.25, 1.9, {}, ReportTone::Good, "остаточное напряжение 0,2500 о.е. уже спало"},
        {0.6, 1.33, {}, ReportTone::Good, "В/Гц 1,33 не больше 1,33"},
        {0.6, 1.4489, 80.5, ReportTone::Bad, "недопустимо: результирующее В/Гц 1,45 больше 1,33"},
        {0.6, 1.4489, 80.5, ReportTone::Bad, "(через 80,5000 рад после Т1)"},
        {{}, {}, {}, ReportTone::Plain, "не оценено"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        GroupOutcome o;
        o.UresidualAtReclosing = c.residual;
        o.vHzResultant = c.vHz;
        o.phaseAtReclosingDeg = c.residual ? std::optional(-122.3) : std::nullopt;
        o.residualDecayTime = c.decay;
        const ReportItem verdict = ReclosingVerdict(o, ',');
        EXPECT_EQ(verdict.tone, c.tone);
        EXPECT_NE(verdict.line.find(c.says), std::string::npos) << verdict.line;
    }
}
