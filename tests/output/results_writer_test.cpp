#include "results_writer.h"

#include "integration.h"
#include "results_file.h"
#include "run_header.h"
#include "windows1251.h"

#include "../support/file_size_limit.h"
#include "../support/temp_folder.h"
#include "../support/text_counts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char *Crlf = "\r\n";

std::size_t CountChars(const std::string &utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

// A state whose results go into a fresh folder.
struct Writer {
    TempFolder folder;
    std::unique_ptr<CalculationState> s = std::make_unique<CalculationState>();
    Writer() { s->resultsFolder = folder.path(); }

    // The shipped defaults integrated: 382 samples behind the real header.
    void RunDefaults() {
        ReadParameterSet(s->input, s->params, s->NextIndex);
        BuildRunHeader(*s, std::tm{});
        Integrate(*s);
    }
    // `count` samples whose row i is easy to tell apart: t = i.
    void FillSamples(int count) {
        s->OutText = "header\r\n";
        for (int i = 1; i <= std::min(count, SeriesCapacity); ++i) {
            s->Dat.t[i] = i;
            s->Dat.Uc[i] = 1;
            s->Dat.Y5[i] = 0.5;
            s->Dat.Me[i] = -0.25;
            s->Dat.I[i] = 2;
        }
        s->NextIndex = count + 1;
    }
    std::string Row(int i) const { return ResultsRow(s->Dat, i, s->decimalSeparator); }
    // The header and rows every, 2 every, ... up to `last`, joined as the table joins them.
    std::string Table(const std::string &header, int every, int last) const {
        std::string text = header;
        for (int i = every; every > 0 && i <= last; i += every)
            text += Row(i);
        return text;
    }
    std::string File() const { return ReadBytes(folder.file(s->input.Text1[14])); }
};

// Catches a wrong column order, separator, blank count, rounding or sign in a row.
TEST(ResultsRow, FiveColumnsWithTheirBlanks) {
    struct Case {
        std::array<double, 5> values; // t, Uc, Y5, Me, I
        char separator;
        const char *row;
    };
    const std::array cases = {
        Case{{1.0471979, 1, 0.00123, -0.5, 12.25},
             ',',
             "1,0472   1,0000   0,0012        -0,5000    12,2500 \r\n"},
        Case{{400.0299, 0, -1.23456, -12.5, -105.00005},
             ',',
             "400,0299   0,0000   -1,2346        -12,5000    -105,0001 \r\n"},
        Case{{10, 1, 0.99999, 1234.5, -0.00004},
             '.',
             "10.0000   1.0000   1.0000        1234.5000    0.0000 \r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        ResultSeries Dat;
        Dat.t[7] = c.values[0];
        Dat.Uc[7] = c.values[1];
        Dat.Y5[7] = c.values[2];
        Dat.Me[7] = c.values[3];
        Dat.I[7] = c.values[4];
        EXPECT_EQ(ResultsRow(Dat, 7, c.separator), c.row);
    }
}

// Catches a file in UTF-8, LF line ends, missing empty lines after each record, or a record
// lost to a character that Windows-1251 cannot hold.
TEST(WriteResults, FileBytesOfAShortRun) {
    Writer w;
    w.FillSamples(2);
    w.s->OutText = "Т1=250 \u2713\r\n";
    w.s->Dat.t[2] = -10.5;
    const ResultsWritten written = WriteResults(*w.s);
    EXPECT_FALSE(written.failure);
    EXPECT_EQ(written.path, w.folder.file("AD-REZ1.DAT"));
    EXPECT_EQ(w.File(), "\xD2"
                        "1=250 ?\r\n\r\n"
                        "1,0000   1,0000   0,5000        -0,2500    2,0000 \r\n\r\n"
                        "-10,5000   1,0000   0,5000        -0,2500    2,0000 \r\n\r\n");
    EXPECT_EQ(w.s->OutText, w.Row(2));
}

// Catches a lost or repeated row with the shipped defaults: 382 rows in the file, rows 10,
// 20, ..., 380 in the table, the last row left in OutText.
TEST(WriteResults, DefaultsGive382RowsAnd38InTheTable) {
    Writer w;
    w.RunDefaults();
    const std::string header = w.s->OutText;
    const ResultsWritten written = WriteResults(*w.s);

    std::string file = header + Crlf;
    for (int i = 1; i <= 382; ++i)
        file += w.Row(i) + Crlf;
    EXPECT_EQ(w.File(), ToWindows1251(file));
    EXPECT_EQ(written.tableText, w.Table(header, 10, 380));
    EXPECT_EQ(CountOf(written.tableText, Crlf), 19u + 38u);
    EXPECT_EQ(w.s->OutText, w.Row(382));
}

// Catches a print step read the wrong way: rows N, 2N, ... reach the table, and a step that
// is not positive, larger than the rows, or not a number leaves the header alone. The file
// always holds every row.
TEST(WriteResults, PrintStepChoosesTheTableRows) {
    struct Case {
        const char *Text3;
        int every; // 0: the header alone
    };
    constexpr std::array cases = {
        Case{"1", 1},   Case{"10", 10},   Case{"382", 382}, Case{"0", 0},    Case{"-3", 0},
        Case{"383", 0}, Case{"шаг", 0},   Case{"", 0},      Case{"2,5", 2},  Case{"3,5", 4},
        Case{"2.5", 2}, Case{"40000", 0}, Case{" 7 ", 7},   Case{"1e1", 10},
    };
    Writer w;
    w.RunDefaults();
    const std::string header = w.s->OutText;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text3);
        w.s->OutText = header;
        w.s->input.Text3 = c.Text3;
        const ResultsWritten written = WriteResults(*w.s);
        EXPECT_EQ(written.tableText, w.Table(header, c.every, 382));
        EXPECT_EQ(CountOf(w.File(), Crlf), 19u + 1 + 2 * 382);
    }
}

