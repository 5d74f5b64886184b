// motorstart-cli group FILE end to end: a group file read as a user writes one, its run against
// the single motor's, and the files it refuses.
#include "../support/background_cli.h"
#include "../support/cli_runner.h"
#include "../support/temp_folder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::vector<double>> Rows(const std::string &csv) {
    std::vector<std::vector<double>> rows;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        std::vector<double> row;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');)
            row.push_back(std::strtod(cell.c_str(), nullptr));
        rows.push_back(row);
    }
    return rows;
}

// Catches a group file whose motor does not reach the bus as its parameter file describes it:
// one motor from a parameter file, with an inline override, on a stiff bus (no source keys),
// started from standstill, gives the single motor's speed, torque and rotor heat at every step
// to 1e-10, in both axes; the bus voltage is the supply's, 1.
TEST(GroupCli, OneMotorFromItsFileRunsAsTheSingleMotor) {
    for (const char *coords : {"ab", "uv"}) {
        SCOPED_TRACE(coords);
        TempFolder folder;
        ASSERT_EQ(RunCli(folder,
                         {"--save-params=m.toml", "--no-run", "--Mc=0,3", "--Pn=100", "--Un=6000"})
                      .status,
                  0);
        WriteBytes(folder.file("g.toml"),
                   "[bus]\nUn = \"6000\"\nN = \"60\"\nstart = \"standstill\"\ncoords = \"" +
                       std::string(coords) +
                       "\"\n\n[[motor]]\nname = \"М1\"\nparams = \"m.toml\"\nS = \"120\"\n"
                       "Hj = \"100\"\n");
        const Result group =
            RunCli(folder, {"group", "g.toml", "--csv=g.csv", "--png=g.png", "--quiet"});
        ASSERT_EQ(group.status, 0) << group.err;
        EXPECT_EQ(ReadBytes(folder.file("g.png")).substr(0, 4), "\x89PNG");
        const Result single = RunCli(folder, {"--params=m.toml", "--N=60", "--Hj=100",
                                              "--coords=" + std::string(coords), "--csv=s.csv",
                                              "--csv-every=1", "--quiet"});
        ASSERT_EQ(single.status, 0) << single.err;
        const auto g = Rows(ReadBytes(folder.file("g.csv")));
        const auto s = Rows(ReadBytes(folder.file("s.csv")));
        ASSERT_EQ(g.size(), s.size());
        ASSERT_FALSE(g.empty());
        EXPECT_NEAR(g[0][2], 1, 1e-9) << "the bus's frequency at the first step is the supply's";
        for (std::size_t i = 0; i < g.size(); ++i) {
            ASSERT_NEAR(g[i][0], s[i][0], 1e-12) << i; // t
            // The run's CSV has the slip in U,V axes; the group's, the speed in both.
            const double speed = std::string(coords) == "uv" ? 1 - s[i][2] : s[i][2];
            ASSERT_NEAR(g[i][3], speed, 1e-10 * (1 + std::abs(speed))) << i;
            ASSERT_NEAR(g[i][4], s[i][3], 1e-10 * (1 + std::abs(s[i][3]))) << i; // Me
            // t, U, f, speed_1, Me_1, Is_1, U_1, E_r_1.
            ASSERT_NEAR(g[i][7], s[i][7], 1e-10 * (1 + std::abs(s[i][7]))) << i; // E_r
            if (g[i][0] < 250 || g[i][0] > 301) {
                ASSERT_NEAR(g[i][1], 1, 1e-12) << i; // |v| outside the interruption
            }
        }
    }
}

