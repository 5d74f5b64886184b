#include "studies/self_start.h"

#include "plain_run.h"
#include "run/messages.h"
#include "run_failure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A motor running near its rated speed against a load above its starting torque (0.48): once
// the outage has slowed it past the unstable part of its characteristic it cannot come back.
const InputState Heavy = With(InputState{}, {{"Mc", "0,9"}, {"speed0", "950"}});
constexpr double Within = 1000;

// The probe's verdict and measures worked out over the plain run with T2 = T1 + D and
// Tmax = T2 + W typed as fields: recovered at the first step after T2 that ends at 95 % of the
// speed before, no later than T2 + W.
OutageProbe FromPlainRun(const InputState &in, double T1, double outage, double within) {
    const double T2 = T1 + outage, Tmax = T2 + within;
    EXPECT_EQ(double(float(T2)), T2); // the fields hold them exactly
    EXPECT_EQ(double(float(Tmax)), Tmax);
    const std::vector<PlainStep> steps =
        PlainRunSteps(With(in, {{"T2", Exactly(T2)}, {"Tmax", Exactly(Tmax)}}));
    OutageProbe p;
    p.outage = outage;
    p.speedBefore = 1; // speed0 is the rated speed
    for (const PlainStep &s : steps)
        if (s.start < T1)
            p.speedBefore = s.speed;
    bool afterT1 = false;
    for (const PlainStep &s : steps) {
        if (s.start >= T1) {
            p.min_speed = afterT1 ? std::min(p.min_speed, s.speed) : s.speed;
            afterT1 = true;
        }
        if (s.start > T2) {
            p.peak_Me_after_reclosing = std::max(p.peak_Me_after_reclosing, s.Me);
            p.peak_Is_after_reclosing = std::max(p.peak_Is_after_reclosing, s.Is);
            if (s.speed >= 0.95 * p.speedBefore && s.t - T2 <= within) {
                p.recovered = true;
                p.recovery_time = s.t - T2;
                break; // the probe ends with its verdict
            }
        }
    }
    return p;
}

void ExpectSame(const OutageProbe &expected, const OutageProbe &actual) {
    EXPECT_EQ(expected.recovered, actual.recovered);
    EXPECT_EQ(expected.speedBefore, actual.speedBefore);
    EXPECT_EQ(expected.min_speed, actual.min_speed);
    EXPECT_EQ(expected.recovery_time, actual.recovery_time);
    EXPECT_EQ(expected.peak_Me_after_reclosing, actual.peak_Me_after_reclosing);
    EXPECT_EQ(expected.peak_Is_after_reclosing, actual.peak_Is_after_reclosing);
}

// Catches a search that brackets the wrong outage or stops too early: the probe at the
// critical outage recovers and the one at the first failing outage does not, both judged over
// plain runs with the same inputs (and measured the same, bit for bit), and the two are at
// most one step apart.
TEST(SelfStart, BracketsTheCriticalOutageToOneStep) {
    SelfStartSettings settings;
    settings.within = Within;
    const SelfStart search = SearchSelfStart(Heavy, settings);
    ASSERT_EQ(search.finding, SelfStartFinding::Bracketed);
    ASSERT_TRUE(search.critical_outage && search.first_failing_outage);
    EXPECT_GT(*search.first_failing_outage, *search.critical_outage);
    EXPECT_LE(*search.first_failing_outage - *search.critical_outage, search.h);
    EXPECT_EQ(search.T1, 250);

    struct Case {
        const char *what;
        double outage;
        bool recovers;
    };
    const Case cases[] = {{"critical", *search.critical_outage, true},
                          {"first failing", *search.first_failing_outage, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const OutageProbe expected = FromPlainRun(Heavy, 250, c.outage, Within);
        EXPECT_EQ(expected.recovered, c.recovers);
        ExpectSame(expected, RunOutageProbe(Heavy, c.outage, Within));
        const auto made = std::find_if(search.probes.begin(), search.probes.end(),
                                       [&](const OutageProbe &p) { return p.outage == c.outage; });
        ASSERT_NE(made, search.probes.end());
        ExpectSame(expected, *made);
    }
}

// Catches a search that bisects when it has nothing to find: a motor standing still when the
// supply goes off has nothing to recover, even without an outage, and a light load still
// recovers after the longest outage tried.
TEST(SelfStart, SaysSoInsteadOfSearching) {
    struct Case {
        const char *what;
        InputState in;
        SelfStartFinding finding;
        std::size_t probes;
    };
    const Case cases[] = {
        {"light load", InputState{}, SelfStartFinding::RecoversAtMaximum, 2},
    };
    SelfStartSettings settings;
    settings.within = 2000;
    settings.maxOutage = 300;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SelfStart search = SearchSelfStart(c.in, settings);
        EXPECT_EQ(search.finding, c.finding);
        ASSERT_EQ(search.probes.size(), c.probes);
        if (c.finding == SelfStartFinding::FailsWithoutOutage) {
            EXPECT_FALSE(search.critical_outage);
            EXPECT_EQ(search.first_failing_outage, 0.0);
        } else {
            EXPECT_EQ(search.critical_outage, settings.maxOutage);
            EXPECT_FALSE(search.first_failing_outage);
        }
    }
}

