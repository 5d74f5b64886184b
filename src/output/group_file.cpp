/*
 * Reads, writes and edits motor-group files held as TOML. ParseGroupFile walks the top-level keys
 * and hands [bus], [reserve] and [[motor]] to ReadBus, ReadReserve and ReadMotors; the first
 * message any reader returns stops the parse. The key table from group_keys decides each key's
 * table and home: keys the group keeps itself are stored as raw text through GroupKeyText, while
 * run and parameter-file keys go through ApplyParameterTable with the group's own keys filtered
 * out. GroupFileText writes the tables back in the key table's order, and SaveGroupFile re-parses
 * that text and compares it before the atomic write.
 */
#include "group_file.h"

#include "atomic_file.h"
#include "group/group_texts.h"
#include "group_keys.h"
#include "input_fields.h"
#include "numbers/fill_in.h"
#include "parameter_file_table.h"
#include "run/messages.h"
#include "small_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <unordered_set>

namespace gt = group_texts;

namespace {

// The line of the node's source region, used in every message that points into the file.
long LineOf(const toml::node &node) {
    return static_cast<long>(node.source().begin.line);
}

// A non-string node gives an empty text; callers that care check is_string first.
std::string Text(const toml::node &node) {
    const auto *text = node.as_string();
    return text ? text->get() : std::string();
}

// Only keys whose home is Bus or Motor count as the group's own; Run and MotorInput keys are not,
// so they still reach ApplyParameterTable.
bool OwnKey(GroupFileTable table, std::string_view key) {
    const GroupKey *k = FindGroupKey(table, key);
    return k && (k->home == GroupKeyHome::Bus || k->home == GroupKeyHome::Motor);
}

// The keys the reader gives a value of its own when they are absent: written always, so an
// empty text reads back as the same empty text.
bool WrittenWhenEmpty(std::string_view key) {
    return key == "E" || key == "name" || key == "count";
}

// The parameter-file keys of a [[motor]] table, as they stand in the file.
std::vector<std::string> OverridesInFileOrder(const toml::table &table) {
    // Table iteration does not follow the file, so each key keeps its source position, and the
    // keys are sorted by line, then by column, to recover the typed order.
    std::vector<std::pair<toml::source_position, std::string>> keys;
    for (auto &&[key, value] : table)
        if (!OwnKey(GroupFileTable::Motor, key.str()))
            keys.emplace_back(key.source().begin, std::string(key.str()));
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) {
        return a.first.line != b.first.line ? a.first.line < b.first.line
                                            : a.first.column < b.first.column;
    });
    std::vector<std::string> names;
    for (auto &entry : keys)
        names.push_back(std::move(entry.second));
    return names;
}

void KeyLine(std::string &text, std::string_view key, const std::string &value) {
    text += std::string(key) + " = " + TomlText(value) + "\n";
}

std::string BusText(const GroupFileBus &bus) {
    std::string text = "[bus]\n";
    for (const GroupKey &key : GroupKeys()) {
        if (key.table != GroupFileTable::Bus)
            continue;
        // The Bus table holds only Run and Bus homes, so on the else branch GroupKeyText always
        // points at a member of the bus and the dereference has a target.
        if (key.home == GroupKeyHome::Run)
            text += ParameterKeyText(bus.run, key.key);
        else if (const std::string &value = *GroupKeyText(key, bus);
                 !value.empty() || WrittenWhenEmpty(key.key))
            KeyLine(text, key.key, value);
    }
    return text;
}

// [reserve] when the file has one: its keys given, in the table's order.
std::string ReserveText(const GroupFileBus &bus) {
    // Without a [reserve] table nothing is written, which keeps reserve false when the text is
    // read back.
    if (!bus.reserve)
        return {};
    std::string text = "\n[reserve]\n";
    for (const GroupKey &key : GroupKeys())
        if (key.table == GroupFileTable::Reserve)
            if (const std::string &value = *GroupKeyText(key, bus); !value.empty())
                KeyLine(text, key.key, value);
    return text;
}

