/*
 * Produces the transfer section of the group report and the JSON keys for how and why the bus was
 * transferred onto the reserve. AddTransferSection reads the study's transfer settings and the
 * run's TransferRecord and writes, in order: the refusals of modes that gave way, the closing
 * line, a table of the bus at command and closing, and, once something closed, a shock table with
 * one row per group. TransferClosingKey and TransferReasonKey turn the same record into fixed
 * keys. Times stay in radians, with seconds worked out from the run's frequency.
 */
#include "group/transfer_report.h"

#include "conversions.h"
#include "group/transfer_texts.h"
#include "input_fields.h"
#include "numbers/fill_in.h"
#include "numbers/number_format.h"

#include <cmath>
#include <numbers>

namespace tt = transfer_texts;

namespace {

// Example: π/2 radians gives 90 degrees.
double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

// A NaN becomes a dash with no number behind it, so a quantity the run never measured shows as
// absent rather than as a figure.
ReportCell Cell(double value, char sep, int decimals = 4) {
    if (std::isnan(value))
        return {"—"};
    return {FormatFixed(value, decimals, sep), value};
}

// A time in radians with its seconds at the bus's frequency.
ReportCell Time(double t, double f_Hz, char sep) {
    // Seconds are t / (2π·f). Example: t = 31.416 at f = 50 gives 31.416 / 314.16 = 0.100 s. A NaN
    // time becomes a dash.
    if (std::isnan(t))
        return {"—"};
    return {FillIn(tt::TimeWithSeconds,
                   {Format4(t, sep), FormatFixed(t / (2 * std::numbers::pi * f_Hz), 3, sep)}),
            t};
}

// Only the fast and residual closings carry numbers. The fast line sets the measured angle and
// V/Hz beside the settings' limits. Any value not listed, None included, falls to the not-closed
// text.
std::string ClosingLine(const TransferRecord &t, const BusTransferSettings &s, char sep) {
    switch (t.by) {
    case TransferClosing::Fixed:
        return std::string(tt::ClosedFixed);
    case TransferClosing::Fast:
        return FillIn(tt::ClosedFast,
                      {Format1(Degrees(t.fastAngle), sep), Format1(Degrees(s.fastAngle), sep),
                       FormatFixed(t.fastVHz, 2, sep), FormatFixed(s.vHzLimit, 2, sep)});
    case TransferClosing::InPhase:
        return std::string(tt::ClosedInPhase);
    case TransferClosing::Residual:
        return FillIn(tt::ClosedResidual, FormatFixed(s.residualLevel, 2, sep));
    case TransferClosing::Backup:
        return std::string(tt::ClosedBackup);
    default:
        return std::string(tt::NotClosed);
    }
}

} // namespace

// These keys name the closing mode in the JSON. Any value outside the five modes gives "none".
std::string_view TransferClosingKey(TransferClosing by) {
    switch (by) {
    case TransferClosing::Fixed:
        return "fixed";
    case TransferClosing::Fast:
        return "fast";
    case TransferClosing::InPhase:
        return "in_phase";
    case TransferClosing::Residual:
        return "residual";
    case TransferClosing::Backup:
        return "backup";
    default:
        return "none";
    }
}

// The keys go in a fixed order: the modes that gave way first, then the closing's own key, which
// is always present. Example: a fast angle was measured, the in-phase mode gave up, and the bus
// closed on residual voltage; the result is "fast_outside_window; in_phase_voltage_low;
// residual_level_reached".
std::string TransferReasonKey(const TransferRecord &t) {
    std::string reason;
    const auto add = [&](std::string_view key) {
        reason += (reason.empty() ? "" : "; ") + std::string(key);
    };
    // A measured fast angle with some other closing means the fast mode was tried and refused.
    if (!std::isnan(t.fastAngle) && t.by != TransferClosing::Fast)
        add("fast_outside_window");
    if (t.inPhaseGaveUp)
        add("in_phase_voltage_low");
    switch (t.by) {
    case TransferClosing::Fixed:
        add("at_T2");
        break;
    case TransferClosing::Fast:
        add("angle_within_window");
        break;
    case TransferClosing::InPhase:
        add("predicted_coincidence");
        break;
    case TransferClosing::Residual:
        add("residual_level_reached");
        break;
    case TransferClosing::Backup:
        add("backup_time");
        break;
    default:
        add("not_closed");
    }
    return reason;
}

