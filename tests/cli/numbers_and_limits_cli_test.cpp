// motorstart-cli where a calculation leaves the numbers or the limits behind: a quantity that is
// no longer finite, a sweep too large or over values that overflow, a step check with nothing
// to compare, a recovery after the time allowed. Each is a failure or a refusal that every
// front end says the same way, never a verdict built on it.
#include "run/messages.h"

#include "../support/cli_runner.h"
#include "../support/temp_folder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A rotor resistance of 0 and a negative rotor leakage: the rotor never carries flux, so there
// is no torque, while the stator flux grows until the stator current's square overflows.
const std::vector<std::string> InfiniteCurrent = {"--Rf=0", "--Xsf=-0.1"};

std::vector<std::string> Args(std::vector<std::string> head, const std::vector<std::string> &tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

const std::string OldResults = "old results";

// Catches an infinite current that a front end passes on as a number (52 "inf" cells and status
// 0, an "ok" sweep row, a sufficient step with "-nan %", a search that answers): the plain run,
// the step check and the self-start search fail with the designed overflow (status 3, the
// results file and the outputs untouched), a sweep row says "overflow", and the characteristic
// fails on its closed forms before drawing anything.
TEST(NumbersCli, AQuantityThatIsNotFiniteIsNeverAResult) {
    struct Case {
        const char *what;
        std::vector<std::string> args;
        int status;
        std::string piece; // in standard error, or standard output when the status is 0
        std::vector<std::string> outputs; // never written
    };
    const std::string overflow = std::string(messages::StepTooLarge) + "\n";
    const std::vector<Case> cases = {
        {"plain run",
         Args({"--csv=o.csv", "--table=t.txt"}, InfiniteCurrent),
         3,
         overflow,
         {"o.csv", "t.txt"}},
        {"sweep row",
         Args({"sweep", "--vary", "Mc=0:1:2"}, InfiniteCurrent),
         0,
         "0,,,,,,,,,overflow,,,\n1,,,,,,,,,overflow,,,\n",
         {}},
        {"step check",
         Args({"check-step", "--json=c.json"}, InfiniteCurrent),
         3,
         overflow,
         {"c.json"}},
        {"characteristic",
         Args({"characteristic", "--json=c.json", "--png=c.png"}, InfiniteCurrent),
         2,
         "Недопустимая операция при вычислении Me(s)",
         {"c.json", "c.png"}},
        {"self-start",
         Args({"self-start", "--json=s.json"}, InfiniteCurrent),
         3,
         overflow,
         {"s.json"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteBytes(folder.file("AD-REZ1.DAT"), OldResults);
        const Result r = RunCli(folder, c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(Contains(c.status == 0 ? r.out : r.err, c.piece)) << r.out << r.err;
        for (const char *notANumber : {"inf", "nan"})
            EXPECT_FALSE(Contains(r.out, notANumber)) << r.out;
        EXPECT_FALSE(Contains(r.out, "Вывод")) << r.out; // no verdict
        EXPECT_EQ(ReadBytes(folder.file("AD-REZ1.DAT")), OldResults);
        for (const std::string &output : c.outputs)
            EXPECT_FALSE(std::filesystem::exists(folder.file(output))) << output;
    }
}

// Catches a sweep that runs without bounds (10^12 rows wrote 1,9 GB) or on values that are not
// numbers (-inf, nan, inf): refused with status 2 before a row runs or the CSV is created,
// naming the count and the limit. A CPU limit turns a sweep that would run for hours into a
// failure of the test instead of a hang.
TEST(LimitsCli, ASweepBeyondItsLimitsIsRefusedBeforeRunning) {
    struct Case {
        const char *what;
        std::vector<std::string> args;
        std::string piece;
    };
    const std::vector<Case> cases = {
        {"rows",
         {"sweep", "--vary", "Mc=0:1:1000000", "--vary", "Hj=100:200:1000000", "--csv=s.csv"},
         "Серия из 1000000000000 расчетов больше предела — 100000 расчетов"},
        {"steps",
         {"sweep", "--vary", "Tmax=1e7:2e7:1000", "--csv=s.csv"},
         "больше предела — 10000000000 шагов"},
        {"values", {"sweep", "--vary", "Mc=-1.7e308:1.7e308:5"}, "значение 2 из 5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const Result r = RunCli(folder, c.args, "LANG=C", "ulimit -t 20; ");
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_TRUE(Contains(r.err, c.piece)) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(std::filesystem::exists(folder.file("s.csv")));
    }
}

// Catches a step check that passes on nothing: with Tmax below zero the run makes no step, with
// Tmax = 0 its one step has no partner at 2N; either has nothing to check (status 2), and
// neither a verdict nor JSON comes out.
TEST(LimitsCli, AStepCheckWithNothingToCompareSaysSo) {
    for (const char *Tmax : {"--Tmax=-100", "--Tmax=0"}) {
        SCOPED_TRACE(Tmax);
        TempFolder folder;
        const Result r = RunCli(folder, {"check-step", Tmax, "--json=-"});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_TRUE(Contains(r.err, "Проверке шага нечего сравнивать")) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// Catches a recovery counted after the time allowed (outage 327,246 "recovered" in 150,033 with
// --within=150): every probe that recovers does so within W, and the critical outage is below
// that probe's.
TEST(LimitsCli, SelfStartRecoversOnlyWithinTheTimeAllowed) {
    TempFolder folder;
    const Result r = RunCli(folder, {"self-start", "--Mc=0,3", "--speed0=900", "--N=12",
                                     "--within=150", "--max-outage=600", "--json=-", "--quiet"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json result = nlohmann::json::parse(r.out);
    for (const nlohmann::json &probe : result["probes"]) {
        SCOPED_TRACE(probe.dump());
        EXPECT_EQ(probe["recovered"].get<bool>(), !probe["recovery_time"].is_null());
        if (probe["recovered"].get<bool>()) {
            EXPECT_LE(probe["recovery_time"].get<double>(), 150);
        }
    }
    EXPECT_LT(result["critical_outage"].get<double>(), 327.24609375);
}

} // namespace