std::string MotorText(const GroupFileMotor &motor) {
    std::string text = "\n[[motor]]\n";
    for (const GroupKey &key : GroupKeys())
        if (key.table == GroupFileTable::Motor && key.home == GroupKeyHome::Motor)
            if (const std::string &value = *GroupKeyText(key, motor);
                !value.empty() || WrittenWhenEmpty(key.key))
                KeyLine(text, key.key, value);
    // A motor with no parameter file that is not a catalogue row writes every member key inline,
    // since nothing else could restore them. A catalogue row writes only its overrides, so it
    // still reads back as a catalogue row.
    if (motor.params.empty() && !motor.catalogue)
        return text + ParameterKeysText(motor.motor.input, IsMemberParameterKey);
    for (const std::string &key : motor.overrides)
        text += ParameterKeyText(motor.motor.input, key);
    return text;
}

// A text key's value: quoted text without control characters; the message otherwise.
std::optional<std::string> TextOf(const toml::node &value, std::string_view key,
                                  const std::string &path, std::string &slot) {
    // The line is formatted once, because both messages below cite it.
    const std::string line = std::to_string(LineOf(value));
    if (!value.is_string())
        return FillIn(gt::NotText, {messages::EchoPath(path), line, std::string(key)});
    // The slot takes the text before the control-character check, so on that failure it already
    // holds the rejected value.
    slot = Text(value);
    if (HasControlCharacter(slot))
        return FillIn(gt::ControlCharacter,
                      {messages::EchoPath(path), line, std::string(key), messages::Echo(slot)});
    return std::nullopt;
}

// The bus: the source's own keys, then the run's fields applied as a parameter file's.
std::optional<std::string> ReadBus(const toml::table &table, GroupFile &file) {
    // Every key must be known in the Bus table. Own keys are stored as text here, while Run-home
    // keys are skipped and applied below in one pass.
    for (auto &&[key, value] : table) {
        const GroupKey *k = FindGroupKey(GroupFileTable::Bus, key.str());
        if (!k)
            return FillIn(gt::UnknownBusKey,
                          {messages::EchoPath(file.path), std::to_string(LineOf(value)),
                           messages::Echo(key.str())});
        if (k->home == GroupKeyHome::Bus)
            if (auto error = TextOf(value, k->key, file.path, *GroupKeyText(*k, file.bus)))
                return error;
    }
    // A source is given either as R and X or as Sk and XR. One of each pair, such as R with Sk,
    // counts as both and is refused.
    if ((!file.bus.R.empty() || !file.bus.X.empty()) &&
        (!file.bus.Sk.empty() || !file.bus.XR.empty()))
        return FillIn(gt::SourceTwice, messages::EchoPath(file.path));
    // The run is applied onto a copy that starts from file.bus.run, so defaults already set there,
    // such as the start kind and Text2, survive unless the table names them.
    ParameterFile run;
    run.input = file.bus.run;
    if (auto error = ApplyParameterTable(table, run, file.path, [](std::string_view k) {
            return OwnKey(GroupFileTable::Bus, k);
        }))
        return messages::AsGroupFileMessage(*error);
    file.bus.run = run.input;
    return std::nullopt;
}

// The reserve source: its own keys only, each a text.
std::optional<std::string> ReadReserve(const toml::table &table, GroupFile &file) {
    // Set before any key is read, so even an empty [reserve] table marks the file as having a
    // reserve.
    file.bus.reserve = true;
    for (auto &&[key, value] : table) {
        const GroupKey *k = FindGroupKey(GroupFileTable::Reserve, key.str());
        if (!k)
            return FillIn(gt::UnknownReserveKey,
                          {messages::EchoPath(file.path), std::to_string(LineOf(value)),
                           messages::Echo(key.str())});
        if (auto error = TextOf(value, k->key, file.path, *GroupKeyText(*k, file.bus)))
            return error;
    }
    const GroupFileBus &bus = file.bus;
    if ((!bus.reserveR.empty() || !bus.reserveX.empty()) &&
        (!bus.reserveSk.empty() || !bus.reserveXR.empty()))
        return FillIn(gt::ReserveSourceTwice, messages::EchoPath(file.path));
    return std::nullopt;
}

