#include "parameter_file.h"

#include "atomic_file.h"
#include "input_fields.h"
#include "inputs/captions.h"
#include "parameter_file_table.h"
#include "parameter_file_text.h"
#include "run/messages.h"
#include "small_file.h"

#include <array>
#include <charconv>
#include <toml++/toml.h>

#include <algorithm>
#include <sstream>
#include <vector>

#ifndef MOTORSTART_VERSION
#define MOTORSTART_VERSION "unknown"
#endif

namespace {

// The keys that are no field's text.
constexpr std::string_view NameKey = "name";
// A table load's curve: an array of [speed, torque] pairs, so the file is self-contained.
constexpr std::string_view LoadTableKey = "load_table";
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

// The shortest text that reads back as the same number, always a TOML float (a whole number
// gets its ".0": as an integer -0 would lose its sign).
std::string TomlNumber(double x) {
    char digits[32];
    std::string text(digits, std::to_chars(digits, digits + sizeof digits, x).ptr);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

// One pair per line, so a curve reads like the table it came from.
std::string LoadTableText(const LoadTable &table) {
    std::string text = std::string(LoadTableKey) + " = [\n";
    for (const LoadPoint &p : table)
        text += "  [" + TomlNumber(p.speed) + ", " + TomlNumber(p.torque) + "],\n";
    return text + "]\n";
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
    return FindInputField(key) || FindChoiceInput(key) || key == NameKey || key == LoadTableKey;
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

long LineOf(const toml::node &node, long fallback) {
    const long line = static_cast<long>(node.source().begin.line);
    return line > 0 ? line : fallback;
}

std::optional<double> NumberOf(const toml::node *node) {
    if (node && node->is_floating_point())
        return node->as_floating_point()->get();
    if (node && node->is_integer())
        return static_cast<double>(node->as_integer()->get());
    return std::nullopt;
}

// The curve of the load_table key, checked as a load curve, or the message naming the line and
// the point at fault.
std::variant<LoadTable, std::string> LoadTableOf(const toml::node &value, std::string_view path,
                                                 long line) {
    const toml::array *rows = value.as_array();
    if (!rows)
        return messages::ParameterFileLoadTableNotPairs(path, line, LoadTableKey);
    LoadTable table;
    std::vector<long> lines;
    for (const toml::node &row : *rows) {
        const toml::array *pair = row.as_array();
        const auto speed = pair && pair->size() == 2 ? NumberOf(pair->get(0)) : std::nullopt;
        const auto torque = pair && pair->size() == 2 ? NumberOf(pair->get(1)) : std::nullopt;
        if (!speed || !torque)
            return messages::ParameterFileLoadTablePoint(path, LineOf(row, line), LoadTableKey,
                                                         static_cast<long>(table.size()) + 1,
                                                         messages::LoadTablePairExpected);
        table.push_back({*speed, *torque});
        lines.push_back(LineOf(row, line));
    }
    if (const auto fault = CheckLoadTable(table)) {
        const long at = lines.empty() ? line : lines[std::min(fault->row, lines.size() - 1)];
        return messages::ParameterFileLoadTablePoint(path, at, LoadTableKey,
                                                     static_cast<long>(fault->row) + 1,
                                                     LoadTableFaultTextOf(table, *fault));
    }
    return table;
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
    if (a.input.loadTable != b.input.loadTable)
        return LoadTableKey;
    return std::nullopt;
}

} // namespace

std::string ParameterFileText(const ParameterFile &contents) {
    const InputState &in = contents.input;
    std::string text = messages::ParameterFileHeading(MOTORSTART_VERSION) + "\n";
    if (!contents.name.empty())
        Line(text, NameKey, contents.name);
    return text + ParameterKeysText(in);
}

std::string ParameterKeysText(const InputState &in,
                              const std::function<bool(std::string_view)> &kept) {
    const auto keeps = [&kept](std::string_view key) { return !kept || kept(key); };
    std::string text;
    for (const InputField &field : InputFields()) {
        // The model options' texts follow their kinds below.
        if (!FollowsAChoice(field.key) && keeps(field.key) &&
            !(IsLoadShareKey(field.key) && field.Text(in).empty()))
            Line(text, field.key, field.Text(in));
    }
    for (const ChoiceInput &choice : ChoiceInputs()) {
        if (keeps(choice.key))
            Line(text, choice.key, choice.get(in));
        for (const ChoiceTexts &texts : TextsAfterChoices)
            if (texts.choice == choice.key)
                for (std::string_view key : texts.keys)
                    if (!key.empty() && keeps(key))
                        Line(text, key, FindInputField(key)->Text(in));
        if (choice.key == "load" && !in.loadTable.empty() && keeps(LoadTableKey))
            text += LoadTableText(in.loadTable);
    }
    return text;
}

std::string ParameterKeyText(const InputState &in, std::string_view key) {
    std::string text;
    if (const InputField *field = FindInputField(key))
        Line(text, key, field->Text(in));
    else if (const ChoiceInput *choice = FindChoiceInput(key))
        Line(text, key, choice->get(in));
    else if (key == LoadTableKey && !in.loadTable.empty())
        text = LoadTableText(in.loadTable);
    return text;
}

std::string TomlText(const std::string &text) {
    return Quoted(text);
}

std::variant<toml::table, std::string> ParseTomlText(std::string_view text, std::string_view path) {
    if (text.size() > ParameterFileMaxBytes)
        return messages::ParameterFileTooLarge(path, ParameterFileMaxBytes);
    if (const auto line = LineNestedTooDeep(text, ParameterFileMaxDepth))
        return messages::ParameterFileTooDeep(path, *line, ParameterFileMaxDepth);
    try {
        return toml::parse(text, path);
    } catch (const toml::parse_error &error) {
        const long line = static_cast<long>(error.source().begin.line);
        const long column = static_cast<long>(error.source().begin.column);
        const TomlFaultFound found = TomlFaultOf(error.description(), text, line, column);
        return messages::ParameterFileNotToml(path, line, column,
                                              messages::TomlFaultText(found.fault, found.seen));
    }
}

std::optional<std::string> ApplyParameterTable(const toml::table &table, ParameterFile &file,
                                               std::string_view path,
                                               const std::function<bool(std::string_view)> &own) {
    for (const Entry &entry : EntriesInFileOrder(table)) {
        const std::string_view key = entry.key->str();
        if (own && own(key))
            continue;
        if (!IsKnownKey(key))
            return messages::ParameterFileUnknownKey(path, entry.line(), key);
        if (key == LoadTableKey) {
            auto table = LoadTableOf(*entry.value, path, entry.line());
            if (auto *failure = std::get_if<std::string>(&table))
                return *failure;
            file.input.loadTable = std::get<LoadTable>(std::move(table));
            continue;
        }
        const toml::value<std::string> *value = entry.value->as_string();
        if (!value)
            return messages::ParameterFileNotText(path, entry.line(), key);
        if (auto error = Apply(file, key, value->get(), path, entry.line()))
            return *error;
    }
    return std::nullopt;
}

std::variant<ParameterFile, std::string> ParseParameterFile(std::string_view text,
                                                            std::string_view path) {
    auto parsed = ParseTomlText(text, path);
    if (auto *failure = std::get_if<std::string>(&parsed))
        return *failure;
    ParameterFile file;
    if (auto error = ApplyParameterTable(std::get<toml::table>(parsed), file, path, {}))
        return *error;
    return file;
}

std::variant<ParameterFile, std::string> LoadParameterFile(const std::string &path) {
    const SmallFile read = ReadSmallFile(path, ParameterFileMaxBytes);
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
