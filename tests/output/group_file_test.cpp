// The group file's writer against its reader: what it writes reads back as the same group, and
// a save that would not is refused with nothing written.
#include "group_file.h"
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

} // namespace
