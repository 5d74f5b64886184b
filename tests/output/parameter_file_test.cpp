#include "input_fields.h"
#include "parameter_file.h"

#include "../support/file_size_limit.h"
#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool Contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// Every bit of a number, and its sign.
std::string ExactText(double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

// Every input a parameter file keeps, as one comparable text per key.
std::vector<std::string> Inputs(const ParameterFile &file) {
    std::vector<std::string> inputs = {file.name};
    for (const ChoiceInput &choice : ChoiceInputs())
        inputs.push_back(std::string(choice.key) + "=" + choice.get(file.input));
    for (const InputField &field : InputFields())
        inputs.push_back(std::string(field.key) + "=" + field.Text(file.input));
    for (const LoadPoint &point : file.input.loadTable)
        inputs.push_back(ExactText(point.speed) + ";" + ExactText(point.torque));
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
    // A load curve kept while another load is chosen, its numbers needing every digit.
    file.input.loadTable = {
        {0, 1.0 / 3}, {5e-324, -0.0}, {0.1, 1e20}, {1, 123456789}, {2, -1e-300}};
    file.input.rotor = RotorKind::Double;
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
    EXPECT_TRUE(Contains(defaults, "\nrotor = \"single\"\nRf2 = \"0,08\"\nXsf2 = \"0,06\"\n"))
        << defaults;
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
        Case{"load = \"tab\"\n", {"«tab»", "table для нагрузки по таблице load_table"}},
        Case{"load_table = \"pump.csv\"\n", {"строка 1", "«load_table»", "пар чисел"}},
        Case{"load_table = [[0, 0.3], [1]]\n", {"строка 1", "точка 2", "пара чисел"}},
        Case{"load_table = [\n  [0, 0.3],\n  [1, \"0,8\"],\n]\n", {"строка 3", "точка 2"}},
        Case{"load_table = [[0, 0.3], [1, nan]]\n", {"точка 2", "«nan» не конечно"}},
        Case{"load_table = [\n[0, 0.3],\n[0.5, 0.4],\n[0.5, 1],\n]\n",
             {"строка 4", "точка 3", "скорость 0.5 не больше"}},
        Case{"load_table = []\n", {"строка 1", "меньше двух точек"}},
        Case{"load_table = [[0.2, 0.3], [1, 1]]\n", {"точка 1", "первая скорость 0.2"}},
        Case{"load_table = [[0, 0.3], [0.9, 1]]\n", {"точка 2", "последняя скорость 0.9"}},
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

std::string Repeated(const std::string &piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Catches a hostile file that takes the program down: keys, tables or arrays nested tens of
// thousands deep overflowed the stack inside the TOML parser (every subcommand and the
// window's "Открыть параметры…" read through here). Each is refused before the parser, naming
// the file and the line; nesting within the limit, and dots, brackets and quotes inside texts
// and comments, still reach the parser and the usual messages.
TEST(ParameterFile, DeepNestingIsRefusedBeforeTheParser) {
    struct Case {
        const char *what;
        std::string text;
        std::string says; // empty: parsed as a parameter file
    };
    const std::string deep = "строка 2: ключи или таблицы вложены глубже 8 уровней";
    const std::string inTexts =
        "name = \"" + Repeated("a.[{", 100) + "\"\n# " + Repeated(".[", 100) + "\nr = '''\n" +
        Repeated(".[", 100) + "\n'''\nXs = '" + Repeated("x.", 50) + "'\nXm = \"\\\"" +
        Repeated(".", 50) + "\"\nHj = \"\"\"" + Repeated("[", 50) + "\\\n\"\"\"\"\n";
    const Case cases[] = {
        {"dotted key 50 000 deep", "r = \"1\"\n" + Repeated("x.", 50000) + "x = \"1\"\n", deep},
        {"table header 100 000 deep", "r = \"1\"\n[" + Repeated("x.", 100000) + "x]\n", deep},
        {"arrays 100 000 deep", "r = \"1\"\nr2 = " + Repeated("[", 100000) + "\n", deep},
        {"inline tables 50 000 deep", "r = \"1\"\nr2 = " + Repeated("{a = ", 50000) + "\n", deep},
        {"spaced dots", "\n" + Repeated("x . ", 9) + "x = \"1\"\n", deep},
        {"within the limit", Repeated("x.", 8) + "x = \"1\"\n", "неизвестный ключ «x»"},
        {"dots and brackets in texts and comments", inTexts, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = ParseParameterFile(c.text, "глубокий.toml");
        if (c.says.empty()) {
            EXPECT_TRUE(std::holds_alternative<ParameterFile>(parsed))
                << std::get<std::string>(parsed);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        const std::string &message = std::get<std::string>(parsed);
        EXPECT_TRUE(Contains(message, "Файл параметров «глубокий.toml», ")) << message;
        EXPECT_TRUE(Contains(message, c.says)) << message;
    }
}

// Catches a huge file read whole before it is refused (2 GB of memory and 20 s for an English
// message): a file beyond 1 MiB is refused from its size, in Russian, naming it; a text that
// large is refused by the parse as well.
TEST(ParameterFile, AFileLargerThanOneMebibyteIsRefusedUnread) {
    TempFolder folder;
    const std::string huge = folder.file("huge.toml");
    WriteBytes(huge, "");
    ASSERT_EQ(truncate(huge.c_str(), 2L << 30), 0); // sparse: no disk, but 2 GiB to read
    const std::string refused = "Не удается прочитать файл параметров «" + huge +
                                "»: файл больше 1 МиБ, а файл параметров — несколько строк текста";
    const auto loaded = LoadParameterFile(huge);
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
    EXPECT_EQ(std::get<std::string>(loaded), refused);

    const std::string padded = "r = \"1\"\n" + std::string(ParameterFileMaxBytes, '#');
    const auto parsed = ParseParameterFile(padded, huge);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), refused);

    // The limit itself is allowed: a long comment is a comment.
    const std::string atLimit = "r = \"1\"\n#" + std::string(ParameterFileMaxBytes - 9, 'x');
    EXPECT_TRUE(std::holds_alternative<ParameterFile>(ParseParameterFile(atLimit, huge)));
}

// Catches the TOML parser's English reaching the user: each fault a hand-edited file is likely
// to have is said in Russian, with what stood where the parser stopped, and no English word.
TEST(ParameterFile, ParserFaultsAreSaidInRussian) {
    struct Case {
        const char *text;
        const char *says;
    };
    const Case cases[] = {
        {"Xs = 0,07\n", "после значения стоит «,» (текст пишется в кавычках"},
        {"r = \"1\n", "текст в кавычках не закрыт до конца строки"},
        {"r = \"\"\"1\n", "не закрыта кавычка"},
        {"r \"1\"\n", "после ключа ожидается «=», а стоит «\"»"},
        {"= \"1\"\n", "ожидается ключ, а стоит «=»"},
        {"r = \"\\q\"\n", "недопустимая последовательность «\\q»"},
        {"r = \"1\"\nr = \"2\"\n", "ключ «r» задан повторно"},
        {"r = \"\xff\"\n", "не в кодировке UTF-8"},
        {"r = \"a\x01b\"\n", "управляющие символы, кроме табуляции, не допускаются"},
        {"r = \n", "ожидается значение"},
        {"r = 1979-13-01\n", "значение не распознано"},
        {"r = [\"1\" \"2\"]\n", "ошибка в массиве или таблице в скобках"},
        {"r = \"1\" x\n", "после значения стоит «x»"},
        {"[r\n", "ошибка в заголовке таблицы"},
        {"r = \"1\"\nr.x = \"2\"\n",
         "строка 2: ошибка в записи TOML (позиция 1): ключ задан повторно"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseParameterFile(c.text, "p.toml");
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        const std::string &message = std::get<std::string>(parsed);
        EXPECT_TRUE(Contains(message, "ошибка в записи TOML (позиция ")) << message;
        EXPECT_TRUE(Contains(message, c.says)) << message;
        for (const char *english : {"Error", "expected", "saw", "parsing", "while"})
            EXPECT_FALSE(Contains(message, english)) << message;
    }
}

// Catches a shared preset that writes outside the results' folder (file = "../.profile" was
// overwritten with results) or into a name that hides in the terminal: a results file's name
// from a parameter file is a plain name, anything else refused naming the key and shown
// escaped; plain names of every alphabet pass.
TEST(ParameterFile, AResultsFileNameFromAFileIsAPlainName) {
    struct Case {
        const char *what;
        std::string name; // as the TOML text writes it
        bool refused;
    };
    const Case cases[] = {
        {"up a folder", "../.profile_victim", true},
        {"a folder's file", "sub/AD.DAT", true},
        {"absolute", "/tmp/AD.DAT", true},
        {"the parent itself", "..", true},
        {"the folder itself", ".", true},
        {"NUL inside", "AD\\u0000EVIL.DAT", true},
        {"escape sequence", "AD\\u001b[2J.DAT", true},
        {"line break", "AD\\n.DAT", true},
        {"C1 control", "AD\\u009b.DAT", true},
        {"plain", "AD-REZ2.DAT", false},
        {"dots inside", "..AD..DAT", false},
        {"Cyrillic and blanks", "два файла.dat", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = ParseParameterFile("r = \"1\"\nfile = \"" + c.name + "\"\n", "p.toml");
        if (!c.refused) {
            ASSERT_TRUE(std::holds_alternative<ParameterFile>(parsed))
                << std::get<std::string>(parsed);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        const std::string &message = std::get<std::string>(parsed);
        EXPECT_TRUE(Contains(message, "Файл параметров «p.toml», строка 2: ключ «file»: «"))
            << message;
        EXPECT_TRUE(Contains(message, "не простое имя файла")) << message;
        for (const char raw : {'\0', '\x1b', '\n'})
            EXPECT_FALSE(Contains(message, std::string(1, raw))) << message;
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
