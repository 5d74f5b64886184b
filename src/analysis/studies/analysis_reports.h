// Each analysis' report as data: its lines and its tables in order, the numbers already written
// with the user's separator. The command line prints a report as text (ReportText); the windows
// show the same lines as labels and the same tables as sortable tables, so both say the same.
#pragma once

#include "bases.h"
#include "characteristic.h"
#include "studies/self_start.h"
#include "studies/step_check.h"
#include "studies/sweep.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

// How a line reads: plain, a good or a bad outcome, or the headline of the answer.
enum class ReportTone { Plain, Good, Bad, Headline };

struct ReportCell {
    std::string text;
    // What the cell sorts by in a window; NaN for a text that is no number.
    double value = std::numeric_limits<double>::quiet_NaN();
};

struct ReportTable {
    std::vector<std::string> headings;
    std::vector<std::vector<ReportCell>> rows;
};

// One item of a report: a line, or a table when `table` has headings.
struct ReportItem {
    std::string line;
    ReportTone tone = ReportTone::Plain;
    ReportTable table;
    bool IsTable() const { return !table.headings.empty(); }
};

struct AnalysisReport {
    std::vector<ReportItem> items;

    void Line(std::string text, ReportTone tone = ReportTone::Plain) {
        items.push_back({std::move(text), tone, {}});
    }
    ReportTable &Table(std::vector<std::string> headings) {
        items.push_back({{}, ReportTone::Plain, {std::move(headings), {}}});
        return items.back().table;
    }
    // The lines only, in order, without the tables.
    std::vector<std::string> Lines() const;
};

// The report as the terminal shows it: each line, and each table with its columns padded and
// indented by two blanks; every line ends with a line feed.
std::string ReportText(const AnalysisReport &report);

// slip: U,V axes, where the speed row is the slip's.
AnalysisReport StepCheckReport(const StepCheck &check, bool slip, char separator);
// With the bases (--si), the characteristic's table has its values in N·m, A and rpm too; the
// self-start search's times are in seconds beside the radians, and its table has the speeds,
// torques and currents in physical units beside the per-unit ones.
AnalysisReport CharacteristicReport(const Characteristic &c, char separator,
                                    const std::optional<Bases> &si = std::nullopt);
AnalysisReport SelfStartReport(const SelfStart &search, char separator,
                               const std::optional<Bases> &bases = std::nullopt);

// What a sweep did: rows run, how many failed and how, and the time it took.
struct SweepSummary {
    long rows = 0, ok = 0, overflow = 0, notStarted = 0, inputFailures = 0;
    int threads = 1;
    int jobs = 0; // the threads asked for (--jobs); 0: every core
    double seconds = 0;
    std::string csvPath; // "-": standard output; empty: nowhere (a window)

    void Count(std::string_view status); // a row's status
    void Count(const SweepRow &row) { Count(row.status); }
};
AnalysisReport SweepReport(const SweepSummary &summary, char separator);
