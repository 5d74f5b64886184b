/*
 * Builds each user message in Russian from fixed wording and the values the caller passes.
 * Captions, field texts, paths and keys appear in guillemets. The functions keep no state and
 * return a new string each time. The parameter-file messages begin with a shared prefix that names
 * the file and the line.
 */
#include "messages.h"

namespace messages {

namespace {
// Inserts the text unchanged, with no escaping, so an empty caption shows as empty guillemets.
std::string Quoted(std::string_view s) {
    return "«" + std::string(s) + "»";
}
} // namespace

std::string FieldEmpty(std::string_view caption) {
    return "Поле " + Quoted(caption) + " не заполнено: введите число.";
}

std::string FieldNotNumber(std::string_view caption, std::string_view text) {
    return "Поле " + Quoted(caption) + ": " + Quoted(text) + " не является числом.";
}

std::string FieldOutOfRange(std::string_view caption, std::string_view text) {
    return "Поле " + Quoted(caption) + ": число " + Quoted(text) + " вне допустимого диапазона.";
}

// The inputs are placed inside parentheses as given, so the caller formats that list, here and in
// the next two messages.
std::string DivisionByZero(std::string_view what, std::string_view inputs) {
    return "Деление на ноль при вычислении " + std::string(what) + " (" + std::string(inputs) +
           ").";
}

std::string ArithmeticOverflow(std::string_view what, std::string_view inputs) {
    return "Переполнение при вычислении " + std::string(what) + " (" + std::string(inputs) + ").";
}

std::string InvalidOperation(std::string_view what, std::string_view inputs) {
    return "Недопустимая операция при вычислении " + std::string(what) + " (" +
           std::string(inputs) + ").";
}

// h arrives already formatted (integration.cpp passes it with %.17g). The message points to the
// two fields that h is computed from, h = 2 · Pi / N.
std::string StepNotPositive(std::string_view h) {
    return "Шаг расчета h = " + std::string(h) +
           " не положителен: время не дойдет до Tmax. Проверьте поля «h = 2 * Pi /» и «Pi».";
}

std::string DipLevelNegative(std::string_view caption, std::string_view text) {
    return "Поле " + Quoted(caption) + ": " + Quoted(text) +
           " — уровень напряжения не может быть отрицательным.";
}

// Tells the user either to set the level to 0 or to choose the «short» interruption.
std::string DipLevelWithOpenCircuit(std::string_view caption, std::string_view text) {
    return "Поле " + Quoted(caption) + ": " + Quoted(text) +
           " не применяется при перерыве питания вида «open» (статор отключен): задайте 0 или "
           "перерыв вида «short».";
}

std::string ResultsFileCannotBeCreated(std::string_view path, std::string_view reason) {
    return "Не удается создать файл результатов " + Quoted(path) + ": " + std::string(reason);
}

std::string ResultsFileCannotBeWritten(std::string_view path, std::string_view reason) {
    return "Не удается записать файл результатов " + Quoted(path) + ": " + std::string(reason);
}

namespace {
// Ends with a colon and a space, so each caller's clause reads on from it. The line is printed as
// a plain decimal.
std::string ParameterFileLine(std::string_view path, long line) {
    return "Файл параметров " + Quoted(path) + ", строка " + std::to_string(line) + ": ";
}
} // namespace

std::string ParameterFileCannotBeRead(std::string_view path, std::string_view reason) {
    return "Не удается прочитать файл параметров " + Quoted(path) + ": " + std::string(reason);
}

// The column is given in parentheses, and the parser's description is appended word for word.
std::string ParameterFileNotToml(std::string_view path, long line, long column,
                                 std::string_view description) {
    return ParameterFileLine(path, line) + "ошибка в записи TOML (позиция " +
           std::to_string(column) + "): " + std::string(description);
}

std::string ParameterFileUnknownKey(std::string_view path, long line, std::string_view key) {
    return ParameterFileLine(path, line) + "неизвестный ключ " + Quoted(key) + ".";
}

std::string ParameterFileNotText(std::string_view path, long line, std::string_view key) {
    return ParameterFileLine(path, line) + "значение ключа " + Quoted(key) +
           " должно быть текстом в кавычках.";
}

std::string ParameterFileBadWord(std::string_view path, long line, std::string_view key,
                                 std::string_view word, std::string_view expected) {
    return ParameterFileLine(path, line) + "ключ " + Quoted(key) + ": " + Quoted(word) +
           " — ожидается " + std::string(expected) + ".";
}

std::string ParameterFileCannotBeSaved(std::string_view path, std::string_view reason) {
    return "Не удается сохранить файл параметров " + Quoted(path) + ": " + std::string(reason);
}

// Says that the key's text is not UTF-8 and would not read back unaltered.
std::string ParameterFileTextNotKept(std::string_view path, std::string_view key) {
    return "Не удается сохранить файл параметров " + Quoted(path) + ": текст ключа " + Quoted(key) +
           " не в кодировке UTF-8 и не прочитался бы обратно без искажения.";
}

std::string PrinterCannotBeOpened(std::string_view printer) {
    return "Не удается начать печать на принтере " + Quoted(printer) +
           ": график не напечатан. Проверьте принтер и повторите печать.";
}

std::string PrintNotFinished(std::string_view printer) {
    return "Печать на принтере " + Quoted(printer) +
           " не завершена: график мог не дойти до принтера.";
}

// Lists the extensions the save accepts: .png, .svg and .pdf.
std::string GraphFormatUnknown(std::string_view path) {
    return "Не удается сохранить график в файл " + Quoted(path) +
           ": формат не распознан по расширению. Выберите .png, .svg или .pdf.";
}

// The reason comes from the caller and follows the path unchanged.
std::string GraphCannotBeSaved(std::string_view path, std::string_view reason) {
    return "Не удается сохранить график в файл " + Quoted(path) + ": " + std::string(reason);
}

} // namespace messages