// Catches a search on a motor that never ran: standing at T1 = 0, it has not started, and the
// search says so naming T1 instead of reporting that it fails without an outage.
TEST(SelfStart, RefusedForAMotorThatHadNotStarted) {
    SelfStartSettings settings;
    settings.within = 2000;
    settings.maxOutage = 300;
    try {
        SearchSelfStart(With(InputState{}, {{"T1", "0"}}), settings);
        FAIL() << "searched";
    } catch (const RunFailure &failure) {
        EXPECT_EQ(failure.keys(), std::vector<std::string>{"T1"});
        EXPECT_NE(std::string(failure.what()).find("--start=steady"), std::string::npos);
    }
    InputState steady = With(InputState{}, {{"T1", "0"}});
    steady.start = StartKind::Steady;
    EXPECT_EQ(SearchSelfStart(steady, settings).finding, SelfStartFinding::RecoversAtMaximum);
}

// Catches a recovery counted after the time allowed: a probe's last step ends past T2 + W, and
// a speed that comes back only there came back too late. This probe reaches 95 % of its speed
// 150,03 rad after T2: with W = 150, or a hair less than it needs, it has not recovered; with
// exactly what it needs it has. No probe of the search recovers later than W.
TEST(SelfStart, RecoversOnlyWithinTheTimeAllowed) {
    const InputState in = With(InputState{}, {{"Mc", "0,3"}, {"speed0", "900"}, {"N", "12"}});
    constexpr double outage = 327.24609375;
    const std::optional<double> needed = RunOutageProbe(in, outage, 200).recovery_time;
    ASSERT_TRUE(needed);
    EXPECT_GT(*needed, 150);
    EXPECT_LT(*needed, 150.05);
    struct Case {
        const char *what;
        double within;
        bool recovers;
    };
    const Case cases[] = {{"150", 150, false},
                          {"a hair too short", std::nextafter(*needed, 0.0), false},
                          {"exactly enough", *needed, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const OutageProbe probe = RunOutageProbe(in, outage, c.within);
        EXPECT_EQ(probe.recovered, c.recovers);
        EXPECT_EQ(probe.recovery_time, c.recovers ? needed : std::nullopt);
    }

    const SelfStart search = SearchSelfStart(in, {150, 600});
    ASSERT_EQ(search.finding, SelfStartFinding::Bracketed);
    EXPECT_LT(*search.critical_outage, outage);
    for (const OutageProbe &probe : search.probes) {
        if (probe.recovered) {
            EXPECT_LE(*probe.recovery_time, 150) << probe.outage;
        }
    }
}

// Catches an overflow taken for an answer: a probe that overflows (its state, or only its
// current) says nothing of the motor's recovery, so the search fails with the designed overflow
// instead of counting it as a probe that did not recover.
TEST(SelfStart, AProbeThatOverflowsFailsTheSearch) {
    const InputState cases[] = {With(InputState{}, {{"Hj", "1E-30"}, {"N", "1"}}),
                                With(InputState{}, {{"Rf", "0"}, {"Xsf", "-0.1"}})};
    for (const InputState &in : cases) {
        try {
            SearchSelfStart(in, {2000, 300});
            ADD_FAILURE() << "no failure";
        } catch (const RunFailure &failure) {
            EXPECT_EQ(failure.kind(), FailureKind::MotorEquations);
            EXPECT_EQ(failure.what(), std::string(messages::StepTooLarge));
        }
    }
}

// Catches inputs that fail silently: a field that does not convert, and a search whose longest
// probe would exceed the step budget, named before anything runs.
TEST(SelfStart, FailsOnItsInputs) {
    EXPECT_THROW(SearchSelfStart(With(InputState{}, {{"Xm", "x"}}), {}), RunFailure);
    SelfStartSettings tooLong;
    tooLong.within = 2e7;
    try {
        SearchSelfStart(With(InputState{}, {{"N", "10"}}), tooLong);
        ADD_FAILURE() << "no failure";
    } catch (const RunFailure &failure) {
        EXPECT_EQ(failure.kind(), FailureKind::Input);
        EXPECT_NE(std::string(failure.what()).find("--within"), std::string::npos);
    }
}

} // namespace

namespace {

// A probe that recovers but takes more than the rotor's capacity from hot is reported as
// overheated; with the thermal verdict it counts as not recovered, so the critical outage is
// the longest whose re-acceleration keeps within the capacity: every probe called recovered
// took at most the whole of it, and the critical outage is shorter than the speed's alone.
TEST(SelfStartThermal, AnOverheatingProbeLimitsTheCriticalOutage) {
    const InputState in =
        With(InputState{}, {{"Mc", "0,5"}, {"T1", "10"}, {"tLR_hot", "1"}});
    InputState steady = in;
    steady.start = StartKind::Steady;
    SelfStartSettings settings;
    const SelfStart speedOnly = SearchSelfStart(steady, settings);
    settings.thermal = true;
    const SelfStart thermal = SearchSelfStart(steady, settings);
    ASSERT_TRUE(speedOnly.critical_outage && thermal.critical_outage);
    EXPECT_LT(*thermal.critical_outage, *speedOnly.critical_outage - 10);
    EXPECT_TRUE(std::any_of(speedOnly.probes.begin(), speedOnly.probes.end(),
                            [](const OutageProbe &p) { return p.recovered && p.overheated; }));
    for (const OutageProbe &p : thermal.probes)
        if (p.recovered) {
            ASSERT_TRUE(p.capacity_used_hot);
            EXPECT_LE(*p.capacity_used_hot, 1);
        }
    // Without the stall times there is nothing to judge the heat by: refused by name.
    steady.tLR_hot.clear();
    try {
        SearchSelfStart(steady, settings);
        ADD_FAILURE() << "searched";
    } catch (const RunFailure &failure) {
        EXPECT_EQ(failure.keys().front(), "tLR_cold");
    }
}

} // namespace
