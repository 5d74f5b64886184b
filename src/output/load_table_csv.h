// Load curves from CSV files: one point per row, the speed and the torque in per unit. Rows
// split at ',' with '.' decimals, or at ';' or a tab with ',' or '.' decimals (as spreadsheets
// in Russian write them). Blank rows and rows starting with '#' are skipped, and so is a first
// row without a digit (the columns' names).
#pragma once

#include "load_table.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

// A load table is at most a thousand short rows.
inline constexpr std::size_t LoadTableCsvMaxBytes = 256 << 10;

// The curve, checked as a load curve, or a Russian message naming the file (as path) and the
// row at fault.
std::variant<LoadTable, std::string> ParseLoadTableCsv(std::string_view text,
                                                       std::string_view path);
std::variant<LoadTable, std::string> ReadLoadTableCsv(const std::string &path);
