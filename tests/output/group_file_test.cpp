// The group file's writer against its reader: what it writes reads back as the same group, and
// a save that would not is refused with nothing written.
#include "group_file.h"
#include "group_keys.h"
#include "input_fields.h"
#include "parameter_file_table.h"

#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A motor file, and a group over it that uses every kind of key: the source as R and X with a
// base, run fields, a motor from its file with overrides (a field, a choice, a load curve) and
// protection, and a motor inline with a name that needs escaping.
constexpr const char *GroupText = R"([bus]
Un = "380"
S = "250"
R = "0,01"
X = "0,05"
E = "1,05"
coords = "uv"
N = "30"
T2 = "280"
interruption = "open"

[[motor]]
name = "Насосы"
params = "motors/m.toml"
count = "2"
trip_below = "0,7"
trip_after = "94"
Hj = "120"
load = "table"
load_table = [[0.0, 0.1], [1.0, 0.8]]
Mc = "0,4"

[[motor]]
name = "Мельница \"2\""
S = "90"
r = "0,04"
load = "fan"
M0 = "0,1"
)";

// Catches a writer that drops or alters a key, writes an override the file did not have, or
// loses the motor file's name: the group read, saved and read again is the same group, key for
// key, and saving it again writes the same bytes.
TEST(GroupFile, WhatIsSavedReadsBackAsTheSameGroup) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("motors"));
    ParameterFile motor;
    FindInputField("Mc")->Text(motor.input) = "0,9";
    WriteBytes(folder.file("motors/m.toml"), ParameterFileText(motor));
    auto parsed = ParseGroupFile(GroupText, folder.file("g.toml"));
    ASSERT_TRUE(std::holds_alternative<GroupFile>(parsed)) << std::get<std::string>(parsed);
    const GroupFile &group = std::get<GroupFile>(parsed);
    EXPECT_EQ(group.motors[0].overrides,
              (std::vector<std::string>{"Hj", "load", "load_table", "Mc"}));

    ASSERT_EQ(SaveGroupFile(folder.file("out.toml"), group), std::nullopt);
    auto reread = LoadGroupFile(folder.file("out.toml"));
    ASSERT_TRUE(std::holds_alternative<GroupFile>(reread)) << std::get<std::string>(reread);
    const GroupFile &back = std::get<GroupFile>(reread);
    EXPECT_EQ(ReadBytes(folder.file("out.toml")), GroupFileText(group));
    EXPECT_EQ(GroupFileText(back), GroupFileText(group));
    ASSERT_EQ(back.motors.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_EQ(ParameterKeysText(back.motors[k].motor.input),
                  ParameterKeysText(group.motors[k].motor.input));
    EXPECT_EQ(back.motors[0].params, "motors/m.toml");
    EXPECT_EQ(back.motors[0].overrides, group.motors[0].overrides);
    EXPECT_EQ(back.motors[1].name, "Мельница \"2\"");
    EXPECT_EQ(back.bus.R + back.bus.X + back.bus.S + back.bus.E, "0,010,052501,05");
}

// Catches a save that writes a group whose motor file cannot be found from where it goes:
// refused with the file and the group named, and nothing written.
TEST(GroupFile, ASaveWhereAMotorsFileIsNotFoundIsRefused) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("motors"));
    std::filesystem::create_directory(folder.file("elsewhere"));
    WriteBytes(folder.file("motors/m.toml"), ParameterFileText({}));
    auto parsed = ParseGroupFile(GroupText, folder.file("g.toml"));
    ASSERT_TRUE(std::holds_alternative<GroupFile>(parsed)) << std::get<std::string>(parsed);
    const auto failure =
        SaveGroupFile(folder.file("elsewhere/g.toml"), std::get<GroupFile>(parsed));
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("g.toml"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("«Насосы»"), std::string::npos) << *failure;
    EXPECT_EQ(Names(folder.file("elsewhere")), std::vector<std::string>{});
}

// Catches a group file whose key would be ignored or whose text would act where it is shown: a
// run's field in a group's table (every group takes the bus's), a name given twice (a sweep's
// motor.NAME.FIELD would vary only the first), a control character in a name or a path (an
// escape sequence on the terminal; a NUL cutting the path short) and more groups than a run
// can take are refused naming the line, the key and the value, its control characters escaped.
TEST(GroupFile, KeysAGroupDoesNotActOnAndUnsafeTextsAreRefused) {
    const std::string bus = "[bus]\nUn = \"6000\"\n";
    const std::string pump = "\n[[motor]]\nname = \"Насос\"\nS = \"100\"\nUn = \"6000\"\n";
    std::string many = bus;
    for (int k = 0; k <= int(GroupFileMaxGroups); ++k)
        many += "[[motor]]\nname = \"" + std::to_string(k) + "\"\n";
    struct Case {
        const char *what;
        std::string text;
        std::vector<std::string> says;
    };
    const std::vector<Case> cases = {
        {"a motor's start", bus + pump + "start = \"standstill\"\n",
         {"Группа «Насос»", "строка 8", "«start»", "[bus]"}},
        {"a motor's T1", bus + pump + "T1 = \"100\"\n", {"«T1»", "[bus]"}},
        {"a motor's results file", bus + pump + "file = \"x.dat\"\n", {"«file»"}},
        {"a name twice", bus + pump + pump, {"строка 9", "«Насос» уже есть"}},
        {"an escape in a name",
         bus + "[[motor]]\nname = \"\\u001b]0;x\\u0007\"\nS = \"1\"\n",
         {"name = «\\x1B]0;x\\x07»", "управляющий символ"}},
        {"a NUL in params", bus + "[[motor]]\nname = \"М\"\nparams = \"m.toml\\u0000.txt\"\n",
         {"params = «m.toml\\x00.txt»"}},
        {"too many groups", many, {"таблиц [[motor]] 501", "не больше 500"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = ParseGroupFile(c.text, "g.toml");
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        const std::string &message = std::get<std::string>(parsed);
        EXPECT_EQ(message.find('\x1b'), std::string::npos);
        EXPECT_NE(message.find("g.toml"), std::string::npos) << message;
        for (const std::string &part : c.says)
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// Catches a writer that writes an inline motor's run fields into its table (which the reader
// refuses there) or loses a key of its motor: such a group saves and reads back as itself.
TEST(GroupFile, AnInlineMotorIsWrittenWithItsOwnKeysOnly) {
    GroupFile group;
    group.path = "g.toml";
    GroupFileMotor motor;
    motor.name = "М";
    motor.S = "90";
    motor.motor.input.load = LoadKind::Fan;
    FindInputField("M0")->Text(motor.motor.input) = "0,2";
    FindInputField("T1")->Text(motor.motor.input) = "123";
    group.motors.push_back(motor);
    const std::string text = GroupFileText(group);
    const std::string table = text.substr(text.find("[[motor]]"));
    for (const char *key : {"\nT1 =", "\nstart =", "\nN =", "\nfile =", "\ncoords ="})
        EXPECT_EQ(table.find(key), std::string::npos) << key << "\n" << table;
    const auto back = ParseGroupFile(text, "g.toml");
    ASSERT_TRUE(std::holds_alternative<GroupFile>(back)) << std::get<std::string>(back);
    const InputState &read = std::get<GroupFile>(back).motors[0].motor.input;
    EXPECT_EQ(read.load, LoadKind::Fan);
    EXPECT_EQ(FindInputField("M0")->Text(read), "0,2");
    EXPECT_EQ(GroupFileText(std::get<GroupFile>(back)), text);
}

} // namespace
