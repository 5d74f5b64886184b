// motorstart-cli's analyses end to end: the built program in a fresh folder per case, its
// JSON read back with a JSON library, its CSV and pictures checked as files.
#include "../support/cli_runner.h"
#include "../support/temp_folder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> Keys(const nlohmann::ordered_json &object) {
    std::vector<std::string> keys;
    for (const auto &[key, value] : object.items())
        keys.push_back(key);
    return keys;
}

using Keyset = std::vector<std::string>;

// Catches JSON that is not JSON, keys that are missing, renamed or reordered, and a report
// that corrupts the JSON on standard output: each analysis' JSON read back, its keys as
// documented, its report moved to standard error (and gone with --quiet).
TEST(AnalysesCli, JsonOnStandardOutputWithTheDocumentedKeys) {
    struct Case {
        const char *what;
        std::vector<std::string> args;
        Keyset keys;
        std::string reportPiece;
    };
    const std::vector<Case> cases = {
        {"check-step",
         {"check-step", "--json=-"},
         {"N", "differences", "verdict", "recommended_N", "interruption_on_grid"},
         "шаг слишком велик"},
        {"characteristic",
         {"characteristic", "--json=-"},
         {"s_k", "Me_max", "Me_start", "Is_start", "operating_point", "starts", "stall_speed"},
         "рабочая точка"},
        {"self-start",
         {"self-start", "--Mc=0,9", "--speed0=950", "--within=1000", "--json=-"},
         {"T1", "within", "critical_outage", "first_failing_outage", "probes"},
         "Критическая длительность перерыва"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const Result r = RunCli(folder, c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto json = nlohmann::ordered_json::parse(r.out);
        EXPECT_EQ(Keys(json), c.keys);
        EXPECT_TRUE(Contains(r.err, c.reportPiece)) << r.err;

        std::vector<std::string> quiet = c.args;
        quiet.push_back("--quiet");
        const Result q = RunCli(folder, quiet);
        EXPECT_EQ(q.out, r.out);
        EXPECT_EQ(q.err, "");
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "an analysis wrote a file";
    }
}

// Catches values that drift from the analyses' answers on the way out: the defaults' step
// check (N = 24 recommended, the interruption on the N = 6 grid), the characteristic's
// operating point, and the self-start's probes, each with the documented members.
TEST(AnalysesCli, JsonValues) {
    TempFolder folder;
    const auto step = nlohmann::ordered_json::parse(RunCli(folder, {"check-step", "--json=-"}).out);
    EXPECT_EQ(step["N"], 6);
    EXPECT_EQ(step["verdict"], "too_coarse");
    EXPECT_EQ(step["recommended_N"], 24);
    EXPECT_EQ(Keys(step["differences"]), (Keyset{"speed", "Me", "Is"}));
    EXPECT_EQ(Keys(step["differences"]["Me"]), (Keyset{"max", "t", "range"}));
    EXPECT_NEAR(step["differences"]["Me"]["max"].get<double>() /
                    step["differences"]["Me"]["range"].get<double>(),
                0.16, 0.005);
    ASSERT_EQ(step["interruption_on_grid"].size(), 2u);
    EXPECT_NEAR(step["interruption_on_grid"][0].get<double>(), 250.2803, 1e-4);
    EXPECT_NEAR(step["interruption_on_grid"][1].get<double>(), 300.5458, 1e-4);

    const auto fine =
        nlohmann::ordered_json::parse(RunCli(folder, {"check-step", "--N=24", "--json=-"}).out);
    EXPECT_EQ(fine["verdict"], "ok");
    EXPECT_EQ(fine["recommended_N"], 24);

    const auto curve =
        nlohmann::ordered_json::parse(RunCli(folder, {"characteristic", "--Mc=3", "--json=-"}).out);
    EXPECT_TRUE(curve["operating_point"].is_null()); // the load exceeds the breakdown torque
    EXPECT_EQ(curve["starts"], false);
    EXPECT_NEAR(curve["Me_max"].get<double>(), 2.0761, 1e-4);

    const auto search = nlohmann::ordered_json::parse(
        RunCli(folder, {"self-start", "--Mc=0,9", "--speed0=950", "--within=1000", "--json=-"})
            .out);
    ASSERT_GE(search["probes"].size(), 3u);
    EXPECT_EQ(Keys(search["probes"][0]),
              (Keyset{"outage", "recovered", "min_speed", "recovery_time",
                      "peak_Me_after_reclosing", "peak_Is_after_reclosing", "capacity_used_hot",
                      "overheated"}));
    EXPECT_TRUE(search["probes"][0]["capacity_used_hot"].is_null()); // no stall times given
    EXPECT_EQ(search["probes"][0]["outage"], 0);
    EXPECT_EQ(search["probes"][1]["recovered"], false);
    EXPECT_TRUE(search["probes"][1]["recovery_time"].is_null());
    EXPECT_LE(search["first_failing_outage"].get<double>() -
                  search["critical_outage"].get<double>(),
              2 * 3.141594 / 6);
}

// Catches a report that loses its numbers or the user's separator: the step check's verdict,
// where the interruption landed and the recommendation, with decimal commas.
TEST(AnalysesCli, ReportWithTheUsersSeparator) {
    TempFolder folder;
    const Result r = RunCli(folder, {"check-step", "--locale=ru_RU"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char *piece : {"Вывод: шаг слишком велик",
                              "с t = 250,2803 по t = 300,5458 рад (задано Т1 = 250, Т2 = 300)",
                              "Рекомендуется N = 24.", "15,92 %"})
        EXPECT_TRUE(Contains(r.out, piece)) << piece << "\n" << r.out;
    EXPECT_EQ(r.err, "");
}

// Catches a motor group run at a step nobody checked: the shipped 6 kV section at N = 6 is
// too coarse for its 2-pole feed pump, and the report and the JSON say so and recommend a
// larger N; as shipped its step is sufficient; a motor's field is refused with --group, the
// motors' fields being the group file's; a group file without N runs at 40.
TEST(AnalysesCli, CheckStepOfAGroup) {
    TempFolder folder;
    const std::string section = "--group=" MOTORSTART_EXAMPLES "/groups/aux-bus-6kv.toml";
    const Result coarse =
        RunCli(folder, {"check-step", section, "--N=6", "--json=j.json", "--locale=ru_RU"});
    ASSERT_EQ(coarse.status, 0) << coarse.err;
    EXPECT_TRUE(Contains(coarse.out, "Вывод: шаг слишком велик")) << coarse.out;
    const auto json = nlohmann::ordered_json::parse(ReadBytes(folder.file("j.json")));
    EXPECT_EQ(json["N"], 6);
    EXPECT_EQ(json["verdict"], "too_coarse");
    ASSERT_TRUE(json["recommended_N"].is_number()) << json.dump();
    const int recommended = json["recommended_N"];
    EXPECT_GT(recommended, 6);
    EXPECT_TRUE(Contains(coarse.out, "Рекомендуется N = " + std::to_string(recommended) + "."))
        << coarse.out;

    // As shipped, at N = 40: the mill's undervoltage trip lands a step apart on the two grids,
    // which is no error of the step.
    const auto shipped =
        nlohmann::ordered_json::parse(RunCli(folder, {"check-step", section, "--json=-"}).out);
    EXPECT_EQ(shipped["N"], 40);
    EXPECT_EQ(shipped["verdict"], "ok");

    const Result refused = RunCli(folder, {"check-step", section, "--r=0,1"});
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(Contains(refused.err, "«--r»")) << refused.err;

    // A group file that names no N runs at 40, fine enough for a section's 2-pole drives.
    WriteBytes(folder.file("g.toml"), "[bus]\nUn = \"6000\"\nTmax = \"300\"\n\n[[motor]]\n"
                                      "name = \"Вентилятор\"\nparams = \"" MOTORSTART_EXAMPLES
                                      "/groups/draft-fan.toml\"\n");
    const auto unnamed =
        nlohmann::ordered_json::parse(RunCli(folder, {"check-step", "--group=g.toml", "--json=-"}).out);
    EXPECT_EQ(unnamed["N"], 40);
}

// Catches a group picture that is not the group window's: the command line's SVG draws the
// window's panels, every group by name and the bus with the level its residual voltage must
// fall to, and its PNG stands a band for each of the five panels.
TEST(AnalysesCli, GroupPictureIsTheWindowsPanels) {
    TempFolder folder;
    const Result r = RunCli(folder, {"group", MOTORSTART_EXAMPLES "/groups/aux-bus-6kv.toml",
                                     "--Tmax=300", "--svg=g.svg", "--png=g.png", "--quiet",
                                     "--locale=ru_RU"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = ReadBytes(folder.file("g.svg"));
    for (const char *name : {"Питательный насос", "Дутьевые вентиляторы", "Дымососы", "Мельницы",
                             "Конденсатные насосы", "0,25: остаточное напряжение"})
        EXPECT_TRUE(Contains(svg, name)) << name;
    const std::string png = ReadBytes(folder.file("g.png"));
    ASSERT_GE(png.size(), 24u);
    const auto word = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(png[at])) << 24) |
               (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint8_t(png[at + 3]);
    };
    EXPECT_EQ(word(16), 850u);      // the graph window's plot and a wider legend
    EXPECT_EQ(word(20), 5u * 230u); // a band per panel
}

// Catches failures that end in the wrong status or say nothing: a field that does not
// convert, an overflow (the end for a step check and a search, a row's result for a sweep),
// a run beyond the step budget, bad analysis options, outputs that cannot be written.
TEST(AnalysesCli, FailuresAndTheirStatuses) {
    struct Case {
        const char *what;
        std::vector<std::string> args;
        int status;
        std::string piece; // in standard error, or standard output when the status is 0
    };
    const std::vector<Case> cases = {
        {"field", {"check-step", "--Xm=два"}, 2, "«два»"},
        {"field, sweep", {"sweep", "--r=abc", "--vary", "Mc=0.1:0.2:2"}, 2, "«abc»"},
        {"field, characteristic", {"characteristic", "--Rf=x"}, 2, "«x»"},
        {"field, self-start", {"self-start", "--Hj=?"}, 2, "«?»"},
        {"overflow, step check", {"check-step", "--Hj=1E-30", "--N=1"}, 3, "Шаг слишком велик"},
        {"overflow, self-start", {"self-start", "--Hj=1E-30", "--N=1"}, 3, "Шаг слишком велик"},
        {"overflow, sweep", {"sweep", "--Hj=1E-30", "--vary", "N=1:2:2"}, 0, ",overflow,,,\n"},
        {"overflow, characteristic's run",
         {"characteristic", "--Hj=1E-30", "--N=1", "--png=c.png"},
         3,
         "Шаг слишком велик"},
        {"budget", {"check-step", "--Tmax=1e7", "--N=1000"}, 2, "20 миллионов"},
        {"budget, sweep", {"sweep", "--Tmax=1e9", "--vary", "Mc=0.1:0.2:2"}, 2, "20 миллионов"},
        {"bad within", {"self-start", "--within=-5"}, 2, "«--within»"},
        {"json of a sweep", {"sweep", "--vary", "Mc=0.1:0.2:2", "--json=x.json"}, 1, "«--json»"},
        {"twice on stdout", {"characteristic", "--json=-", "--csv=-"}, 1, "стандартный вывод"},
        {"same field twice", {"sweep", "--vary", "Mc=0:1:2", "--vary", "Mc=0:1:3"}, 1, "«Mc»"},
        {"folder as output", {"check-step", "--json=."}, 4, "«.»"},
        {"missing folder", {"characteristic", "--csv=no/such/file.csv"}, 4, "no/such"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const Result r = RunCli(folder, c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(Contains(c.status == 0 ? r.out + r.err : r.err, c.piece)) << r.out << r.err;
    }
}

// Catches an option's value echoed whole (a 120 KB --vary filled the screen) and a limit not
// named: every echo is cut to 60 characters, and --jobs beyond its limit says the limit.
TEST(AnalysesCli, SweepOptionsEchoTheirValuesCut) {
    const std::string long120k(120 * 1024, '7');
    struct Case {
        const char *what;
        std::vector<std::string> args;
        std::string piece;
    };
    const Case cases[] = {
        {"--vary", {"sweep", "--vary", "Mc=" + long120k}, "«Mc=" + std::string(57, '7') + "…»"},
        {"--vary's field",
         {"sweep", "--vary", long120k + "=1:2:3"},
         "«" + std::string(60, '7') + "…»"},
        {"--shard",
         {"sweep", "--vary", "Mc=0:1:2", "--shard=" + long120k},
         "«" + std::string(60, '7') + "…»"},
        {"--jobs", {"sweep", "--vary", "Mc=0:1:2", "--jobs=4097"}, "от 1 до 4096"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const Result r = RunCli(folder, c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(Contains(r.err, c.piece)) << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 400u);
    }
}

// Catches a report that names threads that never ran, under the thread pool's English warning
// ("TBB Warning … limited to 1" while the report said "потоков 8"): a sweep runs on at most
// the cores it has, and says in Russian when --jobs asked for more.
TEST(AnalysesCli, ASweepSaysHowManyThreadsRan) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    const int cores = CPU_COUNT(&allowed);
    const int asked = cores + 6;
    TempFolder folder;
    // TBB_VERSION makes the thread pool print its warnings, as a debug build would.
    const Result r = RunCli(folder,
                            {"sweep", "--vary", "Mc=0.1:0.8:8", "--Tmax=50", "--csv=rows.csv",
                             "--jobs=" + std::to_string(asked)},
                            "LANG=C TBB_VERSION=1");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(Contains(r.out + r.err, "Warning")) << r.err;
    EXPECT_TRUE(Contains(r.out, ", потоков " + std::to_string(cores) + ",")) << r.out;
    EXPECT_TRUE(Contains(r.out, "Задано --jobs=" + std::to_string(asked) +
                                    ", но процессу доступно ядер: " + std::to_string(cores)))
        << r.out;
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

const std::vector<std::string> Sweep = {"sweep",        "--vary",     "Mc=0.1:0.8:4", "--vary",
                                        "T2=260:300:3", "--Tmax=500", "--quiet"};

// Catches a sweep whose output depends on its threads or whose shards lose or repeat rows:
// the header as documented, one line per row in grid order, the same on one and two jobs, and
// the rows of two shards together the whole sweep, each shard with its header.
TEST(AnalysesCli, SweepCsvJobsAndShards) {
    TempFolder folder;
    std::vector<std::string> one = Sweep, two = Sweep;
    one.push_back("--jobs=1");
    two.push_back("--jobs=2");
    const Result r1 = RunCli(folder, one), r2 = RunCli(folder, two);
    ASSERT_EQ(r1.status, 0) << r1.err;
    EXPECT_EQ(r1.out, r2.out);
    const std::vector<std::string> lines = Lines(r1.out);
    ASSERT_EQ(lines.size(), 1u + 12);
    EXPECT_EQ(lines[0], "Mc,T2,peak_Me,min_Me,peak_Is,final_speed,final_Me,min_speed_after_T1,"
                        "recovery_time,start_time,status,E_r,capacity_used_cold,capacity_used_hot");
    EXPECT_EQ(lines[1].substr(0, 8), "0.1,260,");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 2), ",,"); // no stall times: no capacities
    EXPECT_EQ(lines[2].substr(0, 8), "0.1,280,");
    EXPECT_EQ(lines[4].substr(0, 23), "0.3333333333333333,260,"); // (2 0.1 + 0.8) / 3

    std::vector<std::string> together;
    for (const char *shard : {"--shard=0/2", "--shard=1/2"}) {
        std::vector<std::string> args = Sweep;
        args.push_back(shard);
        args.push_back(std::string("--csv=part") + shard[8] + ".csv");
        ASSERT_EQ(RunCli(folder, args).status, 0);
        const std::vector<std::string> part =
            Lines(ReadBytes(folder.file(std::string("part") + shard[8] + ".csv")));
        ASSERT_FALSE(part.empty());
        EXPECT_EQ(part[0], lines[0]);
        together.insert(together.end(), part.begin() + 1, part.end());
    }
    EXPECT_EQ(Sorted(together), Sorted({lines.begin() + 1, lines.end()}));
}

// Catches the README's GNU parallel example going stale: run as written, with two jobs, it
// gives the rows of the sweep run at once, in its order.
TEST(AnalysesCli, ReadmeParallelExample) {
    if (std::system("command -v parallel >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "GNU parallel is not installed";
    const std::vector<std::string> readme = Lines(ReadBytes(MOTORSTART_README));
    std::string script;
    for (std::size_t i = 0; i < readme.size(); ++i)
        if (readme[i].rfind("parallel -j", 0) == 0 || readme[i].rfind("{ head", 0) == 0) {
            script += readme[i] + "\n";
            while (!readme[i].empty() && readme[i].back() == '\\')
                script += readme[++i] + "\n";
        }
    ASSERT_TRUE(Contains(script, "parallel -j2")) << script;
    ASSERT_TRUE(Contains(script, "{ head")) << script;
    TempFolder folder;
    const Result parallel = Shell(folder, "export HOME=" + Quoted(folder.path()) + "\n" + script);
    ASSERT_EQ(parallel.status, 0) << parallel.err;
    // The same sweep at once: the README's sweep options without the sharding ones.
    std::string whole = script.substr(script.find("sweep "));
    whole = whole.substr(0, whole.find(" --shard"));
    const Result direct = Shell(folder, "\"$cli\" " + whole + " --csv=whole.csv");
    ASSERT_EQ(direct.status, 0) << direct.err;
    EXPECT_EQ(ReadBytes(folder.file("sweep.csv")), ReadBytes(folder.file("whole.csv")));
}

// Catches the characteristic's outputs going missing or malformed: the curve's CSV with its
// header and 1401 points, and the picture in all three formats without a display.
TEST(AnalysesCli, CharacteristicCsvAndPictures) {
    TempFolder folder;
    const Result r = RunCli(folder, {"characteristic", "--quiet", "--csv=curve.csv", "--png=c.png",
                                     "--svg=c.svg", "--pdf=c.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> curve = Lines(ReadBytes(folder.file("curve.csv")));
    ASSERT_EQ(curve.size(), 1u + 1401);
    EXPECT_EQ(curve[0], "speed,slip,Me,Is,M_load");
    EXPECT_EQ(ReadBytes(folder.file("c.png")).substr(1, 3), "PNG");
    EXPECT_TRUE(Contains(ReadBytes(folder.file("c.svg")), "<svg"));
    EXPECT_EQ(ReadBytes(folder.file("c.pdf")).substr(0, 5), "%PDF-");
}

// Catches subcommands missing from the help or helped in another language: every subcommand
// listed, and each explains itself and its exit statuses.
TEST(AnalysesCli, Help) {
    TempFolder folder;
    const Result top = RunCli(folder, {"--help"});
    for (const char *word : {"check-step", "characteristic", "self-start", "sweep"}) {
        EXPECT_TRUE(Contains(top.out, std::string("  ") + word + "\n")) << word;
        const Result own = RunCli(folder, {word, "--help"});
        EXPECT_EQ(own.status, 0);
        EXPECT_TRUE(Contains(own.out, std::string("motorstart-cli ") + word)) << own.out;
        EXPECT_TRUE(Contains(own.out, "анализ выполнен, каков бы ни был его вывод")) << own.out;
    }
}

// Catches a subcommand's help offering options that change nothing there, and a group taking a
// motor's field it would ignore: each help lists what acts in its subcommand (a run's graph
// settings still pass quietly, as scripts hand an analysis the run's options), each picture
// option says what it writes, and the unknown-subcommand message names every subcommand.
TEST(AnalysesCli, EachSubcommandOffersWhatActsInIt) {
    TempFolder folder;
    struct Case {
        const char *command;
        std::vector<std::string> listed, unlisted;
    };
    const std::vector<Case> cases = {
        {"check-step", {"--Mc=", "--T2="}, {"--Ymax=", "--print-step=", "--file=", "--eta="}},
        {"characteristic",
         {"--Mc=", "--eta=", "--png=ФАЙЛ                 записать рисунок характеристики"},
         {"--Ymax=", "--curves=", "--file="}},
        {"self-start", {"--Mc=", "--eta="}, {"--print-step=", "--curves="}},
        {"group",
         {"group ФАЙЛ [self-start]", "--T2=", "--interruption=",
          "--pdf=ФАЙЛ                 записать рисунок напряжения шины"},
         {"--Mc=", "--r=", "--eta=", "--params=", "--load="}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        const std::string help = RunCli(folder, {c.command, "--help"}).out;
        for (const std::string &option : c.listed)
            EXPECT_TRUE(Contains(help, option)) << option;
        for (const std::string &option : c.unlisted)
            EXPECT_FALSE(Contains(help, "  " + option)) << option;
    }
    EXPECT_EQ(RunCli(folder, {"check-step", "--file=x.dat", "--Tmax=50", "--quiet"}).status, 0);
    const Result group = RunCli(folder, {"group", "g.toml", "--Mc=0,5"});
    EXPECT_EQ(group.status, 1);
    EXPECT_TRUE(Contains(group.err, "«--Mc»")) << group.err;
    const Result sweep = RunCli(folder, {"sweep", "--group=g.toml", "--vary=T2=1:2:2", "--Mc=0,5"});
    EXPECT_EQ(sweep.status, 1);
    EXPECT_TRUE(Contains(sweep.err, "«--Mc»")) << sweep.err;
    EXPECT_TRUE(Contains(RunCli(folder, {"nonsense"}).err, "fit или group"));
}

// An analysis started in the background, its standard error on a terminal.
class OnATerminal {
public:
    OnATerminal(const TempFolder &folder, const std::vector<std::string> &args) {
        int errSide = -1;
        if (openpty(&terminal_, &errSide, nullptr, nullptr, nullptr) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(folder.path().c_str()) != 0)
                _exit(120);
            const int out = open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(errSide, STDERR_FILENO);
            std::vector<char *> argv = {const_cast<char *>(MOTORSTART_CLI)};
            for (const std::string &a : args)
                argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            char lang[] = "LANG=C", platform[] = "QT_QPA_PLATFORM=no-such-platform";
            char *envp[] = {lang, platform, nullptr};
            execve(MOTORSTART_CLI, argv.data(), envp);
            _exit(121);
        }
        close(errSide);
    }
    ~OnATerminal() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (terminal_ >= 0)
            close(terminal_);
    }
    // Reads the terminal until the piece has shown `times` times (or about 20 s have passed).
    bool WaitFor(const std::string &piece, std::size_t times = 1) {
        for (int i = 0; i < 200 && Count(piece) < times; ++i)
            ReadSome();
        return Count(piece) >= times;
    }
    void Signal(int signal) const { kill(pid_, signal); }
    int Wait() {
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0)
            ReadSome();
        while (ReadSome()) {
        }
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string &Seen() const { return seen_; }

private:
    bool ReadSome() {
        pollfd ready = {terminal_, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = read(terminal_, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        seen_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }
    std::size_t Count(const std::string &piece) const {
        std::size_t n = 0;
        for (std::size_t at = seen_.find(piece); at != std::string::npos;
             at = seen_.find(piece, at + 1))
            ++n;
        return n;
    }

    int terminal_ = -1;
    pid_t pid_ = -1;
    bool waited_ = false;
    std::string seen_;
};

// Catches a sweep that shows nothing on a terminal, or that Ctrl-C ends without its rows or
// with a torn file: the progress line counts the runs, and after the signal the file holds the
// header and the rows finished before it, in grid order; the status is 130. A step check
// stopped by SIGTERM writes no JSON and ends with 143.
TEST(AnalysesCli, ProgressAndStopSignals) {
    TempFolder folder;
    OnATerminal sweep(
        folder, {"sweep", "--vary", "Mc=0.1:0.8:400", "--N=600", "--Tmax=3000", "--csv=rows.csv"});
    ASSERT_TRUE(sweep.WaitFor("\r\033[KСерия расчетов: ", 2)) << sweep.Seen();
    sweep.Signal(SIGINT);
    EXPECT_EQ(sweep.Wait(), 130);
    EXPECT_TRUE(Contains(sweep.Seen(), "из 400, прошло ")) << sweep.Seen();
    EXPECT_TRUE(Contains(sweep.Seen(), "\r\033[KАнализ прерван")) << sweep.Seen();
    const std::vector<std::string> rows = Lines(ReadBytes(folder.file("rows.csv")));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].substr(0, 10), "Mc,peak_Me");
    EXPECT_LT(rows.size(), 1u + 400);
    if (rows.size() > 1) {
        EXPECT_EQ(rows[1].substr(0, 4), "0.1,");
    }
    for (std::size_t i = 2; i < rows.size(); ++i)
        EXPECT_LT(std::stod(rows[i - 1]), std::stod(rows[i])) << i;

    OnATerminal check(folder, {"check-step", "--N=600", "--Tmax=30000", "--json=step.json"});
    ASSERT_TRUE(check.WaitFor("\r\033[KПроверка шага, сравнение 1, t: ")) << check.Seen();
    check.Signal(SIGTERM);
    EXPECT_EQ(check.Wait(), 143);
    EXPECT_FALSE(std::filesystem::exists(folder.file("step.json")));
}

} // namespace

namespace {

// Catches a front end that still assumes one cage: with --rotor=double every subcommand and
// the plain run end as they do for one cage, and the characteristic reports the double cage's
// larger starting torque (the outer cage's resistance).
TEST(AnalysesCli, EverySubcommandRunsADoubleCage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--rotor=double", "--quiet", "--csv=run.csv"},
        {"--rotor=double", "--interruption=open", "--quiet"},
        {"check-step", "--rotor=double", "--quiet", "--json=-"},
        {"characteristic", "--rotor=double", "--quiet", "--json=-"},
        {"self-start", "--rotor=double", "--Mc=0,5", "--speed0=950", "--within=500", "--quiet"},
        {"sweep", "--rotor=double", "--vary", "Mc=0.1:0.5:3", "--Tmax=500", "--quiet"},
    };
    for (const auto &args : cases) {
        SCOPED_TRACE(args.front());
        TempFolder folder;
        const Result r = RunCli(folder, args);
        EXPECT_EQ(r.status, 0) << r.err;
    }
    TempFolder folder;
    const auto single =
        nlohmann::ordered_json::parse(RunCli(folder, {"characteristic", "--json=-"}).out);
    const auto twin = nlohmann::ordered_json::parse(
        RunCli(folder, {"characteristic", "--rotor=double", "--json=-"}).out);
    EXPECT_GT(twin["Me_start"].get<double>(), 2 * single["Me_start"].get<double>());
    EXPECT_EQ(RunCli(folder, {"--rotor=triple"}).status, 1);
}

} // namespace