std::optional<std::string> ReadMotor(const toml::table &table, GroupFile &file) {
    GroupFileMotor motor;
    // The fallback name numbers the table from one: the third [[motor]] gets the number 3 filled
    // into Unnamed.
    motor.name = FillIn(gt::Unnamed, std::to_string(file.motors.size() + 1));
    // The name first, so every later message names the group.
    if (const toml::node *name = table.get("name"))
        if (auto error = TextOf(*name, "name", file.path, motor.name))
            return error;
    const auto inGroup = [&](const std::string &message) {
        return FillIn(gt::InGroup,
                      {messages::Echo(motor.name), messages::EchoPath(file.path), message});
    };
    // Own Motor-home keys are stored as text; name comes through again and is simply stored again.
    // A key that is a parameter-file field but not a member's, such as Tmax, is refused here.
    // Everything else is left to ApplyParameterTable.
    for (auto &&[key, value] : table) {
        const std::string_view k = key.str();
        if (const GroupKey *own = FindGroupKey(GroupFileTable::Motor, k);
            own && own->home == GroupKeyHome::Motor) {
            if (auto error = TextOf(value, k, file.path, *GroupKeyText(*own, motor)))
                return inGroup(*error);
        } else if (!IsMemberParameterKey(k) && (FindInputField(k) || FindChoiceInput(k))) {
            return inGroup(FillIn(gt::NotAMembersKey, {messages::EchoPath(file.path),
                                                       std::to_string(LineOf(value)),
                                                       messages::Echo(k)}));
        }
    }
    // With a params file, its values become the base the table's overrides are applied on; without
    // one, base keeps the defaults of a fresh ParameterFile.
    if (!motor.params.empty()) {
        auto loaded = LoadParameterFile(ParamsPathFrom(file.path, motor.params));
        if (auto *failure = std::get_if<std::string>(&loaded))
            return inGroup(*failure);
        motor.base = std::get<ParameterFile>(loaded);
    }
    motor.motor = motor.base;
    if (auto error = ApplyParameterTable(table, motor.motor, file.path, [](std::string_view k) {
            return OwnKey(GroupFileTable::Motor, k);
        }))
        return inGroup(messages::AsGroupFileMessage(*error));
    // Overrides and the catalogue flag are taken only after every key has read cleanly, because
    // MotorText relies on both when the group is written back.
    motor.overrides = OverridesInFileOrder(table);
    motor.catalogue = IsCatalogueRow(motor.params, motor.overrides);
    file.motors.push_back(std::move(motor));
    return std::nullopt;
}

// The groups' tables, each read once and its name checked against the names before it.
std::optional<std::string> ReadMotors(const toml::array &motors, GroupFile &file) {
    // The count is checked before any table is read, so an oversized file fails fast with the
    // count and the limit.
    if (motors.size() > GroupFileMaxGroups)
        return FillIn(gt::TooManyGroups, {messages::EchoPath(file.path),
                                          std::to_string(motors.size()),
                                          std::to_string(GroupFileMaxGroups)});
    file.motors.reserve(motors.size());
    std::unordered_set<std::string> names;
    for (const toml::node &table : motors) {
        // is_array_of_tables was checked by the caller, so every element converts to a table here.
        if (auto error = ReadMotor(*table.as_table(), file))
            return error;
        // The name is checked after the table is read, because the name is only final once
        // ReadMotor has applied any fallback.
        if (!names.insert(file.motors.back().name).second)
            return FillIn(gt::NameTwice,
                          {messages::EchoPath(file.path), std::to_string(LineOf(table)),
                           messages::Echo(file.motors.back().name)});
    }
    return std::nullopt;
}

} // namespace

