#include "integration.h"
#include "run_failure.h"

#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A state whose results go into a fresh folder, with the inputs changed by the test.
struct TestRun {
    TempFolder folder;
    std::unique_ptr<CalculationState> s = std::make_unique<CalculationState>();
    TestRun() { s->resultsFolder = folder.path(); }

    IntegrationOutcome Go(const ProgressCallback &progress = {}) {
        ReadParameterSet(s->input, s->params, s->NextIndex);
        return Integrate(*s, s->params.h, s->params.NUr, s->NextIndex, s->params.Tmax, progress);
    }
    int Samples() const { return static_cast<int>(s->NextIndex) - 1; }
    std::string ResultsFile() const { return folder.file(s->input.Text1[14]); }
};

FailureKind FailureOf(TestRun &run) {
    try {
        run.Go();
    } catch (const RunFailure &f) {
        return f.kind();
    }
    ADD_FAILURE() << "the run did not fail";
    return FailureKind::NameplateEmpty;
}

// The defaults make 382 steps of h, the last ending just past Tmax; the file is left empty.
TEST(Integrate, DefaultRunRecords382Samples) {
    TestRun run;
    WriteBytes(run.ResultsFile(), "old results");
    EXPECT_EQ(run.Go(), IntegrationOutcome::Completed);
    const ResultSeries &Dat = run.s->Dat;
    const double h = run.s->params.h;
    EXPECT_EQ(run.s->NextIndex, 383);
    EXPECT_EQ(Dat.t[1], h);
    EXPECT_GT(Dat.t[382], 400);
    EXPECT_LE(Dat.t[382], 400 + h);
    EXPECT_NEAR(Dat.t[382], 400.03, 0.01);
    for (int i = 2; i <= 382; ++i)
        ASSERT_NEAR(Dat.t[i] - Dat.t[i - 1], h, 1e-9) << i;
    EXPECT_EQ(Dat.t[0], 0);
    EXPECT_EQ(Dat.t[383], 0);
    EXPECT_NEAR(Dat.Y5[1], 0, 0.01); // А, В: a speed, near 0 after the first step
    EXPECT_EQ(ReadBytes(run.ResultsFile()), "");
}

// The recorded level is the one at the start of each step: it lags the time by one step.
TEST(Integrate, RecordedSupplyLevelLagsByOneStep) {
    TestRun run;
    run.Go();
    const ResultSeries &Dat = run.s->Dat;
    for (int i = 1; i < run.s->NextIndex; ++i) {
        const double stepStart = Dat.t[i - 1];
        const double expected = (250 <= stepStart && stepStart <= 300) ? 0 : 1;
        ASSERT_EQ(Dat.Uc[i], expected) << "sample " << i;
    }
    EXPECT_EQ(Dat.Uc[239], 1); // its step started at 238 h = 249.23, before T1
    EXPECT_EQ(Dat.Uc[240], 0);
}

// Tmax below 0 makes no step; Tmax = 0 makes exactly one, recorded at t = h.
TEST(Integrate, TmaxAtAndBelowZero) {
    struct Case {
        const char *Tmax;
        int samples;
    };
    for (const Case &c : {Case{"-1", 0}, Case{"0", 1}}) {
        SCOPED_TRACE(c.Tmax);
        TestRun run;
        WriteBytes(run.ResultsFile(), "old results");
        run.s->input.Text1[13] = c.Tmax;
        run.Go();
        EXPECT_EQ(run.Samples(), c.samples);
        if (c.samples == 1) {
            EXPECT_EQ(run.s->Dat.t[1], run.s->params.h);
        }
        EXPECT_EQ(ReadBytes(run.ResultsFile()), "");
    }
}

// Past 30000 steps the run still reaches Tmax and counts on, but stores nothing more.
TEST(Integrate, RunPastCapacityKeepsTheFirst30000) {
    TestRun run;
    run.s->input.Text2 = "1000";
    run.s->input.Text1[13] = "200";
    run.s->Dat.t[30000] = -1;
    run.Go();
    const double h = run.s->params.h;
    const int steps = run.Samples();
    EXPECT_GT(steps, 30000);
    EXPECT_GT(steps * h, 200);
    EXPECT_LE((steps - 1) * h, 200 + 1e-6);
    EXPECT_NEAR(run.s->Dat.t[30000], 30000 * h, 1e-6);
}

// Nothing a run leaves behind changes the next one: equal inputs, equal series.
TEST(Integrate, EqualInputsGiveEqualSeriesWhateverCameBefore) {
    TestRun first, between;
    first.Go();
    between.s = std::make_unique<CalculationState>(*first.s);
    between.s->resultsFolder = between.folder.path();
    between.s->input.SelectCoordinates(true);
    between.s->input.Text1[13] = "600";
    between.Go();
    between.s->input = InputState{};
    between.Go();
    ASSERT_EQ(between.s->NextIndex, first.s->NextIndex);
    for (int i = 1; i < first.s->NextIndex; ++i) {
        ASSERT_EQ(between.s->Dat.t[i], first.s->Dat.t[i]) << i;
        ASSERT_EQ(between.s->Dat.Y5[i], first.s->Dat.Y5[i]) << i;
        ASSERT_EQ(between.s->Dat.Me[i], first.s->Dat.Me[i]) << i;
        ASSERT_EQ(between.s->Dat.I[i], first.s->Dat.I[i]) << i;
        ASSERT_EQ(between.s->Dat.Uc[i], first.s->Dat.Uc[i]) << i;
    }
}

