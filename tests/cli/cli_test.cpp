#include "help/cli_messages.h"
#include "inputs/captions.h"
#include "run/messages.h"

#include "../support/background_cli.h"
#include "../support/cli_runner.h"
#include "../support/temp_folder.h"
#include "../support/text_counts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t DefaultFileLineBreaks = 19 + 1 + 2 * 382;
const std::string OldResults = "old results";

// Catches a wrong exit status, a message missing from stderr, or a failure that touches the
// results file when it should not: every failure a script must tell apart, and the state it
// leaves the previous results in. An empty --dir= must mean the current folder, not the root.
TEST(MotorstartCli, ExitStatusesMessagesAndTheResultsFile) {
    enum class File { Untouched, Written };
    struct Case {
        const char *what;
        std::vector<std::string> args;
        int status;
        std::string errPiece; // stderr contains it
        File file;
    };
    const std::vector<Case> cases = {
        {"defaults", {}, 0, "", File::Written},
        {"empty folder is the current one", {"--dir="}, 0, "", File::Written},
        {"empty nameplate",
         {"--Pn="},
         2,
         std::string(messages::NameplateEmpty) + "\n",
         File::Untouched},
        {"empty rated speed",
         {"--n", ""},
         2,
         std::string(messages::NameplateEmpty),
         File::Untouched},
        {"field not a number",
         {"--r=abc"},
         2,
         "«активное сопротивление статора (r)»: «abc»",
         File::Untouched},
        {"initial speed not a number", {"--speed0=быстро"}, 2, "«быстро»", File::Untouched},
        {"step too large",
         {"--Hj=1E-30", "--N", "1"},
         3,
         std::string(messages::StepTooLarge) + "\n",
         File::Untouched},
        {"inertia constant 0", {"--Hj=0"}, 2, "(Hj = «0»)", File::Untouched},
        {"step too small for t to grow",
         {"--Pi=1e-20"},
         2,
         "«h = 2 * Pi /» («6») и «Pi» («1e-20»)",
         File::Untouched},
        {"a long text is echoed cut",
         {"--r=" + std::string(100, '7') + "x"},
         2,
         "«" + std::string(60, '7') + "…»",
         File::Untouched},
        {"unknown option", {"--foo=1"}, 1, "«--foo»", File::Untouched},
        {"bad coordinates", {"--coords=xy"}, 1, "«xy»", File::Untouched},
        {"missing value", {"--r"}, 1, "«--r»", File::Untouched},
        {"value to a flag", {"--quiet=yes"}, 1, "«--quiet»", File::Untouched},
        {"stray argument", {"results"}, 1, "«results»", File::Untouched},
        {"short option", {"-h"}, 1, "«-h»", File::Untouched},
        {"unknown locale", {"--locale=xx_YY"}, 1, "«xx_YY»", File::Untouched},
        {"missing folder",
         {"--dir=missing"},
         4,
         "«missing/AD-REZ1.DAT»: нет такого файла или папки",
         File::Untouched},
        {"name is a folder", {"--file=sub"}, 4, "«./sub»: это папка, а не файл", File::Untouched},
        {"name is a FIFO",
         {"--file=fifo"},
         4,
         "«./fifo»: это именованный канал, а не обычный файл",
         File::Untouched},
        {"read-only results file", {"--file=read-only"}, 4, "нет прав доступа", File::Untouched},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string results = folder.file("AD-REZ1.DAT");
        WriteBytes(results, OldResults);
        std::filesystem::create_directory(folder.file("sub"));
        mkfifo(folder.file("fifo").c_str(), 0644);
        WriteBytes(folder.file("read-only"), OldResults);
        chmod(folder.file("read-only").c_str(), 0444);
        const Result r = RunCli(folder, c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.errPiece.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_TRUE(Contains(r.err, c.errPiece)) << r.err;
        }
        if (c.status == 1) {
            EXPECT_TRUE(Contains(r.err, "motorstart-cli --help")) << r.err;
        }
        const std::string file = ReadBytes(results);
        switch (c.file) {
        case File::Untouched:
            EXPECT_EQ(file, OldResults);
            EXPECT_EQ(ReadBytes(folder.file("read-only")), OldResults);
            EXPECT_TRUE(std::filesystem::is_fifo(folder.file("fifo")));
            break;
        case File::Written:
            EXPECT_EQ(CountOf(file, "\r\n"), DefaultFileLineBreaks);
            break;
        }
    }
}

