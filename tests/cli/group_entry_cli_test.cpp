// A section given as catalogue lines: a group file's catalogue row against the group naming the
// parameter file `fit --save-params` writes for the same line, and a row whose fit is refused.
#include "../support/cli_runner.h"
#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

void Write(const TempFolder &folder, const std::string &name, const std::string &text) {
    std::ofstream(folder.file(name), std::ios::binary) << text;
}

const std::string Bus = "[bus]\nUn = \"6000\"\nSk = \"200\"\nXR = \"20\"\nN = \"40\"\n"
                        "Tmax = \"3 с\"\nT1 = \"0,2 с\"\nT2 = \"1,2 с\"\ninterruption = \"open\"\n";

struct Line {
    std::string name, count;
    std::vector<std::pair<std::string, std::string>> catalogue, load;
};

// The feed pump (two cages by its starting torque) and the mills (with their protection).
const std::vector<Line> SectionLines = {
    {"Питательный насос",
     "1",
     {{"Pn", "4000"}, {"n", "2985"}, {"eta", "0,975"}, {"cosphi", "0,90"}, {"ki", "5,5"},
      {"kp", "0,9"}, {"kmax", "2,3"}, {"J", "60"}, {"J-load", "40"}},
     {{"load", "fan"}, {"Mc_Mn", "0,85"}, {"M0_Mn", "0,1"}}},
    {"Мельницы",
     "3",
     {{"Pn", "630"}, {"n", "740"}, {"eta", "0,945"}, {"cosphi", "0,83"}, {"ki", "5,5"},
      {"kp", "1,6"}, {"kmax", "2,2"}, {"J", "80"}, {"J-load", "1500"}},
     {{"load", "constant"}, {"Mc_Mn", "0,8"}, {"trip_below", "0,7"}, {"trip_after", "0,5 с"}}},
};

std::string Keys(const std::vector<std::pair<std::string, std::string>> &keys) {
    std::string text;
    for (const auto &[key, value] : keys)
        text += key + " = \"" + value + "\"\n";
    return text;
}

} // namespace

// Catches a catalogue row fitted otherwise than the command line's fit, or run on other data:
// the group of two catalogue rows and the group naming the files `fit --save-params` wrote for
// the same lines (on the bus's 6000 V) give the same report and the same CSV, byte for byte.
TEST(GroupEntryCli, ACatalogueRowRunsAsItsSavedFit) {
    TempFolder folder;
    std::string rows = Bus, named = Bus;
    for (const Line &line : SectionLines) {
        std::vector<std::string> fit = {"fit", "--Un=6000", "--save-params=" + line.name + ".toml"};
        for (const auto &[key, value] : line.catalogue)
            fit.push_back("--" + key + "=" + value);
        const Result saved = RunCli(folder, fit);
        ASSERT_EQ(saved.status, 0) << saved.err;
        const std::string head = "\n[[motor]]\nname = \"" + line.name + "\"\ncount = \"" +
                                 line.count + "\"\n";
        rows += head + Keys(line.catalogue) + Keys(line.load);
        named += head + "params = \"" + line.name + ".toml\"\n" + Keys(line.load);
    }
    Write(folder, "rows.toml", rows);
    Write(folder, "named.toml", named);
    const Result a = RunCli(folder, {"group", "rows.toml", "--csv=rows.csv"});
    const Result b = RunCli(folder, {"group", "named.toml", "--csv=named.csv"});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    const std::string csv = ReadBytes(folder.file("rows.csv"));
    EXPECT_GT(csv.size(), 10000u);
    EXPECT_EQ(csv, ReadBytes(folder.file("named.csv")));
    EXPECT_TRUE(Contains(a.out, "Мельницы")) << a.out;
}

// Catches a refused fit that runs anyway or hides which row and value: a line no circuit holds
// stops the group before it runs, naming the row and a catalogue value outside its tolerance.
TEST(GroupEntryCli, ARefusedFitStopsTheGroupNamingTheRowAndTheValue) {
    TempFolder folder;
    Write(folder, "bad.toml",
          Bus + "\n[[motor]]\nname = \"Мельницы\"\nPn = \"630\"\nn = \"740\"\neta = \"0,945\"\n"
                "cosphi = \"0,83\"\nki = \"1,5\"\nkp = \"2,5\"\nkmax = \"2,6\"\n");
    const Result r = RunCli(folder, {"group", "bad.toml"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(Contains(r.err, "«Мельницы»")) << r.err;
    EXPECT_TRUE(Contains(r.err, "cos φ = 0,83")) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
}
