/*
 * Builds the Russian texts of the program's run-time errors: bad field values, load tables,
 * parameter and group files with their TOML faults, results and graph files, printing and
 * computation faults. Captions and printer names go into «» whole. Typed texts and paths go
 * through Echo or EchoPath, which cut only where a UTF-8 character starts and then pass what they
 * keep through Escaped, so control bytes show as escapes. SystemReason and the fault-to-text
 * functions give the reason parts that file messages append. AsGroupFileMessage rewords a finished
 * parameter-file message for a group file.
 */
#include "run/messages.h"

#include "inputs/captions.h"

#include <cerrno>
#include <system_error>

namespace messages {

namespace {

// A byte starts a character unless it is a UTF-8 continuation byte 10xxxxxx; in «Пн», bytes D0 9F
// D0 BD, only the two D0 bytes start one.
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Where the text's n-th character starts, counting from 0; the size when it has fewer.
std::size_t CharacterStart(std::string_view text, std::size_t n) {
    // seen++ compares before counting, so n = 0 is the first start; in «Пн» n = 1 gives 2 and n =
    // 2 gives 4, the size.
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

// A control character shown as its escape, so a typed text can neither move the cursor, clear
// the screen nor cut a message short (a NUL ends a C string): \t, \n, \r, else \xHH; the
// C1 controls of UTF-8 (U+0080..U+009F) as \uHHHH.
std::string Escaped(std::string_view text) {
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // At the last byte next is 0, so a final lone C2 is copied as it is rather than read as a
        // pair.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == '\t') {
            shown += "\\t";
        } else if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            shown += {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            shown += {'\\', 'u', '0', '0', Hex[next >> 4], Hex[next & 0xF]};
            ++i;
        } else {
            // Any other byte, including the rest of a multi-byte character, is copied unchanged.
            shown += text[i];
        }
    }
    return shown;
}

// The texts the program itself says (captions, printer names) are shown whole.
std::string Quoted(std::string_view s) {
    return "«" + std::string(s) + "»";
}
std::string QuotedTyped(std::string_view typed) {
    return Quoted(Echo(typed));
}
std::string QuotedPath(std::string_view path) {
    return Quoted(EchoPath(path));
}

} // namespace

std::string Echo(std::string_view typed) {
    // The cut is made on the raw text and the escaping comes after, so the limit counts typed
    // characters and an escaped result can be longer. A text of at most EchoLimit characters comes
    // back whole, escaped.
    const std::size_t cut = CharacterStart(typed, EchoLimit);
    if (cut == typed.size())
        return Escaped(typed);
    return Escaped(typed.substr(0, cut)) + std::string(Ellipsis);
}

std::string EchoPath(std::string_view path) {
    // Head is a third of the limit rounded down and Tail the rest. The head and the tail are
    // escaped separately on each side of the ellipsis, which is added unescaped.
    constexpr std::size_t Head = EchoLimit / 3, Tail = EchoLimit - Head;
    if (CharacterStart(path, EchoLimit) == path.size())
        return Escaped(path);
    return Escaped(path.substr(0, CharacterStart(path, Head))) + std::string(Ellipsis) +
           Escaped(path.substr(LastCharactersStart(path, Tail)));
}

std::string SystemReason(int error) {
    // Short Russian reasons for common errno values, with EACCES and EPERM sharing one; ELOOP
    // covers looping symbolic links, and EBADF is worded for a stream that is closed or not open
    // for writing.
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
    case ELOOP:
        return "символические ссылки замкнуты в петлю (или их слишком много подряд)";
    case EBADF:
        return "поток закрыт или не открыт для записи";
    }
    // Any other code falls back to std::generic_category's message, the C library's text for it.
    return std::generic_category().message(error);
}

