// motorstart-cli's answers in physical units: with a motor's catalogue line (Pн, Uн, n, f, η,
// cos φ) the run's CSV, the characteristic, the self-start search and the sweep give amperes,
// newton-metres, rpm and seconds beside per unit. Each number is checked against the bases
// computed here by hand from the catalogue, not against the program's own bases.
#include "../support/cli_runner.h"
#include "../support/temp_folder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// An 800 kW, 6 kV four-pole motor's catalogue line at 50 Hz.
const std::vector<std::string> Catalogue50 = {"--Pn=800", "--Un=6000",   "--n=1490",
                                              "--f=50",   "--eta=0,955", "--cosphi=0,88"};
// The same motor on a 60 Hz supply.
const std::vector<std::string> Catalogue60 = {"--Pn=800", "--Un=6000",   "--n=1790",
                                              "--f=60",   "--eta=0,955", "--cosphi=0,88"};

// The bases of that motor, by hand: S_b = Pн/(η·cos φ), I_b = S_b/(√3·Uн) rms line current,
// p = 2 pole pairs, n₀ = 60f/p, ω_sm = 2πf/p, M_b = S_b/ω_sm; time τ = 2πf·t.
struct HandBases {
    double f;
    double S_b = 800e3 / (0.955 * 0.88);
    double I_b = S_b / (std::sqrt(3.0) * 6000);
    double omega_b = 2 * std::numbers::pi * f;
    double n0 = 60 * f / 2;
    double M_b = S_b / (omega_b / 2);
};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string> &more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A subcommand (its word first) with these options.
std::vector<std::string> Analysis(const char *word, const std::vector<std::string> &options,
                                  const std::vector<std::string> &more) {
    return With(With({word}, options), more);
}

std::vector<double> Numbers(const std::string &line) {
    std::vector<double> values;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');)
        values.push_back(cell.empty() ? NAN : std::strtod(cell.c_str(), nullptr));
    return values;
}

// Relative agreement to a few units in the last places of a double.
void ExpectClose(double actual, double expected, const char *what) {
    EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::abs(expected))) << what;
}

// Catches physical columns that are missing, in the wrong order or on the wrong base (the peak
// current base, the phase voltage, the slip taken for the speed, 50 Hz for the time): every
// row's t_s, n_rpm, M_Nm, I_A and U_V against its own per-unit values and the hand bases, in
// both axes; and the defaults, which have no η or cos φ, keep the per-unit CSV alone.
TEST(PhysicalUnitsCli, RunCsvHasPhysicalColumnsWhenTheBasesAreKnown) {
    struct Case {
        const char *what;
        std::vector<std::string> args;
        std::string header;
        double f = 0; // 0: no bases
    };
    const std::vector<Case> cases = {
        {"defaults", {}, "t,Uc,speed,Me,I,Us,Is,E_r,E_s"},
        {"catalogue, А, В", Catalogue50,
         "t,Uc,speed,Me,I,Us,Is,t_s,n_rpm,M_Nm,I_A,U_V,E_r,E_s,E_r_J,E_s_J", 50},
        {"catalogue at 60 Hz, U,V, a dip", With(Catalogue60, {"--coords=uv", "--Ud=0.5"}),
         "t,Uc,slip,Me,I,Us,Is,t_s,n_rpm,M_Nm,I_A,U_V,E_r,E_s,E_r_J,E_s_J", 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const Result r = RunCli(folder, With(c.args, {"--quiet", "--csv=run.csv"}));
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = Lines(ReadBytes(folder.file("run.csv")));
        ASSERT_GT(lines.size(), 100u);
        EXPECT_EQ(lines[0], c.header);
        if (c.f == 0) {
            EXPECT_EQ(Numbers(lines[1]).size(), 9u);
            continue;
        }
        const HandBases b{c.f};
        const bool slip = c.header.find("slip") != std::string::npos;
        bool dipped = false;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::vector<double> v = Numbers(lines[i]);
            ASSERT_EQ(v.size(), 16u) << lines[i];
            const double speed = slip ? 1 - v[2] : v[2];
            ExpectClose(v[7], v[0] / b.omega_b, "t_s");
            ExpectClose(v[8], speed * b.n0, "n_rpm");
            ExpectClose(v[9], v[3] * b.M_b, "M_Nm");
            ExpectClose(v[10], v[6] * b.I_b, "I_A");
            ExpectClose(v[11], v[5] * 6000, "U_V");
            ExpectClose(v[14], v[12] * b.S_b / b.omega_b, "E_r_J"); // per unit·rad: S_b / ω_b
            ExpectClose(v[15], v[13] * b.S_b / b.omega_b, "E_s_J");
            dipped = dipped || v[11] == 3000;
        }
        EXPECT_EQ(dipped, slip); // the dip to half voltage is 3000 V line to line
    }
}

