#include "parameter_file.h"

#include "atomic_file.h"
#include "captions.h"
#include "input_fields.h"
#include "messages.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef MOTORSTART_VERSION
#define MOTORSTART_VERSION "unknown"
#endif

namespace {

// The keys that are no field's text.
constexpr std::string_view NameKey = "name";
constexpr std::string_view CoordsKey = "coords";
constexpr std::string_view CurvesKey = "curves";
constexpr std::string_view InterruptionKey = "interruption";
constexpr std::string_view LoadKey = "load";

// A TOML basic string: always double-quoted with escapes, never a literal or multi-line form,
// and Cyrillic written as it is, so the file stays readable.
std::string Quoted(const std::string &text) {
    std::ostringstream out;
    out << toml::toml_formatter{toml::value<std::string>(text),
                                toml::format_flags::allow_unicode_strings};
    return out.str();
}

void Line(std::string &text, std::string_view key, const std::string &value) {
    text += std::string(key) + " = " + Quoted(value) + "\n";
}

struct Entry {
    const toml::key *key;
    const toml::node *value;
    long line() const { return static_cast<long>(key->source().begin.line); }
};

// The file's keys in the order they are written, so the first fault reported is the first
// one in the file.
std::vector<Entry> EntriesInFileOrder(const toml::table &table) {
    std::vector<Entry> entries;
    for (auto &&[key, value] : table)
        entries.push_back({&key, &value});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const auto &x = a.key->source().begin;
        const auto &y = b.key->source().begin;
        return x.line != y.line ? x.line < y.line : x.column < y.column;
    });
    return entries;
}

// The results file's name: a file parameter file names a file in the results' folder, never
// a path elsewhere (a shared preset must not write over the user's files).
constexpr std::string_view ResultsFileKey = "file";

bool IsControlCharacter(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    return byte < 0x20 || byte == 0x7F || (byte == 0xC2 && next >= 0x80 && next <= 0x9F);
}

bool IsPlainFileName(std::string_view name) {
    if (name == "." || name == ".." || name.find('/') != std::string_view::npos)
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (IsControlCharacter(name, i))
            return false;
    return true;
}

// Where a TOML string that starts at `at` ends (just past its closing quotes), or the end of
// its line for a single-line one left open; the parser reports what is wrong with it.
std::size_t StringEnd(std::string_view text, std::size_t at, std::size_t &line) {
    const char quote = text[at];
    const bool basic = quote == '"';
    const std::string_view triple = basic ? "\"\"\"" : "'''";
    const bool multiLine = text.substr(at, 3) == triple;
    std::size_t i = at + (multiLine ? 3 : 1);
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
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
    return i;
}

// The line where keys, tables or arrays first nest deeper than ParameterFileMaxDepth, or
// nothing. Outside strings and comments each '.' of a key path, and each open bracket or
// brace, is one level (a number's one '.' counts too, which the slack of the limit allows).
std::optional<long> LineNestedTooDeep(std::string_view text) {
    std::size_t line = 1;
    int brackets = 0, dots = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = StringEnd(text, i, line);
            continue;
        }
        if (c == '#') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            continue;
        }
        if (c == '[' || c == '{') {
            ++brackets;
            dots = 0;
        } else if (c == ']' || c == '}') {
            brackets = brackets > 0 ? brackets - 1 : 0;
            dots = 0;
        } else if (c == '=' || c == ',' || c == '\n') {
            dots = 0;
        } else if (c == '.') {
            ++dots;
        }
        if (brackets + dots > ParameterFileMaxDepth)
            return static_cast<long>(line);
        if (c == '\n')
            ++line;
        ++i;
    }
    return std::nullopt;
}

// The text between `from` and the last quote after it: what the parser saw, or a key it names.
std::string_view QuotedPart(std::string_view reason, std::string_view from) {
    const std::size_t start = reason.find(from);
    if (start == std::string_view::npos)
        return {};
    const std::size_t first = start + from.size();
    const std::size_t last = reason.rfind('\'');
    return last == std::string_view::npos || last < first ? std::string_view()
                                                          : reason.substr(first, last - first);
}

