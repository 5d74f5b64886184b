#include "group/group_outage.h"
#include "group/group_report.h"
#include "group/group_study.h"
#include "group/group_sweep.h"
#include "group_files.h"
#include "numbers/number_format.h"
#include "parameter_file.h"
#include "run_failure.h"
#include "step_quantities.h"
#include "studies/self_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Three groups on a 6 kV bus behind a transformer (Sk = 40 MVA, X/R = 12): two from a motor's
// fields with their own ratings, one double cage on a fan load.
GroupFile ThreeGroups(const char *coords, const char *N, const char *Tmax) {
    GroupFile f = SixKvSection("группа.toml", coords);
    f.bus.run.Text2 = N;
    f.bus.run.Text1[13] = Tmax;
    f.bus.run.Text1[7] = "1e6";
    f.bus.run.Text1[8] = "1e6";
    f.bus.Sk = "40";
    f.bus.XR = "12";
    GroupFileMotor a = SixKvMotors("Насосы", "3", "1000");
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

// Catches a reclosing verdict on the wrong side of a limit or without its reason, or with its
// limits written with another separator than its numbers: a residual voltage down to 0,25
// allows reclosing at any phase, else a V/Hz resultant up to 1,33 does; beyond, it is refused
// with the numbers and the time the residual voltage takes to decay; with no reclosing in the
// run, nothing is judged.
TEST(GroupStudy, ReclosingIsJudgedAgainstTheResidualAndVHzLimits) {
    struct Case {
        std::optional<double> residual, vHz, decay;
        char separator;
        ReportTone tone;
        std::optional<bool> allowed;
        const char *says;
    };
    const Case cases[] = {
        {0.25, {}, {}, ',', ReportTone::Good, true, "остаточное напряжение 0,2500 о.е. уже спало до 0,25"},
        {0.0139, {}, {}, '.', ReportTone::Good, true, "напряжение 0.0139 о.е. уже спало до 0.25 "},
        {0.6, 1.33, {}, ',', ReportTone::Good, true, "В/Гц 1,33 не больше 1,33"},
        {0.6, 1.4489, 80.5, ',', ReportTone::Bad, false,
         "недопустимо: результирующее В/Гц 1,45 больше 1,33"},
        {0.6, 1.4489, 80.5, '.', ReportTone::Bad, false, "спадет до 0.25 (через 80.5000 рад после Т1)"},
        {{}, {}, {}, ',', ReportTone::Plain, std::nullopt, "не оценено"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        GroupOutcome o;
        o.supplyWentOff = true;
        o.reclosed = c.residual.has_value();
        o.UresidualAtReclosing = c.residual;
        o.vHzResultant = c.vHz;
        o.phaseAtReclosingDeg = c.residual ? std::optional(-122.3) : std::nullopt;
        o.residualDecayTime = c.decay;
        const ReportItem verdict = ReclosingVerdict(o, c.separator);
        EXPECT_EQ(verdict.tone, c.tone);
        EXPECT_EQ(JudgeReclosing(o).allowed, c.allowed);
        EXPECT_NE(verdict.line.find(c.says), std::string::npos) << verdict.line;
    }
}

namespace {

GroupFile FromPreset(const std::string &name, StartKind start) {
    const auto loaded =
        LoadParameterFile(std::string(MOTORSTART_EXAMPLES) + "/groups/" + name + ".toml");
    EXPECT_TRUE(std::holds_alternative<ParameterFile>(loaded)) << std::get<std::string>(loaded);
    GroupFile f;
    f.path = "группа.toml";
    f.bus.run = std::get<ParameterFile>(loaded).input;
    f.bus.run.start = start;
    f.bus.R = f.bus.X = "0";
    GroupFileMotor m;
    m.name = name;
    m.motor.input = f.bus.run;
    f.motors = {m};
    return f;
}

std::vector<std::string> LinesOf(const AnalysisReport &report) {
    return report.Lines();
}

bool AnyContains(const std::vector<std::string> &lines, const std::string &part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string &l) { return l.find(part) != std::string::npos; });
}

} // namespace