std::string *GroupFieldText(GroupFile &file, std::string_view key) {
    constexpr std::string_view motorPrefix = "motor.", reservePrefix = "reserve.";
    // Three forms: "reserve.E" looks up E in the Reserve table, a bare key such as "Tmax" looks it
    // up in the Bus table, and "motor.NAME.FIELD" picks a group by name.
    if (key.starts_with(reservePrefix)) {
        const GroupKey *k = FindGroupKey(GroupFileTable::Reserve, key.substr(reservePrefix.size()));
        return k ? GroupKeyText(*k, file.bus) : nullptr;
    }
    if (!key.starts_with(motorPrefix)) {
        const GroupKey *k = FindGroupKey(GroupFileTable::Bus, key);
        return k ? GroupKeyText(*k, file.bus) : nullptr;
    }
    // The group's name may hold dots; the field is what follows the last one.
    const std::string_view rest = key.substr(motorPrefix.size());
    // Splitting at the last dot lets the name keep its own dots: "motor.pump.a.count" gives the
    // name "pump.a" and the field "count".
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos)
        return nullptr;
    const std::string_view name = rest.substr(0, dot), field = rest.substr(dot + 1);
    const auto m = std::find_if(file.motors.begin(), file.motors.end(),
                                [&](const GroupFileMotor &g) { return g.name == name; });
    if (m == file.motors.end())
        return nullptr;
    if (const GroupKey *k = FindGroupKey(GroupFileTable::Motor, field))
        return k->rule == GroupKeyRule::Text ? nullptr : GroupKeyText(*k, *m);
    if (!IsMemberParameterKey(field))
        return nullptr;
    const InputField *input = FindInputField(field);
    // Any other field must be a member's parameter-file key with an input field, and its text is
    // the one in the motor's applied input.
    return input ? &input->Text(m->motor.input) : nullptr;
}

