/*
 * Checks a parameter file's text around the TOML parser. Before parsing, a scan finds the first
 * line where key paths and brackets nest past a limit. It skips strings and comments, and it
 * counts the lines inside multi-line strings so that the line it reports matches the file. After a
 * failed parse, toml++'s English description is sorted into a fault kind, together with the text
 * the parser saw. A control-character fault at a line's end becomes an unclosed quote. The file
 * also checks that a name is a plain file name.
 */
#include "parameter_file_text.h"

#include <algorithm>

namespace {

bool IsControlCharacter(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // At the end of the text `next` is 0, so a lone trailing 0xC2 is not taken for a C1 character,
    // which UTF-8 writes as C2 80 through C2 9F.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    return byte < 0x20 || byte == 0x7F || (byte == 0xC2 && next >= 0x80 && next <= 0x9F);
}

// Where a TOML string that starts at `at` ends (just past its closing quotes), or the end of
// its line for a single-line one left open; the parser reports what is wrong with it.
std::size_t StringEnd(std::string_view text, std::size_t at, std::size_t &line) {
    const char quote = text[at];
    const bool basic = quote == '"';
    const std::string_view triple = basic ? "\"\"\"" : "'''";
    // Only three opening quotes make a multi-line string; `""` followed by anything else is an
    // empty single-line one.
    const bool multiLine = text.substr(at, 3) == triple;
    std::size_t i = at + (multiLine ? 3 : 1);
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            // The newline is left unconsumed so that the caller's loop counts that line and resets
            // its dots there.
            if (!multiLine)
                return i;
            ++line;
        } else if (basic && c == '\\' && i + 1 < text.size() &&
                   (multiLine || text[i + 1] != '\n')) {
            if (text[i + 1] == '\n')
                ++line;
            i += 2;
            continue;
        } else if (c == quote && (!multiLine || text.substr(i, 3) == triple)) {
            i += multiLine ? 3 : 1;
            // A multi-line string may end with up to two quotes of its own before its closing.
            for (int extra = 0; multiLine && extra < 2 && i < text.size() && text[i] == quote;
                 ++extra)
                ++i;
            return i;
        }
        ++i;
    }
    // A multi-line string left open runs to the end of the text.
    return i;
}

// The text between `from` and the last quote after it: what the parser saw, or a key it names.
std::string_view QuotedPart(std::string_view reason, std::string_view from) {
    const std::size_t start = reason.find(from);
    if (start == std::string_view::npos)
        return {};
    const std::size_t first = start + from.size();
    // The part runs to the last quote of the whole reason. For example, "expected '=', saw 'x'"
    // with "saw '" gives x. It is empty when `from` is missing or no quote follows it.
    const std::size_t last = reason.rfind('\'');
    return last == std::string_view::npos || last < first ? std::string_view()
                                                          : reason.substr(first, last - first);
}

// Whether the 1-based column of the 1-based line is past its last character.
bool AtEndOfLine(std::string_view text, long line, long column) {
    std::size_t start = 0;
    // A line beyond the text's last line leaves start at npos, and the answer is then false.
    for (long l = 1; l < line && start != std::string_view::npos; ++l) {
        start = text.find('\n', start);
        start = start == std::string_view::npos ? start : start + 1;
    }
    if (start == std::string_view::npos)
        return false;
    const std::size_t end = std::min(text.find('\n', start), text.size());
    long characters = 0;
    for (std::size_t i = start; i < end; ++i)
        characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && text[i] != '\r';
    return column > characters;
}

