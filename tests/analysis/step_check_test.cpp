#include "studies/step_check.h"

#include "group/group_step_check.h"
#include "plain_run.h"
#include "run_failure.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace {

// The largest differences of the pairs (coarse step k, fine step 2k) and the coarse ranges,
// worked out over two whole recorded runs.
StepComparison PairOff(const std::vector<PlainStep> &coarse, const std::vector<PlainStep> &fine) {
    StepComparison c;
    double low[3], high[3];
    for (std::size_t k = 0; k < coarse.size(); ++k) {
        const double values[3] = {coarse[k].speed, coarse[k].Me, coarse[k].Is};
        for (int q = 0; q < 3; ++q) {
            low[q] = k == 0 ? values[q] : std::min(low[q], values[q]);
            high[q] = k == 0 ? values[q] : std::max(high[q], values[q]);
        }
        const std::size_t partner = 2 * (k + 1) - 1; // step 2k, counted from 1
        if (partner >= fine.size())
            continue;
        const double differences[3] = {std::abs(coarse[k].speed - fine[partner].speed),
                                       std::abs(coarse[k].Me - fine[partner].Me),
                                       std::abs(coarse[k].Is - fine[partner].Is)};
        QuantityDifference *d[3] = {&c.speed, &c.Me, &c.Is};
        for (int q = 0; q < 3; ++q)
            if (differences[q] > d[q]->max) {
                d[q]->max = differences[q];
                d[q]->t = coarse[k].t;
            }
    }
    c.speed.range = high[0] - low[0];
    c.Me.range = high[1] - low[1];
    c.Is.range = high[2] - low[2];
    return c;
}

void ExpectSame(const QuantityDifference &expected, const QuantityDifference &actual) {
    EXPECT_EQ(expected.max, actual.max);
    EXPECT_EQ(expected.t, actual.t);
    EXPECT_EQ(expected.range, actual.range);
}

