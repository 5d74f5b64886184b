// The command line's own texts: its help, its usage errors and its reports. The failures of a
// run itself are the same texts the windows show (messages.h).
#pragma once

#include "messages.h"

#include <string>
#include <string_view>

namespace messages::cli {

namespace detail {
// What the user typed, cut like every echo (messages.h); the program's own texts whole.
inline std::string Quoted(std::string_view s) {
    // The guillemets also mark text that Wrapped in cli_options.cpp never breaks between lines.
    // Each of « and » is two bytes in UTF-8, and Wrapped relies on that width.
    return "«" + std::string(s) + "»";
}
// Text typed by the user goes through messages::Echo before it is quoted, so every usage error
// echoes it cut in the same way.
inline std::string QuotedTyped(std::string_view typed) {
    return Quoted(messages::Echo(typed));
}
} // namespace detail

// --help.
inline constexpr std::string_view Usage = "Использование: motorstart-cli [--параметр=значение]...";
// The embedded line breaks are printed as they stand, because HelpText adds the summary without
// wrapping it.
inline constexpr std::string_view Summary =
    "Один расчет пуска АД без окон: исходные данные главного окна по умолчанию,\n"
    "измененные параметрами. Значение пишется так же, как в поле окна (0,035 или 0.035);\n"
    "пустое значение допустимо (--Pn= оставляет поле паспорта пустым).\n"
    "Параметр пишется как --имя=значение или --имя значение.";
inline constexpr std::string_view FieldsHeading = "Исходные данные:";
inline constexpr std::string_view OutputsHeading = "Вывод:";
inline constexpr std::string_view ExitStatusHeading = "Коды завершения:";
// This table is shown in the help of the plain run only. HelpText picks the fit's or the analyses'
// table for the other commands.
inline constexpr std::string_view ExitStatuses =
    "    0  расчет выполнен\n"
    "    1  ошибка в командной строке\n"
    "    2  неверные исходные данные: паспорт не заполнен, поле не является числом,\n"
    "       ошибка вычисления (например, Hj = 0 или шаг, с которым время не растет);\n"
    "       файл результатов не тронут\n"
    "    3  переполнение при расчете: шаг слишком велик; файл результатов не тронут\n"
    "    4  файл результатов или другой выходной файл не удается записать\n"
    "       (остальные выходные файлы записаны, если расчет дошел до конца)\n"
    "    5  внутренняя ошибка программы (например, не хватило памяти)\n"
    "  130  расчет прерван клавишами Ctrl-C (SIGINT): записано то, что успели\n"
    "       рассчитать; повторное Ctrl-C завершает программу сразу, прежний файл\n"
    "       результатов тогда не тронут\n"
    "  143  то же по сигналу SIGTERM";

// These value names appear after "=" in each option's synopsis. Their width is counted in
// characters, not bytes, so the help columns still line up.
inline constexpr std::string_view TextValue = "ТЕКСТ";
inline constexpr std::string_view FolderValue = "ПАПКА";
inline constexpr std::string_view FileValue = "ФАЙЛ";
inline constexpr std::string_view NameValue = "ИМЯ";

// A field option: the field's caption as the main window shows it, and its shipped default.
inline std::string FieldHelp(std::string_view caption, std::string_view note,
                             std::string_view shippedDefault) {
    // The note in parentheses appears only when it is non-empty. The default is quoted so that
    // Wrapped keeps it on one line.
    std::string help = "поле " + detail::Quoted(caption);
    if (!note.empty())
        help += " (" + std::string(note) + ")";
    return help + ", по умолчанию " + detail::Quoted(shippedDefault);
}
// The embedded line break is no line break in the output: Wrapped turns every newline into a space
// and breaks the text again to the terminal width.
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
    // This is printed after a run to name the file that was written.
    return "Файл результатов: " + std::string(path);
}
inline std::string OutputCannotBeWritten(std::string_view path, std::string_view reason) {
    // The path goes through EchoPath, not Echo, and the system's reason follows after a colon.
    // GroupCommand uses this message when its CSV cannot be opened or committed.
    return "Не удается записать файл " + detail::Quoted(messages::EchoPath(path)) + ": " +
           std::string(reason);
}

// Before a run whose table would hold nothing but the header (the window says nothing then).
inline std::string PrintStepGivesNoRows(std::string_view printStep) {
    // This is only a warning: the run goes on, and the table file holds only its header.
    return "Предупреждение: шаг печати " + detail::QuotedTyped(printStep) +
           " не является целым положительным числом: таблица (--table) будет содержать только "
           "заголовок.";
}

// A failure of the program itself, with what the system said, if anything.
inline std::string InternalError(std::string_view what) {
    // The colon and the system's text are added only when there is such a text. The message always
    // ends with a full stop.
    std::string text = "Внутренняя ошибка программы";
    if (!what.empty())
        text += ": " + std::string(what);
    return text + ".";
}

// Usage errors: each names what was typed.
inline constexpr std::string_view SeeHelp = "Справка: motorstart-cli --help";
// This message is used both for an argument with a single dash and for an unknown "--name". The
// second case quotes only the part before '='.
inline std::string UnknownOption(std::string_view option) {
    return "Неизвестный параметр " + detail::QuotedTyped(option) + ".";
}
inline std::string MissingValue(std::string_view option) {
    return "Параметр " + detail::QuotedTyped(option) + " требует значения.";
}
inline std::string FlagTakesNoValue(std::string_view option) {
    return "Параметр " + detail::QuotedTyped(option) + " не принимает значения.";
}
inline std::string UnexpectedArgument(std::string_view argument) {
    return "Лишний аргумент " + detail::QuotedTyped(argument) +
           ": параметры пишутся как --имя=значение.";
}
inline std::string BadCoords(std::string_view value) {
    // ChoiceOption reports a failed --coords with this message instead of the generic BadWord.
    return "Параметр «--coords»: " + detail::QuotedTyped(value) + " — ожидается ab или uv.";
}
inline std::string BadCurve(std::string_view name) {
    // The name quoted here is the one bad entry that the choice's setter returned, not the whole
    // list that was typed.
    return "Параметр «--curves»: " + detail::QuotedTyped(name) +
           " — ожидается voltage, torque, speed или current.";
}
inline std::string UnknownLocale(std::string_view name) {
    // SetLocale reports this when DecimalSeparatorOf finds no separator for the name.
    return "Параметр «--locale»: локаль " + detail::QuotedTyped(name) + " неизвестна.";
}

} // namespace messages::cli