void AddTransferSection(AnalysisReport &r, const GroupStudy &study, const GroupOutcome &o,
                        char sep) {
    // The section needs both the run's record and the study's settings. If either is missing,
    // nothing is written.
    if (!o.transfer || !study.transfer)
        return;
    const TransferRecord &t = *o.transfer;
    const BusTransferSettings &s = *study.transfer;
    // When the run's frequency field does not parse, 50 is used, so the seconds column can still
    // be shown.
    const ParsedNumber f = ParseDecimal(FindInputField("f")->Text(study.runFields));
    const double f_Hz = f.error ? 50 : f.value;
    r.Line(std::string(tt::Heading), ReportTone::Headline);
    // This is the same test TransferReasonKey uses, so the report and the JSON agree on the fast
    // refusal.
    if (!std::isnan(t.fastAngle) && t.by != TransferClosing::Fast)
        r.Line(FillIn(tt::FastRefused,
                      {Format1(Degrees(t.fastAngle), sep), Format1(Degrees(s.fastAngle), sep),
                       FormatFixed(t.fastVHz, 2, sep), FormatFixed(s.vHzLimit, 2, sep)}));
    if (t.inPhaseGaveUp)
        r.Line(FillIn(tt::InPhaseGaveUp, FormatFixed(s.residualLevel, 2, sep)));
    r.Line(ClosingLine(t, s, sep),
           t.by == TransferClosing::None ? ReportTone::Bad : ReportTone::Plain);
    ReportTable &bus = r.Table({tt::Columns.begin(), tt::Columns.end()});
    bus.rows.push_back({{std::string(tt::RowCommand)}, Time(t.commandTime, f_Hz, sep)});
    bus.rows.push_back({{std::string(tt::RowClose)}, Time(t.closeTime, f_Hz, sep)});
    // The dead time runs from the loss of supply to the closing. A NaN in either time makes it
    // NaN, and it then shows as a dash.
    bus.rows.push_back({{std::string(tt::RowDeadTime)}, Time(t.closeTime - t.lossTime, f_Hz, sep)});
    bus.rows.push_back({{std::string(tt::RowU)}, Cell(t.U, sep)});
    bus.rows.push_back({{std::string(tt::RowAngle)}, Cell(Degrees(t.angle), sep, 1)});
    bus.rows.push_back({{std::string(tt::RowF)}, Cell(t.f, sep)});
    bus.rows.push_back(
        {{FillIn(tt::RowVHz, FormatFixed(s.vHzLimit, 2, sep))}, Cell(t.vHz, sep, 2)});
    // With nothing closed there is no after-close peak, so the shock table is left out.
    if (t.by == TransferClosing::None)
        return;
    r.Line(std::string(tt::ShockHeading));
    ReportTable &shock = r.Table({tt::ShockColumns.begin(), tt::ShockColumns.end()});
    std::string beyond;
    for (const GroupMemberOutcome &m : o.members) {
        if (m.IsPeakAfterClose == 0) { // off the bus at the closing (tripped or stopped)
            shock.rows.push_back(
                {{m.name}, {"—"}, {"—"}, {"—"}, Cell(m.MePeakShort, sep, 2), {"—"}});
            continue;
        }
        // A group not running at t = 0 (switched on later) has no short from its state.
        const auto ratio = [](double x, double reference) {
            // A reference of zero or below gives NaN, which Cell shows as a dash instead of
            // dividing by zero.
            return reference > 0 ? x / reference : NAN;
        };
        shock.rows.push_back({{m.name},
                              Cell(m.IsPeakAfterClose, sep, 2),
                              Cell(ratio(m.IsPeakAfterClose, m.IsStart), sep, 2),
                              Cell(m.MePeakAfterClose, sep, 2),
                              Cell(m.MePeakShort, sep, 2),
                              Cell(ratio(m.MePeakAfterClose, m.MePeakShort), sep, 2)});
        // A group is listed only when its torque peak after the closing exceeds a positive
        // short-circuit peak. The names are joined by ", " for the closing Bad line.
        if (m.MePeakShort > 0 && m.MePeakAfterClose > m.MePeakShort)
            beyond += (beyond.empty() ? "" : ", ") + m.name;
    }
    if (!beyond.empty())
        r.Line(FillIn(tt::ShockBeyondShort, beyond), ReportTone::Bad);
}
