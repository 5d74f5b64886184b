// motorstart-cli fit end to end: a catalogue line in, the circuit, its report, JSON and
// parameter file out, and a run of that file.
#include "../support/cli_runner.h"
#include "../support/temp_folder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// A 150 kW, 380 V, 1485 rpm motor whose starting torque needs a second cage.
const std::vector<std::string> Catalogue150kW = {
    "fit",           "--Pn=150",  "--Un=380",  "--n=1485",    "--f=50", "--eta=0,95",
    "--cosphi=0,89", "--ki=6,29", "--kp=1,56", "--kmax=2,75", "--J=2,6"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string> &more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::vector<std::string> Keys(const Json &object) {
    std::vector<std::string> keys;
    for (const auto &[key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// Catches a fit whose answer does not reach a run, or whose JSON lacks what it documents: the
// JSON's keys, the double cage chosen, the parameter file holding the catalogue, the circuit,
// Hj from J and the rotor kind, and a run of that file starting in the catalogue's terms.
TEST(FitCli, FromTheCatalogueToARun) {
    TempFolder folder;
    Result r = RunCli(folder, With(Catalogue150kW, {"--json=-", "--save-params=m.toml"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const Json fit = Json::parse(r.out);
    EXPECT_EQ(Keys(fit), (std::vector<std::string>{
                             "rotor", "parameters", "bases", "targets", "catalogue", "converged",
                             "iterations", "held", "rated_current_ratio", "physical",
                             "largest_tolerance_used_pct", "losses", "kx", "kx_freed"}));
    EXPECT_EQ(fit["rotor"], "double");
    EXPECT_EQ(Keys(fit["parameters"]),
              (std::vector<std::string>{"r", "Xs", "Rf", "Xsf", "Xm", "Rf2", "Xsf2", "Hj"}));
    EXPECT_EQ(Keys(fit["bases"]),
              (std::vector<std::string>{"S_b_VA", "U_b_V", "I_b_A", "Z_b_ohm", "M_b_Nm", "omega_b",
                                        "omega_sm", "poles", "n_sync_rpm", "s_n", "H_s"}));
    // S_b = 150 kW / (0,95·0,89); H = J·(2π·50/2)² / (2·S_b).
    const double S_b = 150e3 / (0.95 * 0.89);
    EXPECT_NEAR(fit["bases"]["S_b_VA"].get<double>() / S_b, 1, 1e-12);
    EXPECT_NEAR(fit["bases"]["H_s"].get<double>(),
                2.6 * 157.0796326794897 * 157.0796326794897 / (2 * S_b), 1e-9);
    std::vector<std::string> targets, checks;
    for (const Json &t : fit["targets"]) {
        targets.push_back(t["name"]);
        EXPECT_LT(std::abs(t["error_pct"].get<double>()), 0.1) << t["name"];
    }
    for (const Json &c : fit["catalogue"]) {
        checks.push_back(c["name"]);
        EXPECT_TRUE(c["within"].get<bool>()) << c["name"];
    }
    EXPECT_EQ(targets, (std::vector<std::string>{"P", "Q", "Pm", "Mmax", "Mstart", "Istart"}));
    EXPECT_EQ(checks, (std::vector<std::string>{"eta", "cosphi", "kmax", "kp", "ki"}));
    EXPECT_EQ(fit["held"], "exact");

    const std::string saved = ReadBytes(folder.file("m.toml"));
    for (const char *line :
         {"\nrotor = \"double\"\n", "\neta = \"0,95\"\n", "\nkmax = \"2,75\"\n", "\nHj = \"113,60"})
        EXPECT_TRUE(Contains(saved, line)) << line << "\n" << saved;

    r = RunCli(folder, {"characteristic", "--params=m.toml", "--json=-"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json characteristic = Json::parse(r.out);
    const double M_n = 0.95 * 0.89 / (1 - 0.01);
    EXPECT_NEAR(characteristic["Me_start"].get<double>() / (1.56 * M_n), 1, 1e-5);
    EXPECT_NEAR(characteristic["Is_start"].get<double>() / 6.29, 1, 1e-5);
    r = RunCli(folder, {"--params=m.toml", "--N=40", "--Tmax=400", "--csv=run.csv", "--quiet"});
    EXPECT_EQ(r.status, 0) << r.err;

    // An Iн 11 % above the current base: the catalogue disagrees with itself, and says so; the
    // starting current is then counted from Iн.
    r = RunCli(folder, With(Catalogue150kW, {"--In=300"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, "Внимание: номинальный ток Iн = 300 А расходится с током базиса "
                                "I_б = 269.55 А на 11.3 %"))
        << r.out;
}

// Catches a catalogue that no circuit can hold reported as a success: status 6, the targets it
// misses and the catalogue value outside its tolerance named, no parameter file written; the
// help lists the status. (No motor starts with three times its rated torque on three times its
// current and a breakdown torque of 1,2.)
TEST(FitCli, ACatalogueNoCircuitHoldsIsNoSuccess) {
    TempFolder folder;
    const Result r =
        RunCli(folder, {"fit", "--Pn=150", "--Un=380", "--n=1485", "--eta=0,95", "--cosphi=0,89",
                        "--ki=3", "--kp=3", "--kmax=1,2", "--save-params=m.toml"});
    EXPECT_EQ(r.status, 6) << r.err;
    EXPECT_TRUE(Contains(r.out, "не может воспроизвести этот паспорт: не выполнены цели "))
        << r.out;
    EXPECT_TRUE(Contains(r.out, "Вне допуска МЭК 60034-1: Mп/Mн.")) << r.out;
    EXPECT_TRUE(Contains(r.err, "m.toml")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("m.toml")));
    EXPECT_TRUE(Contains(RunCli(folder, {"fit", "--help"}).out, "\n    6  ни одна схема"));
}

// Catches a catalogue value taken although it cannot describe a motor, or refused without
// naming the field and the text: each stops before the fit, status 2 for the data, 1 for the
// fit's own options.
TEST(FitCli, BadCatalogueInputsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"--eta=0"}, 2, "«КПД (η)»: «0»"},
        {{"--eta=100"}, 2, "«КПД (η)»: «100»"},
        {{"--eta=abc"}, 2, "«abc» не является числом"},
        {{"--cosphi=0"}, 2, "«коэффициент мощности (cos φ)»: «0»"},
        {{"--cosphi=1"}, 2, "«1» — ожидается число больше 0 и меньше 1"},
        {{"--n=1500"}, 2, "не равная синхронной"},
        {{"--n=3000"}, 2, "«n»"},
        {{"--n=1e-300"}, 2, "пар полюсов"},
        {{"--f=0"}, 2, "«частота сети (f), Гц»: «0»"},
        {{"--Pn=н/д"}, 2, "«н/д» не является числом"},
        {{"--kmax=1"}, 2, "(Mmax/Mн)»: «1» — ожидается кратность больше 1"},
        {{"--kp=0"}, 2, "(Mп/Mн)»: «0»"},
        {{"--ki=1"}, 2, "(Iп/Iн)»: «1»"},
        {{"--ki="}, 2, "(Iп/Iн)» не заполнено"},
        {{"--J=-1"}, 2, "«-1» — ожидается число не меньше 0"},
        // An Hj of 0 fails the run, of infinity is no number, of 1e-13 overflows the run.
        {{"--J=0"}, 2, "(J), кг·м²»: «0» — постоянная инерции H"},
        {{"--J=1e300"}, 2, "(J), кг·м²»: «1e300» — постоянная инерции H"},
        {{"--J=1e-12"}, 2, "(J), кг·м²»: «1e-12» — постоянная инерции H"},
        {{"--In=0"}, 2, "(Iн), А»: «0»"},
        {{"--losses=0.1,0.2"}, 1, "«--losses»: «0.1,0.2»"},
        {{"--losses=0.1,-0.2,0"}, 1, "«--losses»"},
        {{"--kx=0"}, 1, "«--kx»: «0»"},
        {{"--rotor=triple"}, 1, "auto"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.front());
        TempFolder folder;
        const Result r =
            RunCli(folder, With(With(Catalogue150kW, c.args), {"--save-params=m.toml"}));
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(Contains(r.err, c.says)) << r.err;
        EXPECT_FALSE(std::filesystem::exists(folder.file("m.toml")));
    }
    TempFolder folder;
    EXPECT_EQ(RunCli(folder, {"--rotor=auto"}).status, 1) << "auto is the fit's word only";
}

// Catches a served catalogue whose file does not carry what a refit needs (a refit of the saved
// file giving another circuit), or a circuit within tolerance not told as such: the 0,4 kW
// motor no exact circuit holds is saved ("held": "within_tolerance"), and refitting its file
// gives the same parameters.
TEST(FitCli, ACircuitWithinToleranceIsSavedAndARefitGivesItAgain) {
    TempFolder folder;
    Result r = RunCli(folder, {"fit", "--Pn=0,4", "--Un=400", "--n=1350", "--eta=0,505",
                               "--cosphi=0,48", "--kmax=1,6835", "--kp=1,4937", "--ki=2,0909",
                               "--json=-", "--quiet", "--save-params=m.toml"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json first = Json::parse(r.out);
    EXPECT_EQ(first["held"], "within_tolerance");
    EXPECT_TRUE(first["physical"].get<bool>());
    EXPECT_LE(first["largest_tolerance_used_pct"].get<double>(), 100);
    r = RunCli(folder, {"fit", "--params=m.toml", "--json=-", "--quiet"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Json::parse(r.out)["parameters"], first["parameters"]);
}

// Catches a parameter file that does not carry how the fit took its line: a fit whose split was
// rebalanced or whose kx was freed writes the kx and split it used, and a refit from that file
// writes the same file (the same circuit, kx and split to every digit written), nothing moved
// this time.
TEST(FitCli, ARefitFromItsOwnFileGivesTheSameCircuit) {
    struct Case {
        std::string name;
        std::vector<std::string> line;
    };
    const std::vector<Case> cases = {
        // NEMA lines, 460 V, 60 Hz: the default split leaves too little stator copper loss
        // (exact, and within tolerance), and a double cage holds only with kx freed.
        {"rebalanced",
         {"fit", "--Pn=45,1237", "--Un=460", "--n=1770", "--f=60", "--eta=0,95", "--cosphi=0,92",
          "--kmax=3,6333", "--kp=1,63105", "--ki=7,60802"}},
        {"rebalanced",
         {"fit", "--Pn=7,49605", "--Un=460", "--n=1680", "--f=60", "--eta=0,888", "--cosphi=0,815",
          "--kmax=2,5008", "--kp=2,2", "--ki=5,96154"}},
        {"kx freed",
         {"fit", "--Pn=22,1687", "--Un=460", "--n=1755", "--f=60", "--eta=0,91", "--cosphi=0,91",
          "--kmax=3,37838", "--kp=1,53153", "--ki=6,66667"}},
        {"kx freed",
         {"fit", "--Pn=18,6", "--Un=460", "--n=1775", "--f=60", "--eta=0,89", "--cosphi=0,89",
          "--kmax=3,972972973", "--kp=1,837837838", "--ki=7,322033898"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        Result r = RunCli(folder, With(c.line, {"--json=-", "--quiet", "--save-params=a.toml"}));
        ASSERT_EQ(r.status, 0) << r.err;
        const Json first = Json::parse(r.out);
        if (c.name == "rebalanced")
            EXPECT_LT(first["losses"]["rebalanced_scale"].get<double>(), 1);
        else
            EXPECT_TRUE(first["kx_freed"].get<bool>());
        const std::string saved = ReadBytes(folder.file("a.toml"));
        for (const char *key : {"\nkx = \"", "\nkFe = \"", "\nkMech = \"", "\nkAdd = \""})
            EXPECT_TRUE(Contains(saved, key)) << key << "\n" << saved;

        r = RunCli(folder,
                   {"fit", "--params=a.toml", "--json=-", "--quiet", "--save-params=b.toml"});
        ASSERT_EQ(r.status, 0) << r.err;
        const Json second = Json::parse(r.out);
        EXPECT_EQ(ReadBytes(folder.file("b.toml")), saved);
        EXPECT_EQ(second["held"], first["held"]);
        EXPECT_EQ(second["losses"]["rebalanced_scale"], 1) << "the file's split is as taken";
        EXPECT_EQ(second["parameters"], first["parameters"]);
    }
}

// Catches the fit's settings reaching a run, or a file of before they were kept read otherwise:
// a run of a fitted file with the settings, without them or with others gives the same results;
// a fit of the file without them takes the defaults, as the line typed does; a setting out of
// its range in a file is refused naming its field.
TEST(FitCli, TheFitsSettingsInAFileChangeNoRun) {
    TempFolder folder;
    ASSERT_EQ(RunCli(folder, With(Catalogue150kW, {"--quiet", "--save-params=m.toml"})).status, 0);
    const std::string saved = ReadBytes(folder.file("m.toml"));
    std::string old, odd;
    std::istringstream lines(saved);
    for (std::string line; std::getline(lines, line);) {
        const bool setting = line.starts_with("kx =") || line.starts_with("kFe =") ||
                             line.starts_with("kMech =") || line.starts_with("kAdd =");
        if (!setting)
            old += line + "\n";
        odd += (setting ? line.substr(0, line.find('=')) + "= \"7\"" : line) + "\n";
    }
    ASSERT_NE(old, saved);
    WriteBytes(folder.file("old.toml"), old);
    WriteBytes(folder.file("odd.toml"), odd);
    for (const char *file : {"m", "old", "odd"}) {
        const std::string name(file);
        const Result r =
            RunCli(folder, {"--params=" + name + ".toml", "--file=" + name + ".dat", "--N=40",
                            "--Tmax=100", "--csv=" + name + ".csv", "--quiet"});
        ASSERT_EQ(r.status, 0) << name << r.err;
    }
    // A results file opens with the date and time of its run: compared from its second line.
    const auto afterStamp = [&](const std::string &name) {
        const std::string bytes = ReadBytes(folder.file(name));
        return bytes.substr(std::min(bytes.find('\n'), bytes.size()));
    };
    for (const char *file : {"old", "odd"}) {
        EXPECT_EQ(ReadBytes(folder.file(std::string(file) + ".csv")),
                  ReadBytes(folder.file("m.csv")));
        EXPECT_EQ(afterStamp(std::string(file) + ".dat"), afterStamp("m.dat"));
    }

    ASSERT_EQ(
        RunCli(folder, {"fit", "--params=old.toml", "--quiet", "--save-params=again.toml"}).status,
        0);
    EXPECT_EQ(ReadBytes(folder.file("again.toml")), saved);

    WriteBytes(folder.file("bad.toml"), old + "kFe = \"-0,1\"\n");
    const Result r = RunCli(folder, {"fit", "--params=bad.toml", "--save-params=none.toml"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(Contains(r.err, "«потери в стали (kFe)»: «-0,1» — ожидается число не меньше 0"))
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("none.toml")));
}

// Catches a table of catalogue lines that stops at a bad row, loses a served row's file (a name
// that is a path, two rows of one name), or a summary that does not say what became of each
// row: semicolons and decimal commas, rows served, refused, unreadable and of the wrong width.
TEST(FitCli, ATableOfCatalogueLinesGivesAFilePerServedRow) {
    TempFolder folder;
    WriteBytes(folder.file("lines.csv"),
               "name;Pn, кВт;Un;n;f;eta;cosphi;ki;kp;kmax;J\n"
               "A-150;150;380;1485;50;0,95;0,89;6,29;1,56;2,75;2,6\n"
               "# a comment row\n"
               "small/one;0,4;400;1350;50;0,505;0,48;2,0909;1,4937;1,6835;\n"
               "bad;abc;380;1485;50;0,95;0,89;6,29;1,56;2,75;\n"
               "impossible;150;380;1485;50;0,95;0,89;3;3;1,2;\n"
               "short;1;2\n"
               "A-150;150;380;1485;50;0,95;0,89;6,29;1,56;2,75;0\n"
               "A-150;150;380;1485;50;0,95;0,89;6,29;1,56;2,75;2,6\n");
    const Result r = RunCli(folder, {"fit", "--catalogue=lines.csv", "--dir=out"});
    EXPECT_EQ(r.status, 2) << r.err;
    for (const char *says : {"Строка 5: Поле «Pн»: «abc» не является числом.",
                             "Строка 7: ожидается 11 значений", "Строка 8: Поле «момент инерции"})
        EXPECT_TRUE(Contains(r.err, says)) << says << "\n" << r.err;
    EXPECT_TRUE(Contains(r.out, "записано файлов параметров 3 (точно 2, в допуске 1), отказано 1, "
                                "с ошибкой 3"))
        << r.out;
    EXPECT_EQ(ReadBytes(folder.file("out/fit-summary.csv")),
              "row,name,status,rotor,held,largest_miss_pct,file,message\n"
              "2,A-150,0,double,exact,0.0,A-150.toml,\n"
              "4,small/one,0,single,within_tolerance,8.0,small_one.toml,\n"
              "5,bad,2,,,,,Поле «Pн»: «abc» не является числом.\n"
              "6,impossible,6,double,false,317.9,,\n"
              "7,,2,,,,,\"ожидается 11 значений по заголовку, в строке 3.\"\n"
              "8,A-150,2,,,,,\"Поле «момент инерции двигателя (J), кг·м²»: «0» — постоянная "
              "инерции H = (J + Jмех)·ω²/(2·S_б) должна быть не меньше 0,001 с и давать "
              "конечное Hj.\"\n"
              "9,A-150,0,double,exact,0.0,A-150-row-9.toml,\n");
    for (const char *file : {"out/A-150.toml", "out/small_one.toml", "out/A-150-row-9.toml"})
        EXPECT_TRUE(std::filesystem::exists(folder.file(file))) << file;
    EXPECT_TRUE(Contains(ReadBytes(folder.file("out/small_one.toml")), "\nkmax = \"1,6835\"\n"));
    EXPECT_EQ(RunCli(folder, {"--params=out/A-150.toml", "--N=40", "--Tmax=50", "--quiet"}).status,
              0);
    const Result both =
        RunCli(folder, {"fit", "--catalogue=lines.csv", "--dir=out", "--save-params=m.toml"});
    EXPECT_EQ(both.status, 1);
    EXPECT_TRUE(Contains(both.err, "«--save-params» не действует с «--catalogue»")) << both.err;
}

} // namespace
