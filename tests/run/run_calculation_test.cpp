#include "run_calculation.h"

#include "graph_surface.h"
#include "run/messages.h"
#include "run_failure.h"

#include "../support/file_size_limit.h"
#include "../support/temp_folder.h"
#include "../support/text_counts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Every window step as a line of text, with the number of graph lines drawn at the steps
// where the graph's progress shows.
class RecordingHooks : public RunHooks {
public:
    explicit RecordingHooks(const GraphSurface &graph) : graph_(graph) {}

    std::vector<std::string> steps;
    std::string timing; // Text4 as the run leaves it
    std::string table;
    std::function<void()> onFirstDispatch;
    bool stopIntegration = false;
    std::vector<std::string> pending; // every ResultsPending in turn
    std::size_t linesWhenShown = 0;

    void ClearTimingBox() override {
        steps.push_back("ClearTimingBox");
        timing.clear();
    }
    void ClearTable() override { steps.push_back("ClearTable"); }
    void CloseWindows() override { steps.push_back("CloseWindows" + Lines()); }
    void BeginWaiting() override { steps.push_back("BeginWaiting" + Lines()); }
    void SetCaption(std::string_view caption) override {
        steps.push_back("SetCaption " + std::string(caption) + Lines());
    }
    void ShowGraph() override {
        steps.push_back("ShowGraph" + Lines());
        linesWhenShown = graph_.Lines().size();
    }
    void AppendTiming(std::string_view text) override {
        steps.push_back("AppendTiming");
        timing += text;
    }
    void DispatchPendingEvents() override {
        steps.push_back("DispatchPendingEvents");
        if (onFirstDispatch)
            std::exchange(onFirstDispatch, nullptr)();
    }
    void SetTableText(std::string_view text) override {
        steps.push_back("SetTableText");
        table = text;
    }
    void ShowTable() override { steps.push_back("ShowTable"); }
    void EndWaiting() override { steps.push_back("EndWaiting"); }
    void AllowPrinting() override { steps.push_back("AllowPrinting"); }
    void ResultsPending(std::string_view temporary) override { pending.emplace_back(temporary); }
    ProgressCallback Progress(double, double) override {
        if (!stopIntegration)
            return {};
        return [](double) { return false; };
    }

private:
    std::string Lines() const {
        const std::size_t n = graph_.Lines().size();
        return n == 0 ? " (no lines)" : " (lines)";
    }
    const GraphSurface &graph_;
};

// Readings of seconds since midnight in the order the run takes them.
class ScriptedClock : public RunClock {
public:
    explicit ScriptedClock(std::deque<float> readings) : readings_(std::move(readings)) {}
    float SecondsSinceMidnight() const override {
        if (readings_.empty())
            return last_;
        last_ = readings_.front();
        readings_.pop_front();
        return last_;
    }
    std::tm Now() const override { return std::tm{}; }

private:
    mutable std::deque<float> readings_;
    mutable float last_ = 0;
};

