#include "parameter_file.h"

#include "atomic_file.h"
#include "captions.h"
#include "input_fields.h"
#include "messages.h"
#include "parameter_file_text.h"

#include <array>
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
// The model options' texts, each written after the choice it belongs to.
struct ChoiceTexts {
    std::string_view choice;
    std::array<std::string_view, 2> keys;
};
constexpr std::array<ChoiceTexts, 3> TextsAfterChoices = {{
    {"interruption", {"Ud", ""}},
    {"load", {"M0", ""}},
    {"rotor", {"Rf2", "Xsf2"}},
}};

bool FollowsAChoice(std::string_view key) {
    for (const ChoiceTexts &texts : TextsAfterChoices)
        if (texts.keys[0] == key || texts.keys[1] == key)
            return true;
    return false;
}

// What a choice's refusal says it expects.
std::string_view ExpectedWordsOf(std::string_view key) {
    if (key == "coords")
        return messages::CoordinatesWords;
    if (key == "curves")
        return messages::CurveWords;
    if (key == "interruption")
        return messages::InterruptionWords;
    if (key == "load")
        return messages::LoadWords;
    if (key == "rotor")
        return messages::RotorWords;
    return messages::StartWords;
}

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

// The results file's name: a parameter file names a file in the results' folder, never a path
// elsewhere (a shared preset must not write over the user's files).
constexpr std::string_view ResultsFileKey = "file";

bool IsKnownKey(std::string_view key) {
    return FindInputField(key) || FindChoiceInput(key) || key == NameKey;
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
    } else if (const ChoiceInput *choice = FindChoiceInput(key)) {
        if (const auto bad = choice->set(file.input, value))
            return messages::ParameterFileBadWord(path, line, key, key == "curves" ? *bad : value,
                                                  ExpectedWordsOf(key));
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
    for (const ChoiceInput &choice : ChoiceInputs())
        if (choice.get(a.input) != choice.get(b.input))
            return choice.key;
    return std::nullopt;
}

struct FileBytes {
    std::string bytes;
    std::optional<std::string> failure; // the system's reason
    bool tooLarge = false;              // beyond ParameterFileMaxBytes: not read
};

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
    std::string text = messages::ParameterFileHeading(MOTORSTART_VERSION) + "\n";
    if (!contents.name.empty())
        Line(text, NameKey, contents.name);
    for (const InputField &field : InputFields()) {
        // The model options' texts follow their kinds below.
        if (!FollowsAChoice(field.key))
            Line(text, field.key, field.Text(in));
    }
    for (const ChoiceInput &choice : ChoiceInputs()) {
        Line(text, choice.key, choice.get(in));
        for (const ChoiceTexts &texts : TextsAfterChoices)
            if (texts.choice == choice.key)
                for (std::string_view key : texts.keys)
                    if (!key.empty())
                        Line(text, key, FindInputField(key)->Text(in));
    }
    return text;
}

std::variant<ParameterFile, std::string> ParseParameterFile(std::string_view text,
                                                            std::string_view path) {
    if (text.size() > ParameterFileMaxBytes)
        return messages::ParameterFileTooLarge(path, ParameterFileMaxBytes);
    if (const auto line = LineNestedTooDeep(text, ParameterFileMaxDepth))
        return messages::ParameterFileTooDeep(path, *line, ParameterFileMaxDepth);
    toml::table table;
    try {
        table = toml::parse(text, path);
    } catch (const toml::parse_error &error) {
        const long line = static_cast<long>(error.source().begin.line);
        const long column = static_cast<long>(error.source().begin.column);
        const TomlFaultFound found = TomlFaultOf(error.description(), text, line, column);
        return messages::ParameterFileNotToml(path, line, column,
                                              messages::TomlFaultText(found.fault, found.seen));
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
        return messages::ParameterFileTooLarge(path, ParameterFileMaxBytes);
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