// The groups' thermal verdicts in the JSON: a group whose data sheet gives the stall times has
// its capacities (from hot the cold share times tLR_cold / tLR_hot), one without has nulls; a
// hot time longer than the cold one is refused naming the group and the key.
TEST(GroupCli, EachGroupsThermalVerdictInTheJson) {
    TempFolder folder;
    ASSERT_EQ(RunCli(folder, {"--save-params=m.toml", "--no-run", "--Pn=100", "--Un=6000"}).status,
              0);
    const std::string bus = "[bus]\nUn = \"6000\"\nTmax = \"300\"\nT1 = \"1e4\"\nT2 = \"1e4\"\n\n";
    const std::string plain = "[[motor]]\nname = \"Б\"\nparams = \"m.toml\"\nS = \"120\"\n";
    WriteBytes(folder.file("g.toml"), bus +
                                          "[[motor]]\nname = \"А\"\nparams = \"m.toml\"\nS = "
                                          "\"120\"\ntLR_cold = \"12\"\ntLR_hot = \"8\"\n\n" +
                                          plain);
    const Result r = RunCli(folder, {"group", "g.toml", "--json=g.json", "--csv=g.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Ограничивает группа «А»"), std::string::npos) << r.out;
    const auto j = nlohmann::json::parse(ReadBytes(folder.file("g.json")));
    const auto &rated = j["groups"][0]["thermal"];
    const auto &unrated = j["groups"][1]["thermal"];
    EXPECT_GT(rated["E_rotor"].get<double>(), 0);
    EXPECT_NEAR(rated["capacity_used_hot"].get<double>(),
                rated["capacity_used_cold"].get<double>() * 12 / 8, 1e-12);
    EXPECT_TRUE(rated["permitted_cold"].get<bool>());
    EXPECT_TRUE(rated["E_rotor_J"].is_null()); // no η, cos φ: no bases
    EXPECT_TRUE(unrated["capacity_used_cold"].is_null());
    EXPECT_TRUE(unrated["starts_allowed_hot"].is_null());
    const std::string csv = ReadBytes(folder.file("g.csv"));
    const std::string header = csv.substr(0, csv.find('\n') + 1);
    EXPECT_NE(header.find(",E_r_1,E_r_2\n"), std::string::npos) << header;

    WriteBytes(folder.file("bad.toml"), bus +
                                            "[[motor]]\nname = \"А\"\nparams = \"m.toml\"\nS = "
                                            "\"120\"\ntLR_cold = \"8\"\ntLR_hot = \"12\"\n");
    const Result bad = RunCli(folder, {"group", "bad.toml"});
    EXPECT_EQ(bad.status, 2) << bad.err;
    EXPECT_NE(bad.err.find("«А»"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("tLR_hot"), std::string::npos) << bad.err;
}

// Catches a group search that is not the single motor's: one motor on a stiff bus, from the
// steady state, finds the single motor's critical outage with the same bracket, and its JSON
// has the self-start's keys.
TEST(GroupCli, OneMotorsGroupSearchIsTheSingleMotorsSelfStart) {
    TempFolder folder;
    ASSERT_EQ(RunCli(folder, {"--save-params=m.toml", "--no-run", "--Mc=0,5", "--Pn=100",
                              "--Un=6000", "--start=steady", "--N=60"})
                  .status,
              0);
    WriteBytes(folder.file("g.toml"), "[bus]\nUn = \"6000\"\nN = \"60\"\n\n[[motor]]\n"
                                      "params = \"m.toml\"\nS = \"120\"\n");
    const std::vector<std::string> search = {"--within=2000", "--max-outage=600", "--json=-",
                                             "--quiet"};
    std::vector<std::string> group = {"group", "g.toml", "self-start"},
                             single = {"self-start", "--params=m.toml"};
    group.insert(group.end(), search.begin(), search.end());
    single.insert(single.end(), search.begin(), search.end());
    const Result g = RunCli(folder, group), m = RunCli(folder, single);
    ASSERT_EQ(g.status, 0) << g.err;
    ASSERT_EQ(m.status, 0) << m.err;
    const auto gj = nlohmann::json::parse(g.out), mj = nlohmann::json::parse(m.out);
    for (const char *key : {"critical_outage", "first_failing_outage"}) {
        ASSERT_TRUE(gj[key].is_number()) << key << " " << g.out;
        EXPECT_NEAR(gj[key].get<double>(), mj[key].get<double>(), 1e-9) << key;
    }
    // The peaks after reclosing are measured in every probe, as the motor's search does.
    ASSERT_EQ(gj["probes"].size(), mj["probes"].size());
    for (std::size_t i = 0; i < mj["probes"].size(); ++i)
        for (const char *key : {"peak_Me_after_reclosing", "peak_Is_after_reclosing", "min_speed"}) {
            const double alone = mj["probes"][i][key].get<double>();
            EXPECT_NEAR(gj["probes"][i][key].get<double>(), alone, 1e-9 * (1 + alone))
                << key << " " << i;
        }
    EXPECT_GT(gj["probes"][1]["peak_Me_after_reclosing"].get<double>(), 0);
    std::vector<std::string> keys;
    for (const auto &[key, value] : gj.items())
        keys.push_back(key);
    std::vector<std::string> singleKeys;
    for (const auto &[key, value] : mj.items())
        singleKeys.push_back(key);
    std::sort(keys.begin(), keys.end());
    std::sort(singleKeys.begin(), singleKeys.end());
    EXPECT_EQ(keys, singleKeys);
    // The report speaks of the groups, not of one motor.
    const Result said =
        RunCli(folder, {"group", "g.toml", "self-start", "--within=2000", "--max-outage=600"});
    EXPECT_TRUE(Contains(said.out, "для группы") && !Contains(said.out, "Двигатель")) << said.out;
}

// Catches a group file that cannot be used but runs or writes: each is refused naming the file,
// the group and the key, with status 2, and the JSON is not written.
TEST(GroupCli, BadGroupFilesAreNamed) {
    struct Case {
        const char *what;
        std::string text;
        std::vector<std::string> says;
    };
    const std::string motor = "[[motor]]\nname = \"Насос\"\nS = \"100\"\nUn = \"6000\"\n";
    const std::vector<Case> cases = {
        {"missing motor file",
         "[bus]\nUn = \"6000\"\n[[motor]]\nname = \"Насос\"\nparams = "
         "\"нет.toml\"\n",
         {"Группа «Насос»", "нет.toml"}},
        {"Un mismatch",
         "[bus]\nUn = \"6000\"\n[[motor]]\nname = \"Насос\"\nS = \"100\"\n",
         {"Группа «Насос»", "Uн = «380»", "Un = «6000»"}},
        {"negative count",
         "[bus]\nUn = \"6000\"\n" + motor + "count = \"-2\"\n",
         {"Группа «Насос»", "count = «-2»"}},
        {"unknown bus key",
         "[bus]\nUn = \"6000\"\nXs = \"0,1\"\n" + motor,
         {"строка 3", "«Xs» не относится к шине"}},
        {"unknown top key",
         "[bus]\nUn = \"6000\"\n[source]\nR = \"1\"\n" + motor,
         {"неизвестный ключ «source»"}},
        {"unknown motor key",
         "[bus]\nUn = \"6000\"\n" + motor + "speed = \"1\"\n",
         {"Группа «Насос»", "Файл группы «группа.toml», строка 7: неизвестный ключ «speed»"}},
        {"run field not text",
         "[bus]\nUn = \"6000\"\nT1 = 5\n" + motor,
         {"Файл группы «группа.toml», строка 3"}},
        {"motor field fails",
         "[bus]\nUn = \"6000\"\n" + motor + "r = \"abc\"\n",
         {"Группа «Насос»", "«abc» не является числом"}},
        {"no rating",
         "[bus]\nUn = \"6000\"\n[[motor]]\nname = \"Насос\"\nUn = \"6000\"\n",
         {"Группа «Насос»", "ключ S"}},
        {"no motors", "[bus]\nUn = \"6000\"\n", {"нет ни одного двигателя"}},
        {"run beyond the step budget",
         "[bus]\nUn = \"6000\"\nTmax = \"1e12\"\n" + motor,
         {"20 миллионов"}},
        {"steps times groups beyond the budget",
         "[bus]\nUn = \"6000\"\nN = \"40\"\nTmax = \"2e6\"\n" + motor + "\n[[motor]]\nname = \"Б\"\nS = "
             "\"100\"\nUn = \"6000\"\n\n[[motor]]\nname = \"В\"\nS = \"100\"\nUn = \"6000\"\n",
         {"20 миллионов шагов двигателя", "на 3 групп(ы)"}},
        {"source too weak for the section",
         "[bus]\nUn = \"6000\"\nstart = \"steady\"\nSk = \"0,01\"\nXR = \"10\"\n" + motor,
         {"Группа «Насос»", "Sk = «0,01» МВА, X/R = «10»"}},
        {"both sources",
         "[bus]\nUn = \"6000\"\nX = \"0,1\"\nSk = \"100\"\n" + motor,
         {"либо R и X, либо Sk и XR"}},
        {"a motor's start ignored",
         "[bus]\nUn = \"6000\"\n" + motor + "start = \"standstill\"\n",
         {"Группа «Насос»", "«start»"}},
        {"an X/R that squares past any number",
         "[bus]\nUn = \"6000\"\nSk = \"100\"\nXR = \"1e200\"\n" + motor,
         {"XR = «1e200»", "сопротивление источника"}},
        {"a bus of no frequency", "[bus]\nUn = \"6000\"\nf = \"0\"\n" + motor, {"f = «0»"}},
        {"a 60 Hz motor on a 50 Hz bus", "[bus]\nUn = \"6000\"\n" + motor + "f = \"60\"\n",
         {"Группа «Насос»", "f = «60»", "f = «50»"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteBytes(folder.file("группа.toml"), c.text);
        const Result r =
            RunCli(folder, {"group", "группа.toml", "--json=out.json", "--csv=out.csv"});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_TRUE(Contains(r.err, "группа.toml")) << r.err;
        for (const std::string &part : c.says)
            EXPECT_TRUE(Contains(r.err, part)) << r.err;
        EXPECT_EQ(Names(folder), std::vector<std::string>{"группа.toml"});
    }
    TempFolder folder;
    EXPECT_EQ(RunCli(folder, {"group"}).status, 1);
}

// Catches a group sweep whose rows are not the group runs of their values: every row of a grid
// over a bus field and a group's field equals `group` run on the file with those values typed
// in, to the last digit; a source typed as R = X = 0 is the ideal bus, not an error. A key the
// file has no field of is refused naming the file and the key, and a motor's sweep refuses a
// group's key.
TEST(GroupCli, SweepRowsAreTheGroupRunsOfTheirValues) {
    TempFolder folder;
    const auto file = [](const std::string &T2, const std::string &Mc) {
        return "[bus]\nUn = \"6000\"\nR = \"0\"\nX = \"0\"\nN = \"20\"\nTmax = \"300\"\n"
               "T1 = \"20\"\nT2 = \"" +
               T2 + "\"\n\n[[motor]]\nname = \"М.1\"\nS = \"120\"\nUn = \"6000\"\nMc = \"" + Mc +
               "\"\n";
    };
    WriteBytes(folder.file("g.toml"), file("40", "0,5"));
    const Result sweep = RunCli(folder, {"sweep", "--group=g.toml", "--vary=T2=60:90:2",
                                         "--vary=motor.М.1.Mc=0.2:0.4:2", "--csv=-", "--quiet"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const auto rows = Rows(sweep.out);
    ASSERT_EQ(rows.size(), 4u) << sweep.out;
    int row = 0;
    for (const char *T2 : {"60", "90"})
        for (const char *Mc : {"0,2", "0,4"}) {
            SCOPED_TRACE(std::string(T2) + " " + Mc);
            WriteBytes(folder.file("one.toml"), file(T2, Mc));
            const Result one = RunCli(folder, {"group", "one.toml", "--json=-", "--quiet"});
            ASSERT_EQ(one.status, 0) << one.err;
            const auto j = nlohmann::json::parse(one.out);
            const std::vector<double> &r = rows[std::size_t(row++)];
            EXPECT_EQ(r[2], j["all_recovered"].get<bool>() ? 1 : 0);
            EXPECT_EQ(r[3], j["bus"]["U_min_after_reclosing"].get<double>());
            EXPECT_EQ(r[4], j["bus"]["U_residual_at_reclosing"].get<double>());
            EXPECT_EQ(r[10], j["groups"][0]["min_speed"].get<double>());
        }
    const Result unknown =
        RunCli(folder, {"sweep", "--group=g.toml", "--vary=motor.Нет.Mc=0.1:0.2:2"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(Contains(unknown.err, "g.toml") && Contains(unknown.err, "«motor.Нет.Mc»"))
        << unknown.err;
    EXPECT_EQ(RunCli(folder, {"sweep", "--vary=motor.М.1.Mc=0.1:0.2:2"}).status, 1);
}

// Catches a dip level typed on the command line that a group does not take: `group`, its
// search and its sweep with --Ud give what the file with that Ud written in gives, and not what
// the file's own Ud gives.
TEST(GroupCli, ADipLevelTypedOnTheCommandLineIsTheRunsDipLevel) {
    TempFolder folder;
    const auto file = [](const std::string &Ud) {
        return "[bus]\nUn = \"6000\"\nSk = \"50\"\nXR = \"10\"\nN = \"20\"\nTmax = \"300\"\n"
               "T1 = \"20\"\nT2 = \"60\"\nUd = \"" +
               Ud + "\"\nstart = \"steady\"\n\n[[motor]]\nname = \"М\"\nS = \"120\"\nUn = "
                    "\"6000\"\nMc = \"0,6\"\n";
    };
    WriteBytes(folder.file("file.toml"), file("0,2"));
    WriteBytes(folder.file("typed.toml"), file("0,7"));
    const std::vector<std::vector<std::string>> commands = {
        {"group", "%", "--json=-"},
        {"group", "%", "self-start", "--max-outage=100", "--within=200", "--json=-"},
        {"sweep", "--group=%", "--vary=T2=50:60:2", "--csv=-"},
    };
    for (std::vector<std::string> command : commands) {
        SCOPED_TRACE(command[0] + " " + command[2]);
        const auto run = [&](const std::string &name, bool typed) {
            std::vector<std::string> args = command;
            for (std::string &arg : args)
                if (const auto at = arg.find('%'); at != std::string::npos)
                    arg.replace(at, 1, name);
            if (typed)
                args.push_back("--Ud=0,7");
            args.push_back("--quiet");
            const Result r = RunCli(folder, args);
            EXPECT_EQ(r.status, 0) << r.err;
            return r.out;
        };
        const std::string typed = run("file.toml", true);
        EXPECT_EQ(typed, run("typed.toml", false));
        EXPECT_NE(typed, run("file.toml", false));
    }
}

// Catches group work budgeted by the first row alone: a sweep over Tmax whose second row's steps
// times its three groups exceed one run's budget fails that row naming Tmax, and runs the
// first.
TEST(GroupCli, EverySweepRowIsBudgetedByItsStepsTimesGroups) {
    TempFolder folder;
    const std::string motor = "[[motor]]\nS = \"100\"\nUn = \"6000\"\nname = ";
    WriteBytes(folder.file("g.toml"), "[bus]\nUn = \"6000\"\nN = \"40\"\n" + motor +
                                          "\"А\"\n" + motor + "\"Б\"\n" + motor + "\"В\"\n");
    const Result sweep = RunCli(
        folder, {"sweep", "--group=g.toml", "--vary=Tmax=10:2000000:2", "--csv=-", "--quiet"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    std::istringstream lines(sweep.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 3u) << sweep.out;
    EXPECT_TRUE(rows[1].ends_with(",ok")) << rows[1];
    EXPECT_TRUE(rows[2].ends_with(",Tmax")) << rows[2];
}

// Catches reclosing judged twice or not at all in the JSON: the bus says whether reclosing is
// allowed and why, as the report's verdict does; a run with no interruption in it has none.
TEST(GroupCli, TheJsonCarriesTheReclosingVerdict) {
    TempFolder folder;
    const std::string motor = "[[motor]]\nname = \"М\"\nS = \"120\"\nUn = \"6000\"\n";
    WriteBytes(folder.file("open.toml"),
               "[bus]\nUn = \"6000\"\nSk = \"10\"\nXR = \"10\"\nN = \"40\"\nT1 = \"20\"\n"
               "T2 = \"25\"\nTmax = \"200\"\ninterruption = \"open\"\n\n" + motor);
    WriteBytes(folder.file("none.toml"),
               "[bus]\nUn = \"6000\"\nN = \"40\"\nT1 = \"1e6\"\nTmax = \"2000\"\n"
               "start = \"standstill\"\n\n" + motor);
    const Result open = RunCli(folder, {"group", "open.toml", "--json=-"});
    ASSERT_EQ(open.status, 0) << open.err;
    const auto j = nlohmann::json::parse(open.out)["bus"];
    ASSERT_TRUE(j["reclosing_allowed"].is_boolean()) << open.out;
    const std::string reason = j["reclosing_reason"];
    EXPECT_EQ(j["reclosing_allowed"].get<bool>(), reason != "v_hz_beyond_limit") << reason;
    // The report on standard error says the same.
    EXPECT_TRUE(Contains(open.err, j["reclosing_allowed"].get<bool>()
                                       ? "Повторное включение допустимо"
                                       : "Повторное включение недопустимо"))
        << open.err;
    const Result none = RunCli(folder, {"group", "none.toml", "--json=-"});
    ASSERT_EQ(none.status, 0) << none.err;
    const auto n = nlohmann::json::parse(none.out);
    EXPECT_TRUE(n["bus"]["reclosing_allowed"].is_null());
    EXPECT_EQ(n["bus"]["reclosing_reason"], "no_interruption");
    EXPECT_TRUE(n["groups"][0]["start_time"].is_number()) << none.out;
    EXPECT_TRUE(Contains(none.err, "Перерыва питания за время расчета нет")) << none.err;
}

// Catches a group CSV held whole in memory and written at the end: the rows go into the CSV's
// temporary while the run goes, and a second stop signal takes the temporary away, leaving the
// CSV there was.
TEST(GroupCli, TheCsvStreamsAndASecondStopSignalLeavesTheOldOne) {
    TempFolder folder;
    WriteBytes(folder.file("g.toml"),
               "[bus]\nUn = \"6000\"\nN = \"1000\"\nTmax = \"100000\"\n\n[[motor]]\n"
               "name = \"М\"\nS = \"120\"\nUn = \"6000\"\n");
    WriteBytes(folder.file("rows.csv"), "old\n");
    BackgroundCli cli(folder, {"group", "g.toml", "--csv=rows.csv", "--quiet"});
    ASSERT_TRUE(cli.WaitUntilCalculating("rows.csv"));
    cli.Signal(SIGINT);
    cli.Signal(SIGTERM); // a second SIGINT sent at once could merge with the first
    const int status = cli.Wait();
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(ReadBytes(folder.file("rows.csv")), "old\n");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"g.toml", "rows.csv"}));
}

} // namespace

// Catches a group run that reads memory its equations never wrote (in U,V it ended in an
// overflow, status 3): the shipped 6 kV section runs through its transfer in both axes.
TEST(GroupCli, TheShippedSectionRunsInBothAxes) {
    const std::filesystem::path section = std::filesystem::path(MOTORSTART_README).parent_path() /
                                          "examples" / "groups" / "aux-bus-6kv.toml";
    for (const char *coords : {"ab", "uv"}) {
        SCOPED_TRACE(coords);
        TempFolder folder;
        const Result run =
            RunCli(folder, {"group", section.string(), "--coords=" + std::string(coords)});
        EXPECT_EQ(run.status, 0) << run.err;
    }
}

namespace {

// Catches the transfer left out of the JSON or its report: the example section with its reserve
// 30° away and the in-phase mode writes the mode that closed, why, when and the bus then, and
// each group's shock against the short circuit's; the report names the mode.
TEST(GroupCli, TheJsonCarriesTheTransfer) {
    TempFolder folder;
    const Result r = RunCli(
        folder, {"group", MOTORSTART_EXAMPLES "/groups/aux-bus-6kv-reserve.toml", "--json=-"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    const auto &t = j["transfer"];
    EXPECT_EQ(t["mode"], "in_phase") << r.out;
    EXPECT_EQ(t["reason"], "predicted_coincidence");
    EXPECT_NEAR(t["close_time"].get<double>() - t["command_time"].get<double>(), 31.4, 0.2);
    EXPECT_LT(std::abs(t["angle_at_close_deg"].get<double>()), 10);
    for (const char *key : {"dead_time", "U_at_close", "f_at_close", "v_hz_at_close"})
        EXPECT_TRUE(t[key].is_number()) << key;
    for (const auto &g : j["groups"])
        for (const char *key : {"Me_peak_after_close", "Me_peak_short", "Is_peak_after_close"})
            EXPECT_TRUE(g[key].is_number()) << key;
    EXPECT_TRUE(Contains(r.err, "Синфазный перевод (in_phase)")) << r.err;
}

} // namespace
