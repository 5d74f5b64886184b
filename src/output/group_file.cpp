#include "group_file.h"

#include "atomic_file.h"
#include "fill_in.h"
#include "group_texts.h"
#include "input_fields.h"
#include "messages.h"
#include "parameter_file_table.h"
#include "small_file.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace gt = group_texts;

namespace {

constexpr std::array<std::string_view, 12> RunKeys = {
    "Un", "f", "coords", "Pi", "N", "Tmax", "T1", "T2", "G0", "interruption", "Ud", "start"};
constexpr std::array<std::string_view, 6> SourceKeys = {"S", "R", "X", "Sk", "XR", "E"};
constexpr std::array<std::string_view, 6> MotorKeys = {"name", "params",     "count",
                                                       "S",    "trip_below", "trip_after"};

template <std::size_t N> bool In(const std::array<std::string_view, N> &keys, std::string_view k) {
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

long LineOf(const toml::node &node) {
    return static_cast<long>(node.source().begin.line);
}

std::string Text(const toml::node &node) {
    const auto *text = node.as_string();
    return text ? text->get() : std::string();
}

// The parameter-file keys of a [[motor]] table, as they stand in the file.
std::vector<std::string> OverridesInFileOrder(const toml::table &table) {
    std::vector<std::pair<toml::source_position, std::string>> keys;
    for (auto &&[key, value] : table)
        if (!In(MotorKeys, key.str()))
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
    for (std::string_view key : {"Un", "f"})
        text += ParameterKeyText(bus.run, key);
    const std::pair<std::string_view, const std::string *> source[] = {
        {"S", &bus.S}, {"R", &bus.R}, {"X", &bus.X}, {"Sk", &bus.Sk}, {"XR", &bus.XR}};
    for (const auto &[key, value] : source)
        if (!value->empty())
            KeyLine(text, key, *value);
    KeyLine(text, "E", bus.E);
    for (std::string_view key : RunKeys)
        if (key != "Un" && key != "f")
            text += ParameterKeyText(bus.run, key);
    return text;
}

std::string MotorText(const GroupFileMotor &motor) {
    std::string text = "\n[[motor]]\n";
    KeyLine(text, "name", motor.name);
    if (!motor.params.empty())
        KeyLine(text, "params", motor.params);
    KeyLine(text, "count", motor.count);
    const std::pair<std::string_view, const std::string *> own[] = {
        {"S", &motor.S}, {"trip_below", &motor.tripBelow}, {"trip_after", &motor.tripAfter}};
    for (const auto &[key, value] : own)
        if (!value->empty())
            KeyLine(text, key, *value);
    if (motor.params.empty())
        return text + ParameterKeysText(motor.motor.input);
    for (const std::string &key : motor.overrides)
        text += ParameterKeyText(motor.motor.input, key);
    return text;
}

// The bus: the source's own keys, then the run's fields applied as a parameter file's.
std::optional<std::string> ReadBus(const toml::table &table, GroupFile &file) {
    for (auto &&[key, value] : table) {
        const std::string_view k = key.str();
        if (!In(RunKeys, k) && !In(SourceKeys, k))
            return FillIn(gt::UnknownBusKey, {messages::EchoPath(file.path),
                                              std::to_string(LineOf(value)), messages::Echo(k)});
        if (!In(SourceKeys, k))
            continue;
        if (!value.is_string())
            return FillIn(gt::NotText, {messages::EchoPath(file.path),
                                        std::to_string(LineOf(value)), std::string(k)});
        std::string &slot = k == "S"    ? file.bus.S
                            : k == "R"  ? file.bus.R
                            : k == "X"  ? file.bus.X
                            : k == "Sk" ? file.bus.Sk
                            : k == "XR" ? file.bus.XR
                                        : file.bus.E;
        slot = Text(value);
    }
    if ((!file.bus.R.empty() || !file.bus.X.empty()) &&
        (!file.bus.Sk.empty() || !file.bus.XR.empty()))
        return FillIn(gt::SourceTwice, messages::EchoPath(file.path));
    ParameterFile run;
    run.input = file.bus.run;
    if (auto error = ApplyParameterTable(table, run, file.path,
                                         [](std::string_view k) { return In(SourceKeys, k); }))
        return messages::AsGroupFileMessage(*error);
    file.bus.run = run.input;
    return std::nullopt;
}

std::optional<std::string> ReadMotor(const toml::table &table, GroupFile &file) {
    GroupFileMotor motor;
    motor.name = FillIn(gt::Unnamed, std::to_string(file.motors.size() + 1));
    for (auto &&[key, value] : table) {
        const std::string_view k = key.str();
        if (!In(MotorKeys, k))
            continue;
        if (!value.is_string())
            return FillIn(gt::NotText, {messages::EchoPath(file.path),
                                        std::to_string(LineOf(value)), std::string(k)});
        const std::string text = Text(value);
        if (k == "name")
            motor.name = text;
        else if (k == "count")
            motor.count = text;
        else if (k == "S")
            motor.S = text;
        else if (k == "trip_below")
            motor.tripBelow = text;
        else if (k == "trip_after")
            motor.tripAfter = text;
    }
    const auto inGroup = [&](const std::string &message) {
        return FillIn(gt::InGroup,
                      {messages::Echo(motor.name), messages::EchoPath(file.path), message});
    };
    if (const toml::node *params = table.get("params")) {
        motor.params = Text(*params);
        auto loaded = LoadParameterFile(ParamsPathFrom(file.path, motor.params));
        if (auto *failure = std::get_if<std::string>(&loaded))
            return inGroup(*failure);
        motor.base = std::get<ParameterFile>(loaded);
    }
    motor.motor = motor.base;
    if (auto error = ApplyParameterTable(table, motor.motor, file.path,
                                         [](std::string_view k) { return In(MotorKeys, k); }))
        return inGroup(messages::AsGroupFileMessage(*error));
    motor.overrides = OverridesInFileOrder(table);
    file.motors.push_back(std::move(motor));
    return std::nullopt;
}

} // namespace

std::string *GroupFieldText(GroupFile &file, std::string_view key) {
    const auto numberField = [](std::string_view k, InputState &in) -> std::string * {
        const InputField *field = FindInputField(k);
        return field ? &field->Text(in) : nullptr;
    };
    constexpr std::string_view motorPrefix = "motor.";
    if (!key.starts_with(motorPrefix)) {
        if (In(SourceKeys, key)) {
            GroupFileBus &b = file.bus;
            return key == "S"    ? &b.S
                   : key == "R"  ? &b.R
                   : key == "X"  ? &b.X
                   : key == "Sk" ? &b.Sk
                   : key == "XR" ? &b.XR
                                 : &b.E;
        }
        return In(RunKeys, key) ? numberField(key, file.bus.run) : nullptr;
    }
    // The group's name may hold dots; the field is what follows the last one.
    const std::string_view rest = key.substr(motorPrefix.size());
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos)
        return nullptr;
    const std::string_view name = rest.substr(0, dot), field = rest.substr(dot + 1);
    for (GroupFileMotor &m : file.motors) {
        if (m.name != name)
            continue;
        if (field == "count")
            return &m.count;
        if (field == "S")
            return &m.S;
        if (field == "trip_below")
            return &m.tripBelow;
        if (field == "trip_after")
            return &m.tripAfter;
        return numberField(field, m.motor.input);
    }
    return nullptr;
}

