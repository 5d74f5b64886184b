/*
 * Turns a catalogue table's text into one set of inputs per motor and fits each of them.
 * ParseCatalogueTable splits the text into lines, takes the first line that is neither blank nor a
 * '#' comment as the header, picks the separator from it and maps each heading to an input field's
 * key. Each later row starts as a copy of the base inputs and gets its cells written into the
 * fields by key. FitCatalogueTable then fits the rows in parallel, and a row's fault stays with
 * that row. ParameterFileNameOf makes a file name from a row's motor name.
 */
#include "fit/fit_catalogue_table.h"

#include "fit/fit_texts.h"
#include "input_fields.h"
#include "numbers/fill_in.h"
#include "parameter_file_text.h"
#include "run_failure.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace ft = fit_texts;

namespace {

// Quotes are only stripped from the ends, so a quoted cell compares equal to its bare text. A
// carriage return is stripped from the end only, which lets a CRLF line match.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '"'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '"'))
        s.remove_suffix(1);
    return s;
}

// A row with n separators gives n + 1 cells, and an empty row gives one empty cell. Quotes do not
// keep a separator inside a cell.
std::vector<std::string_view> Cells(std::string_view row, char separator) {
    std::vector<std::string_view> cells;
    while (true) {
        const std::size_t at = row.find(separator);
        cells.push_back(Trimmed(row.substr(0, at)));
        if (at == std::string_view::npos)
            return cells;
        row.remove_prefix(at + 1);
    }
}

// Keys the header must name. A field whose column is absent keeps the base's text.
constexpr std::array<std::string_view, 8> Required = {"Pn",     "Un", "n",  "eta",
                                                      "cosphi", "ki", "kp", "kmax"};

// Names are tried in ColumnHeadings order, and the first match wins. An empty name is skipped so
// that it cannot match every heading. A heading that matches nothing gives an empty key, and rows
// ignore that column.
std::string_view KeyOfColumn(std::string_view heading) {
    for (const ft::CatalogueColumn &c : ft::ColumnHeadings)
        for (std::string_view name : c.names) {
            if (name.empty())
                continue;
            // The name alone, or followed by its unit ("Pн, кВт", "J кг·м²").
            if (heading == name ||
                (heading.size() > name.size() && heading.substr(0, name.size()) == name &&
                 (heading[name.size()] == ',' || heading[name.size()] == ' ')))
                return c.key;
        }
    return {};
}

// Only the text is written here. Numbers are read later, when ReadFitCatalogue takes the row's
// inputs.
void SetField(InputState &in, std::string_view key, std::string_view text) {
    const InputField *field = FindInputField(key);
    field->Text(in) = std::string(text);
}

} // namespace

std::variant<std::vector<CatalogueTableRow>, std::string>
ParseCatalogueTable(std::string_view text, std::string_view path, const InputState &base) {
    std::vector<std::string_view> lines;
    // Uses <= so that a final '\n' yields a last empty line and empty text yields one empty line.
    // Index i is file line i + 1.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::size_t header = 0;
    while (header < lines.size() &&
           (Trimmed(lines[header]).empty() || Trimmed(lines[header]).front() == '#'))
        ++header;
    if (header == lines.size())
        return FillIn(ft::TableEmpty, std::string(path));
    const std::string_view head = lines[header];
    // The order ';', tab, ',' lets ';' or tab tables carry decimal commas; a header such as
    // "Pn;Un;n" makes "5,5" a single cell.
    const char separator = head.find(';') != std::string_view::npos    ? ';'
                           : head.find('\t') != std::string_view::npos ? '\t'
                                                                       : ',';
    std::vector<std::string_view> keys;
    for (std::string_view heading : Cells(head, separator))
        keys.push_back(KeyOfColumn(heading));
    // Reports only the first missing key, in Required's order.
    for (std::string_view key : Required)
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            return FillIn(ft::TableLacksColumn, {std::string(path), std::string(key)});

    std::vector<CatalogueTableRow> rows;
    for (std::size_t i = header + 1; i < lines.size(); ++i) {
        const std::string_view line = Trimmed(lines[i]);
        if (line.empty() || line.front() == '#')
            continue;
        CatalogueTableRow row;
        row.line = static_cast<int>(i + 1);
        row.input = base;
        const std::vector<std::string_view> cells = Cells(lines[i], separator);
        // A row with the wrong cell count is kept as a fault, so the fit reports it by its line.
        // For example, a 9-column header and an 8-cell row give this fault.
        if (cells.size() != keys.size()) {
            row.fault = FillIn(ft::TableRowCells,
                               {std::to_string(keys.size()), std::to_string(cells.size())});
            rows.push_back(std::move(row));
            continue;
        }
        // The "name" column sets only row.name. When two columns share a key, the later one's text
        // wins.
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (keys[k] == "name")
                row.name = std::string(cells[k]);
            else if (!keys[k].empty())
                SetField(row.input, keys[k], cells[k]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::variant<std::vector<CatalogueTableRow>, std::string>
ReadCatalogueTable(const std::string &path, const InputState &base) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return FillIn(ft::TableNotRead, path);
    // Reading one byte past the limit separates a file of exactly the limit from a larger one.
    std::string text(CatalogueTableMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > CatalogueTableMaxBytes)
        return FillIn(ft::TableTooLarge, path);
    return ParseCatalogueTable(text, path, base);
}

std::vector<CatalogueTableFit> FitCatalogueTable(const std::vector<CatalogueTableRow> &rows,
                                                 const FitSettings &settings) {
    std::vector<CatalogueTableFit> fits(rows.size());
    // Each task writes only fits[i]; rows and settings are only read, so the tasks share no
    // written state.
    tbb::parallel_for(std::size_t(0), rows.size(), [&](std::size_t i) {
        if (!rows[i].fault.empty()) {
            fits[i].fault = rows[i].fault;
            return;
        }
        // A RunFailure from reading or fitting becomes the row's fault. Exceptions of any other
        // type are not caught here.
        try {
            fits[i].catalogue = ReadFitCatalogue(rows[i].input);
            fits[i].fit = FitCatalogue(*fits[i].catalogue, settings);
        } catch (const RunFailure &failure) {
            fits[i].fault = failure.what();
        }
    });
    return fits;
}

std::string ParameterFileNameOf(std::string_view name, int line) {
    std::string plain;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
        // Both bytes of a C1 control become a single '_'. Other multibyte UTF-8 passes through
        // unchanged.
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) { // a C1 control in UTF-8
            plain += '_';
            ++i;
        } else {
            plain += byte == '/' || byte == '\\' || byte < 0x20 || byte == 0x7F ? '_' : name[i];
        }
    }
    // An empty name, ".", ".." or any name made only of dots falls back to the row's line.
    if (plain.empty() || plain.find_first_not_of('.') == std::string::npos)
        plain = FillIn(ft::RowFileName, std::to_string(line));
    plain += ".toml";
    // A name IsPlainFileName still refuses also falls back to the line's name.
    return IsPlainFileName(plain) ? plain : FillIn(ft::RowFileName, std::to_string(line)) + ".toml";
}
