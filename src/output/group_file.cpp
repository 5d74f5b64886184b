#include "group_file.h"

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
        const std::filesystem::path named(Text(*params));
        const std::filesystem::path where =
            named.is_absolute() ? named : std::filesystem::path(file.path).parent_path() / named;
        auto loaded = LoadParameterFile(where.string());
        if (auto *failure = std::get_if<std::string>(&loaded))
            return inGroup(*failure);
        motor.motor = std::get<ParameterFile>(loaded);
    }
    if (auto error = ApplyParameterTable(table, motor.motor, file.path,
                                         [](std::string_view k) { return In(MotorKeys, k); }))
        return inGroup(messages::AsGroupFileMessage(*error));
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