// Catches a second recovery rule for groups (a recovery first reached past T2 + W counted, a
// group's lowest speed measured from its initial speed, a group judged that had not started):
// one motor on an ideal bus, from the steady state and from standstill, brackets the same
// critical outage with the same probes, verdicts, lowest speeds and peaks after reclosing as
// the motor alone (draft fan, T1 = 250, W = 300: 434,33 rad, not 434,62), or is refused alike.
TEST(GroupStudy,
     AGroupOfOneMotorOnAStiffBusSearchesTheSameCriticalOutageAndReportsTheSameMinimumSpeedsAsTheMotorAlone) {
    struct Row {
        const char *preset;
        StartKind start;
        const char *T1; // from standstill, late enough for the fan to have started
    };
    const Row rows[] = {{"draft-fan", StartKind::Steady, "250"},
                        {"draft-fan", StartKind::Standstill, "2500"},
                        {"id-fan", StartKind::Steady, "250"},
                        {"id-fan", StartKind::Standstill, "2500"},
                        {"id-fan", StartKind::Standstill, "250"}}; // not started: refused alike
    SelfStartSettings settings;
    settings.within = 300;
    settings.maxOutage = 1200;
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.preset) +
                     (row.start == StartKind::Steady ? " steady" : " standstill"));
        GroupFile file = FromPreset(row.preset, row.start);
        file.bus.run.Text1[7] = file.motors[0].motor.input.Text1[7] = row.T1;
        const InputState &in = file.bus.run;
        const GroupStudy study = BuildGroupStudy(file, InputState{}, {});
        std::optional<SelfStart> alone, group;
        std::string aloneRefused, groupRefused;
        try {
            alone = SearchSelfStart(in, settings);
        } catch (const RunFailure &failure) {
            aloneRefused = failure.what();
        }
        try {
            group = SearchGroupSelfStart(study, settings);
        } catch (const RunFailure &failure) {
            groupRefused = failure.what();
        }
        ASSERT_EQ(alone.has_value(), group.has_value()) << aloneRefused << groupRefused;
        if (!alone)
            continue;
        EXPECT_EQ(group->critical_outage, alone->critical_outage);
        EXPECT_EQ(group->first_failing_outage, alone->first_failing_outage);
        ASSERT_EQ(group->probes.size(), alone->probes.size());
        for (std::size_t i = 0; i < alone->probes.size(); ++i) {
            const OutageProbe &a = alone->probes[i], &g = group->probes[i];
            SCOPED_TRACE(a.outage);
            EXPECT_EQ(g.outage, a.outage);
            EXPECT_EQ(g.recovered, a.recovered);
            EXPECT_NEAR(g.min_speed, a.min_speed, 1e-9);
            EXPECT_NEAR(g.peak_Me_after_reclosing, a.peak_Me_after_reclosing, 1e-8);
            EXPECT_NEAR(g.peak_Is_after_reclosing, a.peak_Is_after_reclosing, 1e-8);
            EXPECT_EQ(g.recovery_time.has_value(), a.recovery_time.has_value());
        }
    }
}