// The kind of fault in toml++'s own words, and what stood where it stopped.
TomlFaultFound KindOfFault(std::string_view description) {
    using messages::TomlFault;
    constexpr std::string_view Lead = "Error while parsing ";
    std::string_view scope, reason = description;
    // A description without the lead, such as a UTF-8 reader's fault, is taken whole as the reason
    // with no scope.
    if (description.substr(0, Lead.size()) == Lead) {
        const std::size_t colon = description.find(": ", Lead.size());
        if (colon != std::string_view::npos) {
            scope = description.substr(Lead.size(), colon - Lead.size());
            reason = description.substr(colon + 2);
        }
    }
    const auto has = [reason](std::string_view piece) {
        return reason.find(piece) != std::string_view::npos;
    };
    const std::string_view seen = QuotedPart(reason, "saw '");
    // The order matters: specific phrases are tested first, and the scope-based kinds come last,
    // so a phrase found in an array's reason still picks its own kind.
    if (has("utf-8"))
        return {TomlFault::NotUtf8, {}};
    if (has("end-of-file") || has("saw EOF"))
        return {TomlFault::EndOfFile, {}};
    if (has("control character") || has("vertical tabs"))
        return {TomlFault::ControlCharacter, {}};
    if (has("escape sequence"))
        return {TomlFault::UnknownEscape, QuotedPart(reason, "sequence '")};
    if (has("unicode") || has("U+10FFFF") || has("expected hex digit"))
        return {TomlFault::BadUnicode, {}};
    if (has("cannot redefine") || has("cannot insert"))
        return {TomlFault::Redefined, QuotedPart(reason, " '")};
    if (scope == "table header")
        return {TomlFault::BadTableHeader, {}};
    if (has("expected '='"))
        return {TomlFault::ExpectedEquals, seen};
    if (has("bare key") || has("expected keys, tables"))
        return {TomlFault::ExpectedKey, seen};
    if (has("value-terminator") || has("expected a comment or whitespace"))
        return {TomlFault::TextAfterValue, seen};
    if (has("expected value, saw"))
        return {TomlFault::ExpectedValue, seen};
    if (scope == "array" || scope == "inline table")
        return {TomlFault::BadArrayOrTable, {}};
    if (scope == "value" || scope == "boolean" || scope.find("integer") != std::string_view::npos ||
        scope.find("floating-point") != std::string_view::npos ||
        scope.find("date") != std::string_view::npos || scope == "time")
        return {TomlFault::ValueNotRecognised, {}};
    return {TomlFault::Other, {}};
}

} // namespace

bool IsPlainFileName(std::string_view name) {
    if (name == "." || name == ".." || name.find('/') != std::string_view::npos)
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (IsControlCharacter(name, i))
            return false;
    return true;
}

std::optional<long> LineNestedTooDeep(std::string_view text, int maxDepth) {
    std::size_t line = 1;
    int brackets = 0, dots = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = StringEnd(text, i, line);
            continue;
        }
        // The comment is skipped up to its newline, not past it, so the newline still resets the
        // dots and counts the line.
        if (c == '#') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            continue;
        }
        if (c == '[' || c == '{') {
            ++brackets;
            dots = 0;
        } else if (c == ']' || c == '}') {
            // An unmatched closer keeps the count at zero instead of going negative.
            brackets = brackets > 0 ? brackets - 1 : 0;
            dots = 0;
        } else if (c == '=' || c == ',' || c == '\n') {
            dots = 0;
        } else if (c == '.') {
            ++dots;
        }
        // With maxDepth 8, `a.b.c.d.e.f.g.h.i = 1` (8 dots) passes, while one more dot is refused.
        // `x = [1.5]` counts 2.
        if (brackets + dots > maxDepth)
            return static_cast<long>(line);
        // The line is counted after the check, so a newline that pushes past the limit is reported
        // on the line it ends.
        if (c == '\n')
            ++line;
        ++i;
    }
    return std::nullopt;
}

TomlFaultFound TomlFaultOf(std::string_view description, std::string_view text, long line,
                           long column) {
    TomlFaultFound found = KindOfFault(description);
    // The control character a single-line text meets at the end of its line is the line
    // break: its closing quote is missing.
    if (found.fault == messages::TomlFault::ControlCharacter && AtEndOfLine(text, line, column))
        found.fault = messages::TomlFault::UnclosedQuote;
    return found;
}