std::string NotARegularFile(NotAFileKind kind) {
    switch (kind) {
    case NotAFileKind::Folder:
        // Reuses the EISDIR reason so that a folder is worded the same either way; Other, and any
        // unlisted value, reaches the general line after the switch.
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
    return "Поле " + Quoted(caption) + ": " + QuotedTyped(text) + " не является числом.";
}

std::string FieldRule(std::string_view caption, std::string_view text, std::string_view rule) {
    // rule follows a dash, and this message adds the final point after it.
    return "Поле " + Quoted(caption) + ": " + QuotedTyped(text) + " — " + std::string(rule) + ".";
}

std::string FieldOutOfRange(std::string_view caption, std::string_view text) {
    return "Поле " + Quoted(caption) + ": число " + QuotedTyped(text) +
           " вне допустимого диапазона.";
}

std::string NoOperatingPoint(std::string_view McText, std::string_view breakdownTorque) {
    // McText is echoed inside guillemets written here, and breakdownTorque goes in as text that is
    // already formatted.
    return "Пуск из установившегося режима невозможен: нагрузка Mc = «" + Echo(McText) +
           "» больше наибольшего момента двигателя при полном напряжении Me max = " +
           std::string(breakdownTorque) + ".";
}

std::string NoOperatingPointOnTable(std::string_view breakdownTorque) {
    return "Пуск из установившегося режима невозможен: момент нагрузки по таблице выше момента "
           "двигателя при полном напряжении на всех скоростях до синхронной (Me max = " +
           std::string(breakdownTorque) + ").";
}

std::string LoadTableFaultText(LoadTableFault fault, std::string_view value) {
    // v is the raw value used by the speed faults, while NotFinite quotes and shortens the value
    // through QuotedTyped; TooFew and TooMany ignore it.
    const std::string v(value);
    switch (fault) {
    case LoadTableFault::TooFew:
        return "в таблице нагрузки меньше двух точек";
    case LoadTableFault::TooMany:
        return "в таблице нагрузки больше 1000 точек";
    case LoadTableFault::NotFinite:
        return "число " + QuotedTyped(value) + " не конечно";
    case LoadTableFault::NotIncreasing:
        return "скорость " + v + " не больше скорости предыдущей точки: скорости должны возрастать";
    case LoadTableFault::NotFromZero:
        return "первая скорость " + v + ", а таблица должна начинаться со скорости 0";
    case LoadTableFault::NotToOne:
        return "последняя скорость " + v +
               " меньше 1: таблица должна доходить до синхронной скорости";
    }
    // A value outside the listed faults yields an empty text.
    return {};
}

std::string LoadTableRowNotTwoNumbers(std::string_view row) {
    return "ожидаются два числа — скорость и момент в о.е., — а прочитано " + QuotedTyped(row);
}

std::string LoadTableFileRow(std::string_view path, long row, std::string_view fault) {
    // row is the file's row number; fault, such as a LoadTableFaultText result, gets its final
    // point here.
    return "Таблица нагрузки " + QuotedPath(path) + ", строка " + std::to_string(row) + ": " +
           std::string(fault) + ".";
}

std::string LoadTableFileCannotBeRead(std::string_view path, std::string_view reason) {
    return "Не удается прочитать таблицу нагрузки " + QuotedPath(path) + ": " + std::string(reason);
}

std::string LoadTableFileTooLarge(std::string_view path, std::size_t limitBytes) {
    // >> 10 gives whole KiB rounded down: a limit of 65536 bytes reads 64, and any limit under
    // 1024 reads 0.
    return LoadTableFileCannotBeRead(path, "файл больше " + std::to_string(limitBytes >> 10) +
                                               " КиБ, а таблица нагрузки — не больше 1000 строк");
}

std::string LoadTablePoint(long point, std::string_view fault) {
    // Like LoadTableFileRow, but with a point number instead of a path and row.
    return "Таблица нагрузки, точка " + std::to_string(point) + ": " + std::string(fault) + ".";
}

std::string ParameterFileHeading(std::string_view version) {
    // Begins with '#', so the heading is a TOML comment line; version is inserted as given.
    return "# Исходные данные: " + std::string(captions::ProgramTitle) +
           ". Записано программой motorstart " + std::string(version) + ".";
}

std::string FieldInput(std::string_view caption, std::string_view text) {
    // Writes its own guillemets around the raw caption and the echoed, escaped text, giving a
    // lowercase piece with no final point.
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
    // N and Pi pass through QuotedTyped, while h and Tmax go in as given.
    return "Шаг расчета h = " + std::string(h) +
           " слишком мал: время перестанет расти, не дойдя "
           "до Tmax = " +
           std::string(Tmax) +
           ", и расчет не закончится. Проверьте поля "
           "«h = 2 * Pi /» (" +
           QuotedTyped(N) + ") и «Pi» (" + QuotedTyped(Pi) + ").";
}

std::string LoadShareWithoutCatalogue(std::string_view caption, std::string_view text) {
    // Names the catalogue fields that Mн is derived from, and offers the torque per unit of the
    // base torque as the other choice.
    return "Поле " + Quoted(caption) + ": " + QuotedTyped(text) +
           " — момент в долях Mн требует каталожных данных двигателя (Pн, Uн, n, f, η, cos φ), "
           "из которых известно Mн; задайте их или момент в о.е. базисного момента "
           "M_б = S_б/ω_sm.";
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
std::string ParameterFileLine(std::string_view path, long line) {
    // The prefix of the parameter-file messages, ending in a colon and a space; the callers'
    // lowercase texts follow it.
    return "Файл параметров " + QuotedPath(path) + ", строка " + std::to_string(line) + ": ";
}
} // namespace

std::string ParameterFileLoadTableNotPairs(std::string_view path, long line, std::string_view key) {
    return ParameterFileLine(path, line) + "значение ключа " + QuotedTyped(key) +
           " должно быть списком пар чисел [скорость, момент], например [[0, 0.3], [1, 0.8]].";
}

std::string ParameterFileLoadTablePoint(std::string_view path, long line, std::string_view key,
                                        long point, std::string_view fault) {
    // point counts the pairs within the key's list, while line is the file's line.
    return ParameterFileLine(path, line) + "ключ " + QuotedTyped(key) + ", точка " +
           std::to_string(point) + ": " + std::string(fault) + ".";
}

// Matching is byte-exact and case-sensitive, so the capitalised and lowercase forms are listed
// apart. Each search resumes after the inserted text, so a replacement is never searched again:
// "Файл параметров «a», строка 3: …" becomes "Файл группы «a», строка 3: …".
std::string AsGroupFileMessage(std::string message) {
    for (const auto &[from, to] :
         {std::pair<std::string_view, std::string_view>{"Файл параметров", "Файл группы"},
          {"файл параметров", "файл группы"}})
        for (std::size_t at = message.find(from); at != std::string::npos;
             at = message.find(from, at + to.size()))
            message.replace(at, from.size(), to);
    return message;
}

std::string ParameterFileCannotBeRead(std::string_view path, std::string_view reason) {
    return "Не удается прочитать файл параметров " + QuotedPath(path) + ": " + std::string(reason);
}

std::string ParameterFileNotToml(std::string_view path, long line, long column,
                                 std::string_view description) {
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

std::string ParameterFileTooLarge(std::string_view path, std::size_t limitBytes) {
    // >> 20 gives whole MiB rounded down: a limit of 1048576 bytes reads 1, and any limit under
    // that reads 0.
    return ParameterFileCannotBeRead(path, "файл больше " + std::to_string(limitBytes >> 20) +
                                               " МиБ, а файл параметров — несколько строк текста");
}

std::string ParameterFileTooDeep(std::string_view path, long line, int limit) {
    return ParameterFileLine(path, line) + "ключи или таблицы вложены глубже " +
           std::to_string(limit) +
           " уровней, а в файле параметров все ключи стоят на верхнем уровне.";
}

std::string ParameterFileNameNotPlain(std::string_view path, long line, std::string_view key,
                                      std::string_view name) {
    // The name is quoted and shortened through QuotedTyped, like the key.
    return ParameterFileLine(path, line) + "ключ " + QuotedTyped(key) + ": " + QuotedTyped(name) +
           " — не простое имя файла: имя из файла параметров не может содержать «/», быть «..» "
           "или «.» и содержать управляющие символы.";
}

std::string TomlFaultText(TomlFault fault, std::string_view seen) {
    // at is built once, before the switch, even for faults whose text does not use it.
    const std::string at = QuotedTyped(seen);
    switch (fault) {
    case TomlFault::EndOfFile:
        return "файл кончился посреди записи (не закрыта кавычка или скобка?)";
    case TomlFault::UnclosedQuote:
        return "текст в кавычках не закрыт до конца строки";
    case TomlFault::ExpectedEquals:
        return "после ключа ожидается «=», а стоит " + at;
    case TomlFault::ExpectedKey:
        return "ожидается ключ, а стоит " + at;
    case TomlFault::TextAfterValue:
        return "после значения стоит " + at + " (текст пишется в кавычках: \"0,035\")";
    case TomlFault::ExpectedValue:
        return "ожидается значение, а стоит " + at;
    case TomlFault::ControlCharacter:
        return "управляющие символы, кроме табуляции, не допускаются";
    case TomlFault::UnknownEscape:
        return "недопустимая последовательность " + at + " в тексте в кавычках";
    case TomlFault::BadUnicode:
        return "недопустимый код символа Unicode";
    case TomlFault::NotUtf8:
        return "текст не в кодировке UTF-8";
    case TomlFault::Redefined:
        // An empty seen leaves the key out, giving just "ключ задан повторно".
        return seen.empty() ? "ключ задан повторно" : "ключ " + at + " задан повторно";
    case TomlFault::BadArrayOrTable:
        return "ошибка в массиве или таблице в скобках";
    case TomlFault::BadTableHeader:
        return "ошибка в заголовке таблицы [ … ] (в файле параметров таблиц нет)";
    case TomlFault::ValueNotRecognised:
        return "значение не распознано (текст пишется в кавычках: \"0,035\")";
    // Other, and any unlisted value, gets the general TOML line after the switch.
    case TomlFault::Other:
        break;
    }
    return "запись не по правилам TOML";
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
