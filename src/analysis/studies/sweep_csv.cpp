/*
 * Turns sweep rows into CSV lines. The header lists the axes' keys, the per-unit measures and the
 * status, optionally the same measures on the bases, and then rotor heat and the capacity used.
 * Each row writes its cells in that same order, so a column added to one of the two functions must
 * be added to the other at the same place.
 */
#include "studies/sweep_csv.h"

#include "numbers/number_format.h"
#include "physical_units.h"

namespace {

// A present measure gives its round-trip text and an absent one gives an empty cell.
std::string Cell(const std::optional<double> &value) {
    return value ? FormatRoundTrip(*value) : std::string();
}

// The measures on the row's bases, each cell led by its comma.
std::string PhysicalCells(const SweepRow &row) {
    // Eight empty cells, each led by its comma, keep the eight physical columns in place when the
    // measures or the bases are unknown.
    if (!row.metrics || !row.bases)
        return ",,,,,,,,";
    const RunMetrics &m = *row.metrics;
    const Bases &b = *row.bases;
    // Converts an optional measure and keeps it absent when it is absent, so a missing time
    // becomes an empty cell and not a converted zero.
    const auto in = [&b](double (*unit)(const Bases &, double), const std::optional<double> &v) {
        return v ? std::optional<double>(unit(b, *v)) : std::nullopt;
    };
    std::string cells;
    for (double value : {NewtonMetres(b, m.peak_Me), NewtonMetres(b, m.min_Me),
                         Amperes(b, m.peak_Is), Rpm(b, m.final_speed), NewtonMetres(b, m.final_Me)})
        cells += "," + FormatRoundTrip(value);
    return cells + "," + Cell(in(Rpm, m.min_speed_after_T1)) + "," +
           Cell(in(Seconds, m.recovery_time)) + "," + Cell(in(Seconds, m.start_time));
}

} // namespace

std::string SweepCsvHeader(const SweepSettings &settings, bool physical) {
    std::string header;
    for (const SweepAxis &axis : settings.axes)
        header += axis.key + ",";
    header += "peak_Me,min_Me,peak_Is,final_speed,final_Me,min_speed_after_T1,"
              "recovery_time,start_time,status";
    if (physical)
        header += ",peak_Me_Nm,min_Me_Nm,peak_Is_A,final_speed_rpm,final_Me_Nm,"
                  "min_speed_after_T1_rpm,recovery_time_s,start_time_s";
    // The rotor's heat and the capacity it took, after the columns scripts already read.
    return header + ",E_r,capacity_used_cold,capacity_used_hot\n";
}

std::string SweepCsvRow(const SweepRow &row, bool physical) {
    std::string line;
    for (double value : row.values)
        line += SweepText(value, '.') + ",";
    if (row.metrics) {
        const RunMetrics &m = *row.metrics;
        for (double value : {m.peak_Me, m.min_Me, m.peak_Is, m.final_speed, m.final_Me})
            line += FormatRoundTrip(value) + ",";
        line += Cell(m.min_speed_after_T1) + "," + Cell(m.recovery_time) + "," +
                Cell(m.start_time) + ",";
    } else {
        // Eight commas stand for the eight measure columns, so the status still lands in its own
        // column.
        line += ",,,,,,,,";
    }
    line += row.status + (physical ? PhysicalCells(row) : std::string());
    // With no measures, the three closing columns are left empty.
    if (!row.metrics)
        return line + ",,,\n";
    const RunMetrics &m = *row.metrics;
    return line + "," + FormatRoundTrip(m.heat.rotor) + "," + Cell(m.capacity_used_cold) + "," +
           Cell(m.capacity_used_hot) + "\n";
}
