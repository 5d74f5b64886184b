#include "studies/sweep.h"

#include "characteristic.h"
#include "parameter_set.h"
#include "plain_run.h"
#include "run/messages.h"
#include "run_failure.h"
#include "studies/sweep_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The metrics of a run worked out over its plain run's recorded steps, each by its definition.
RunMetrics FromPlainRun(const InputState &in) {
    const std::vector<PlainStep> steps = PlainRunSteps(in);
    const ParameterSet p = ReadParameters(in);
    const double initialSpeed = ReadSpeedRatio(in); // А, В: the speed itself
    const double started = 0.95 * OperatingSpeed(p, in).value();
    RunMetrics m;
    m.peak_Me = m.min_Me = steps.front().Me;
    m.peak_Is = steps.front().Is;
    double before = initialSpeed;
    bool wentOff = false, startedBeforeT1 = initialSpeed >= started;
    if (startedBeforeT1)
        m.start_time = 0.0;
    for (const PlainStep &s : steps) {
        m.peak_Me = std::max(m.peak_Me, s.Me);
        m.min_Me = std::min(m.min_Me, s.Me);
        m.peak_Is = std::max(m.peak_Is, s.Is);
        if (s.start >= p.T1)
            m.min_speed_after_T1 = std::min(m.min_speed_after_T1.value_or(s.speed), s.speed);
        if (s.start < p.T1) {
            before = s.speed;
            startedBeforeT1 = startedBeforeT1 || s.speed >= started;
        }
        wentOff = wentOff || Interrupted(s.start, p);
        if (!m.recovery_time && s.start > p.T2 && before > 0 && s.speed >= 0.95 * before)
            m.recovery_time = s.t - p.T2;
        if (!m.start_time && s.speed >= started)
            m.start_time = s.t;
    }
    if (!wentOff || !startedBeforeT1)
        m.recovery_time.reset();
    m.notStartedBeforeT1 = wentOff && !startedBeforeT1;
    m.final_speed = steps.back().speed;
    m.final_Me = steps.back().Me;
    return m;
}

void ExpectSame(const RunMetrics &expected, const RunMetrics &actual) {
    EXPECT_EQ(expected.peak_Me, actual.peak_Me);
    EXPECT_EQ(expected.min_Me, actual.min_Me);
    EXPECT_EQ(expected.peak_Is, actual.peak_Is);
    EXPECT_EQ(expected.final_speed, actual.final_speed);
    EXPECT_EQ(expected.final_Me, actual.final_Me);
    EXPECT_EQ(expected.min_speed_after_T1, actual.min_speed_after_T1);
    EXPECT_EQ(expected.recovery_time, actual.recovery_time);
    EXPECT_EQ(expected.start_time, actual.start_time);
    EXPECT_EQ(expected.notStartedBeforeT1, actual.notStartedBeforeT1);
}

SweepSettings Grid(std::vector<SweepAxis> axes, int jobs = 0, int shard = 0, int shards = 1) {
    SweepSettings s;
    s.axes = std::move(axes);
    s.separator = ',';
    s.jobs = jobs;
    s.shardIndex = shard;
    s.shardCount = shards;
    return s;
}

std::vector<SweepRow> Rows(const InputState &base, const SweepSettings &settings) {
    std::vector<SweepRow> rows;
    RunSweep(base, settings, [&](const SweepRow &row) { rows.push_back(row); });
    return rows;
}

const InputState Base = With(InputState{}, {{"Tmax", "600"}});

// Catches rows that are not the plain runs of their values, or metrics not as defined: every
// row of a two-field grid equals, bit for bit, what its plain run with the values typed by
// hand gives, in grid order with the first field outer; a row whose motor had not started
// before T1 says so.
TEST(Sweep, RowsAreThePlainRunsInGridOrder) {
    const SweepSettings settings = Grid({{"Mc", 0.1, 0.5, 3}, {"T2", 260, 300, 2}});
    const std::vector<SweepRow> rows = Rows(Base, settings);
    const char *Mc[] = {"0,1", "0,3", "0,5"};
    const char *T2[] = {"260", "300"};
    ASSERT_EQ(rows.size(), 6u);
    ASSERT_TRUE(rows[0].metrics && rows[0].metrics->recovery_time && rows[0].metrics->start_time);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].index, long(i));
        EXPECT_EQ(SweepText(rows[i].values[0], ','), Mc[i / 2]);
        EXPECT_EQ(SweepText(rows[i].values[1], ','), T2[i % 2]);
        // Against Mc = 0,3 and 0,5 the motor has not started by T1: no recovery to measure.
        ASSERT_EQ(rows[i].status, i < 2 ? "ok" : "not_started");
        ExpectSame(FromPlainRun(With(Base, {{"Mc", Mc[i / 2]}, {"T2", T2[i % 2]}})),
                   *rows[i].metrics);
    }
}

