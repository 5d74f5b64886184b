/*
 * Turns a CSV load curve into a LoadTable, or into a message naming the file and the row at fault.
 * ReadLoadTableCsv reads at most LoadTableCsvMaxBytes and passes the bytes to ParseLoadTableCsv.
 * That function walks the text line by line, splits each data row with FieldsOf and reads both
 * fields with NumberOf. Once every row is in, it checks the whole curve with CheckLoadTable, and
 * rowOfPoint maps a faulty point back to its file row.
 */
#include "load_table_csv.h"

#include "small_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // A trailing '\r' is stripped with the blanks, so a file with CRLF line ends reads the same as
    // one with LF.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool HasDigit(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The row's fields: at ';' or a tab when it has one (a ',' is then a decimal comma), else at ','.
std::vector<std::string> FieldsOf(std::string_view row) {
    // The separator is chosen per row: "1,5;2" splits at ';' into "1.5" and "2", while "1.5,2"
    // splits at ',' into "1.5" and "2".
    const char separator = row.find(';') != std::string_view::npos    ? ';'
                           : row.find('\t') != std::string_view::npos ? '\t'
                                                                      : ',';
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = row.find(separator, start);
        // On the last field end is npos, so end - start wraps around and substr takes the rest of
        // the row.
        std::string field(Trimmed(row.substr(start, end - start)));
        if (separator != ',')
            std::replace(field.begin(), field.end(), ',', '.');
        fields.push_back(std::move(field));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

struct Number {
    double value = 0;
    bool finite = true;
};

// The whole field as a number; a number too large for a double counts as not finite.
std::optional<Number> NumberOf(const std::string &field) {
    double x = 0;
    const char *first = field.data(), *last = first + field.size();
    const auto [end, ec] = std::from_chars(first, last, x);
    // from_chars leaves end at last for an empty field too, so emptiness is refused explicitly.
    if (field.empty() || end != last)
        return std::nullopt;
    if (ec == std::errc::result_out_of_range)
        return Number{0, false};
    if (ec != std::errc())
        return std::nullopt;
    return Number{x, std::isfinite(x)};
}

} // namespace

std::variant<LoadTable, std::string> ParseLoadTableCsv(std::string_view text,
                                                       std::string_view path) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    LoadTable table;
    std::vector<long> rowOfPoint;
    long row = 0;
    bool seenData = false;
    // Using <= yields a last line without '\n'; a text ending in '\n' adds an empty line, which is
    // skipped.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        ++row;
        if (line.empty() || line.front() == '#')
            continue;
        // Only a digit-free line before any data counts as the header; a later one fails as not
        // two numbers.
        if (!seenData && !HasDigit(line)) {
            seenData = true; // the columns' names
            continue;
        }
        seenData = true;
        const std::vector<std::string> fields = FieldsOf(line);
        const auto speed = fields.size() == 2 ? NumberOf(fields[0]) : std::nullopt;
        const auto torque = fields.size() == 2 ? NumberOf(fields[1]) : std::nullopt;
        if (!speed || !torque)
            return messages::LoadTableFileRow(path, row, messages::LoadTableRowNotTwoNumbers(line));
        if (!speed->finite || !torque->finite)
            return messages::LoadTableFileRow(
                path, row,
                messages::LoadTableFaultText(LoadTableFault::NotFinite,
                                             speed->finite ? fields[1] : fields[0]));
        if (table.size() == LoadTableMaxRows)
            return messages::LoadTableFileRow(
                path, row, messages::LoadTableFaultText(LoadTableFault::TooMany, {}));
        table.push_back({speed->value, torque->value});
        rowOfPoint.push_back(row);
    }
    if (const auto fault = CheckLoadTable(table)) {
        // With no point read, a fault is placed at the last row counted, which is row 1 for an
        // empty text.
        const long at = rowOfPoint.empty() ? row : rowOfPoint[fault->row];
        return messages::LoadTableFileRow(path, at, LoadTableFaultTextOf(table, *fault));
    }
    return table;
}

std::variant<LoadTable, std::string> ReadLoadTableCsv(const std::string &path) {
    const SmallFile read = ReadSmallFile(path, LoadTableCsvMaxBytes);
    if (read.tooLarge)
        return messages::LoadTableFileTooLarge(path, LoadTableCsvMaxBytes);
    if (read.failure)
        return messages::LoadTableFileCannotBeRead(path, *read.failure);
    return ParseLoadTableCsv(read.bytes, path);
}