// The names in a folder, sorted: a temporary left behind shows here.
std::vector<std::string> Names(const TempFolder &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One run's state, results folder, graph and recorded hooks.
struct TestRun {
    TempFolder folder;
    std::unique_ptr<CalculationState> s = std::make_unique<CalculationState>();
    GraphSurface graph;
    RecordingHooks hooks{graph};
    TestRun() { s->resultsFolder = folder.path(); }

    RunOutcome Go(const RunClock &clock = ScriptedClock({})) {
        return RunCalculation(*s, graph, hooks, clock);
    }
    std::string File() const { return ReadBytes(folder.file(s->input.Text1[14])); }
    // Runs and returns the failure it must throw.
    RunFailure Failure() {
        try {
            Go();
        } catch (const RunFailure &f) {
            return f;
        }
        ADD_FAILURE() << "the run did not fail";
        return RunFailure(FailureKind::Input, "");
    }
};

// Catches a window step out of order or missing: the grid is drawn before the hourglass and
// the curves after the graph is shown; pending events pass at the writer's start (before the
// table text is set) and once after the table is shown.
TEST(RunCalculation, WindowStepsInOrder) {
    TestRun run;
    const RunOutcome outcome = run.Go();
    const std::vector<std::string> expected = {
        "ClearTimingBox",
        "ClearTable",
        "CloseWindows (no lines)",
        "BeginWaiting (lines)",
        "SetCaption ...подождите идет расчет. (lines)",
        "ClearTable",
        "ShowGraph (lines)",
        "AppendTiming",
        "SetCaption Расчет окончен! (lines)",
        "AppendTiming",
        "DispatchPendingEvents",
        "SetTableText",
        "ShowTable",
        "DispatchPendingEvents",
        "AppendTiming",
        "EndWaiting",
        "AppendTiming",
        "AllowPrinting",
    };
    EXPECT_EQ(run.hooks.steps, expected);
    EXPECT_EQ(outcome.integration, IntegrationOutcome::Completed);
    EXPECT_EQ(outcome.resultsPath, run.folder.file("AD-REZ1.DAT"));
    EXPECT_EQ(CountOf(run.File(), "\r\n"), 19u + 1 + 2 * 382);
    EXPECT_EQ(CountOf(run.hooks.table, "\r\n"), 19u + 38);
}

// Catches the grid and the curves drawn at the wrong moment: the grid alone when the graph
// is shown, hundreds more lines once the curves are drawn.
TEST(RunCalculation, CurvesFollowTheGrid) {
    TestRun run;
    run.Go();
    EXPECT_GT(run.hooks.linesWhenShown, 0u);
    EXPECT_GT(run.graph.Lines().size(), run.hooks.linesWhenShown + 300);
}

// Catches wrong timing texts, a line break after the last line, the wrong reading subtracted,
// and a negative time for a run across midnight.
TEST(RunCalculation, TimingLines) {
    struct Case {
        const char *what;
        std::deque<float> readings; // t0, line 1, ts, line 2, ts, line 3, line 4
        char separator;
        const char *text;
    };
    const std::array cases = {
        Case{"plain",
             {100, 100.546875f, 101, 113.1f, 113.5f, 113.75f, 114},
             ',',
             "расчет занял: 0,546875 сек.\r\n  графика:12,1 сек.\r\n  таблицы:0,25 сек.\r\n"
             "всего затрачено:14 сек."},
        Case{"across midnight",
             {86399.5f, 0.25f, 0.25f, 0.5f, 86399.75f, 0.125f, 1},
             '.',
             "расчет занял: 0.75 сек.\r\n  графика:0.25 сек.\r\n  таблицы:0.375 сек.\r\n"
             "всего затрачено:1.5 сек."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestRun run;
        run.s->decimalSeparator = c.separator;
        run.s->input.Text1[13] = "-1"; // nothing to integrate: the clock alone matters
        run.Go(ScriptedClock(c.readings));
        EXPECT_EQ(run.hooks.timing, c.text);
    }
    EXPECT_EQ(ElapsedSeconds(10, 10), 0);
    EXPECT_EQ(ElapsedSeconds(86399, 1), 2);
}

// Catches the nameplate check testing for blanks instead of the empty text, or running on:
// an empty field stops the run at the nameplate check, leaving the parameter set, the header
// and the results file as they were.
TEST(RunCalculation, EmptyNameplateFieldStopsBeforeReading) {
    for (int field : {15, 16, 17}) {
        SCOPED_TRACE(field);
        TestRun run;
        WriteBytes(run.folder.file("AD-REZ1.DAT"), "old results");
        run.s->OutText = "old header";
        run.s->input.Text1[field] = "";
        run.s->input.Text1[0] = "5";
        const RunFailure f = run.Failure();
        EXPECT_EQ(f.kind(), FailureKind::NameplateEmpty);
        EXPECT_EQ(f.what(), messages::NameplateEmpty);
        EXPECT_EQ(run.hooks.steps, (std::vector<std::string>{"ClearTimingBox", "ClearTable"}));
        EXPECT_EQ(run.s->params.r, 0);
        EXPECT_EQ(run.s->OutText, "old header");
        EXPECT_EQ(run.File(), "old results");
    }
    TestRun blank;
    blank.s->input.Text1[16] = " ";
    blank.Go();
    EXPECT_NE(blank.File().find("U\xED= \xC2\r\n"), std::string::npos); // "Uн= В" in Windows-1251
}

// Catches a failure that leaves the wait pointer behind, runs on past its phase, or touches the
// results file: every failure, before the file is started or after (an overflow in the motor
// equations), leaves the previous file as it was and no temporary beside it.
TEST(RunCalculation, FailuresStopAtTheirStep) {
    struct Case {
        const char *what;
        void (*change)(InputState &);
        FailureKind kind;
        bool hourglassShown;
    };
    const std::array cases = {
        Case{"field not a number", [](InputState &in) { in.Text1[0] = "abc"; }, FailureKind::Input,
             false},
        Case{"Hj = 0", [](InputState &in) { in.Text1[5] = "0"; }, FailureKind::Input, false},
        Case{"initial speed not a number", [](InputState &in) { in.Text5 = "быстро"; },
             FailureKind::Input, true},
        Case{"a step too small for t to grow", [](InputState &in) { in.Text1[11] = "1e-20"; },
             FailureKind::Input, true},
        Case{"results file is a folder", [](InputState &in) { in.Text1[14] = "folder"; },
             FailureKind::ResultsFile, true},
        Case{"step too large",
             [](InputState &in) {
                 in.Text1[5] = "1E-30";
                 in.Text2 = "1";
             },
             FailureKind::MotorEquations, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestRun run;
        WriteBytes(run.folder.file("AD-REZ1.DAT"), "old results");
        std::filesystem::create_directory(run.folder.file("folder"));
        c.change(run.s->input);
        const RunFailure f = run.Failure();
        EXPECT_EQ(f.kind(), c.kind);
        EXPECT_EQ(ReadBytes(run.folder.file("AD-REZ1.DAT")), "old results");
        EXPECT_EQ(Names(run.folder), (std::vector<std::string>{"AD-REZ1.DAT", "folder"}));
        const auto &steps = run.hooks.steps;
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "ShowGraph (lines)"), 0);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "EndWaiting"), c.hourglassShown ? 1 : 0);
        if (c.hourglassShown) {
            EXPECT_EQ(steps.back(), "EndWaiting");
        }
        if (!run.hooks.pending.empty()) {
            EXPECT_EQ(run.hooks.pending.back(), "");
        }
    }
}