// Catches a results file that cannot be written taking the other outputs with it, or a table
// or CSV that cannot be written passing silently: each names its path, and status 4. A results
// file that cannot even be created stops the run first, and no output of it is written.
TEST(MotorstartCli, OutputsThatCannotBeWritten) {
    {
        SCOPED_TRACE("results file on a full disk (files limited to 8 KB, as a full disk fails)");
        TempFolder folder;
        WriteBytes(folder.file("AD-REZ1.DAT"), OldResults);
        const Result r = RunCli(folder, {"--table=t.txt"}, "LANG=C", "trap '' XFSZ; ulimit -f 16;");
        EXPECT_EQ(r.status, 4);
        EXPECT_TRUE(Contains(r.err, "«./AD-REZ1.DAT»: File too large")) << r.err;
        EXPECT_EQ(ReadBytes(folder.file("AD-REZ1.DAT")), OldResults);
        EXPECT_EQ(CountOf(ReadBytes(folder.file("t.txt")), "\r\n"), 19u + 38);
        EXPECT_EQ(Lines(r.out).size(), 4u) << r.out; // the timing, but no results path
        EXPECT_EQ(Names(folder), (std::vector<std::string>{"AD-REZ1.DAT", "t.txt"}));
    }
    {
        SCOPED_TRACE("results file that cannot be created: nothing computed, nothing written");
        TempFolder folder;
        const Result r = RunCli(folder, {"--dir=missing", "--table=t.txt", "--csv=c.csv"});
        EXPECT_EQ(r.status, 4);
        EXPECT_TRUE(Contains(r.err, "«missing/AD-REZ1.DAT»")) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(std::filesystem::exists(folder.file("t.txt")));
        EXPECT_FALSE(std::filesystem::exists(folder.file("c.csv")));
    }
    {
        SCOPED_TRACE("table under a plain file");
        TempFolder folder;
        WriteBytes(folder.file("plain"), "");
        const Result r = RunCli(folder, {"--table=plain/t.txt", "--csv=c.csv"});
        EXPECT_EQ(r.status, 4);
        EXPECT_TRUE(Contains(r.err, "«plain/t.txt»: часть пути — не папка")) << r.err;
        EXPECT_EQ(CountOf(ReadBytes(folder.file("AD-REZ1.DAT")), "\r\n"), DefaultFileLineBreaks);
        EXPECT_EQ(Lines(ReadBytes(folder.file("c.csv"))).size(), 1u + 382);
    }
}