// Catches a grid walk that differs from the run's own times: the first interrupted step's
// start and the last one's end, as the plain run's steps have them; none when no step starts
// within T1..T2.
TEST(StepCheck, InterruptionOnTheRunsOwnGrid) {
    struct Case {
        const char *what;
        InputState in;
    };
    const Case cases[] = {
        {"defaults", InputState{}},
        {"U,V at N = 17", With(InputState{}, {{"N", "17"}, {"T1", "100,3"}, {"T2", "120"}})},
        {"between two steps", With(InputState{}, {{"T1", "250,5"}, {"T2", "250,6"}})},
        {"T1 after T2", With(InputState{}, {{"T1", "300"}, {"T2", "250"}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PlainStep> steps = PlainRunSteps(c.in);
        const ParameterSet p = ReadParameters(c.in);
        std::optional<InterruptionOnGrid> expected;
        for (const PlainStep &s : steps)
            if (Interrupted(s.start, p)) {
                if (!expected)
                    expected = InterruptionOnGrid{s.start, s.t};
                expected->end = s.t;
            }
        const auto found = FindInterruptionOnGrid(p);
        ASSERT_EQ(found.has_value(), expected.has_value());
        if (found) {
            EXPECT_EQ(found->start, expected->start);
            EXPECT_EQ(found->end, expected->end);
        }
    }
}

// Catches a check that compares other runs, pairs other steps or moves the switching: the
// first comparison equals, bit for bit, the one worked out over two plain runs, the finer one
// typed with T1 and T2 that switch exactly its steps within the checked run's span (worked out
// by hand: at N = 6 the supply is off over [250.28, 300.55), at N = 12 over [250.28, 300.02)).
TEST(StepCheck, DifferencesAgainstTwoPlainRuns) {
    struct Case {
        const char *what;
        InputState checked;
        InputState finer; // the plain run that switches the finer run's steps
    };
    const Case cases[] = {
        {"defaults, N = 6 with 12", InputState{},
         With(InputState{}, {{"N", "12"}, {"T1", "250,2"}, {"T2", "300,3"}})},
        {"N = 12 with 24", With(InputState{}, {{"N", "12"}}),
         With(InputState{}, {{"N", "24"}, {"T1", "250,25"}, {"T2", "299,9"}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const StepComparison expected = PairOff(PlainRunSteps(c.checked), PlainRunSteps(c.finer));
        const StepCheck check = CheckStep(c.checked);
        ASSERT_FALSE(check.comparisons.empty());
        const StepComparison &first = check.comparisons.front();
        ExpectSame(expected.speed, first.speed);
        ExpectSame(expected.Me, first.Me);
        ExpectSame(expected.Is, first.Is);
    }
}

// Catches a check that misjudges the shipped defaults: with the switching held on the checked
// run's span, the torque differs by about 16 % of its range at N = 6, 1.3 % at N = 12 and
// 0.2 % at N = 24, so the step is too coarse and N = 24 is recommended; N = 24 is sufficient.
TEST(StepCheck, ShippedDefaultsNeedNOf24) {
    const StepCheck check = CheckStep(InputState{});
    EXPECT_EQ(check.N, 6);
    EXPECT_FALSE(check.sufficient);
    ASSERT_EQ(check.comparisons.size(), 3u);
    // The shares as stated, each to half a unit of its last digit.
    const double expectedShare[] = {0.16, 0.013, 0.002}, within[] = {0.005, 0.0005, 0.0005};
    for (std::size_t i = 0; i < 3; ++i) {
        const StepComparison &c = check.comparisons[i];
        EXPECT_EQ(c.N, 6 << i);
        EXPECT_EQ(c.finerN, 12 << i);
        EXPECT_NEAR(c.Me.max / c.Me.range, expectedShare[i], within[i]);
    }
    EXPECT_EQ(check.recommendedN, 24);
    EXPECT_EQ(check.end, RefinementEnd::Agreed);
    ASSERT_TRUE(check.interruption);
    EXPECT_NEAR(check.interruption->start, 239 * 2 * M_PI / 6, 1e-3);
    EXPECT_NEAR(check.interruption->end, 287 * 2 * M_PI / 6, 1e-3);

    const StepCheck fine = CheckStep(With(InputState{}, {{"N", "24"}}));
    EXPECT_TRUE(fine.sufficient);
    EXPECT_EQ(fine.comparisons.size(), 1u);
    EXPECT_EQ(fine.recommendedN, 24);
}

// Catches a failure that is swallowed or misnamed, and a stop that hangs on the second
// thread: a field that does not convert, an overflow (of the state, or of the current alone), a
// run beyond the step budget, an N whose double is too large, a run with no step to compare
// (none at all, or one with no partner at 2N; half a step more gives one), and a stop asked
// for at once.
TEST(StepCheck, FailuresAndStop) {
    struct Case {
        const char *what;
        InputState in;
        FailureKind kind;
        const char *piece; // in the message
    };
    const Case cases[] = {
        {"field", With(InputState{}, {{"r", "abc"}}), FailureKind::Input, "«abc»"},
        {"overflow", With(InputState{}, {{"Hj", "1E-30"}, {"N", "1"}}), FailureKind::MotorEquations,
         "переполнение"},
        {"budget", With(InputState{}, {{"Tmax", "1e7"}, {"N", "1000"}}), FailureKind::Input,
         "Tmax = «1e7»"},
        {"N limit", With(InputState{}, {{"N", "20000"}}), FailureKind::Input, "32767"},
        {"infinite current", With(InputState{}, {{"Rf", "0"}, {"Xsf", "-0.1"}}),
         FailureKind::MotorEquations, "переполнение"},
        {"no step", With(InputState{}, {{"Tmax", "-100"}}), FailureKind::Input,
         "нечего сравнивать: при Tmax = «-100»"},
        {"one step, no partner", With(InputState{}, {{"Tmax", "0"}}), FailureKind::Input,
         "нечего сравнивать"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            CheckStep(c.in);
            ADD_FAILURE() << "no failure";
        } catch (const RunFailure &failure) {
            EXPECT_EQ(failure.kind(), c.kind);
            EXPECT_NE(std::string(failure.what()).find(c.piece), std::string::npos)
                << failure.what();
        }
    }
    EXPECT_EQ(CheckStep(With(InputState{}, {{"Tmax", "0,6"}})).comparisons.front().compared, 1);

    AnalysisControl stop;
    std::atomic<int> asked{0};
    stop.stopRequested = [&] { return ++asked > 0; };
    EXPECT_THROW(CheckStep(With(InputState{}, {{"N", "100"}, {"Tmax", "3000"}}), stop),
                 AnalysisStopped);
}

// Motors on a bus with no source impedance, each run as it would run alone, from standstill.
GroupStudy StiffBus(const std::vector<InputState> &motors) {
    GroupFile f;
    f.path = "группа.toml";
    f.bus.run = motors.front();
    f.bus.R = "0";
    f.bus.X = "0";
    for (std::size_t k = 0; k < motors.size(); ++k) {
        GroupFileMotor m;
        m.name = "М" + std::to_string(k + 1);
        m.motor.input = motors[k];
        m.S = "100"; // a base of its own: the share acts on nothing behind a stiff bus
        f.motors.push_back(m);
    }
    return BuildGroupStudy(f, InputState{}, {});
}

double Share(const QuantityDifference &d) {
    return d.max / d.range;
}

// Catches a group run at a step nobody checked, or checked otherwise than a motor: members on
// a stiff bus run as they would alone, so the group's check is theirs, each quantity's share
// the largest of the members' in either order, and the N recommended the larger of theirs.
TEST(GroupStepCheck, IsTheWorstMembersCheck) {
    const InputState single;
    InputState doubleCage;
    doubleCage.rotor = RotorKind::Double;
    const StepCheck alone[] = {CheckStep(single), CheckStep(doubleCage)};
    for (const auto &order : {std::vector<InputState>{single}, {single, doubleCage},
                              {doubleCage, single}}) {
        SCOPED_TRACE(order.size());
        const StepCheck group = CheckGroupStep(StiffBus(order));
        EXPECT_EQ(group.N, 6);
        EXPECT_FALSE(group.sufficient);
        ASSERT_TRUE(group.interruption);
        EXPECT_NEAR(group.interruption->start, alone[0].interruption->start, 1e-9);
        const StepComparison &first = group.comparisons.front();
        std::optional<int> recommended;
        double speed = 0, Me = 0, Is = 0;
        for (const StepCheck &a : order.size() == 1 ? std::vector{alone[0]}
                                                    : std::vector{alone[0], alone[1]}) {
            const StepComparison &c = a.comparisons.front();
            speed = std::max(speed, Share(c.speed));
            Me = std::max(Me, Share(c.Me));
            Is = std::max(Is, Share(c.Is));
            recommended = std::max(recommended.value_or(0), a.recommendedN.value_or(0));
        }
        EXPECT_NEAR(Share(first.speed), speed, 1e-6 * speed);
        EXPECT_NEAR(Share(first.Me), Me, 1e-6 * Me);
        EXPECT_NEAR(Share(first.Is), Is, 1e-6 * Is);
        EXPECT_EQ(group.recommendedN, recommended);
    }
}

// Catches a group check that swallows a run's fault or hangs on a stop: a run beyond the
// analyses' budget named by its typed fields, and a stop asked for at once.
TEST(GroupStepCheck, FailuresAndStop) {
    try {
        CheckGroupStep(StiffBus({With(InputState{}, {{"Tmax", "1e5"}, {"N", "1000"}})}));
        ADD_FAILURE() << "no failure";
    } catch (const RunFailure &failure) {
        EXPECT_EQ(failure.kind(), FailureKind::Input);
        EXPECT_NE(std::string(failure.what()).find("Tmax = «1e5»"), std::string::npos)
            << failure.what();
    }
    AnalysisControl stop;
    stop.stopRequested = [] { return true; };
    EXPECT_THROW(CheckGroupStep(StiffBus({With(InputState{}, {{"N", "100"}, {"Tmax", "3000"}})}),
                                stop),
                 AnalysisStopped);
}

} // namespace