// The kind of fault toml++ describes ("Error while parsing SCOPE: REASON", or a fault of the
// UTF-8 reader), and the text where it stopped, for a message in the user's words.
std::pair<messages::TomlFault, std::string_view> TomlFaultOf(std::string_view description) {
    using messages::TomlFault;
    constexpr std::string_view Lead = "Error while parsing ";
    std::string_view scope, reason = description;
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

// Whether the 1-based column of the 1-based line is past its last character.
bool AtEndOfLine(std::string_view text, long line, long column) {
    std::size_t start = 0;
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

bool IsKnownKey(std::string_view key) {
    return FindInputField(key) || key == NameKey || key == CoordsKey || key == CurvesKey ||
           key == InterruptionKey || key == LoadKey;
}

// Sets the input the key names from its text; a message when the text is no word of the key.
std::optional<std::string> Apply(ParameterFile &file, std::string_view key,
                                 const std::string &value, std::string_view path, long line) {
    if (key == ResultsFileKey && !IsPlainFileName(value))
        return messages::ParameterFileNameNotPlain(path, line, key, value);
    if (const InputField *field = FindInputField(key)) {
        field->Text(file.input) = value;
    } else if (key == NameKey) {
        file.name = value;
    } else if (key == CoordsKey) {
        if (!SetCoordinatesWord(file.input, value))
            return messages::ParameterFileBadWord(path, line, key, value,
                                                  messages::CoordinatesWords);
    } else if (key == CurvesKey) {
        if (const auto badName = SetCurveList(file.input, value))
            return messages::ParameterFileBadWord(path, line, key, *badName, messages::CurveWords);
    } else if (key == InterruptionKey) {
        const auto kind = InterruptionFromWord(value);
        if (!kind)
            return messages::ParameterFileBadWord(path, line, key, value,
                                                  messages::InterruptionWords);
        file.input.interruption = *kind;
    } else if (key == LoadKey) {
        const auto kind = LoadFromWord(value);
        if (!kind)
            return messages::ParameterFileBadWord(path, line, key, value, messages::LoadWords);
        file.input.load = *kind;
    }
    return std::nullopt;
}

// The first key whose input differs between the two, or nothing when they are the same.
std::optional<std::string_view> FirstDifference(const ParameterFile &a, const ParameterFile &b) {
    if (a.name != b.name)
        return NameKey;
    for (const InputField &field : InputFields())
        if (field.Text(a.input) != field.Text(b.input))
            return field.key;
    if (CoordinatesWord(a.input) != CoordinatesWord(b.input))
        return CoordsKey;
    if (CurveList(a.input) != CurveList(b.input))
        return CurvesKey;
    if (a.input.interruption != b.input.interruption)
        return InterruptionKey;
    if (a.input.load != b.input.load)
        return LoadKey;
    return std::nullopt;
}

struct FileBytes {
    std::string bytes;
    std::optional<std::string> failure; // the system's reason
    bool tooLarge = false;              // beyond ParameterFileMaxBytes: not read
};

constexpr std::string_view MaxBytesText = "1 МиБ";

FileBytes ReadWholeFile(const std::string &path) {
    struct Closer {
        void operator()(std::FILE *f) const { std::fclose(f); }
    };
    // Opened without waiting, then looked at: a FIFO or a device named by mistake is refused
    // instead of holding the program up for ever.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return {{}, messages::SystemReason(errno)};
    struct stat opened {};
    std::optional<std::string> refused;
    if (::fstat(descriptor, &opened) != 0)
        refused = messages::SystemReason(errno);
    else
        refused = NotARegularFileReason(opened.st_mode);
    if (refused) {
        ::close(descriptor);
        return {{}, refused};
    }
    std::unique_ptr<std::FILE, Closer> file(::fdopen(descriptor, "rb"));
    if (!file) {
        const int error = errno;
        ::close(descriptor);
        return {{}, messages::SystemReason(error)};
    }
    FileBytes read;
    if (static_cast<std::size_t>(opened.st_size) > ParameterFileMaxBytes) {
        read.tooLarge = true;
        return read;
    }
    // Read up to one byte past the limit: a file that grows meanwhile is refused all the same.
    char buffer[65536];
    std::size_t got;
    while (read.bytes.size() <= ParameterFileMaxBytes &&
           (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        read.bytes.append(buffer, got);
    if (std::ferror(file.get()))
        read.failure = messages::SystemReason(errno);
    return read;
}

} // namespace

std::string ParameterFileText(const ParameterFile &contents) {
    const InputState &in = contents.input;
    std::string text = "# Исходные данные: " + std::string(captions::ProgramTitle) +
                       ". Записано программой motorstart " MOTORSTART_VERSION ".\n";
    if (!contents.name.empty())
        Line(text, NameKey, contents.name);
    for (const InputField &field : InputFields()) {
        // The model options' texts follow their kinds below.
        if (field.member == &InputState::Ud || field.member == &InputState::M0)
            continue;
        Line(text, field.key, field.Text(in));
    }
    Line(text, CoordsKey, std::string(CoordinatesWord(in)));
    Line(text, CurvesKey, CurveList(in));
    Line(text, InterruptionKey, std::string(InterruptionWord(in.interruption)));
    Line(text, "Ud", in.Ud);
    Line(text, LoadKey, std::string(LoadWord(in.load)));
    Line(text, "M0", in.M0);
    return text;
}

std::variant<ParameterFile, std::string> ParseParameterFile(std::string_view text,
                                                            std::string_view path) {
    if (text.size() > ParameterFileMaxBytes)
        return messages::ParameterFileTooLarge(path, MaxBytesText);
    if (const auto line = LineNestedTooDeep(text))
        return messages::ParameterFileTooDeep(path, *line, ParameterFileMaxDepth);
    toml::table table;
    try {
        table = toml::parse(text, path);
    } catch (const toml::parse_error &error) {
        const auto &where = error.source().begin;
        auto [fault, seen] = TomlFaultOf(error.description());
        // The control character a single-line text meets at the end of its line is the line
        // break: its closing quote is missing.
        if (fault == messages::TomlFault::ControlCharacter &&
            AtEndOfLine(text, static_cast<long>(where.line), static_cast<long>(where.column)))
            fault = messages::TomlFault::UnclosedQuote;
        return messages::ParameterFileNotToml(path, static_cast<long>(where.line),
                                              static_cast<long>(where.column),
                                              messages::TomlFaultText(fault, seen));
    }
    ParameterFile file;
    for (const Entry &entry : EntriesInFileOrder(table)) {
        const std::string_view key = entry.key->str();
        if (!IsKnownKey(key))
            return messages::ParameterFileUnknownKey(path, entry.line(), key);
        const toml::value<std::string> *value = entry.value->as_string();
        if (!value)
            return messages::ParameterFileNotText(path, entry.line(), key);
        if (auto error = Apply(file, key, value->get(), path, entry.line()))
            return *error;
    }
    return file;
}

std::variant<ParameterFile, std::string> LoadParameterFile(const std::string &path) {
    const FileBytes read = ReadWholeFile(path);
    if (read.tooLarge)
        return messages::ParameterFileTooLarge(path, MaxBytesText);
    if (read.failure)
        return messages::ParameterFileCannotBeRead(path, *read.failure);
    return ParseParameterFile(read.bytes, path);
}

std::optional<std::string> SaveParameterFile(const std::string &path,
                                             const ParameterFile &contents) {
    const std::string text = ParameterFileText(contents);
    // A text that is not UTF-8 would come back altered: refuse rather than keep it wrongly.
    const auto readBack = ParseParameterFile(text, path);
    if (const auto *failure = std::get_if<std::string>(&readBack))
        return *failure;
    if (const auto key = FirstDifference(contents, std::get<ParameterFile>(readBack)))
        return messages::ParameterFileTextNotKept(path, *key);
    if (const auto reason = WriteFileAtomically(path, text))
        return messages::ParameterFileCannotBeSaved(path, *reason);
    return std::nullopt;
}
