#include "input_fields.h"
#include "parameter_file.h"

#include "../support/file_size_limit.h"
#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

bool Contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// Every input a parameter file keeps, as one comparable text per key.
std::vector<std::string> Inputs(const ParameterFile &file) {
    std::vector<std::string> inputs = {file.name, std::string(CoordinatesWord(file.input)),
                                       CurveList(file.input),
                                       std::string(InterruptionWord(file.input.interruption)),
                                       std::string(LoadWord(file.input.load))};
    for (const InputField &field : InputFields())
        inputs.push_back(std::string(field.key) + "=" + field.Text(file.input));
    return inputs;
}

ParameterFile Parsed(const std::string &text) {
    auto parsed = ParseParameterFile(text, "t.toml");
    if (auto *error = std::get_if<std::string>(&parsed)) {
        ADD_FAILURE() << *error;
        return {};
    }
    return std::get<ParameterFile>(parsed);
}

// Inputs far from the defaults in every way a text can be: Cyrillic, empty, not a number,
// quotes, backslashes, line breaks, TOML's own quote runs.
ParameterFile Unusual() {
    ParameterFile file;
    file.name = "Двигатель «насос №2»";
    const std::array<std::string, 8> texts = {
        "0,035", "", "abc", "Тест \"кавычки\" и \\ ", "a'''b\nc", "\t 1e-3\r\n", "'", "ёЁ"};
    std::size_t i = 0;
    for (const InputField &field : InputFields()) {
        field.Text(file.input) = texts[i % texts.size()] + std::to_string(i);
        ++i;
    }
    file.input.Text1[15] = ""; // an empty nameplate entry stays empty
    file.input.SelectCoordinates(true);
    SetCurveList(file.input, "current,torque");
    file.input.interruption = InterruptionKind::Open;
    file.input.load = LoadKind::Fan;
    return file;
}

// Catches a text altered on the way through the file, a choice or option lost, or a file
// that does not say which program wrote it.
TEST(ParameterFile, SaveThenLoadGivesTheSameInputsByteForByte) {
    TempFolder folder;
    const std::string path = folder.file("входные данные.toml");
    const ParameterFile saved = Unusual();
    ASSERT_EQ(SaveParameterFile(path, saved), std::nullopt);
    const auto loaded = LoadParameterFile(path);
    ASSERT_TRUE(std::holds_alternative<ParameterFile>(loaded)) << std::get<std::string>(loaded);
    EXPECT_EQ(Inputs(std::get<ParameterFile>(loaded)), Inputs(saved));

    const std::string text = ReadBytes(path);
    EXPECT_EQ(text.rfind("# ", 0), 0u);
    EXPECT_TRUE(Contains(text.substr(0, text.find('\n')), "motorstart 1.")) << text;
    EXPECT_TRUE(Contains(text, "\nname = \"Двигатель «насос №2»\"\n")) << text;

    // The defaults come back as defaults, and a file without a name writes none.
    const std::string defaults = ParameterFileText(ParameterFile{});
    EXPECT_FALSE(Contains(defaults, "name ="));
    EXPECT_TRUE(Contains(defaults, "\nr = \"0,035\"\n")) << defaults;
    EXPECT_TRUE(Contains(defaults, "\ncurves = \"voltage,torque,speed,current\"\n"));
    EXPECT_EQ(Inputs(Parsed(defaults)), Inputs(ParameterFile{}));
}

// Catches a key the file lacks taking anything but its shipped default, and a number checked
// on loading: "abc" and an empty step load as texts and fail only when a run reads them.
TEST(ParameterFile, MissingKeysKeepTheirDefaultsAndNumbersAreNotChecked) {
    const ParameterFile file = Parsed("# older file\nr = \"abc\"\nN = \"\"\ncurves = \"\"\n");
    ParameterFile expected;
    expected.input.Text1[0] = "abc";
    expected.input.Text2 = "";
    SetCurveList(expected.input, "");
    EXPECT_EQ(Inputs(file), Inputs(expected));
    EXPECT_EQ(Inputs(Parsed("")), Inputs(ParameterFile{}));
}

