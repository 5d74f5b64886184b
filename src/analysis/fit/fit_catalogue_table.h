// Many catalogue lines at once: a table of lines (one motor a row, a header naming the columns),
// each fitted on its own, in parallel, a bad row told by its number without stopping the rest.
#pragma once

#include "fit/catalogue_fit.h"
#include "input_state.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A catalogue table is a few thousand short rows.
inline constexpr std::size_t CatalogueTableMaxBytes = 16 << 20;

// A row of the table: its line in the file (1-based), its motor's name, and the inputs with the
// row's values written into the catalogue's fields, or why the row cannot be read.
struct CatalogueTableRow {
    int line = 0;
    std::string name;
    InputState input;
    std::string fault; // empty: the row was read
};

// The rows of a table's text over the inputs `base` (what a row lacks, the base gives). Columns
// by their names in the header: name, Pn, Un, n, f, eta, cosphi, In, ki, kp, kmax, J, J-load, or
// the catalogue's own signs (Pн, Uн, η, cos φ, Iн, Iп/Iн, Mп/Mн, Mmax/Mн, Jмех); a unit after a
// comma or space is ignored. Rows split at ';' or a tab when the header has one (decimal commas
// or points), else at ','. Blank rows and rows starting with '#' are skipped. A message naming
// the file when it has no header or lacks a column the fit needs.
std::variant<std::vector<CatalogueTableRow>, std::string>
ParseCatalogueTable(std::string_view text, std::string_view path, const InputState &base);
std::variant<std::vector<CatalogueTableRow>, std::string>
ReadCatalogueTable(const std::string &path, const InputState &base);

// A row's fit, or the fault that kept the row from one (its field named).
struct CatalogueTableFit {
    std::optional<CatalogueFit> fit;
    std::optional<Catalogue> catalogue;
    std::string fault;
};

// Every row fitted, on all cores; the answers in the rows' order.
std::vector<CatalogueTableFit> FitCatalogueTable(const std::vector<CatalogueTableRow> &rows,
                                                 const FitSettings &settings);

// The parameter file's name of a row's motor: a plain file name (no '/', no control character,
// not "." or ".."), the row's line when the name gives none.
std::string ParameterFileNameOf(std::string_view name, int line);
