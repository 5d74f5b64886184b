// The file side of the windows: where the results files go and where the last run wrote its
// file, the menu's file dialogs, the CSV export and the load table's file.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace window_texts {

// The status line: where the results files go, then where the last run wrote its file. Short,
// so that the path shows in the window's width.
inline constexpr std::string_view ResultsBesideProgram = "Файлы результатов — в папке программы: ";
inline constexpr std::string_view ResultsInDocuments = "Файлы результатов — в папке документов: ";
inline constexpr std::string_view ResultsFileWritten = "Файл результатов записан: ";

// The file dialogs of the menu: their titles and filters, and the caption a parameter file
// gives the window (the program's title, this, the file's name).
inline constexpr std::string_view OpenParametersTitle = "Открыть параметры расчета";
inline constexpr std::string_view SaveParametersTitle = "Сохранить параметры расчета";
inline constexpr std::string_view ParametersFilter = "Параметры расчета (*.toml)";
inline constexpr std::string_view ParametersSuffix = "toml";
inline constexpr std::string_view ExportCsvTitle = "Экспорт расчета в CSV";
inline constexpr std::string_view CsvFilter = "Таблица CSV (*.csv)";
inline constexpr std::string_view CsvSuffix = "csv";
inline constexpr std::string_view CaptionFileSeparator = " — ";

// An exported CSV that could not be written (the file as chosen, then the system's reason),
// and the status line's note of one written.
inline constexpr std::string_view CsvCannotBeWritten = "Не удается записать файл CSV ";
inline constexpr std::string_view CsvWritten = "Файл CSV записан: ";
// The file a save suggests before any parameter file was opened or saved.
inline constexpr std::string_view DefaultParametersFile = "Параметры.toml";
inline constexpr std::string_view LoadTableOpenTitle = "Таблица нагрузки";
inline constexpr std::string_view LoadTableFilter = "Таблицы CSV (*.csv *.txt);;Все файлы (*)";

} // namespace window_texts