// Catches a plain run that needs more than its defaults, writes elsewhere than the current
// folder, or follows the wrong locale: --locale=ru_RU alone writes AD-REZ1.DAT here with
// decimal commas, and reports the four timing lines, the file's path and the windings' heat.
TEST(MotorstartCli, LocaleRuAloneWritesTheDefaultsHere) {
    TempFolder folder;
    const Result r = RunCli(folder, {"--locale=ru_RU"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string file = ReadBytes(folder.file("AD-REZ1.DAT"));
    EXPECT_EQ(CountOf(file, "\r\n"), DefaultFileLineBreaks);
    EXPECT_TRUE(Contains(file, "\r\n\r\n1,0472   1,0000   ")) << file.substr(0, 1200);

    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_EQ(lines[0].rfind("расчет занял: ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("  графика:", 0), 0u);
    EXPECT_EQ(lines[2].rfind("  таблицы:", 0), 0u);
    EXPECT_EQ(lines[3].rfind("всего затрачено:", 0), 0u);
    EXPECT_EQ(lines[4], "Файл результатов: " + folder.file("AD-REZ1.DAT"));
    EXPECT_EQ(lines[5], "Нагрев обмоток: ротор E_r = 116,6 о.е.·рад, статор E_s = 231,8 о.е.·рад.");
}

// Catches the separator taken from the wrong variable: LC_ALL before LC_NUMERIC before LANG,
// and --locale over them all.
TEST(MotorstartCli, DecimalSeparatorFromTheEnvironment) {
    struct Case {
        const char *environment;
        std::vector<std::string> args;
        const char *row;
    };
    const std::array cases = {
        Case{"LANG=ru_RU.UTF-8", {}, "1,0472   "},
        Case{"LANG=ru_RU.UTF-8 LC_NUMERIC=C", {}, "1.0472   "},
        Case{"LC_ALL=de_DE.UTF-8 LC_NUMERIC=C LANG=C", {}, "1,0472   "},
        Case{"LANG=C", {}, "1.0472   "},
        Case{"LANG=ru_RU.UTF-8", {"--locale=en_US"}, "1.0472   "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.environment);
        TempFolder folder;
        std::vector<std::string> args = c.args;
        args.push_back("--quiet");
        EXPECT_EQ(RunCli(folder, args, c.environment).status, 0);
        EXPECT_TRUE(
            Contains(ReadBytes(folder.file("AD-REZ1.DAT")), "\r\n\r\n" + std::string(c.row)));
    }
}

// Catches an option that does not reach its field, a value starting with '-' taken for an
// option, or a text converted where the header copies it as typed.
TEST(MotorstartCli, OptionsReachTheirFieldsAsTyped) {
    TempFolder folder;
    const Result r = RunCli(folder, {"--quiet", "--coords=uv", "--Pn", " ", "--Mc", "-0,1",
                                     "--file=два файла.dat", "--Tmax=20", "--T1", "5,5"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string file = ReadBytes(folder.file("два файла.dat"));
    EXPECT_TRUE(Contains(file, "\r\n - \xCA\xEE\xEE\xF0\xE4\xE8\xED\xE0\xF2\xFB  U,V\r\n"));
    EXPECT_TRUE(Contains(file, "\r\nP\xED= \xCA\xC2\xF2\r\n")); // "Pн= КВт"
    EXPECT_TRUE(Contains(file, "=-0,1\r\n"));
    EXPECT_TRUE(Contains(file, "=5,5\r\n"));
    EXPECT_EQ(CountOf(file, "\r\n"), 19u + 1 + 2 * 20); // 20 steps reach Tmax = 20
}

// Catches a table or CSV that loses rows, precision or its line ends: the table keeps CR LF
// and every 10th row in UTF-8; the CSV holds every stored sample with '.' and 17 digits, its
// third column named by what it holds.
TEST(MotorstartCli, TableAndCsvExports) {
    TempFolder folder;
    const Result r =
        RunCli(folder, {"--quiet", "--locale=ru_RU", "--table=table.txt", "--csv=all.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string table = ReadBytes(folder.file("table.txt"));
    EXPECT_EQ(CountOf(table, "\r\n"), 19u + 38);
    EXPECT_TRUE(Contains(table, "\r\nПаспорт АД.\r\n"));
    EXPECT_EQ(table.find("\r\n\r\n1"), std::string::npos); // no empty lines between rows

    const auto csv = Lines(ReadBytes(folder.file("all.csv")));
    ASSERT_EQ(csv.size(), 1u + 382);
    EXPECT_EQ(csv[0], "t,Uc,speed,Me,I,Us,Is,E_r,E_s");
    const double h = 2 * static_cast<double>(3.141594f) / 6;
    std::ostringstream expectedT;
    expectedT.precision(17);
    expectedT << h;
    EXPECT_EQ(csv[1].substr(0, csv[1].find(',')), expectedT.str());
    EXPECT_EQ(std::strtod(csv[1].c_str(), nullptr), h);
    EXPECT_EQ(CountOf(csv[382], ","), 8u);
}

// Catches an option missing from the help, or shown without the field it sets.
TEST(MotorstartCli, HelpListsEveryOptionWithItsField) {
    TempFolder folder;
    const Result r = RunCli(folder, {"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    struct Case {
        const char *option;
        std::string_view field; // the caption the help names, or a word it must say
    };
    using captions::Text1Caption;
    const std::array cases = {
        Case{"--r=", Text1Caption(0)},
        Case{"--Xs=", Text1Caption(1)},
        Case{"--Rf=", Text1Caption(2)},
        Case{"--Xsf=", Text1Caption(3)},
        Case{"--Xm=", Text1Caption(4)},
        Case{"--Hj=", Text1Caption(5)},
        Case{"--G0=", Text1Caption(6)},
        Case{"--T1=", Text1Caption(7)},
        Case{"--T2=", Text1Caption(8)},
        Case{"--Mc=", Text1Caption(9)},
        Case{"--Pi=", Text1Caption(11)},
        Case{"--Tmax=", Text1Caption(13)},
        Case{"--Ymax=", Text1Caption(18)},
        Case{"--N=", captions::Label3},
        Case{"--print-step=", captions::Label5},
        Case{"--speed0=", captions::Label6Speed},
        Case{"--Pn=", Text1Caption(15)},
        Case{"--Un=", Text1Caption(16)},
        Case{"--n=", Text1Caption(17)},
        Case{"--file=", Text1Caption(14)},
        Case{"--coords=", captions::Option2},
        Case{"--dir=", "папка"},
        Case{"--table=", "таблицы"},
        Case{"--csv=", "CSV"},
        Case{"--locale=", "LC_NUMERIC"},
        Case{"--quiet", "не печатать"},
        Case{"--help", "справка"},
        Case{"--version", "версия"},
    };
    const auto lines = Lines(r.out);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        std::size_t i = 0;
        while (i < lines.size() && lines[i].rfind("  " + std::string(c.option), 0) != 0)
            ++i;
        ASSERT_LT(i, lines.size()) << r.out;
        const std::string entry = lines[i] + (i + 1 < lines.size() ? lines[i + 1] : "");
        EXPECT_TRUE(Contains(entry, std::string(c.field))) << lines[i];
    }
    EXPECT_TRUE(Contains(r.out, "«" + std::string(captions::Option1) + "»"));
    EXPECT_TRUE(Contains(r.out, "Коды завершения:"));
    EXPECT_TRUE(Contains(r.out, "\n  130  расчет прерван клавишами Ctrl-C (SIGINT)")) << r.out;
    EXPECT_TRUE(Contains(r.out, "\n  143  то же по сигналу SIGTERM")) << r.out;
    EXPECT_EQ(RunCli(folder, {"--version"}).out.rfind("motorstart-cli ", 0), 0u);
}

// Catches an export that puts a file where a device, a FIFO or a folder was (or blocks on the
// FIFO), or replaces a link with a file: every output refuses a target that is no regular file,
// naming it and why, and writes through a link to a regular file.
TEST(MotorstartCli, OutputsNeverReplaceWhatIsNotAFile) {
    enum class Kind { Fifo, DeviceLink, Folder, FileLink };
    struct Target {
        Kind kind;
        const char *reason; // empty: written through the link
    };
    const Target targets[] = {
        {Kind::Fifo, "это именованный канал, а не обычный файл"},
        {Kind::DeviceLink, "это устройство, а не обычный файл"},
        {Kind::Folder, "это папка, а не файл"},
        {Kind::FileLink, ""},
    };
    for (const std::string option : {"table", "csv", "png", "svg", "pdf"}) {
        for (const Target &t : targets) {
            const std::string name = "target." + option;
            SCOPED_TRACE(name + " of kind " + std::to_string(static_cast<int>(t.kind)));
            TempFolder folder;
            WriteBytes(folder.file("file"), "old");
            switch (t.kind) {
            case Kind::Fifo:
                ASSERT_EQ(mkfifo(folder.file(name).c_str(), 0644), 0);
                break;
            case Kind::DeviceLink:
                std::filesystem::create_symlink("/dev/null", folder.file(name));
                break;
            case Kind::Folder:
                std::filesystem::create_directory(folder.file(name));
                break;
            case Kind::FileLink:
                std::filesystem::create_symlink("file", folder.file(name));
                break;
            }
            const Result r = RunCli(folder, {"--quiet", "--" + option + "=" + name});
            if (*t.reason == '\0') {
                EXPECT_EQ(r.status, 0) << r.err;
                EXPECT_TRUE(std::filesystem::is_symlink(folder.file(name)));
                EXPECT_GT(ReadBytes(folder.file("file")).size(), 100u);
            } else {
                EXPECT_EQ(r.status, 4);
                EXPECT_TRUE(Contains(r.err, "«" + name + "»: " + t.reason)) << r.err;
                EXPECT_EQ(ReadBytes(folder.file("file")), "old");
            }
            EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
            EXPECT_EQ(Names(folder).size(), 3u) << "a temporary left behind";
        }
    }
}

// Catches a file name that is not UTF-8 turned into replacement characters: the table and the
// picture keep the bytes as typed.
TEST(MotorstartCli, FileNamesAreKeptByteForByte) {
    TempFolder folder;
    const std::string table = "table\xFF\xFE.txt", picture = "graph\xFF.png";
    const Result r = RunCli(folder, {"--quiet", "--table=" + table, "--png=" + picture});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"AD-REZ1.DAT", picture, table}));
    EXPECT_EQ(ReadBytes(folder.file(picture)).substr(1, 3), "PNG");
}

// Catches a print step that leaves the table with its header alone without a word (the window
// stays silent as it always has; a script deserves to know): a warning on stderr, the run done.
TEST(MotorstartCli, APrintStepThatGivesNoRowsIsWarnedAbout) {
    struct Case {
        const char *printStep;
        bool table;
        bool warned;
    };
    const Case cases[] = {
        {"abc", true, true},   {"0", true, true},    {"-5", true, true},
        {"abc", false, false}, {"1,5", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.printStep) + (c.table ? " with a table" : " without"));
        TempFolder folder;
        std::vector<std::string> args = {"--quiet", std::string("--print-step=") + c.printStep};
        if (c.table)
            args.push_back("--table=t.txt");
        const Result r = RunCli(folder, args);
        EXPECT_EQ(r.status, 0) << r.err;
        if (c.warned) {
            EXPECT_EQ(r.err, messages::cli::PrintStepGivesNoRows(c.printStep) + "\n");
            EXPECT_EQ(CountOf(ReadBytes(folder.file("t.txt")), "\r\n"), 19u);
        } else {
            EXPECT_EQ(r.err, "");
        }
    }
}

// Catches a long run that Ctrl-C, SIGTERM or a closed terminal (SIGHUP) ends without writing
// what it reached, or that goes on computing: it stops after the current step, writes the
// whole file of the samples it has, says so and ends with 128 + the signal.
TEST(MotorstartCli, AStopSignalWritesWhatWasReached) {
    struct Case {
        int signal;
        int status;
    };
    for (const Case &c : {Case{SIGINT, 130}, Case{SIGTERM, 143}, Case{SIGHUP, 129}}) {
        SCOPED_TRACE(c.signal);
        TempFolder folder;
        WriteBytes(folder.file("AD-REZ1.DAT"), OldResults);
        BackgroundCli cli(folder, BackgroundCli::LongRun());
        ASSERT_TRUE(cli.WaitUntilCalculating());
        cli.Signal(c.signal);
        const int status = cli.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        EXPECT_TRUE(Contains(cli.Err(), std::string(captions::CaptionStopped) + "\n")) << cli.Err();
        const std::string file = ReadBytes(folder.file("AD-REZ1.DAT"));
        const std::size_t rows = CountOf(file, "\r\n") / 2 - 10;
        EXPECT_GT(rows, 0u);
        EXPECT_EQ(CountOf(file, "\r\n"), 19u + 1 + 2 * rows);
        EXPECT_EQ(file.substr(file.size() - 4), "\r\n\r\n");
        EXPECT_EQ(Names(folder), std::vector<std::string>{"AD-REZ1.DAT"});
    }
}

// Catches a killed run that leaves the previous results torn or empty: killed outright
// (SIGKILL), or by a second stop signal that ends it at once, the previous file is whole; the
// second signal also takes the temporaries away, the CSV's as the results file's, and SIGHUP
// is such a signal too.
TEST(MotorstartCli, AKilledRunLeavesThePreviousResults) {
    struct Case {
        const char *what;
        std::vector<int> signals;
        bool temporaryRemoved;
    };
    const Case cases[] = {
        {"SIGKILL", {SIGKILL}, false},
        {"a second stop signal", {SIGTERM, SIGINT}, true},
        {"SIGHUP as the second", {SIGINT, SIGHUP}, true}, // two alike could merge into one
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteBytes(folder.file("AD-REZ1.DAT"), OldResults);
        std::vector<std::string> args = BackgroundCli::LongRun();
        args.push_back("--csv=steps.csv");
        BackgroundCli cli(folder, args);
        ASSERT_TRUE(cli.WaitUntilCalculating());
        for (int signal : c.signals)
            cli.Signal(signal);
        const int status = cli.Wait();
        EXPECT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_TRUE(ReadBytes(folder.file("AD-REZ1.DAT")) == OldResults);
        if (c.temporaryRemoved) {
            EXPECT_EQ(Names(folder), std::vector<std::string>{"AD-REZ1.DAT"});
        }
    }
}

// Catches a sweep whose rows' temporary a second Ctrl-C leaves behind (two tries in three):
// the sweep ends at once, with neither the temporary nor a CSV of the rows done.
TEST(MotorstartCli, ASecondStopSignalTakesASweepsTemporaryAway) {
    TempFolder folder;
    BackgroundCli cli(
        folder, {"sweep", "--vary", "Mc=0.1:0.8:400", "--N=600", "--Tmax=3000", "--csv=rows.csv"});
    ASSERT_TRUE(cli.WaitUntilCalculating("rows.csv"));
    cli.Signal(SIGINT);
    cli.Signal(SIGTERM); // a second SIGINT sent at once could merge with the first
    const int status = cli.Wait();
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(Names(folder), std::vector<std::string>{});
}

// Catches a failed write to standard output reported as success: a report, JSON, rows, help
// or a file named "-" that went nowhere (a full disk, a closed descriptor) ends with status 4
// and the reason, however late the failure came (the last flush included). With nothing to
// write, a closed standard output is no failure.
TEST(MotorstartCli, FailedWritesToStandardOutputAreNoSuccess) {
    struct Case {
        const char *what;
        std::string script;
        int status;
        std::string errPiece;
    };
    const std::string full = "Не удается записать стандартный вывод: на диске нет места\n";
    const std::string closed =
        "Не удается записать стандартный вывод: поток закрыт или не открыт для записи\n";
    const Case cases[] = {
        {"a run's report", "\"$cli\" --Tmax=5 >/dev/full", 4, full},
        {"step check's JSON", "\"$cli\" check-step --json=- >/dev/full", 4, full},
        {"characteristic's JSON", "\"$cli\" characteristic --json=- >/dev/full", 4, full},
        {"self-start's JSON",
         "\"$cli\" self-start --start=steady --Tmax=5 --T1=5 --within=30 --max-outage=5 "
         "--json=- >/dev/full",
         4, full},
        {"sweep's rows", "\"$cli\" sweep --vary Mc=0.1:0.2:2 --Tmax=20 >/dev/full", 4, full},
        {"help", "\"$cli\" --help >/dev/full", 4, full},
        {"a report to a closed descriptor", "\"$cli\" check-step >&-", 4, closed},
        {"a CSV named -", "\"$cli\" --quiet --Tmax=5 --csv=- >/dev/full", 4,
         "Не удается записать файл «-»: на диске нет места\n"},
        {"nothing to write", "\"$cli\" --quiet --Tmax=5 >&-", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const Result r = Shell(folder, c.script);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(c.errPiece.empty() ? r.err.empty() : Contains(r.err, c.errPiece)) << r.err;
    }
}

// Catches an output named after the process's own stream taken for a file: followed to the
// file the shell opened and renamed over it (`--json=/dev/stdout >> log.txt` left only the
// JSON), or refused as a device. Every such name, and "-" wherever an output is named, writes
// in place after what the log held; the report then goes to standard error, and two outputs
// on standard output are a usage error.
TEST(MotorstartCli, OutputsToTheProcessesOwnStreamsAreWrittenInPlace) {
    struct Case {
        const char *what;
        std::string script; // appends to log.txt
        std::string piece;  // the output, found in log.txt after its old line
    };
    const std::string run = "\"$cli\" --quiet --Tmax=5 ";
    const Case cases[] = {
        {"JSON to /dev/stdout", "\"$cli\" check-step --quiet --json=/dev/stdout >> log.txt",
         "{\"N\": 6, "},
        {"CSV to /dev/stdout", run + "--csv=/dev/stdout >> log.txt", "\nt,Uc,speed,Me,I,Us,Is,E_r,E_s\n"},
        {"sweep to /dev/stderr",
         "\"$cli\" sweep --quiet --vary Mc=0.1:0.2:2 --Tmax=20 --csv=/dev/stderr 2>> log.txt",
         "\nMc,peak_Me,"},
        {"table to /dev/fd/3", run + "--table=/dev/fd/3 3>> log.txt", "Паспорт АД."},
        {"characteristic to /proc/self/fd/1",
         "\"$cli\" characteristic --quiet --csv=/proc/self/fd/1 >> log.txt", "\nspeed,slip,"},
        {"a link to /dev/stdout", "ln -s /dev/stdout out; " + run + "--table=out >> log.txt",
         "Паспорт АД."},
        {"CSV to -", run + "--csv=- >> log.txt", "\nt,Uc,speed,Me,I,Us,Is,E_r,E_s\n"},
        {"picture to -", run + "--png=- >> log.txt", "\n\x89PNG"},
        {"picture to /dev/stdout", run + "--svg=/dev/stdout >> log.txt", "<svg"},
        {"parameters to -", "\"$cli\" --Mc=0,3 --save-params=- --no-run >> log.txt",
         "\nMc = \"0,3\"\n"},
        {"the run's report moves aside", "\"$cli\" --Tmax=5 --table=- >> log.txt", "Паспорт АД."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string log = folder.file("log.txt");
        WriteBytes(log, "old line\n");
        struct stat before {};
        stat(log.c_str(), &before);
        const Result r = Shell(folder, c.script);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string logged = ReadBytes(log);
        EXPECT_EQ(logged.rfind("old line\n", 0), 0u) << logged.substr(0, 200);
        EXPECT_TRUE(Contains(logged, c.piece)) << logged.substr(0, 200);
        EXPECT_FALSE(Contains(logged, "расчет занял")) << "the report went into the output";
        struct stat after {};
        stat(log.c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the log was replaced";
        for (const std::string &name : Names(folder))
            EXPECT_NE(name[0], '.') << "a temporary left behind: " << name;
    }
    TempFolder folder;
    const Result both = RunCli(folder, {"--table=-", "--csv=/dev/stdout"});
    EXPECT_EQ(both.status, 1);
    EXPECT_TRUE(Contains(both.err, std::string(messages::cli::TwoOutputsOnStdout))) << both.err;
}

// Catches a long run that says nothing on a terminal, or a progress line left standing: on a
// terminal the line shows the share of Tmax, the time so far and the time left, redrawn in
// place, and is erased when the run ends.
TEST(MotorstartCli, ALongRunShowsItsProgressOnATerminal) {
    TempFolder folder;
    int terminal = -1, errSide = -1;
    ASSERT_EQ(openpty(&terminal, &errSide, nullptr, nullptr, nullptr), 0);
    BackgroundCli cli(folder, BackgroundCli::LongRun(), errSide);
    close(errSide);
    std::string seen;
    const auto readSome = [&] {
        pollfd ready = {terminal, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = read(terminal, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        seen.append(buffer, static_cast<std::size_t>(got));
        return true;
    };
    for (int i = 0; i < 200 && CountOf(seen, "\r\033[KРасчет: ") < 2; ++i)
        readSome();
    cli.Signal(SIGINT);
    for (int i = 0; i < 100 && !Contains(seen, std::string(captions::CaptionStopped)); ++i)
        readSome();
    EXPECT_EQ(WEXITSTATUS(cli.Wait()), 130);
    close(terminal);

    EXPECT_GE(CountOf(seen, "\r\033[KРасчет: "), 2u) << seen;
    EXPECT_TRUE(Contains(seen, " % (t = ")) << seen;
    EXPECT_TRUE(Contains(seen, " из 1000000), прошло ")) << seen;
    EXPECT_TRUE(Contains(seen, ", осталось около ")) << seen;
    // Erased before the run's own message.
    EXPECT_TRUE(Contains(seen, "\r\033[K" + std::string(captions::CaptionStopped))) << seen;
}

// Catches a script fed a line it does not expect: with stderr not a terminal there is no
// progress line, even on a run long enough to show one.
TEST(MotorstartCli, NoProgressLineWhenStderrIsNoTerminal) {
    TempFolder folder;
    BackgroundCli cli(folder, BackgroundCli::LongRun());
    ASSERT_TRUE(cli.WaitUntilCalculating());
    usleep(800000); // beyond the moment a terminal would have seen the line
    cli.Signal(SIGINT);
    EXPECT_EQ(WEXITSTATUS(cli.Wait()), 130);
    EXPECT_EQ(cli.Err(), std::string(captions::CaptionStopped) + "\n");
}

} // namespace

namespace {

// Catches a model option that is not checked or not named: unknown words are usage errors,
// values that fail as numbers are input errors naming the option and its text, and a dip level
// said together with an open circuit is refused.
TEST(MotorstartCliModel, BadOptionValuesAreNamed) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char *names;
    };
    const std::array cases = {
        Case{{"--interruption=partial"}, 1, "«partial»"},
        Case{{"--load=pump"}, 1, "«pump»"},
        Case{{"--interruption=open", "--Ud=0"}, 1, "--Ud"},
        Case{{"--Ud=-0,5"}, 2, "«-0,5»"},
        Case{{"--M0=быстро"}, 2, "«быстро»"},
        Case{{"--Ud=abc"}, 2, "(Ud)"},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        SCOPED_TRACE(c.args.front());
        std::vector<std::string> args = c.args;
        args.push_back("--quiet");
        const Result r = RunCli(folder, args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(Contains(r.err, c.names)) << r.err;
        EXPECT_FALSE(std::filesystem::exists(folder.file("AD-REZ1.DAT")));
    }
}

// Catches a dip level that does not reach the supply, or CSV columns that say something else:
// Uc and Us show the dip level while the supply is down, Is the current's amplitude.
TEST(MotorstartCliModel, PartialDipShowsInTheResultsAndTheCsv) {
    TempFolder folder;
    const Result r = RunCli(folder, {"--quiet", "--Ud=0.5", "--coords=uv", "--csv=dip.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto csv = Lines(ReadBytes(folder.file("dip.csv")));
    ASSERT_EQ(csv.size(), 1u + 382);
    EXPECT_EQ(csv[0], "t,Uc,slip,Me,I,Us,Is,E_r,E_s");
    // Sample 240 is the first whose step starts in the dip (250 .. 300).
    EXPECT_EQ(csv[239].substr(csv[239].find(',') + 1, 2), "1,");
    EXPECT_EQ(csv[240].substr(csv[240].find(',') + 1, 4), "0.5,");
    std::vector<std::string> columns;
    std::istringstream row(csv[240]);
    for (std::string column; std::getline(row, column, ',');)
        columns.push_back(column);
    ASSERT_EQ(columns.size(), 9u);
    EXPECT_EQ(columns[5], "0.5");                                   // Us
    EXPECT_GT(std::strtod(columns[6].c_str(), nullptr), 0.1);       // Is
    EXPECT_TRUE(Contains(ReadBytes(folder.file("AD-REZ1.DAT")), "\r\n\r\n251.3275   0.5000"));
}

// Catches a parameter file that is not the starting point, options that do not override it
// whatever their order, or a save that does not keep the texts as typed.
TEST(MotorstartCliParams, FileThenOptionsAndSaveWithoutRunning) {
    TempFolder folder;
    const std::string saved = folder.file("saved.toml");
    Result r = RunCli(folder, {"--Mc=0,3", "--Pn=", "--coords=uv", "--load=fan",
                               "--save-params=" + saved, "--no-run"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("AD-REZ1.DAT")));
    const std::string text = ReadBytes(saved);
    EXPECT_TRUE(Contains(text, "Mc = \"0,3\"")) << text;
    EXPECT_TRUE(Contains(text, "Pn = \"\"")) << text;

    // --Pn restores the nameplate before --params stands on the line: options win anyway.
    r = RunCli(folder, {"--Pn=7", "--params", saved, "--quiet", "--Tmax=10"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string results = ReadBytes(folder.file("AD-REZ1.DAT"));
    EXPECT_TRUE(Contains(results, "=0,3\r\n"));
    EXPECT_TRUE(Contains(results, "P\xED=7\xCA\xC2\xF2\r\n")); // "Pн=7КВт"
    EXPECT_TRUE(Contains(results, "\xCA\xEE\xEE\xF0\xE4\xE8\xED\xE0\xF2\xFB  U,V")); // U,V

    // Without the override the empty nameplate of the file stops the run.
    r = RunCli(folder, {"--params=" + saved, "--quiet"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, std::string(messages::NameplateEmpty))) << r.err;
}

// Catches a parameter file that cannot be used but runs or writes anyway, or takes the program
// down (a key nested 50 000 deep overflowed the parser's stack, status 139): each failure
// names the file, the line and the key in Russian, with what the file holds shown escaped,
// and nothing runs.
TEST(MotorstartCliParams, UnusableFilesStopBeforeAnything) {
    struct Case {
        const char *what;
        std::string text;
        std::string names;
    };
    std::string deep = "r = \"0,03\"\n";
    for (int i = 0; i < 50000; ++i)
        deep += "x.";
    deep += "x = \"1\"\n";
    const std::array cases = {
        Case{"not TOML", "r = \"0,03\"\nXs = 0,07 oops\n", "строка 2: ошибка в записи TOML"},
        Case{"unknown key", "r = \"0,03\"\nspeed = \"1\"\n", "speed"},
        Case{"wrong type", "Mc = 0.3\n", "Mc"},
        Case{"nested 50 000 deep", deep, "строка 2: ключи или таблицы вложены глубже"},
        Case{"escape sequences", "\"\\u001b[2J\\u001b[31m\" = \"1\"\n", "«\\x1B[2J\\x1B[31m»"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteBytes(folder.file("bad.toml"), c.text);
        const Result r = RunCli(folder, {"--params=bad.toml", "--save-params=out.toml"});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_TRUE(Contains(r.err, "bad.toml")) << r.err;
        EXPECT_TRUE(Contains(r.err, c.names)) << r.err;
        EXPECT_FALSE(Contains(r.err, "\x1b")) << r.err;
        EXPECT_FALSE(Contains(r.err, "Error while parsing")) << r.err;
        EXPECT_FALSE(std::filesystem::exists(folder.file("AD-REZ1.DAT")));
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.toml")));
    }
    TempFolder folder;
    const Result missing = RunCli(folder, {"--params=none.toml"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(Contains(missing.err, "none.toml")) << missing.err;
}

// Catches a field's text from a parameter file that reaches the terminal raw (an escape
// sequence clears the screen) or cuts the message at its NUL: the whole text, escaped.
TEST(MotorstartCliParams, AFieldsTextIsEchoedEscaped) {
    TempFolder folder;
    WriteBytes(folder.file("p.toml"), "r = \"1\\u0000\\u001b[2J\"\n");
    const Result r = RunCli(folder, {"--params=p.toml"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "Поле «активное сопротивление статора (r)»: «1\\x00\\x1B[2J» не является "
                     "числом.\n");
}

// Catches a shared preset that writes outside the results' folder: `file = "../victim"`
// overwrote that file with results. A name from a parameter file is refused naming the key;
// the same name typed on the command line keeps working as it always has.
TEST(MotorstartCliParams, APresetCannotNameAFileOutsideTheResultsFolder) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("results"));
    WriteBytes(folder.file("victim"), "precious");
    WriteBytes(folder.file("preset.toml"), "file = \"../victim\"\n");
    const Result preset = RunCli(folder, {"--params=preset.toml", "--dir=results", "--quiet"});
    EXPECT_EQ(preset.status, 2);
    EXPECT_TRUE(Contains(preset.err, "«preset.toml», строка 1: ключ «file»: «../victim»"))
        << preset.err;
    EXPECT_EQ(ReadBytes(folder.file("victim")), "precious");
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("results")));

    const Result typed = RunCli(folder, {"--file=../typed.dat", "--dir=results", "--quiet"});
    EXPECT_EQ(typed.status, 0) << typed.err;
    EXPECT_EQ(CountOf(ReadBytes(folder.file("typed.dat")), "\r\n"), DefaultFileLineBreaks);
}

// Catches a long run that claims to be whole, or a CSV that stops at the stored samples when
// asked for the whole run: the warning names the last stored time and the steps computed, and
// --csv-every=K writes every K-th step to the end.
TEST(MotorstartCliLongRun, WarnsOfUnstoredStepsAndExportsTheWholeRun) {
    TempFolder folder;
    const Result r =
        RunCli(folder, {"--quiet", "--N=1000", "--Tmax=200", "--csv=all.csv", "--csv-every=100"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.err, "30000")) << r.err;
    EXPECT_TRUE(Contains(r.err, "188.4956")) << r.err; // Dat.t(30000), LANG=C
    EXPECT_TRUE(Contains(r.err, "31831")) << r.err;
    const auto csv = Lines(ReadBytes(folder.file("all.csv")));
    ASSERT_EQ(csv.size(), 1u + 318);
    EXPECT_GT(std::strtod(csv.back().c_str(), nullptr), 199.5);

    const Result shortRun = RunCli(folder, {"--quiet"});
    EXPECT_EQ(shortRun.err, "");
}

} // namespace

namespace {

// Catches a load table that reaches the run other than as written, or one that cannot be used
// but runs: the CSV given with --load-table and the same curve kept inline by --save-params run
// byte for byte alike; a table without --load=table, a table load without a table, a file that
// cannot be read and a row that is no point each stop with their message and status, before
// anything is written.
TEST(MotorstartCliModel, ALoadTableFromACsvOrAParameterFile) {
    TempFolder folder;
    WriteBytes(folder.file("pump.csv"), "speed,torque\n0,0.1\n0.3,0.05\n0.8,0.4\n1.1,0.95\n");
    Result r = RunCli(folder, {"--load=table", "--load-table=pump.csv", "--save-params=p.toml",
                               "--csv=a.csv", "--quiet"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(ReadBytes(folder.file("p.toml")),
                         "load = \"table\"\nM0 = \"0\"\nload_table = [\n  [0.0, 0.1],\n"));
    r = RunCli(folder, {"--params=p.toml", "--csv=b.csv", "--quiet"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(folder.file("a.csv")), ReadBytes(folder.file("b.csv")));

    WriteBytes(folder.file("bad.csv"), "0;0,1\n0,5;abc\n1;1\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char *says;
    };
    const std::array cases = {
        Case{{"--load-table=pump.csv"}, 1, "--load=table"},
        Case{{"--load=fan", "--load-table=pump.csv"}, 1, "--load=table"},
        Case{{"--load=table"}, 2, "таблица нагрузки не задана"},
        Case{{"--load=table", "--load-table=none.csv"}, 2, "«none.csv»"},
        Case{{"--load=table", "--load-table=bad.csv"}, 2, "«bad.csv», строка 2"},
        Case{{"characteristic", "--load=table", "--load-table=bad.csv"}, 2, "строка 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        args.push_back("--file=never.dat");
        const Result failed = RunCli(folder, args);
        EXPECT_EQ(failed.status, c.status) << failed.err;
        EXPECT_TRUE(Contains(failed.err, c.says)) << failed.err;
        EXPECT_FALSE(std::filesystem::exists(folder.file("never.dat")));
    }
}

} // namespace