// The two coordinate systems describe one transient: as the step shrinks, the U,V slip
// approaches one minus the А, В speed. At the coarse default step they differ visibly.
TEST(Integrate, SlipApproachesOneMinusSpeedAsTheStepShrinks) {
    double previous = 1e9;
    for (const char *N : {"6", "60", "600"}) {
        SCOPED_TRACE(N);
        TestRun ab, uv;
        ab.s->input.Text2 = uv.s->input.Text2 = N;
        ab.s->input.Text1[13] = uv.s->input.Text1[13] = "200";
        uv.s->input.SelectCoordinates(true);
        ab.Go();
        uv.Go();
        ASSERT_EQ(ab.Samples(), uv.Samples());
        double worst = 0;
        for (int i = 1; i <= ab.Samples(); ++i)
            worst = std::max(worst, std::abs(uv.s->Dat.Y5[i] - (1 - ab.s->Dat.Y5[i])));
        EXPECT_LT(worst, previous / 5);
        previous = worst;
        if (std::string(N) == "6") {
            EXPECT_GT(worst, 1e-3);
        }
    }
    EXPECT_LT(previous, 1e-4);
}

// U,V never integrates Y(6); А, В integrates the angle.
TEST(Integrate, SixthComponentOnlyInStationaryAxes) {
    TestRun uv, ab;
    uv.s->input.SelectCoordinates(true);
    uv.Go();
    ab.Go();
    EXPECT_EQ(uv.s->Y[6], 0);
    EXPECT_GT(ab.s->Y[6], 0);
    EXPECT_NEAR(uv.s->Dat.Y5[1], 1, 0.01); // a slip, near 1 after the first step
}

// An overflow in the equations (here Hj = 0 at the first evaluation) is the one designed
// failure, and the file opened for the run is left empty; no sample is recorded.
TEST(Integrate, OverflowLeavesTheFileEmpty) {
    for (const char *Hj : {"0", "1e-30"}) {
        SCOPED_TRACE(Hj);
        TestRun run;
        WriteBytes(run.ResultsFile(), "old results");
        run.s->input.Text1[5] = Hj;
        run.s->input.Text2 = "1";
        EXPECT_EQ(FailureOf(run), FailureKind::MotorEquations);
        EXPECT_EQ(ReadBytes(run.ResultsFile()), "");
        EXPECT_TRUE(std::isfinite(run.s->Dat.Y5[1]));
    }
}

// Inputs that fail before the file is opened leave the previous results as they were.
TEST(Integrate, InputFailuresLeaveTheFileUntouched) {
    struct Case {
        const char *what;
        void (*change)(InputState &);
    };
    const Case cases[] = {
        {"rated speed 0", [](InputState &in) { in.Text1[17] = "0"; }},
        {"initial speed text", [](InputState &in) { in.Text5 = "быстро"; }},
        {"negative step", [](InputState &in) { in.Text2 = "-6"; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestRun run;
        WriteBytes(run.ResultsFile(), "old results");
        c.change(run.s->input);
        EXPECT_EQ(FailureOf(run), FailureKind::Input);
        EXPECT_EQ(ReadBytes(run.ResultsFile()), "old results");
    }
}

// A file that cannot be created is a failure naming the path.
TEST(Integrate, UncreatableFileNamesThePath) {
    TestRun run;
    run.s->resultsFolder = run.folder.file("missing-folder");
    try {
        run.Go();
        FAIL() << "no failure";
    } catch (const RunFailure &f) {
        EXPECT_EQ(f.kind(), FailureKind::ResultsFile);
        EXPECT_NE(std::string(f.what()).find(run.folder.file("missing-folder/AD-REZ1.DAT")),
                  std::string::npos)
            << f.what();
    }
}

// The folder and the name are joined by exactly one '/', the name kept as typed.
TEST(ResultsFilePath, JoinsFolderAndName) {
    EXPECT_EQ(ResultsFilePath("/ab", "X.DAT"), "/ab/X.DAT");
    EXPECT_EQ(ResultsFilePath("/", "X.DAT"), "/X.DAT");
    EXPECT_EQ(ResultsFilePath("/home/u/", " a b.dat"), "/home/u/ a b.dat");
}

// The progress callback sees the time reached and can stop the run after a step.
TEST(Integrate, ProgressCallbackCanStopTheRun) {
    TestRun run;
    run.s->input.Text2 = "1000";
    run.s->input.Text1[13] = "100";
    double seen = 0;
    const auto outcome = run.Go([&](double t) {
        seen = t;
        return false;
    });
    EXPECT_EQ(outcome, IntegrationOutcome::Stopped);
    EXPECT_EQ(run.Samples(), ProgressInterval);
    EXPECT_EQ(seen, run.s->Dat.t[ProgressInterval]);
}

} // namespace