bool IsCatalogueRow(const std::string &params, const std::vector<std::string> &keys) {
    constexpr std::array<std::string_view, 9> circuit = {"r",     "Xs",  "Rf",   "Xsf", "Xm",
                                                         "Hj",    "rotor", "Rf2", "Xsf2"};
    const auto names = [&](std::string_view key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    // Example: with no params, the keys Pn, ki and J make a catalogue row, but adding Xm, or
    // naming a params file, does not.
    return params.empty() && (names("ki") || names("kp") || names("kmax")) &&
           std::none_of(circuit.begin(), circuit.end(), names);
}

bool IsGroupRunKey(std::string_view key) {
    const GroupKey *k = FindGroupKey(GroupFileTable::Bus, key);
    // True for the bus's Run-home keys other than Un and f: Tmax is one, Un is not, and S is not
    // because its home is Bus.
    return k && k->home == GroupKeyHome::Run && k->key != "Un" && k->key != "f";
}

std::variant<GroupFile, std::string> ParseGroupFile(std::string_view text,
                                                    const std::string &path) {
    auto parsed = ParseTomlText(text, path);
    if (auto *failure = std::get_if<std::string>(&parsed))
        return messages::AsGroupFileMessage(*failure);
    const toml::table &top = std::get<toml::table>(parsed);
    GroupFile file;
    file.path = path;
    // These defaults are set before the keys are read, so a [bus] table can still override them
    // through ReadBus.
    file.bus.run.start = StartKind::Steady; // a group starts where its motors run, unless told
    file.bus.run.Text2 = "40"; // a section's fast 2-pole drives need a finer step than one motor's
    for (auto &&[key, value] : top) {
        const std::string_view k = key.str();
        if (k == "bus") {
            if (!value.is_table())
                return FillIn(gt::NotATable, {messages::EchoPath(path),
                                              std::to_string(LineOf(value)), std::string(k)});
            if (auto error = ReadBus(*value.as_table(), file))
                return *error;
        } else if (k == "reserve") {
            if (!value.is_table())
                return FillIn(gt::NotATable, {messages::EchoPath(path),
                                              std::to_string(LineOf(value)), std::string(k)});
            if (auto error = ReadReserve(*value.as_table(), file))
                return *error;
        } else if (k == "motor") {
            const toml::array *motors = value.as_array();
            if (!motors || !motors->is_array_of_tables())
                return FillIn(gt::NotATable, {messages::EchoPath(path),
                                              std::to_string(LineOf(value)), std::string(k)});
            if (auto error = ReadMotors(*motors, file))
                return *error;
        } else {
            return FillIn(gt::UnknownTopKey, {messages::EchoPath(path),
                                              std::to_string(LineOf(value)), messages::Echo(k)});
        }
    }
    // A file that parses but has no [[motor]] table is refused.
    if (file.motors.empty())
        return FillIn(gt::NoMotors, messages::EchoPath(path));
    return file;
}

std::variant<GroupFile, std::string> LoadGroupFile(const std::string &path) {
    // Group files share the parameter files' size limit and messages, which are recast as
    // group-file messages.
    const SmallFile read = ReadSmallFile(path, ParameterFileMaxBytes);
    if (read.tooLarge)
        return messages::AsGroupFileMessage(
            messages::ParameterFileTooLarge(path, ParameterFileMaxBytes));
    if (read.failure)
        return messages::AsGroupFileMessage(
            messages::ParameterFileCannotBeRead(path, *read.failure));
    return ParseGroupFile(read.bytes, path);
}

std::string ParamsPathFrom(const std::string &groupPath, const std::string &params) {
    // Example: the group "plant/g.toml" with params "m/a.toml" leads to "plant/m/a.toml"; an
    // absolute params path comes back unchanged.
    const std::filesystem::path named(params);
    if (named.is_absolute())
        return named.string();
    return (std::filesystem::path(groupPath).parent_path() / named).string();
}

std::string ParamsPathIn(const std::string &groupPath, const std::string &paramsPath) {
    std::error_code failure;
    const std::filesystem::path folder =
        std::filesystem::absolute(std::filesystem::path(groupPath), failure).parent_path();
    // Both paths are made absolute before comparing, so a relative paramsPath is taken from the
    // working folder.
    const std::filesystem::path target = std::filesystem::absolute(paramsPath, failure);
    if (failure)
        return paramsPath;
    // Example: a group in /a and a file /a/m/x.toml give "m/x.toml", and /b/x.toml gives
    // "../b/x.toml". An empty result means no relative way exists, so the absolute target is
    // returned instead; generic_string writes forward slashes.
    const std::filesystem::path relative = target.lexically_relative(folder);
    return relative.empty() ? target.string() : relative.generic_string();
}

std::string GroupFileText(const GroupFile &file) {
    std::string text = std::string(gt::FileHeading) + "\n" + BusText(file.bus) + ReserveText(file.bus);
    for (const GroupFileMotor &motor : file.motors)
        text += MotorText(motor);
    return text;
}

std::optional<std::string> SaveGroupFile(const std::string &path, const GroupFile &file) {
    const std::string text = GroupFileText(file);
    // Parsing with the destination path makes each params resolve from the folder the file will
    // live in, and load, before anything is written.
    const auto readBack = ParseGroupFile(text, path);
    if (const auto *failure = std::get_if<std::string>(&readBack))
        return FillIn(gt::CannotBeSaved, {messages::EchoPath(path), *failure});
    // Writing the parsed group again must give the same text, so a value that would not survive
    // the round trip stops the save.
    if (GroupFileText(std::get<GroupFile>(readBack)) != text)
        return FillIn(gt::CannotBeSaved, {messages::EchoPath(path), std::string(gt::TextNotKept)});
    if (const auto reason = WriteFileAtomically(path, text))
        return FillIn(gt::CannotBeSaved, {messages::EchoPath(path), *reason});
    return std::nullopt;
}