// Catches rows that depend on the scheduling or shards that lose or repeat rows: one thread
// and two give the same lines in the same order, and three shards together are the whole.
TEST(Sweep, SameOnAnyThreadsAndShardsMakeTheWhole) {
    const std::vector<SweepAxis> axes = {{"Mc", 0.05, 0.6, 6}, {"Hj", 100, 200, 2}};
    std::vector<std::string> lines[2];
    for (int jobs : {1, 2})
        for (const SweepRow &row : Rows(Base, Grid(axes, jobs)))
            lines[jobs - 1].push_back(SweepCsvRow(row));
    ASSERT_EQ(lines[0].size(), 12u);
    EXPECT_EQ(lines[0], lines[1]);

    std::map<long, std::string> together;
    for (int shard = 0; shard < 3; ++shard)
        for (const SweepRow &row : Rows(Base, Grid(axes, 2, shard, 3))) {
            EXPECT_EQ(row.index % 3, shard);
            EXPECT_TRUE(together.emplace(row.index, SweepCsvRow(row)).second);
        }
    ASSERT_EQ(together.size(), 12u);
    for (const auto &[index, line] : together)
        EXPECT_EQ(line, lines[0][std::size_t(index)]);
}

// Catches a recovery measured for a motor that never ran, and a start time off the operating
// point: an outage at T1 = 50, before a start against Mc = 0,9 is over, gives no recovery and
// the status not_started; the same from the loaded steady state is ok and started at t = 0; a
// load above the breakdown torque has no start time at all.
TEST(Sweep, NotStartedBeforeTheOutage) {
    const InputState early = With(Base, {{"Mc", "0,9"}, {"T1", "50"}, {"T2", "60"}});
    const std::vector<SweepRow> rows = Rows(early, Grid({{"Tmax", 600, 600, 1}}));
    EXPECT_EQ(rows[0].status, "not_started");
    ASSERT_TRUE(rows[0].metrics);
    EXPECT_FALSE(rows[0].metrics->recovery_time);
    ExpectSame(FromPlainRun(With(early, {{"Tmax", "600"}})), *rows[0].metrics);

    InputState steady = early;
    steady.start = StartKind::Steady;
    const std::vector<SweepRow> fromSteady = Rows(steady, Grid({{"Tmax", 600, 600, 1}}));
    EXPECT_EQ(fromSteady[0].status, "ok");
    EXPECT_EQ(fromSteady[0].metrics->start_time, 0.0);
    EXPECT_TRUE(fromSteady[0].metrics->recovery_time);

    const RunMetrics stalled = MeasureRun(ReadProbe(With(Base, {{"Mc", "3"}})));
    EXPECT_FALSE(stalled.start_time);
}

// Catches a failed row that ends the sweep or is misnamed: a division by zero in the varied
// Hj names Hj, an N of 0 names N, an overflow says so, and the rows go on; a failure of the
// fixed inputs fails the sweep before it runs.
TEST(Sweep, FailedRowsSayWhy) {
    const std::vector<SweepRow> rows =
        Rows(With(Base, {{"Tmax", "100"}}), Grid({{"Hj", 0, 1e-30, 2}, {"N", 0, 6, 2}}));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].status, "N"); // the step is read before Hj is checked
    EXPECT_EQ(rows[1].status, "Hj");
    EXPECT_EQ(rows[2].status, "N");
    EXPECT_EQ(rows[3].status, "overflow");
    for (const SweepRow &row : rows)
        EXPECT_FALSE(row.metrics);
    EXPECT_EQ(SweepCsvRow(rows[3]), "1e-30,6,,,,,,,,,overflow,,,\n");

    EXPECT_THROW(Rows(With(Base, {{"r", "abc"}}), Grid({{"Mc", 0.1, 0.2, 2}})), RunFailure);
    EXPECT_THROW(Rows(With(Base, {{"Tmax", "1e9"}}), Grid({{"Mc", 0.1, 0.2, 2}})), RunFailure);
    const std::vector<SweepRow> budget = Rows(Base, Grid({{"Tmax", 100, 1e9, 2}}));
    EXPECT_EQ(budget[0].status, "ok");
    EXPECT_EQ(budget[1].status, "Tmax");
}

