// Every message the program says to its user, in one catalogue that the windows and the
// command line share. The first two are the program's historical texts and must not change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace messages {

inline constexpr std::string_view NameplateEmpty = "Заполните паспорт машины!";
inline constexpr std::string_view StepTooLarge = "Внимание переполнение, Шаг слишком велик!";

// The timing report of a run, one line per stage; the first has a blank before the number,
// the others none.
inline constexpr std::string_view TimingCalculation = "расчет занял: ";
inline constexpr std::string_view TimingGraph = "  графика:";
inline constexpr std::string_view TimingTable = "  таблицы:";
inline constexpr std::string_view TimingTotal = "всего затрачено:";
inline constexpr std::string_view TimingSeconds = " сек.";

// A text the user typed, echoed back in a message: at most EchoLimit characters, a longer one
// cut (never inside a UTF-8 character) and ended with "…", so a stray megabyte of input never
// fills the screen.
inline constexpr std::size_t EchoLimit = 60;
std::string Echo(std::string_view typed);
// A path the same way, but cut in its middle: its folder's start and its file's name stay.
std::string EchoPath(std::string_view path);

// Why the system refused, in Russian for the common cases (no such file or folder, permission
// denied, a full disk, a read-only file system, a name too long, a folder where a file should be
// and the reverse), the C library's own text for the others.
std::string SystemReason(int error);
// Why an existing target is not replaced: it is a folder, a device, a FIFO or a socket.
enum class NotAFileKind { Folder, Device, Fifo, Socket, Other };
std::string NotARegularFile(NotAFileKind kind);
// Why a file name with a NUL inside is refused: the system would take only what precedes it.
inline constexpr std::string_view NulInFileName = "в имени файла есть нулевой символ (\\x00)";

std::string FieldEmpty(std::string_view caption);
std::string FieldNotNumber(std::string_view caption, std::string_view text);
std::string FieldOutOfRange(std::string_view caption, std::string_view text);
// A field whose number breaks the rule it must keep ("число больше 0").
std::string FieldRule(std::string_view caption, std::string_view text, std::string_view rule);
// The rules of the catalogue's fields.
namespace catalogue {
inline constexpr std::string_view Positive = "ожидается число больше 0";
inline constexpr std::string_view NotNegative = "ожидается число не меньше 0";
inline constexpr std::string_view AboveOne = "ожидается кратность больше 1";
inline constexpr std::string_view BelowSynchronous =
    "ожидается номинальная скорость меньше 60·f об/мин и не меньше 60·f/1000 (не больше 1000 пар "
    "полюсов), не равная синхронной 60·f/p (иначе нет номинального скольжения)";
inline constexpr std::string_view Efficiency =
    "ожидается КПД больше 0 и меньше 1 (или в процентах, меньше 100)";
inline constexpr std::string_view PowerFactor = "ожидается число больше 0 и меньше 1";
inline constexpr std::string_view HotNotLongerThanCold =
    "ожидается время не больше допустимого из холодного состояния (tLR_cold): горячий ротор "
    "выдерживает меньше";
inline constexpr std::string_view ColdNotShorterThanHot =
    "ожидается время не меньше допустимого из горячего состояния (tLR_hot)";
} // namespace catalogue
std::string DivisionByZero(std::string_view what, std::string_view inputs);
// The operation of the speed's equation that divides by Hj.
inline constexpr std::string_view AccelerationOperation = "ускорения dY5 = ΔM / Hj";
// A field and its text as the inputs of a failed operation: "поле «n» = «0»".
std::string FieldInput(std::string_view caption, std::string_view text);
std::string ArithmeticOverflow(std::string_view what, std::string_view inputs);
std::string InvalidOperation(std::string_view what, std::string_view inputs);
std::string StepNotPositive(std::string_view h);
std::string StepDoesNotAdvance(std::string_view h, std::string_view Tmax, std::string_view N,
                               std::string_view Pi);
// A load torque given in shares of Mн where the catalogue that gives Mн is not known.
std::string LoadShareWithoutCatalogue(std::string_view caption, std::string_view text);
std::string DipLevelNegative(std::string_view caption, std::string_view text);
std::string DipLevelWithOpenCircuit(std::string_view caption, std::string_view text);
std::string ResultsFileCannotBeCreated(std::string_view path, std::string_view reason);
std::string ResultsFileCannotBeWritten(std::string_view path, std::string_view reason);

// Parameter files: each message names the file, and the line and key where there is one.
std::string ParameterFileCannotBeRead(std::string_view path, std::string_view reason);
// A parameter file's message about a motor-group file, which is read by the same rules: the
// same words, with the file called what it is.
std::string AsGroupFileMessage(std::string message);
std::string ParameterFileNotToml(std::string_view path, long line, long column,
                                 std::string_view description);
