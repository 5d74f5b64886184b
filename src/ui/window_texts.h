// The texts of what the windows gained around their designed forms: the main window's status
// line and the graph window's value readout and comparison.
#pragma once

#include <string_view>

namespace window_texts {

// The status line: where the results files go, then where the last run wrote its file. Short,
// so that the path shows in the window's width.
inline constexpr std::string_view ResultsBesideProgram = "Файлы результатов — в папке программы: ";
inline constexpr std::string_view ResultsInDocuments = "Файлы результатов — в папке документов: ";
inline constexpr std::string_view ResultsFileWritten = "Файл результатов записан: ";

// The graph window's comparison with the previous run, and its key.
inline constexpr std::string_view CompareWithPrevious = "Сравнить с предыдущим расчетом";
inline constexpr std::string_view KeyCurrentRun = "текущий расчет";
inline constexpr std::string_view KeyPreviousRun = "предыдущий расчет";

// The readout's first line: the time of the nearest stored sample, in radians.
inline constexpr std::string_view ReadoutTime = "t = ";
inline constexpr std::string_view ReadoutTimeUnit = " рад.";

} // namespace window_texts
