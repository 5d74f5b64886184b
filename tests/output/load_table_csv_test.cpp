#include "load_table_csv.h"

#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

LoadTable Parsed(const std::string &text) {
    auto parsed = ParseLoadTableCsv(text, "насос.csv");
    if (auto *error = std::get_if<std::string>(&parsed)) {
        ADD_FAILURE() << *error;
        return {};
    }
    return std::get<LoadTable>(parsed);
}

// Catches a curve read wrongly from the ways engineers write one: commas with decimal points,
// semicolons or tabs with decimal commas (a Russian spreadsheet's export), a names row, a BOM,
// CR LF, blank and comment rows, blanks around numbers, exponents.
TEST(LoadTableCsv, ReadsTheWaysACurveIsWritten) {
    const LoadTable pump = {{0, 0.3}, {0.5, 0.25}, {1, 0.8}};
    const std::vector<std::string> texts = {
        "0,0.3\n0.5,0.25\n1,0.8\n",
        "0;0,3\n0,5;0,25\n1;0,8",
        "\xEF\xBB\xBFскорость;момент\r\n0;0,3\r\n0,5;0,25\r\n1;0,8\r\n",
        "speed\ttorque\n0\t0,3\n0.5\t0.25\n1\t8e-1\n",
        "# насос с противодавлением\n\n speed , torque \n 0 , 0.3 \n\n0.5,0.25\n# конец\n1,0.8\n",
    };
    for (const std::string &text : texts)
        EXPECT_EQ(Parsed(text), pump) << text;
}

// Catches a bad table that is read, or a message that does not lead to the file and the row:
// each names the file and the row of the file (counting blank and comment rows) at fault.
TEST(LoadTableCsv, BadTablesNameTheFileAndTheRow) {
    struct Case {
        std::string text;
        std::vector<std::string> says;
    };
    std::string tooLong = "0,0.5\n";
    for (int i = 1; i <= 1000; ++i)
        tooLong += std::to_string(i) + ",0.5\n";
    const std::vector<Case> cases = {
        {"0,0.3\n1,x\n", {"строка 2", "два числа", "«1,x»"}},
        {"0,0.3\n1\n", {"строка 2", "два числа"}},
        {"0,0.3\n1,0.8,2\n", {"строка 2", "два числа"}},
        {"0;0,3;\n1;1\n", {"строка 1", "два числа"}},
        {"speed,torque\nspeed,torque\n0,1\n1,1\n", {"строка 2", "два числа"}},
        {"0,0.3\n\n1,1e999\n", {"строка 3", "«1e999» не конечно"}},
        {"0;nan\n1;1\n", {"строка 1", "«nan» не конечно"}},
        {"0.1,0.3\n1,1\n", {"строка 1", "первая скорость 0.1"}},
        {"0,0.3\n# x\n0.5,0.4\n0.5,0.6\n1,1\n", {"строка 4", "скорость 0.5 не больше"}},
        {"0,0.3\n0.9,1\n", {"строка 2", "последняя скорость 0.9"}},
        {"0,0.3\n", {"строка 1", "меньше двух точек"}},
        {"speed,torque\n", {"меньше двух точек"}},
        {"", {"меньше двух точек"}},
        {tooLong, {"строка 1001", "больше 1000 точек"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        const auto parsed = ParseLoadTableCsv(c.text, "папка/насос.csv");
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        const std::string &message = std::get<std::string>(parsed);
        EXPECT_EQ(message.rfind("Таблица нагрузки «папка/насос.csv», ", 0), 0u) << message;
        for (const std::string &part : c.says)
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// Catches a file that cannot be a load table held up or read whole: a folder, a FIFO and a
// file far beyond a thousand rows are refused, naming the file and why.
TEST(LoadTableCsv, FilesThatCannotBeATableAreRefusedUnread) {
    TempFolder folder;
    const std::string fifo = folder.file("fifo.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder.file("huge.csv");
    WriteBytes(huge, std::string(LoadTableCsvMaxBytes + 1, '#'));
    const std::string good = folder.file("good.csv");
    WriteBytes(good, "0,0.3\n1,1\n");
    struct Case {
        std::string path, says;
    };
    for (const Case &c : {Case{folder.path(), "папка"}, Case{fifo, ""}, Case{huge, "КиБ"},
                          Case{folder.file("нет.csv"), ""}}) {
        const auto read = ReadLoadTableCsv(c.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.path;
        const std::string &message = std::get<std::string>(read);
        EXPECT_NE(message.find("Не удается прочитать таблицу нагрузки «"), std::string::npos);
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    EXPECT_EQ(std::get<LoadTable>(ReadLoadTableCsv(good)), (LoadTable{{0, 0.3}, {1, 1}}));
}

} // namespace