// Catches a table cut in bytes instead of characters (the Cyrillic header takes two bytes a
// letter), or not cut at all: at print step 1 the table stops at exactly 64550 characters,
// CR LF counting as two, while the file keeps every row.
TEST(WriteResults, TableStopsAt64550Characters) {
    Writer w;
    w.FillSamples(3000);
    BuildRunHeader(*w.s, std::tm{});
    const std::string header = w.s->OutText;
    w.s->input.Text3 = "1";
    const ResultsWritten written = WriteResults(*w.s);

    const std::string whole = w.Table(header, 1, 3000);
    ASSERT_GT(CountChars(whole), TableTextLimit);
    EXPECT_EQ(CountChars(written.tableText), TableTextLimit);
    EXPECT_GT(written.tableText.size(), TableTextLimit);
    EXPECT_EQ(whole.compare(0, written.tableText.size(), written.tableText), 0);
    EXPECT_EQ(CountOf(w.File(), Crlf), 19u + 1 + 2 * 3000);
    EXPECT_EQ(w.s->OutText, w.Row(3000));
}

// Catches a row written for a run that recorded nothing (Tmax < 0): the file holds the
// header and its empty line, the table the header, and OutText keeps the header.
TEST(WriteResults, NoSample) {
    Writer w;
    w.s->input.Text1[13] = "-1";
    w.RunDefaults();
    ASSERT_EQ(w.s->NextIndex, 1);
    const std::string header = w.s->OutText;
    const ResultsWritten written = WriteResults(*w.s);
    EXPECT_EQ(w.File(), ToWindows1251(header) + Crlf);
    EXPECT_EQ(written.tableText, header);
    EXPECT_EQ(w.s->OutText, header);
}

// Catches rows past the 30000 stored samples (a repeated last row, a read past the series, a
// 16-bit row counter that wraps): the file holds exactly the stored samples.
TEST(WriteResults, RunPast30000StepsWritesTheStoredSamples) {
    for (int counted : {30001, 40000, 70000}) {
        SCOPED_TRACE(counted);
        Writer w;
        w.FillSamples(counted);
        w.s->input.Text3 = "10000";
        const ResultsWritten written = WriteResults(*w.s);
        const std::string file = w.File();
        EXPECT_EQ(CountOf(file, Crlf), 2u * (1 + 30000));
        EXPECT_EQ(file.substr(file.size() - w.Row(30000).size() - 2), w.Row(30000) + Crlf);
        EXPECT_EQ(written.tableText, w.Table("header\r\n", 10000, 30000));
        EXPECT_EQ(w.s->OutText, w.Row(30000));
    }
}