bool IsGroupRunKey(std::string_view key) {
    return In(RunKeys, key) && key != "Un" && key != "f";
}

std::variant<GroupFile, std::string> ParseGroupFile(std::string_view text,
                                                    const std::string &path) {
    auto parsed = ParseTomlText(text, path);
    if (auto *failure = std::get_if<std::string>(&parsed))
        return messages::AsGroupFileMessage(*failure);
    const toml::table &top = std::get<toml::table>(parsed);
    GroupFile file;
    file.path = path;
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
        } else if (k == "motor") {
            const toml::array *motors = value.as_array();
            if (!motors || !motors->is_array_of_tables())
                return FillIn(gt::NotATable, {messages::EchoPath(path),
                                              std::to_string(LineOf(value)), std::string(k)});
            for (const toml::node &motor : *motors)
                if (auto error = ReadMotor(*motor.as_table(), file))
                    return *error;
        } else {
            return FillIn(gt::UnknownTopKey, {messages::EchoPath(path),
                                              std::to_string(LineOf(value)), messages::Echo(k)});
        }
    }
    if (file.motors.empty())
        return FillIn(gt::NoMotors, messages::EchoPath(path));
    return file;
}

std::variant<GroupFile, std::string> LoadGroupFile(const std::string &path) {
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
    const std::filesystem::path named(params);
    if (named.is_absolute())
        return named.string();
    return (std::filesystem::path(groupPath).parent_path() / named).string();
}

std::string ParamsPathIn(const std::string &groupPath, const std::string &paramsPath) {
    std::error_code failure;
    const std::filesystem::path folder =
        std::filesystem::absolute(std::filesystem::path(groupPath), failure).parent_path();
    const std::filesystem::path target = std::filesystem::absolute(paramsPath, failure);
    if (failure)
        return paramsPath;
    const std::filesystem::path relative = target.lexically_relative(folder);
    return relative.empty() ? target.string() : relative.generic_string();
}

std::string GroupFileText(const GroupFile &file) {
    std::string text = std::string(gt::FileHeading) + "\n" + BusText(file.bus);
    for (const GroupFileMotor &motor : file.motors)
        text += MotorText(motor);
    return text;
}

std::optional<std::string> SaveGroupFile(const std::string &path, const GroupFile &file) {
    const std::string text = GroupFileText(file);
    const auto readBack = ParseGroupFile(text, path);
    if (const auto *failure = std::get_if<std::string>(&readBack))
        return FillIn(gt::CannotBeSaved, {messages::EchoPath(path), *failure});
    if (GroupFileText(std::get<GroupFile>(readBack)) != text)
        return FillIn(gt::CannotBeSaved, {messages::EchoPath(path), std::string(gt::TextNotKept)});
    if (const auto reason = WriteFileAtomically(path, text))
        return FillIn(gt::CannotBeSaved, {messages::EchoPath(path), *reason});
    return std::nullopt;
}