// Catches a V/Hz that forbids reclosing onto nothing, and a report whose lines contradict its
// verdict: one mill behind Sk = 100 MVA, open from 100 to 522 rad, has next to no residual
// voltage left at reclosing; the V/Hz is not judged there, and the report allows reclosing
// without a word against it.
TEST(GroupStudy, AResidualVoltageThatHasDiedAwayAllowsReclosing) {
    GroupFile f = FromPreset("mill", StartKind::Steady);
    f.bus.R = f.bus.X = "";
    f.bus.Sk = "100";
    f.bus.XR = "10";
    f.bus.run.interruption = InterruptionKind::Open;
    f.bus.run.Text1[7] = "100";
    f.bus.run.Text1[8] = "522";
    f.bus.run.Text1[13] = "700";
    const GroupStudy study = BuildGroupStudy(f, InputState{}, {});
    const GroupOutcome o = RunGroupStudy(study);
    ASSERT_TRUE(o.UresidualAtReclosing);
    EXPECT_LT(*o.UresidualAtReclosing, 0.01);
    EXPECT_FALSE(o.vHzResultant);
    EXPECT_EQ(JudgeReclosing(o).allowed, true);
    const std::vector<std::string> lines = LinesOf(GroupReport(study, o, ','));
    EXPECT_FALSE(AnyContains(lines, "недопустимо"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("Повторное включение допустимо", 0), 0u) << lines[1];
}

// Catches the dip's level reported as the bus's lowest voltage after the supply returned: with
// a short interruption to 0 the lowest voltage after T2 is that of the steps run on the
// returned supply, well above the dip.
TEST(GroupStudy, TheLowestVoltageAfterT2IsTheReturnedSupplys) {
    GroupFile f = ThreeGroups("ab", "200", "300");
    f.bus.run.interruption = InterruptionKind::Short;
    f.bus.run.Text1[7] = "50";
    f.bus.run.Text1[8] = "80";
    const GroupStudy study = BuildGroupStudy(f, InputState{}, {});
    double lowest = HUGE_VAL, previousT = 0;
    const GroupOutcome o = RunGroupStudy(study, [&](const GroupSample &s) {
        if (previousT > 80)
            lowest = std::min(lowest, s.U);
        previousT = s.t;
    });
    ASSERT_TRUE(o.UminAfterReclosing);
    EXPECT_GT(*o.UminAfterReclosing, 0.3);
    EXPECT_EQ(*o.UminAfterReclosing, lowest);
}

// Catches a section that trips entirely called recovered: with every group set to trip on
// undervoltage, a long open outage leaves nothing on the bus; the report says so, and the
// search counts such a probe as not recovered.
TEST(GroupStudy, ASectionThatTripsEntirelyHasNotRecovered) {
    GroupFile f = ThreeGroups("ab", "100", "600");
    f.bus.run.interruption = InterruptionKind::Open;
    f.bus.run.Text1[7] = "50";
    f.bus.run.Text1[8] = "350";
    for (GroupFileMotor &m : f.motors) {
        m.tripBelow = "0,5";
        m.tripAfter = "20";
    }
    const GroupStudy study = BuildGroupStudy(f, InputState{}, {});
    const GroupOutcome o = RunGroupStudy(study);
    EXPECT_TRUE(o.allTripped);
    EXPECT_FALSE(o.allRecovered);
    const std::vector<std::string> lines = LinesOf(GroupReport(study, o, ','));
    EXPECT_TRUE(AnyContains(lines, "Все группы отключены защитой")) << lines.back();
    EXPECT_FALSE(AnyContains(lines, "восстановились после"));
    SelfStartSettings settings;
    settings.within = 200;
    settings.maxOutage = 400;
    const SelfStart search = SearchGroupSelfStart(study, settings);
    ASSERT_EQ(search.probes.size() >= 2, true);
    EXPECT_FALSE(search.probes[1].recovered) << "every group tripped at the longest outage";
    EXPECT_NE(search.finding, SelfStartFinding::RecoversAtMaximum);
}

// Catches a group judged that had not started before T1: from standstill with T1 = 5 rad no
// group has reached its operating speed; the report and a sweep's row say which groups are not
// judged and give no recovery verdict on them, and the search refuses naming the group and T1,
// as for one motor.
TEST(GroupStudy, AGroupNotStartedBeforeT1IsNotJudged) {
    GroupFile f = ThreeGroups("ab", "100", "200");
    f.bus.run.start = StartKind::Standstill;
    f.bus.run.interruption = InterruptionKind::Open;
    f.bus.run.Text1[7] = "5";
    f.bus.run.Text1[8] = "10";
    const GroupStudy study = BuildGroupStudy(f, InputState{}, {});
    const GroupOutcome o = RunGroupStudy(study);
    for (const GroupMemberOutcome &m : o.members)
        EXPECT_FALSE(m.startedBeforeT1) << m.name;
    EXPECT_FALSE(o.allRecovered);
    const std::vector<std::string> lines = LinesOf(GroupReport(study, o, ','));
    EXPECT_TRUE(AnyContains(lines, "Не запустились до Т1")) << lines.back();
    EXPECT_TRUE(AnyContains(lines, "Мельница"));
    EXPECT_FALSE(AnyContains(lines, "Не все группы восстановились"));
    // A sweep's row says so, and where: in its status and in each such group's column.
    SweepSettings sweep;
    sweep.axes = {{"T2", 10, 10, 1}};
    const GroupSweepRow row = RunGroupSweepRow(f, InputState{}, {}, sweep, 0);
    EXPECT_EQ(row.status, "not_started");
    EXPECT_NE(GroupSweepCsvRow(row, 3).find(",not_started,"), std::string::npos)
        << GroupSweepCsvRow(row, 3);
    try {
        SearchGroupSelfStart(study, {});
        ADD_FAILURE() << "the search judged groups that had not started";
    } catch (const RunFailure &failure) {
        const std::string said = failure.what();
        EXPECT_NE(said.find("группа «Насосы»"), std::string::npos) << said;
        EXPECT_NE(said.find("Т1 = «5»"), std::string::npos) << said;
    }
}

// Catches a start from standstill with no interruption in the run reported as a failed
// recovery: the report is the section's start, each group's time to 95 % of its operating speed
// (or that it did not get there) and the bus's lowest voltage.
TEST(GroupStudy, ARunWithoutAnInterruptionReportsTheStart) {
    GroupFile f = ThreeGroups("ab", "100", "300");
    f.bus.run.start = StartKind::Standstill;
    const GroupStudy study = BuildGroupStudy(f, InputState{}, {});
    const GroupOutcome o = RunGroupStudy(study);
    EXPECT_FALSE(o.supplyWentOff);
    ASSERT_TRUE(o.UminOverRun);
    EXPECT_LT(*o.UminOverRun, 0.95) << "a direct-on-line start sags the bus";
    const AnalysisReport report = GroupReport(study, o, ',');
    const std::vector<std::string> lines = LinesOf(report);
    EXPECT_TRUE(AnyContains(lines, "Перерыва питания за время расчета нет")) << lines[1];
    EXPECT_FALSE(AnyContains(lines, "восстановились"));
    EXPECT_FALSE(AnyContains(lines, "Повторное включение"));
    bool startTable = false;
    for (const ReportItem &item : report.items)
        if (item.IsTable() && item.table.headings.back().find("Время пуска до 95 %") == 0) {
            startTable = true;
            ASSERT_EQ(item.table.rows.size(), 3u);
            for (std::size_t k = 0; k < 3; ++k) {
                const bool started = o.members[k].startTime.has_value();
                EXPECT_EQ(item.table.rows[k].back().text,
                          started ? FormatFixed(*o.members[k].startTime, 4, ',') : "не достигнута");
            }
        }
    EXPECT_TRUE(startTable);
}

// Catches a network steady state that starts the run from no state at all: behind a source too
// weak for the section's load the study is refused, naming the group and the source as typed.
TEST(GroupStudy, ASourceTooWeakForTheSectionIsRefusedNamingIt) {
    GroupFile f = ThreeGroups("ab", "100", "100");
    f.bus.Sk = "1";
    f.bus.XR = "12";
    try {
        BuildGroupStudy(f, InputState{}, {});
        ADD_FAILURE() << "a section with no steady state ran";
    } catch (const RunFailure &failure) {
        const std::string said = failure.what();
        EXPECT_EQ(failure.kind(), FailureKind::Input);
        EXPECT_NE(said.find("Sk = «1» МВА, X/R = «12»"), std::string::npos) << said;
        EXPECT_NE(said.find("Группа «"), std::string::npos) << said;
    }
    f.bus.run.start = StartKind::Standstill; // only loses its operating speeds
    EXPECT_NO_THROW(BuildGroupStudy(f, InputState{}, {}));
}

// Catches a group's run budgeted by its steps alone: a run within the budget on one motor is
// refused when its steps times its groups exceed it, naming Tmax and N.
TEST(GroupStudy, TheBudgetCountsStepsTimesGroups) {
    GroupFile f = ThreeGroups("ab", "40", "2000000");
    const GroupStudy study = BuildGroupStudy(f, InputState{}, {});
    try {
        RunGroupStudy(study);
        ADD_FAILURE() << "a run of 38 million motor steps went ahead";
    } catch (const RunFailure &failure) {
        EXPECT_EQ(failure.keys(), (std::vector<std::string>{"Tmax", "N"}));
        EXPECT_NE(std::string(failure.what()).find("на 3 групп(ы)"), std::string::npos)
            << failure.what();
    }
}