// Catches a results file that cannot be written passing silently, stopping the run early, or
// destroying the previous file: every phase runs (table shown, four timing lines, print
// enabled), the outcome names the path, and the previous file stays. Files limited in size
// fail the writes as a full disk would, for root too.
TEST(RunCalculation, UnwritableResultsReportedAfterEveryPhase) {
    TestRun run;
    const std::string path = run.folder.file("AD-REZ1.DAT");
    WriteBytes(path, "old results");
    const std::string summary = WithFileSizeLimit(8192, [&run] {
        const RunOutcome outcome = run.Go();
        return outcome.resultsFailure.value_or("written") + "|" + run.hooks.steps.back() + "|" +
               std::to_string(CountOf(run.hooks.timing, " сек.")) + "|" +
               std::to_string(CountOf(run.hooks.table, "\r\n"));
    });
    EXPECT_EQ(summary, messages::ResultsFileCannotBeWritten(path, std::strerror(EFBIG)) +
                           "|AllowPrinting|4|57");
    EXPECT_EQ(ReadBytes(path), "old results");
    EXPECT_EQ(Names(run.folder), std::vector<std::string>{"AD-REZ1.DAT"});
}

// Catches a front end left without the run's temporary (it could not remove it when it ends
// the process at once) or told of one that is gone: the path comes when the file is started,
// while the temporary exists, and "" once it has been renamed.
TEST(RunCalculation, TheTemporaryIsToldWhileTheRunHoldsIt) {
    TestRun run;
    bool existedAtTheWriter = false;
    run.hooks.onFirstDispatch = [&run, &existedAtTheWriter] {
        ASSERT_EQ(run.hooks.pending.size(), 1u);
        existedAtTheWriter = std::filesystem::exists(run.hooks.pending[0]);
    };
    run.Go();
    EXPECT_TRUE(existedAtTheWriter);
    ASSERT_EQ(run.hooks.pending.size(), 2u);
    EXPECT_EQ(std::filesystem::path(run.hooks.pending[0]).parent_path(),
              std::filesystem::path(run.folder.path()));
    EXPECT_EQ(run.hooks.pending[1], "");
    EXPECT_EQ(Names(run.folder), std::vector<std::string>{"AD-REZ1.DAT"});
}

