/*
 * Writes sweep rows as CSV. The header is the axes' keys followed by the measure columns and the
 * status. Each line holds the row's values, then its measures or eight empty cells, then its
 * status.
 */
#include "sweep_csv.h"

#include "number_format.h"

namespace {

std::string Cell(const std::optional<double> &value) {
    return value ? FormatRoundTrip(*value) : std::string();
}

} // namespace

std::string SweepCsvHeader(const SweepSettings &settings) {
    std::string header;
    for (const SweepAxis &axis : settings.axes)
        header += axis.key + ",";
    return header + "peak_Me,min_Me,peak_Is,final_speed,final_Me,min_speed_after_T1,"
                    "recovery_time,start_time,status\n";
}

std::string SweepCsvRow(const SweepRow &row) {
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
        // Eight commas keep the status in its own column when a row has no measures.
        line += ",,,,,,,,";
    }
    return line + row.status + "\n";
}