// Catches a sweep that runs without bounds or on values that are not numbers: a shard of more
// rows than SweepRowLimit, rows whose steps together exceed SweepStepLimit (varied or fixed
// Tmax; a first row that fails still counts the others), or ends so far apart that a value
// between them overflows, is refused before anything runs, naming the count and the limit. A
// shard brings a large grid within the limit, and rows that would fail (beyond the step budget
// of one run) take no steps.
TEST(Sweep, RefusedBeyondItsLimitsBeforeRunning) {
    struct Case {
        const char *what;
        InputState base;
        SweepSettings settings;
        const char *refusal; // in the message; empty when the sweep is within its limits
    };
    const InputState longRuns = With(Base, {{"Tmax", "2e7"}});
    const Case cases[] = {
        {"10^12 rows", Base, Grid({{"Mc", 0, 1, 1000000}, {"Hj", 100, 200, 1000000}}),
         "Серия из 1000000000000 расчетов больше предела — 100000 расчетов"},
        {"one row too many", Base, Grid({{"Mc", 0, 1, 100001}}), "Серия из 100001 расчетов"},
        {"a tenth of 10^6 rows", Base, Grid({{"Mc", 0, 1, 1000000}}, 0, 9, 10), ""},
        {"steps", Base, Grid({{"Tmax", 1e7, 2e7, 1000}}),
         "Серия из 1000 расчетов заняла бы 14323939071 шагов, больше предела — 10000000000 шагов"},
        {"steps of rows that run", Base, Grid({{"Tmax", 1e7, 1e9, 1000}}), ""},
        {"steps at a fixed Tmax", longRuns, Grid({{"Mc", 0, 1, 524}}),
         "Серия из 524 расчетов заняла бы 10007658746 шагов"},
        {"just within", longRuns, Grid({{"Mc", 0, 1, 523}}), ""},
        {"a first row that fails", longRuns, Grid({{"Hj", 0, 100, 525}}),
         "Серия из 525 расчетов заняла бы"},
        {"values overflow", Base, Grid({{"Mc", -1.7e308, 1.7e308, 5}}),
         "Поле «момент сопротивления» в серии: значение 2 из 5 между «-1,7e+308» и «1,7e+308»"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            CheckSweep(c.base, c.settings);
            EXPECT_STREQ(c.refusal, "") << "not refused";
        } catch (const RunFailure &failure) {
            EXPECT_EQ(failure.kind(), FailureKind::Input);
            EXPECT_NE(std::string(c.refusal), "") << failure.what();
            EXPECT_NE(std::string(failure.what()).find(c.refusal), std::string::npos)
                << failure.what();
        }
    }
}

// Catches a failure put on the wrong field: the fields a real failure of the inputs names, the
// one at fault first, among the varied ones only.
TEST(Sweep, FieldsNamedByAFailure) {
    struct Case {
        const char *key, *text;
        std::vector<SweepAxis> axes;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"r", "x", {{"Mc"}, {"r"}}, {"r"}},
        {"N", "0", {{"Pi"}, {"N"}}, {"N", "Pi"}}, // h = 2 * Pi / N
        {"Xm", "0", {{"Xs"}, {"n"}}, {"Xs"}},     // Xs, Xsf and Xm all 0: A11 = 0 / 0
        {"Hj", "0", {{"Mc"}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        InputState in = Base;
        FindInputField(c.key)->Text(in) = c.text;
        if (std::string(c.key) == "Xm")
            in.Text1[1] = in.Text1[3] = "0";
        try {
            ReadParameters(in);
            ADD_FAILURE() << "the inputs read";
        } catch (const RunFailure &failure) {
            EXPECT_EQ(FieldsNamed(failure, Grid(c.axes)), c.named);
        }
    }
}

// Catches values that miss their ends or read back as other numbers: the ends exactly, the
// values between as short as they read back, with the user's separator.
TEST(Sweep, ValuesAndTheirTexts) {
    const SweepAxis axis{"Mc", 0.1, 0.5, 5};
    const char *expected[] = {"0,1", "0,2", "0,3", "0,4", "0,5"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(SweepText(SweepValue(axis, i), ','), expected[i]);
    const SweepAxis third{"T2", 0, 1, 4};
    for (int i = 0; i < 4; ++i) {
        const std::string text = SweepText(SweepValue(third, i), '.');
        EXPECT_EQ(std::stod(text), SweepValue(third, i)) << text;
    }
    EXPECT_EQ(SweepValue({"Mc", 0.7, 0.9, 1}, 0), 0.7);
    EXPECT_EQ(SweepRowCount(Grid({{"Mc", 0, 1, 7}, {"T2", 0, 1, 3}})), 21);
    EXPECT_EQ(ShardRowCount(Grid({{"Mc", 0, 1, 7}, {"T2", 0, 1, 3}}, 0, 1, 4)), 5);
    EXPECT_EQ(ShardRowCount(Grid({{"Mc", 0, 1, 7}, {"T2", 0, 1, 3}}, 0, 3, 4)), 5);
    EXPECT_EQ(ShardRowCount(Grid({{"Mc", 0, 1, 2}}, 0, 3, 4)), 0);
}

// Catches a stop that is not heard: asked at once, the sweep ends with AnalysisStopped.
TEST(Sweep, Stops) {
    AnalysisControl stop;
    stop.stopRequested = [] { return true; };
    EXPECT_THROW(RunSweep(
                     Base, Grid({{"Mc", 0.1, 0.2, 4}}), [](const SweepRow &) {}, stop),
                 AnalysisStopped);
}

} // namespace