// Catches two runs on one results file mixing their rows (one's header, the other's rows, a
// row cut in half) or leaving it empty for a reader: two runs at once, many times over, each
// time leave one run's file whole, and a reader meanwhile sees only whole files.
TEST(RunCalculation, ConcurrentRunsLeaveOneWholeFile) {
    TempFolder shared;
    const auto runOnce = [&shared](const char *Tmax) {
        auto s = std::make_unique<CalculationState>();
        s->resultsFolder = shared.path();
        s->input.Text1[13] = Tmax;
        GraphSurface graph;
        RunHooks quiet;
        const RunOutcome outcome = RunCalculation(*s, graph, quiet, ScriptedClock({}));
        EXPECT_FALSE(outcome.resultsFailure) << *outcome.resultsFailure;
    };
    const std::string path = shared.file("AD-REZ1.DAT");
    runOnce("200");
    const std::string shorter = ReadBytes(path);
    runOnce("400");
    const std::string longer = ReadBytes(path);
    ASSERT_NE(shorter, longer);

    std::atomic<bool> running = true;
    std::atomic<int> reads = 0, mixed = 0;
    std::thread reader([&] {
        while (running) {
            const std::string seen = ReadBytes(path);
            mixed += seen != shorter && seen != longer;
            ++reads;
        }
    });
    int torn = 0;
    for (int trial = 0; trial < 30; ++trial) {
        std::thread first(runOnce, "200");
        std::thread second(runOnce, "400");
        first.join();
        second.join();
        const std::string file = ReadBytes(path);
        torn += file != shorter && file != longer;
    }
    running = false;
    reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    EXPECT_EQ(Names(shared), std::vector<std::string>{"AD-REZ1.DAT"});
}

// Catches the print step read before the writer's event point.
TEST(RunCalculation, EditsAtTheEventPointCount) {
    TestRun run;
    run.hooks.onFirstDispatch = [&run] { run.s->input.Text3 = "100"; };
    run.Go();
    EXPECT_EQ(CountOf(run.hooks.table, "\r\n"), 19u + 3);
}

// Catches a stopped integration that loses what it computed or claims to be complete: the
// samples so far are written, and the caption says the run was stopped.
TEST(RunCalculation, StoppedRunKeepsItsSamples) {
    TestRun run;
    run.hooks.stopIntegration = true;
    run.s->input.Text2 = "1000";
    const RunOutcome outcome = run.Go();
    EXPECT_EQ(outcome.integration, IntegrationOutcome::Stopped);
    EXPECT_EQ(CountOf(run.File(), "\r\n"), 19u + 1 + 2 * ProgressInterval);
    const auto &steps = run.hooks.steps;
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "SetCaption Расчет прерван (lines)"), 1);
    EXPECT_EQ(steps.back(), "AllowPrinting");
}

} // namespace
