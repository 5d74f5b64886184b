/*
 * Builds the text reports of the step check, the characteristic, the self-start search and the
 * sweep, and renders any report as plain text. Each report function adds lines, some with a tone,
 * and tables to an AnalysisReport through Line and Table. The words come from report_texts
 * patterns filled with numbers written with the caller's decimal separator. A cell keeps its text
 * and, where it has one, the number behind it. ReportText then walks the items in order and pads
 * tables by TableText; Lines keeps only the lines. SweepSummary::Count tallies row statuses that
 * SweepReport turns into one summary line.
 */
#include "studies/analysis_reports.h"

#include "analyses/report_texts.h"
#include "help/cli_messages.h"
#include "numbers/fill_in.h"
#include "numbers/number_format.h"
#include "physical_units.h"
#include "analyses/thermal_texts.h"
#include "run/messages.h"
#include "studies/analysis_results.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace rt = report_texts;

namespace {

// Characters of a UTF-8 text, a Cyrillic letter counting as one.
std::size_t Characters(const std::string &text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter adds
    // one and an ASCII byte adds one.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A column's width is the widest of its heading and its cells; a row shorter than the headings
// only skips the columns it lacks.
std::string TableText(const ReportTable &table) {
    std::vector<std::size_t> widths(table.headings.size());
    for (std::size_t c = 0; c < widths.size(); ++c) {
        widths[c] = Characters(table.headings[c]);
        for (const auto &row : table.rows)
            if (c < row.size())
                widths[c] = std::max(widths[c], Characters(row[c].text));
    }
    // The line opens with one space, each cell adds a space and its text, and every cell but the
    // last is padded to its column's width plus one. With width 5, "ab" gives "  ab    ", so
    // columns stand at least two spaces apart and no line ends in spaces.
    const auto lineOf = [&](auto cellText, std::size_t cells) {
        std::string line = " ";
        for (std::size_t c = 0; c < cells; ++c) {
            const std::string text = cellText(c);
            line += " " + text;
            if (c + 1 < cells)
                line += std::string(widths[c] - Characters(text) + 1, ' ');
        }
        return line + "\n";
    };
    std::string text =
        lineOf([&](std::size_t c) { return table.headings[c]; }, table.headings.size());
    for (const auto &row : table.rows)
        text += lineOf([&](std::size_t c) { return row[c].text; }, row.size());
    return text;
}

// The cell's text is Format4's rendering, and its number is the exact value, not the rounded text.
ReportCell Number4(double value, char sep) {
    return {Format4(value, sep), value};
}

// A cell of text alone, with no number behind it.
ReportCell Words(std::string_view text) {
    return {std::string(text)};
}

// A difference as a share of its quantity's range, in percent.
ReportCell Percent(const QuantityDifference &d, char sep) {
    // An infinite share is written as the rt::Infinite word but keeps infinity as its number. A
    // finite share of 0.0123 becomes the text of 1,23 per cent and the number 1.23.
    const double share = ShareOfRange(d);
    if (std::isinf(share))
        return {std::string(rt::Infinite), share};
    return {FillIn(rt::PercentOf, {FormatFixed(100 * share, 2, sep)}), 100 * share};
}

// A value the user typed (a time, a duration): as short as it reads back.
std::string Typed(double value, char sep) {
    return SweepText(value, sep);
}

// The speed row is named as slip when the caller reports slip instead of speed.
std::string_view RowOf(ComparedQuantity q, bool slip) {
    switch (q) {
    case ComparedQuantity::Speed:
        return slip ? rt::RowSlip : rt::RowSpeed;
    case ComparedQuantity::Me:
        return rt::RowTorque;
    case ComparedQuantity::Is:
        break;
    }
    // Reached for the current and for any value the switch does not name.
    return rt::RowCurrent;
}

// A value in physical units, the number sorting by itself.
ReportCell Physical(double value, char sep) {
    return {FormatPhysical(value, sep), value};
}

// The same with its unit ("1234 Н·м"), for a column of values of different units.
ReportCell WithUnit(std::string_view pattern, double value, char sep) {
    return {FillIn(pattern, {FormatPhysical(value, sep)}), value};
}

// The line that says which bases the physical units stand on.
std::string BasesLine(const Bases &b, char sep) {
    // f = ω_b / 2π, which the division may miss by the last bit: rounded to nine decimals, it
    // reads as typed ("50", "59,5").
    const double f = std::round(b.omega_b / (2 * std::numbers::pi) * 1e9) / 1e9;
    return FillIn(rt::PhysicalBases, {SweepText(f, sep), FormatPhysical(b.omega_b, sep),
                                      FormatPhysical(b.n_sync_rpm, sep),
                                      FormatPhysical(b.M_b_Nm, sep), FormatPhysical(b.I_b_A, sep)});
}

// Copies the column words into owned strings for a table's heading row.
std::vector<std::string> Headings(std::span<const std::string_view> words) {
    return {words.begin(), words.end()};
}

// The order of the compared quantities in both tables: speed, torque, current.
constexpr ComparedQuantity Compared[] = {ComparedQuantity::Speed, ComparedQuantity::Me,
                                         ComparedQuantity::Is};

// One row per comparison made, coarser and finer N as numbers, then the three differences in
// Compared order, then that comparison's own verdict.
void AddRefinement(AnalysisReport &r, const StepCheck &check, char sep) {
    r.Line(std::string(rt::RefinementHeading));
    ReportTable &table = r.Table(Headings(rt::RefinementColumns));
    for (const StepComparison &c : check.comparisons) {
        std::vector<ReportCell> row = {{std::to_string(c.N), double(c.N)},
                                       {std::to_string(c.finerN), double(c.finerN)}};
        for (ComparedQuantity q : Compared)
            row.push_back(Percent(DifferenceOf(c, q), sep));
        row.push_back(Words(c.Passes() ? rt::StepSufficient : rt::StepTooCoarse));
        table.rows.push_back(std::move(row));
    }
}

} // namespace

// The report's lines in order, with every table left out.
std::vector<std::string> AnalysisReport::Lines() const {
    std::vector<std::string> lines;
    for (const ReportItem &item : items)
        if (!item.IsTable())
            lines.push_back(item.line);
    return lines;
}

// A line gets its newline here, while TableText already ends each table line with one.
std::string ReportText(const AnalysisReport &report) {
    std::string text;
    for (const ReportItem &item : report.items)
        text += item.IsTable() ? TableText(item.table) : item.line + "\n";
    return text;
}

AnalysisReport StepCheckReport(const StepCheck &check, bool slip, char sep) {
    AnalysisReport r;
    // With no comparison recorded, the finer N is stated as twice N, as CheckStep's first stage
    // takes it: N = 100 gives 200.
    const int finerN = check.comparisons.empty() ? 2 * check.N : check.comparisons.front().finerN;
    r.Line(FillIn(rt::StepCheckRuns,
                  {std::to_string(check.N), Format4(check.h, sep), std::to_string(finerN)}));
    // Says whether any grid step fell within the interruption and, if so, where the stepped
    // interruption began and ended beside the typed T1 and T2.
    if (check.interruption)
        r.Line(FillIn(rt::InterruptionLanded, {Format4(check.interruption->start, sep),
                                               Format4(check.interruption->end, sep),
                                               Typed(check.T1, sep), Typed(check.T2, sep)}));
    else
        r.Line(FillIn(rt::InterruptionMissed, {Typed(check.T1, sep), Typed(check.T2, sep)}));
    r.Line(FillIn(rt::LargestDifferences, {std::to_string(check.N)}));
    ReportTable &table = r.Table(Headings(rt::DifferenceColumns));
    // The differences come only from the first comparison, the checked N against its double; with
    // none, the table keeps its headings only.
    if (!check.comparisons.empty())
        for (ComparedQuantity q : Compared) {
            const QuantityDifference &d = DifferenceOf(check.comparisons.front(), q);
            table.rows.push_back({Words(RowOf(q, slip)), Number4(d.max, sep), Number4(d.t, sep),
                                  Number4(d.range, sep), Percent(d, sep)});
        }
    r.Line(FillIn(rt::Verdict,
                  {std::string(check.sufficient ? rt::StepSufficient : rt::StepTooCoarse)}),
           check.sufficient ? ReportTone::Good : ReportTone::Bad);
    // The refinement table is shown only when the checked N failed, since a pass ends the search
    // at the first stage.
    if (!check.sufficient)
        AddRefinement(r, check, sep);
    // Without a recommended N, the line names what ended the search: the N limit, or otherwise the
    // step budget.
    if (check.recommendedN)
        r.Line(FillIn(rt::Recommended, {std::to_string(*check.recommendedN)}));
    else
        r.Line(std::string(check.end == RefinementEnd::NLimit ? rt::NoNLimit : rt::NoNBudget));
    return r;
}

AnalysisReport CharacteristicReport(const Characteristic &c, char sep,
                                    const std::optional<Bases> &si) {
    AnalysisReport r;
    r.Line(std::string(rt::CharacteristicIntro));
    if (si)
        r.Line(BasesLine(*si, sep));
    // The physical column exists only when bases are given, and row adds its cells to match.
    ReportTable &table = r.Table(si ? Headings(rt::SiValueColumns) : Headings(rt::ValueColumns));
    // Each row's physical value: its unit's pattern and the value in that unit; a slip, a
    // share of synchronous speed in any units, is the same there.
    struct InUnits {
        std::string_view pattern;
        double value = 0;
    };
    // Without a physical value, as for a slip, the physical column repeats the per-unit number.
    const auto row = [&](std::string_view name, double value, std::optional<InUnits> physical) {
        table.rows.push_back({Words(name), Number4(value, sep)});
        if (si)
            table.rows.back().push_back(physical ? WithUnit(physical->pattern, physical->value, sep)
                                                 : Number4(value, sep));
    };
    // Without bases the unit lambdas still compute on a default Bases, but row drops their result.
    const Bases b = si.value_or(Bases{});
    // Speed is 1 − slip of synchronous speed: a slip of 0,04 reads as 0,96 per unit before
    // conversion.
    const auto speed = [&](double slip) { return InUnits{rt::InRpm, Rpm(b, 1 - slip)}; };
    const auto torque = [&](double Me) { return InUnits{rt::InNewtonMetres, NewtonMetres(b, Me)}; };
    const auto current = [&](double Is) { return InUnits{rt::InAmperes, Amperes(b, Is)}; };
    row(rt::RowBreakdownSlip, c.s_k, std::nullopt);
    row(rt::RowBreakdownSpeed, 1 - c.s_k, speed(c.s_k));
    row(rt::RowBreakdownTorque, c.Me_max, torque(c.Me_max));
    row(rt::RowStartingTorque, c.Me_start, torque(c.Me_start));
    row(rt::RowStartingCurrent, c.Is_start, current(c.Is_start));
    if (c.operating_point) {
        const OperatingPoint &op = *c.operating_point;
        row(rt::RowOperatingSlip, op.slip, std::nullopt);
        row(rt::RowOperatingSpeed, 1 - op.slip, speed(op.slip));
        row(rt::RowOperatingTorque, op.Me, torque(op.Me));
        row(rt::RowOperatingCurrent, op.Is, current(op.Is));
    } else {
        // A row of words in place of the four operating-point rows, with a matching word in the
        // physical column.
        table.rows.push_back({Words(rt::NoOperatingPoint), Words(rt::NoOperatingPointValue)});
        if (si)
            table.rows.back().push_back(Words(rt::NoPhysicalValue));
    }
    if (c.starts)
        r.Line(std::string(rt::MotorStarts), ReportTone::Good);
    else
        r.Line(FillIn(rt::MotorStalls, {Format4(c.stall_speed.value_or(0), sep)}), ReportTone::Bad);
    return r;
}

namespace {

// The headline; with the bases, each time in seconds beside its radians.
void AddSelfStartHeadline(AnalysisReport &r, const SelfStart &s, const std::optional<Bases> &b,
                          char sep) {
    // Dereferences the bases, so it is called only in branches that test b first.
    const auto seconds = [&](double radians) { return FormatPhysical(Seconds(*b, radians), sep); };
    switch (s.finding) {
    case SelfStartFinding::Bracketed: {
        // A bracketed finding reads both outages unchecked, taking them as set.
        const double critical = *s.critical_outage, failing = *s.first_failing_outage;
        r.Line(b ? FillIn(rt::CriticalOutageSi,
                          {Format4(critical, sep), seconds(critical), Format4(failing, sep),
                           seconds(failing), Format4(s.h, sep), seconds(s.h)})
                 : FillIn(rt::CriticalOutage,
                          {Format4(critical, sep), Format4(failing, sep), Format4(s.h, sep)}),
               ReportTone::Headline);
        break;
    }
    case SelfStartFinding::FailsWithoutOutage:
        r.Line(std::string(rt::FailsWithoutOutage), ReportTone::Headline);
        break;
    case SelfStartFinding::RecoversAtMaximum:
        // Reports the largest outage searched, written as typed.
        r.Line(b ? FillIn(rt::RecoversAtMaximumSi, {Typed(s.maxOutage, sep), seconds(s.maxOutage)})
                 : FillIn(rt::RecoversAtMaximum, {Typed(s.maxOutage, sep)}),
               ReportTone::Headline);
        break;
    }
}

// Whether the probe recovered, and that its rotor overheated when it did.
ReportCell RecoveredCell(const OutageProbe &p) {
    const std::string_view word = p.recovered ? rt::Yes : rt::No;
    if (!p.overheated)
        return Words(word);
    // An overheated rotor adds its word after a comma, and the cell has no number.
    return {std::string(word) + ", " + std::string(thermal_texts::Overheats)};
}

// The cells follow the order of rt::ProbeColumns, and a probe that never recovered shows the
// NotReached word for its recovery time.
std::vector<ReportCell> ProbeRow(const OutageProbe &p, char sep) {
    return {Number4(p.outage, sep),
            RecoveredCell(p),
            Number4(p.min_speed, sep),
            p.recovery_time ? Number4(*p.recovery_time, sep) : Words(rt::NotReached),
            Number4(p.peak_Me_after_reclosing, sep),
            Number4(p.peak_Is_after_reclosing, sep)};
}

// The probe's row with each value in physical units beside its per-unit one.
std::vector<ReportCell> ProbeRow(const OutageProbe &p, const Bases &b, char sep) {
    // Each per-unit cell is followed by its physical value, and a missing recovery time puts
    // NotReached in both of its cells.
    return {Number4(p.outage, sep),
            Physical(Seconds(b, p.outage), sep),
            RecoveredCell(p),
            Number4(p.min_speed, sep),
            Physical(Rpm(b, p.min_speed), sep),
            p.recovery_time ? Number4(*p.recovery_time, sep) : Words(rt::NotReached),
            p.recovery_time ? Physical(Seconds(b, *p.recovery_time), sep) : Words(rt::NotReached),
            Number4(p.peak_Me_after_reclosing, sep),
            Physical(NewtonMetres(b, p.peak_Me_after_reclosing), sep),
            Number4(p.peak_Is_after_reclosing, sep),
            Physical(Amperes(b, p.peak_Is_after_reclosing), sep)};
}

} // namespace

AnalysisReport SelfStartReport(const SelfStart &s, char sep, const std::optional<Bases> &bases) {
    AnalysisReport r;
    AddSelfStartHeadline(r, s, bases, sep);
    // The speed before the interruption is read from the first probe, and is 0 when there are no
    // probes.
    const double speedBefore = s.probes.empty() ? 0 : s.probes.front().speedBefore;
    if (bases) {
        const Bases &b = *bases;
        r.Line(FillIn(rt::SelfStartQuestionSi,
                      {Typed(s.T1, sep), FormatPhysical(Seconds(b, s.T1), sep),
                       Typed(s.within, sep), FormatPhysical(Seconds(b, s.within), sep),
                       Format4(speedBefore, sep), FormatPhysical(Rpm(b, speedBefore), sep)}));
        r.Line(BasesLine(b, sep));
    } else {
        r.Line(FillIn(rt::SelfStartQuestion,
                      {Typed(s.T1, sep), Typed(s.within, sep), Format4(speedBefore, sep)}));
    }
    r.Line(std::string(rt::SearchAssumption));
    ReportTable &table = r.Table(bases ? Headings(rt::ProbeColumnsSi) : Headings(rt::ProbeColumns));
    for (const OutageProbe &p : s.probes)
        table.rows.push_back(bases ? ProbeRow(p, *bases, sep) : ProbeRow(p, sep));
    return r;
}

// Every call counts a row, and any status other than ok, overflow or not started counts as an
// input failure.
void SweepSummary::Count(std::string_view status) {
    ++rows;
    if (status == StatusOk)
        ++ok;
    else if (status == StatusOverflow)
        ++overflow;
    else if (status == StatusNotStarted)
        ++notStarted;
    else
        ++inputFailures;
}

AnalysisReport SweepReport(const SweepSummary &s, char sep) {
    AnalysisReport r;
    std::string line =
        FillIn(rt::SweepDone, {std::to_string(s.rows), std::to_string(s.threads),
                               FormatFixed(s.seconds, 1, sep), std::to_string(s.ok)});
    if (s.overflow > 0)
        line += FillIn(rt::SweepOverflows, {std::to_string(s.overflow)});
    if (s.notStarted > 0)
        line += FillIn(rt::SweepNotStarted, {std::to_string(s.notStarted)});
    if (s.inputFailures > 0)
        line += FillIn(rt::SweepInputFailures, {std::to_string(s.inputFailures)});
    // The line is plain only when every row ran ok, and marked bad otherwise.
    r.Line(line + std::string(rt::SweepEnd), s.ok == s.rows ? ReportTone::Plain : ReportTone::Bad);
    // Adds a note when more jobs were asked for than threads were used.
    if (s.jobs > s.threads)
        r.Line(messages::cli::JobsAboveCores(s.jobs, s.threads));
    // No line is added for an empty path or for "-".
    if (!s.csvPath.empty() && s.csvPath != "-")
        r.Line(FillIn(rt::SweepRowsIn, {messages::EchoPath(s.csvPath)}));
    return r;
}
