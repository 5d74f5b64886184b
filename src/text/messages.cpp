/*
 * Builds the Russian texts of the program's error messages: bad field values, computation faults,
 * parameter and results files, printing and graph saving. Each text joins fixed wording with the
 * pieces passed in. Captions and printer names go into «» whole. Typed texts go through Echo and
 * paths through EchoPath, which cut only at a byte that starts a UTF-8 character, so a letter is
 * never split. SystemReason turns an errno value into the reason that the file messages append
 * after a colon.
 */
#include "messages.h"

#include <cerrno>
#include <system_error>

namespace messages {

namespace {

// A byte starts a character unless it is a UTF-8 continuation byte 10xxxxxx: in «П», bytes D0 9F,
// D0 & C0 gives C0 and starts it, while 9F & C0 gives 80 and continues it.
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Where the text's n-th character starts, counting from 0; the size when it has fewer.
std::size_t CharacterStart(std::string_view text, std::size_t n) {
    // seen++ == n compares before counting, so n = 0 finds the first start; in «Пн», bytes D0 9F
    // D0 BD, n = 1 gives 2 and n = 2 gives 4, the size.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (StartsCharacter(text[i]) && seen++ == n)
            return i;
    return text.size();
}

// Where the last n characters start; 0 when the text has fewer.
std::size_t LastCharactersStart(std::string_view text, std::size_t n) {
    // Counts starts from the end: in «Пн» n = 1 gives 2 and n = 2 gives 0, and n = 3 finds too few
    // and also gives 0, the whole text.
    std::size_t seen = 0;
    for (std::size_t i = text.size(); i-- > 0;)
        if (StartsCharacter(text[i]) && ++seen == n)
            return i;
    return 0;
}

constexpr std::string_view Ellipsis = "…";

// The texts the program itself says (captions, printer names) are shown whole.
std::string Quoted(std::string_view s) {
    return "«" + std::string(s) + "»";
}
// A typed text is shortened by Echo before it is quoted, and a path by EchoPath.
std::string QuotedTyped(std::string_view typed) {
    return Quoted(Echo(typed));
}
std::string QuotedPath(std::string_view path) {
    return Quoted(EchoPath(path));
}

} // namespace

std::string Echo(std::string_view typed) {
    // cut is the start of the character after the first EchoLimit ones, or the size when there are
    // no more; the text then comes back whole, or else as those characters plus an ellipsis.
    const std::size_t cut = CharacterStart(typed, EchoLimit);
    if (cut == typed.size())
        return std::string(typed);
    return std::string(typed.substr(0, cut)) + std::string(Ellipsis);
}

std::string EchoPath(std::string_view path) {
    // Head is a third of the limit rounded down and Tail the rest, so a long path keeps exactly
    // EchoLimit characters: its start, an ellipsis, then its end.
    constexpr std::size_t Head = EchoLimit / 3, Tail = EchoLimit - Head;
    if (CharacterStart(path, EchoLimit) == path.size())
        return std::string(path);
    return std::string(path.substr(0, CharacterStart(path, Head))) + std::string(Ellipsis) +
           std::string(path.substr(LastCharactersStart(path, Tail)));
}

std::string SystemReason(int error) {
    // The common errno values get short Russian reasons, with EACCES and EPERM sharing one.
    switch (error) {
    case ENOENT:
        return "нет такого файла или папки";
    case EACCES:
    case EPERM:
        return "нет прав доступа";
    case ENOSPC:
        return "на диске нет места";
    case EROFS:
        return "файловая система доступна только для чтения";
    case ENAMETOOLONG:
        return "слишком длинное имя";
    case EISDIR:
        return "это папка, а не файл";
    case ENOTDIR:
        return "часть пути — не папка";
    }
    // Any other code falls back to std::generic_category's message, the C library's text for it.
    return std::generic_category().message(error);
}

std::string NotARegularFile(NotAFileKind kind) {
    switch (kind) {
    case NotAFileKind::Folder:
        // Reuses the EISDIR reason so that a folder is worded the same either way; Other, and any
        // value outside the listed kinds, reaches the general line after the switch.
        return SystemReason(EISDIR);
    case NotAFileKind::Device:
        return "это устройство, а не обычный файл";
    case NotAFileKind::Fifo:
        return "это именованный канал, а не обычный файл";
    case NotAFileKind::Socket:
        return "это сокет, а не обычный файл";
    case NotAFileKind::Other:
        break;
    }
    return "это не обычный файл";
}

std::string FieldEmpty(std::string_view caption) {
    return "Поле " + Quoted(caption) + " не заполнено: введите число.";
}

std::string FieldNotNumber(std::string_view caption, std::string_view text) {
    // The caption is quoted whole, while the typed text goes through QuotedTyped and may be cut
    // short.
    return "Поле " + Quoted(caption) + ": " + QuotedTyped(text) + " не является числом.";
}

std::string FieldOutOfRange(std::string_view caption, std::string_view text) {
    return "Поле " + Quoted(caption) + ": число " + QuotedTyped(text) +
           " вне допустимого диапазона.";
}

std::string FieldInput(std::string_view caption, std::string_view text) {
    // Writes its own guillemets around the raw caption and the echoed text, giving a lowercase
    // piece such as поле «h» = «0,5» with no final point.
    return "поле «" + std::string(caption) + "» = «" + Echo(text) + "»";
}

std::string DivisionByZero(std::string_view what, std::string_view inputs) {
    // what and inputs are inserted verbatim, neither quoted nor shortened, here and in the next
    // two messages.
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

std::string StepNotPositive(std::string_view h) {
    // h arrives as text that is already formatted and goes in as it is.
    return "Шаг расчета h = " + std::string(h) +
           " не положителен: время не дойдет до Tmax. Проверьте поля «h = 2 * Pi /» и «Pi».";
}

std::string StepDoesNotAdvance(std::string_view h, std::string_view Tmax, std::string_view N,
                               std::string_view Pi) {
    // h and Tmax go in as given, while N and Pi pass through QuotedTyped and may be shortened.
    return "Шаг расчета h = " + std::string(h) +
           " слишком мал: время перестанет расти, не дойдя "
           "до Tmax = " +
           std::string(Tmax) +
           ", и расчет не закончится. Проверьте поля "
           "«h = 2 * Pi /» (" +
           QuotedTyped(N) + ") и «Pi» (" + QuotedTyped(Pi) + ").";
}

std::string DipLevelNegative(std::string_view caption, std::string_view text) {
    return "Поле " + Quoted(caption) + ": " + QuotedTyped(text) +
           " — уровень напряжения не может быть отрицательным.";
}

std::string DipLevelWithOpenCircuit(std::string_view caption, std::string_view text) {
    return "Поле " + Quoted(caption) + ": " + QuotedTyped(text) +
           " не применяется при перерыве питания вида «open» (статор отключен): задайте 0 или "
           "перерыв вида «short».";
}

std::string ResultsFileCannotBeCreated(std::string_view path, std::string_view reason) {
    return "Не удается создать файл результатов " + QuotedPath(path) + ": " + std::string(reason);
}

std::string ResultsFileCannotBeWritten(std::string_view path, std::string_view reason) {
    return "Не удается записать файл результатов " + QuotedPath(path) + ": " + std::string(reason);
}

namespace {
// The prefix of the parameter-file messages: the quoted path, the line number, then a colon and a
// space, after which each caller appends its lowercase text.
std::string ParameterFileLine(std::string_view path, long line) {
    return "Файл параметров " + QuotedPath(path) + ", строка " + std::to_string(line) + ": ";
}
} // namespace

std::string ParameterFileCannotBeRead(std::string_view path, std::string_view reason) {
    return "Не удается прочитать файл параметров " + QuotedPath(path) + ": " + std::string(reason);
}

std::string ParameterFileNotToml(std::string_view path, long line, long column,
                                 std::string_view description) {
    // column is printed as a plain integer, and description follows unchanged.
    return ParameterFileLine(path, line) + "ошибка в записи TOML (позиция " +
           std::to_string(column) + "): " + std::string(description);
}

std::string ParameterFileUnknownKey(std::string_view path, long line, std::string_view key) {
    return ParameterFileLine(path, line) + "неизвестный ключ " + QuotedTyped(key) + ".";
}

std::string ParameterFileNotText(std::string_view path, long line, std::string_view key) {
    return ParameterFileLine(path, line) + "значение ключа " + QuotedTyped(key) +
           " должно быть текстом в кавычках.";
}

std::string ParameterFileBadWord(std::string_view path, long line, std::string_view key,
                                 std::string_view word, std::string_view expected) {
    return ParameterFileLine(path, line) + "ключ " + QuotedTyped(key) + ": " + QuotedTyped(word) +
           " — ожидается " + std::string(expected) + ".";
}

std::string ParameterFileCannotBeSaved(std::string_view path, std::string_view reason) {
    return "Не удается сохранить файл параметров " + QuotedPath(path) + ": " + std::string(reason);
}

std::string ParameterFileTextNotKept(std::string_view path, std::string_view key) {
    return "Не удается сохранить файл параметров " + QuotedPath(path) + ": текст ключа " +
           QuotedTyped(key) + " не в кодировке UTF-8 и не прочитался бы обратно без искажения.";
}

std::string PrinterCannotBeOpened(std::string_view printer) {
    // The printer's name is quoted whole and is never shortened.
    return "Не удается начать печать на принтере " + Quoted(printer) +
           ": график не напечатан. Проверьте принтер и повторите печать.";
}

std::string PrintNotFinished(std::string_view printer) {
    return "Печать на принтере " + Quoted(printer) +
           " не завершена: график мог не дойти до принтера.";
}

std::string GraphFormatUnknown(std::string_view path) {
    return "Не удается сохранить график в файл " + QuotedPath(path) +
           ": формат не распознан по расширению. Выберите .png, .svg или .pdf.";
}

std::string GraphCannotBeSaved(std::string_view path, std::string_view reason) {
    return "Не удается сохранить график в файл " + QuotedPath(path) + ": " + std::string(reason);
}

} // namespace messages
