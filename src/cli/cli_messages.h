// The command line's own texts: its help, its usage errors and its reports. The failures of a
// run itself are the same texts the windows show (messages.h).
#pragma once

#include <string>
#include <string_view>

namespace messages::cli {

namespace detail {
inline std::string Quoted(std::string_view s) {
    return "«" + std::string(s) + "»";
}
} // namespace detail

// --help.
inline constexpr std::string_view Usage = "Использование: motorstart-cli [--параметр=значение]...";
inline constexpr std::string_view Summary =
    "Один расчет пуска АД без окон: исходные данные главного окна по умолчанию,\n"
    "измененные параметрами. Значение пишется так же, как в поле окна (0,035 или 0.035);\n"
    "пустое значение допустимо (--Pn= оставляет поле паспорта пустым).\n"
    "Параметр пишется как --имя=значение или --имя значение.";
inline constexpr std::string_view FieldsHeading = "Исходные данные:";
inline constexpr std::string_view OutputsHeading = "Вывод:";
inline constexpr std::string_view ExitStatusHeading = "Коды завершения:";
inline constexpr std::string_view ExitStatuses =
    "  0  расчет выполнен\n"
    "  1  ошибка в командной строке\n"
    "  2  неверные исходные данные: паспорт не заполнен, поле не является числом,\n"
    "     ошибка вычисления; файл результатов не тронут\n"
    "  3  переполнение при расчете: шаг слишком велик; файл результатов пуст\n"
    "  4  файл результатов или другой выходной файл не удается записать\n"
    "     (остальные выходные файлы записаны, если расчет дошел до конца)\n"
    "  5  внутренняя ошибка программы (например, не хватило памяти)";

inline constexpr std::string_view TextValue = "ТЕКСТ";
inline constexpr std::string_view FolderValue = "ПАПКА";
inline constexpr std::string_view FileValue = "ФАЙЛ";
inline constexpr std::string_view NameValue = "ИМЯ";

// A field option: the field's caption as the main window shows it, and its shipped default.
inline std::string FieldHelp(std::string_view caption, std::string_view note,
                             std::string_view shippedDefault) {
    std::string help = "поле " + detail::Quoted(caption);
    if (!note.empty())
        help += " (" + std::string(note) + ")";
    return help + ", по умолчанию " + detail::Quoted(shippedDefault);
}
inline std::string CoordsHelp(std::string_view ab, std::string_view uv) {
    return "система координат: ab — " + detail::Quoted(ab) + " (по умолчанию),\nuv — " +
           detail::Quoted(uv);
}
inline constexpr std::string_view RatedSpeedNote = "паспорт, об/мин";
inline constexpr std::string_view InitialSpeedNote = "об/мин";
inline constexpr std::string_view NameplateNote = "паспорт";
inline constexpr std::string_view DirHelp = "папка файла результатов, по умолчанию текущая";
inline constexpr std::string_view TableHelp =
    "записать текст окна таблицы: заголовок и каждая N-я строка;\nUTF-8, строки с CR LF";
inline constexpr std::string_view CsvHelp =
    "записать все точки расчета в CSV: t,Uc,Y5,Me,I;\nдесятичная точка, 17 значащих цифр";
inline constexpr std::string_view LocaleHelp =
    "локаль, чей десятичный разделитель пишется в числах (например ru_RU);\n"
    "по умолчанию из LC_ALL, LC_NUMERIC, LANG";
inline constexpr std::string_view ListValue = "СПИСОК";
inline constexpr std::string_view PngHelp =
    "записать график, как его показывает окно «Графики»: PNG 777 x 412";
inline constexpr std::string_view SvgHelp = "записать график в SVG (векторный)";
inline constexpr std::string_view PdfHelp = "записать график в PDF (векторный)";
inline constexpr std::string_view CurvesHelp =
    "кривые графика через запятую: voltage (напряжение), torque (момент),\n"
    "speed (скорость или скольжение), current (ток); по умолчанию все";
inline constexpr std::string_view QuietHelp = "не печатать время расчета и путь файла результатов";
inline constexpr std::string_view HelpHelp = "эта справка";
inline constexpr std::string_view VersionHelp = "версия программы";

// After a run.
inline std::string ResultsFileWritten(std::string_view path) {
    return "Файл результатов: " + std::string(path);
}
inline std::string OutputCannotBeWritten(std::string_view path, std::string_view reason) {
    return "Не удается записать файл " + detail::Quoted(path) + ": " + std::string(reason);
}

// A failure of the program itself, with what the system said, if anything.
inline std::string InternalError(std::string_view what) {
    std::string text = "Внутренняя ошибка программы";
    if (!what.empty())
        text += ": " + std::string(what);
    return text + ".";
}

// Usage errors: each names what was typed.
inline constexpr std::string_view SeeHelp = "Справка: motorstart-cli --help";
inline std::string UnknownOption(std::string_view option) {
    return "Неизвестный параметр " + detail::Quoted(option) + ".";
}
inline std::string MissingValue(std::string_view option) {
    return "Параметр " + detail::Quoted(option) + " требует значения.";
}
inline std::string FlagTakesNoValue(std::string_view option) {
    return "Параметр " + detail::Quoted(option) + " не принимает значения.";
}
inline std::string UnexpectedArgument(std::string_view argument) {
    return "Лишний аргумент " + detail::Quoted(argument) +
           ": параметры пишутся как --имя=значение.";
}
inline std::string BadCoords(std::string_view value) {
    return "Параметр «--coords»: " + detail::Quoted(value) + " — ожидается ab или uv.";
}
inline std::string BadCurve(std::string_view name) {
    return "Параметр «--curves»: " + detail::Quoted(name) +
           " — ожидается voltage, torque, speed или current.";
}
inline std::string UnknownLocale(std::string_view name) {
    return "Параметр «--locale»: локаль " + detail::Quoted(name) + " неизвестна.";
}

} // namespace messages::cli