// Catches a malformed file that loads, or a message that does not lead the user to the file,
// the line and the key.
TEST(ParameterFile, MalformedFilesNameTheFileLineAndKey) {
    struct Case {
        const char *text;
        std::vector<std::string> says;
    };
    const std::array cases = {
        Case{"r = \"1\"\nXs = \n", {"строка 2", "TOML"}},
        Case{"r = \"1\"\nr = \"2\"\n", {"строка 2", "TOML"}},
        Case{"r = \"1\n", {"строка 1", "TOML"}},
        Case{"r = \"\xff\"\n", {"строка 1", "TOML"}},
        Case{"r = \"1\"\n\nRs = \"1\"\n", {"строка 3", "неизвестный ключ «Rs»"}},
        Case{"XS = \"1\"\n", {"строка 1", "«XS»"}},
        Case{"Tmax = \"1\"\n[extra]\nr = \"1\"\n", {"строка 2", "«extra»"}},
        Case{"zz = \"1\"\nHj = 157\n", {"строка 1", "«zz»"}}, // the first fault in the file
        Case{"Hj = 157\n", {"строка 1", "«Hj»", "текстом в кавычках"}},
        Case{"curves = [\"torque\"]\n", {"«curves»", "текстом"}},
        Case{"\n[r]\nvalue = \"1\"\n", {"строка 2", "«r»", "текстом"}},
        Case{"r.x = \"1\"\n", {"«r»", "текстом"}},
        Case{"name = 1\n", {"«name»", "текстом"}},
        Case{"coords = \"xy\"\n", {"«coords»", "«xy»", "ab или uv"}},
        Case{"\ncurves = \"torque,speeed\"\n", {"строка 2", "«curves»", "«speeed»", "voltage"}},
        Case{"interruption = \"opened\"\n", {"«interruption»", "«opened»", "short или open"}},
        Case{"load = \"Fan\"\n", {"«load»", "«Fan»", "constant или fan"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseParameterFile(c.text, "папка/данные.toml");
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        const std::string &message = std::get<std::string>(parsed);
        EXPECT_TRUE(Contains(message, "Файл параметров «папка/данные.toml»")) << message;
        for (const std::string &part : c.says)
            EXPECT_TRUE(Contains(message, part)) << message;
    }
}

// Catches an unreadable file reported without the system's reason or its name.
TEST(ParameterFile, UnreadableFilesSayWhy) {
    TempFolder folder;
    struct Case {
        std::string path, reason;
    };
    // A FIFO would hold a plain read up for ever: it is refused at once.
    ASSERT_EQ(mkfifo(folder.file("fifo.toml").c_str(), 0644), 0);
    const std::array cases = {
        Case{folder.file("absent.toml"), "нет такого файла или папки"},
        Case{folder.path(), "это папка, а не файл"},
        Case{folder.file("fifo.toml"), "это именованный канал, а не обычный файл"}};
    for (const Case &c : cases) {
        const auto loaded = LoadParameterFile(c.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
        EXPECT_EQ(std::get<std::string>(loaded),
                  "Не удается прочитать файл параметров «" + c.path + "»: " + c.reason);
    }
}

// Catches a failed save that destroys the previous file: a write that fails half-way (files
// limited in size, which stops root too), a folder that does not exist, and a text that would
// not read back (not UTF-8) all leave it as it was, and say which file was not saved.
TEST(ParameterFile, AFailedSaveLeavesThePreviousFileIntact) {
    TempFolder folder;
    const std::string path = folder.file("inputs.toml");
    const std::string previous = ParameterFileText(Unusual());
    WriteBytes(path, previous);

    const std::string halfWay = WithFileSizeLimit(
        100, [&] { return SaveParameterFile(path, ParameterFile{}).value_or("saved"); });
    EXPECT_EQ(halfWay,
              "Не удается сохранить файл параметров «" + path + "»: " + std::strerror(EFBIG));

    const std::string nowhere = folder.file("missing/inputs.toml");
    EXPECT_EQ(SaveParameterFile(nowhere, ParameterFile{}),
              "Не удается сохранить файл параметров «" + nowhere + "»: нет такого файла или папки");

    ParameterFile latin1;
    latin1.input.Text1[14] = "R\xE9SULTAT.DAT";
    const auto refused = SaveParameterFile(path, latin1);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(Contains(*refused, "«file»")) << *refused;
    EXPECT_TRUE(Contains(*refused, "UTF-8")) << *refused;

    EXPECT_EQ(ReadBytes(path), previous);
}

} // namespace