std::string ParameterFileUnknownKey(std::string_view path, long line, std::string_view key);
std::string ParameterFileNotText(std::string_view path, long line, std::string_view key);
// The words each choice accepts, as the messages list them.
// A start from the steady state of a motor that cannot carry its load at full voltage.
std::string NoOperatingPoint(std::string_view McText, std::string_view breakdownTorque);
std::string NoOperatingPointOnTable(std::string_view breakdownTorque);

// Load curves given by points. What makes a list of points no load curve; `value` is the
// number or the row's text at fault, as each fault's text shows it.
enum class LoadTableFault { TooFew, TooMany, NotFinite, NotIncreasing, NotFromZero, NotToOne };
std::string LoadTableFaultText(LoadTableFault fault, std::string_view value);
// A CSV row that is not two numbers.
std::string LoadTableRowNotTwoNumbers(std::string_view row);
// Where the fault is: a row of a CSV file, a point of a parameter file's key, or a point of
// the table a run was given.
std::string LoadTableFileRow(std::string_view path, long row, std::string_view fault);
std::string LoadTableFileCannotBeRead(std::string_view path, std::string_view reason);
std::string LoadTableFileTooLarge(std::string_view path, std::size_t limitBytes);
std::string ParameterFileLoadTablePoint(std::string_view path, long line, std::string_view key,
                                        long point, std::string_view fault);
std::string LoadTablePoint(long point, std::string_view fault);
std::string ParameterFileLoadTableNotPairs(std::string_view path, long line, std::string_view key);
inline constexpr std::string_view LoadTablePairExpected = "ожидается пара чисел [скорость, момент]";
inline constexpr std::string_view LoadTableMissing =
    "Выбрана нагрузка по таблице, но таблица нагрузки не задана: задайте ее файлом CSV "
    "(--load-table=ФАЙЛ, «Модель ▸ Параметры модели…») или ключом load_table файла параметров.";
// The first line of a parameter file: what it holds and which program wrote it.
std::string ParameterFileHeading(std::string_view version);
inline constexpr std::string_view CoordinatesWords = "ab или uv";
inline constexpr std::string_view CurveWords = "voltage, torque, speed или current";
inline constexpr std::string_view InterruptionWords = "short или open";
inline constexpr std::string_view LoadWords =
    "constant или fan, либо table для нагрузки по таблице load_table";
inline constexpr std::string_view RotorWords = "single или double";
inline constexpr std::string_view StartWords = "standstill или steady";
std::string ParameterFileBadWord(std::string_view path, long line, std::string_view key,
                                 std::string_view word, std::string_view expected);
std::string ParameterFileCannotBeSaved(std::string_view path, std::string_view reason);
// A file far larger than any parameter file, refused before it is read.
std::string ParameterFileTooLarge(std::string_view path, std::size_t limitBytes);
// Keys or tables nested deeper than `limit` levels, refused before the TOML parser sees them.
std::string ParameterFileTooDeep(std::string_view path, long line, int limit);
// A results file's name that would lead out of the folder (or hide in the terminal).
std::string ParameterFileNameNotPlain(std::string_view path, long line, std::string_view key,
                                      std::string_view name);
// What the TOML parser found wrong, in the user's words; `seen` is the text where it stopped.
enum class TomlFault {
    EndOfFile,
    UnclosedQuote,
    ExpectedEquals,
    ExpectedKey,
    TextAfterValue,
    ExpectedValue,
    ControlCharacter,
    UnknownEscape,
    BadUnicode,
    NotUtf8,
    Redefined,
    BadArrayOrTable,
    BadTableHeader,
    ValueNotRecognised,
    Other,
};
std::string TomlFaultText(TomlFault fault, std::string_view seen);
std::string ParameterFileTextNotKept(std::string_view path, std::string_view key);

// A run longer than the result series: what was stored and what was computed.
inline std::string OnlyFirstStepsStored(std::string_view lastStoredTime, std::string_view steps) {
    return "Внимание: сохранены только первые 30000 шагов (до t = " + std::string(lastStoredTime) +
           " рад) из " + std::string(steps) +
           ": файл результатов, таблица и график показывают начало расчета.";
}

// The graph window's saving and printing.
inline constexpr std::string_view NoDefaultPrinter =
    "Принтер по умолчанию не установлен: график не напечатан. Установите принтер и повторите "
    "печать.";
std::string PrinterCannotBeOpened(std::string_view printer);
std::string PrintNotFinished(std::string_view printer);
std::string GraphFormatUnknown(std::string_view path);
// The reason when the picture itself could not be drawn.
inline constexpr std::string_view PictureNotDrawn = "рисунок не удалось построить";
std::string GraphCannotBeSaved(std::string_view path, std::string_view reason);

} // namespace messages