// Catches a results file that cannot be written passing silently, or taking the table with
// it: the failure names the path and the reason, and the table is still filled. Folders that
// refuse by permission do not refuse root, so the cases refuse by kind.
TEST(WriteResults, UnwritableFileIsReportedAndTheTableStillFilled) {
    struct Case {
        const char *what;
        const char *folder; // relative to the test's folder, or absolute
        const char *name;
        const char *reason;
    };
    constexpr std::array cases = {
        Case{"parent is a file", "plain-file", "AD-REZ1.DAT", "часть пути — не папка"},
        Case{"name is a folder", "", "sub", "это папка, а не файл"},
        Case{"missing folder", "missing", "AD-REZ1.DAT", "нет такого файла или папки"},
        Case{"a device", "/dev", "full", "это устройство, а не обычный файл"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Writer w;
        WriteBytes(w.folder.file("plain-file"), "not a folder");
        std::filesystem::create_directory(w.folder.file("sub"));
        w.s->resultsFolder = c.folder[0] == '/' ? std::string(c.folder) : w.folder.file(c.folder);
        w.s->input.Text1[14] = c.name;
        w.FillSamples(20);
        w.s->input.Text3 = "10";
        const ResultsWritten written = WriteResults(*w.s);
        ASSERT_TRUE(written.failure);
        EXPECT_NE(written.failure->find(written.path), std::string::npos) << *written.failure;
        EXPECT_NE(written.failure->find(c.reason), std::string::npos) << *written.failure;
        EXPECT_EQ(written.tableText, w.Table("header\r\n", 10, 20));
        EXPECT_EQ(w.s->OutText, w.Row(20));
    }
}

// Catches the print step or the file name read before the event point: an edit that pending
// events carry in counts, and the file is not touched before them.
TEST(WriteResults, ReadsTheFieldsAfterPendingEvents) {
    Writer w;
    w.FillSamples(6);
    int dispatched = 0;
    const ResultsWritten written = WriteResults(*w.s, [&] {
        ++dispatched;
        EXPECT_FALSE(std::filesystem::exists(w.folder.file("AD-REZ1.DAT")));
        w.s->input.Text3 = "3";
        w.s->input.Text1[14] = "LATER.DAT";
    });
    EXPECT_EQ(dispatched, 1);
    EXPECT_EQ(written.path, w.folder.file("LATER.DAT"));
    EXPECT_FALSE(std::filesystem::exists(w.folder.file("AD-REZ1.DAT")));
    EXPECT_EQ(CountOf(ReadBytes(written.path), Crlf), 2u * 7);
    EXPECT_EQ(written.tableText, w.Table("header\r\n", 3, 6));
}

// Catches a results file torn or emptied by a write that fails half-way, a temporary left
// behind, or a file started under one name and written under another: the started file is
// filled and renamed over the previous one, or the previous one stays whole.
TEST(WriteResults, ReplacesThePreviousFileWholeOrNotAtAll) {
    const auto names = [](const TempFolder &folder) {
        std::vector<std::string> found;
        for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    {
        SCOPED_TRACE("written whole");
        Writer w;
        WriteBytes(w.folder.file("AD-REZ1.DAT"), "old results");
        w.FillSamples(6);
        AtomicFile started = StartResultsFile(*w.s);
        const ResultsWritten written = WriteResults(*w.s, started);
        EXPECT_FALSE(written.failure);
        EXPECT_EQ(CountOf(w.File(), Crlf), 2u * 7);
        EXPECT_EQ(names(w.folder), std::vector<std::string>{"AD-REZ1.DAT"});
    }
    {
        SCOPED_TRACE("a write that fails half-way (files limited in size, as on a full disk)");
        Writer w;
        WriteBytes(w.folder.file("AD-REZ1.DAT"), "old results");
        w.FillSamples(2000);
        const std::string failure = WithFileSizeLimit(4096, [&] {
            AtomicFile started = StartResultsFile(*w.s);
            return WriteResults(*w.s, started).failure.value_or("written");
        });
        EXPECT_EQ(failure, "Не удается записать файл результатов «" + w.folder.file("AD-REZ1.DAT") +
                               "»: " + std::strerror(EFBIG));
        EXPECT_EQ(w.File(), "old results");
        EXPECT_EQ(names(w.folder), std::vector<std::string>{"AD-REZ1.DAT"});
    }
    {
        SCOPED_TRACE("the name changed at the event point");
        Writer w;
        WriteBytes(w.folder.file("AD-REZ1.DAT"), "old results");
        w.FillSamples(6);
        AtomicFile started = StartResultsFile(*w.s);
        const ResultsWritten written =
            WriteResults(*w.s, started, [&] { w.s->input.Text1[14] = "LATER.DAT"; });
        EXPECT_FALSE(written.failure);
        EXPECT_EQ(ReadBytes(w.folder.file("AD-REZ1.DAT")), "old results");
        EXPECT_EQ(CountOf(ReadBytes(w.folder.file("LATER.DAT")), Crlf), 2u * 7);
        EXPECT_EQ(names(w.folder), (std::vector<std::string>{"AD-REZ1.DAT", "LATER.DAT"}));
    }
}

} // namespace