// Catches a characteristic whose si block is missing, misnamed or on the wrong bases (f
// ignored, the pole pairs or the current base wrong): at 60 Hz each value against the
// per-unit answer and the hand bases; without the catalogue there is no si block.
TEST(PhysicalUnitsCli, CharacteristicJsonHasAnSiBlock) {
    TempFolder folder;
    const Result r =
        RunCli(folder, Analysis("characteristic", Catalogue60, {"--quiet", "--json=-"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const Json j = Json::parse(r.out);
    ASSERT_TRUE(j.contains("si")) << r.out;
    const Json &si = j["si"];
    const HandBases b{60};
    const double slip = j["operating_point"]["slip"].get<double>();
    ExpectClose(si["s_k"].get<double>(), j["s_k"].get<double>(), "s_k");
    ExpectClose(si["breakdown_speed_rpm"].get<double>(), (1 - j["s_k"].get<double>()) * 1800,
                "breakdown speed");
    ExpectClose(si["Me_max_Nm"].get<double>(), j["Me_max"].get<double>() * b.M_b, "Me_max");
    ExpectClose(si["Me_start_Nm"].get<double>(), j["Me_start"].get<double>() * b.M_b, "Me_start");
    ExpectClose(si["Is_start_A"].get<double>(), j["Is_start"].get<double>() * b.I_b, "Is_start");
    ExpectClose(si["operating_speed_rpm"].get<double>(), (1 - slip) * 1800, "operating speed");
    ExpectClose(si["operating_Me_Nm"].get<double>(),
                j["operating_point"]["Me"].get<double>() * b.M_b, "operating Me");
    ExpectClose(si["operating_Is_A"].get<double>(),
                j["operating_point"]["Is"].get<double>() * b.I_b, "operating Is");

    const Result plain = RunCli(folder, {"characteristic", "--quiet", "--json=-"});
    EXPECT_FALSE(Json::parse(plain.out).contains("si")) << plain.out;
}

// Catches --si drawing nothing in physical units, or drawing per unit where the bases are
// unknown instead of refusing: with the catalogue the report's table has N·m, A and rpm and
// the picture is written; without η and cos φ (or with one that is no number) the input error
// names the fields, and nothing is written.
TEST(PhysicalUnitsCli, SiNeedsTheCatalogue) {
    TempFolder folder;
    const Result good =
        RunCli(folder, Analysis("characteristic", Catalogue50, {"--si", "--png=si.png"}));
    ASSERT_EQ(good.status, 0) << good.err;
    for (const char *piece : {"Н·м", " А\n", "об/мин", "синхронная скорость 1500 об/мин"})
        EXPECT_TRUE(Contains(good.out, piece)) << piece << "\n" << good.out;
    EXPECT_EQ(ReadBytes(folder.file("si.png")).substr(1, 3), "PNG");

    struct Case {
        const char *what;
        std::vector<std::string> args;
        std::vector<std::string> named;
    };
    const std::vector<Case> refused = {
        {"defaults", {}, {"«КПД (η)» (--eta)", "«коэффициент мощности (cos φ)» (--cosphi)"}},
        {"no number",
         {"--eta=0,9", "--cosphi=много"},
         {"«коэффициент мощности (cos φ)»", "«много»"}},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.what);
        const Result r =
            RunCli(folder, Analysis("characteristic", c.args, {"--si", "--png=no.png"}));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        for (const std::string &piece : c.named)
            EXPECT_TRUE(Contains(r.err, piece)) << piece << "\n" << r.err;
        EXPECT_FALSE(std::filesystem::exists(folder.file("no.png")));
    }
}

// Catches self-start seconds taken at 50 Hz whatever the supply: at 60 Hz every time in the
// JSON is its radians over 2π·60, and the torques, currents and speeds are on the hand bases.
TEST(PhysicalUnitsCli, SelfStartSecondsAreAtTheSupplyFrequency) {
    TempFolder folder;
    const Result r = RunCli(
        folder, Analysis("self-start", Catalogue60,
                         {"--Mc=0,9", "--start=steady", "--within=1000", "--quiet", "--json=-"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const Json j = Json::parse(r.out);
    const HandBases b{60};
    const double radiansPerSecond = 2 * std::numbers::pi * 60;
    for (const char *key : {"T1", "within", "critical_outage", "first_failing_outage"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(j[key].is_number()) << r.out;
        ExpectClose(j[std::string(key) + "_s"].get<double>(),
                    j[key].get<double>() / radiansPerSecond, key);
    }
    ASSERT_GT(j["probes"].size(), 2u);
    for (const Json &p : j["probes"]) {
        ExpectClose(p["outage_s"].get<double>(), p["outage"].get<double>() / radiansPerSecond,
                    "outage");
        if (p["recovery_time"].is_number())
            ExpectClose(p["recovery_time_s"].get<double>(),
                        p["recovery_time"].get<double>() / radiansPerSecond, "recovery");
        else
            EXPECT_TRUE(p["recovery_time_s"].is_null());
        ExpectClose(p["min_speed_rpm"].get<double>(), p["min_speed"].get<double>() * 1800,
                    "min speed");
        ExpectClose(p["peak_Me_after_reclosing_Nm"].get<double>(),
                    p["peak_Me_after_reclosing"].get<double>() * b.M_b, "peak Me");
        ExpectClose(p["peak_Is_after_reclosing_A"].get<double>(),
                    p["peak_Is_after_reclosing"].get<double>() * b.I_b, "peak Is");
    }
}

// Catches a sweep whose physical columns are missing, misplaced or on another row's bases: the
// sweep varies η, so each row has its own S_b, and each physical cell is its per-unit cell on
// that row's hand bases (a short outage from the steady state, so every measure has a value).
TEST(PhysicalUnitsCli, SweepRowsOnTheirOwnBases) {
    TempFolder folder;
    const Result r = RunCli(folder, Analysis("sweep", Catalogue50,
                                             {"--vary", "eta=0.9:0.95:2", "--start=steady",
                                              "--T1=100", "--T2=110", "--Tmax=300",
                                              "--tLR_cold=15", "--tLR_hot=10", "--quiet"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "eta,peak_Me,min_Me,peak_Is,final_speed,final_Me,min_speed_after_T1,"
                        "recovery_time,start_time,status,peak_Me_Nm,min_Me_Nm,peak_Is_A,"
                        "final_speed_rpm,final_Me_Nm,min_speed_after_T1_rpm,recovery_time_s,"
                        "start_time_s,E_r,capacity_used_cold,capacity_used_hot");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<double> v = Numbers(lines[i]);
        ASSERT_EQ(v.size(), 21u) << lines[i];
        const double S_b = 800e3 / (v[0] * 0.88);
        const double M_b = S_b / (std::numbers::pi * 50), I_b = S_b / (std::sqrt(3.0) * 6000);
        ExpectClose(v[10], v[1] * M_b, "peak_Me_Nm");
        ExpectClose(v[11], v[2] * M_b, "min_Me_Nm");
        ExpectClose(v[12], v[3] * I_b, "peak_Is_A");
        ExpectClose(v[13], v[4] * 1500, "final_speed_rpm");
        ExpectClose(v[14], v[5] * M_b, "final_Me_Nm");
        ExpectClose(v[15], v[6] * 1500, "min_speed_after_T1_rpm");
        ExpectClose(v[16], v[7] / (100 * std::numbers::pi), "recovery_time_s");
        ExpectClose(v[17], v[8] / (100 * std::numbers::pi), "start_time_s");
        EXPECT_GT(v[18], 0) << "E_r";
        ExpectClose(v[20], v[19] * 15 / 10, "capacity_used_hot"); // the same heat, a shorter time
    }
}

} // namespace
