// A section typed the way its data sheets give it: times in seconds, loads in shares of the
// rated torque, motors as catalogue lines. Each way must run exactly as the group typed the
// program's own way (radians, per unit, a fitted parameter file).
#include "group/group_study.h"
#include "group_files.h"
#include "group_keys.h"
#include "parameter_set.h"
#include "run_failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Two groups of a 6 kV bus with an open transfer and undervoltage protection on one of them.
GroupFile TwoGroups() {
    GroupFile f = SixKvSection("секция.toml");
    f.bus.run.interruption = InterruptionKind::Open;
    f.bus.run.Text2 = "200";
    f.bus.Sk = "40";
    f.bus.XR = "12";
    GroupFileMotor a = SixKvMotors("Насосы", "2", "1000");
    GroupFileMotor b = a;
    b.name = "Мельница";
    b.count = "1";
    b.S = "800";
    b.tripBelow = "0,6";
    b.tripAfter = "30";
    f.motors = {a, b};
    return f;
}

struct Trace {
    std::vector<double> t, U;
    std::vector<std::vector<double>> speed;
    GroupOutcome outcome;
};

Trace RunOf(const GroupFile &file) {
    const GroupStudy study = BuildGroupStudy(file, InputState{}, {});
    Trace out;
    out.outcome = RunGroupStudy(study, [&](const GroupSample &s) {
        out.t.push_back(s.t);
        out.U.push_back(s.U);
        out.speed.push_back(s.speed);
    });
    return out;
}

void ExpectSameRun(const Trace &a, const Trace &b) {
    ASSERT_EQ(a.t.size(), b.t.size());
    for (std::size_t i = 0; i < a.t.size(); ++i) {
        ASSERT_EQ(a.t[i], b.t[i]) << i;
        ASSERT_EQ(a.U[i], b.U[i]) << i;
        ASSERT_EQ(a.speed[i], b.speed[i]) << i;
    }
    ASSERT_EQ(a.outcome.members.size(), b.outcome.members.size());
    for (std::size_t k = 0; k < a.outcome.members.size(); ++k) {
        EXPECT_EQ(a.outcome.members[k].tripTime, b.outcome.members[k].tripTime);
        EXPECT_EQ(a.outcome.members[k].recoveryTime, b.outcome.members[k].recoveryTime);
    }
}

} // namespace

// Catches a seconds' conversion off the supply's time: 0,6 s at 50 Hz is 60π rad, at 60 Hz
// 72π; "рад" after a number, a Latin "s" or "c", and blanks change nothing; a text with no
// number is handed back for the key's rule to refuse.
TEST(TimeRule, SecondsAreTheSupplysRadians) {
    const GroupKey &T1 = *FindGroupKey(GroupFileTable::Bus, "T1");
    const GroupKey &trip = *FindGroupKey(GroupFileTable::Motor, "trip_after");
    const auto read = [](const std::string &text) {
        return std::stod(std::string(text).replace(text.find(','), 1, "."));
    };
    EXPECT_EQ(read(TimeTextInRadians(trip, "0,6 с", 50)), 0.6 * (2 * std::numbers::pi * 50));
    EXPECT_NEAR(read(TimeTextInRadians(trip, "0.6s", 60)), 72 * std::numbers::pi, 1e-12);
    EXPECT_EQ(std::stof(std::string(TimeTextInRadians(T1, "1 c", 50)).replace(3, 1, ".")),
              static_cast<float>(100 * std::numbers::pi));
    for (const char *same : {"188 рад", " 188рад ", "188 rad", "188"})
        EXPECT_EQ(TimeTextInRadians(T1, same, 50), "188") << same;
    for (const char *bad : {"", "с", "быстро", "1 мин", "1,2,3 с"})
        EXPECT_EQ(TimeTextInRadians(T1, bad, 50), bad) << bad;
    for (const GroupKey &key : GroupKeys())
        EXPECT_EQ(key.time, key.key == "T1" || key.key == "T2" || key.key == "Tmax" ||
                                key.key == "trip_after" || key.key.ends_with("_at") ||
                                key.key.ends_with("_after") || key.key.starts_with("tLR") ||
                                key.key == "tau_th" || key.key == "breaker_time" ||
                                key.key == "device_transition" || key.key == "device_ramp")
            << key.key;
}

// Catches a time in seconds that runs differently from its radians: the section with T1, T2,
// Tmax and the protection's delay in seconds runs step for step as the one with the radians the
// rule gives, typed as numbers, and its protection trips at the same step.
TEST(TimeRule, AGroupInSecondsRunsAsInRadians) {
    GroupFile seconds = TwoGroups();
    seconds.bus.run.Text1[7] = "0,2 с";
    seconds.bus.run.Text1[8] = "0,7 с";
    seconds.bus.run.Text1[13] = "1,5 с";
    seconds.motors[1].tripAfter = "0,3 с";
    GroupFile radians = TwoGroups();
    radians.bus.run.Text1[7] = "62,83185307179587";
    radians.bus.run.Text1[8] = "219,9114857512855";
    radians.bus.run.Text1[13] = "471,23889803846896";
    radians.motors[1].tripAfter = "94,2477796076938";
    const Trace a = RunOf(seconds), b = RunOf(radians);
    ExpectSameRun(a, b);
    EXPECT_TRUE(a.outcome.members[1].tripTime);
    EXPECT_NEAR(a.t.back(), 1.5 * 100 * std::numbers::pi, 2 * 2 * std::numbers::pi / 200);
}

namespace {

// The feed pump of the section: a 2-pole 4000 kW motor's catalogue over the default circuit.
void FeedPumpCatalogue(InputState &in) {
    in.Text1[15] = "4000";
    in.Text1[17] = "2985";
    in.eta = "0,975";
    in.cosphi = "0,9";
}

std::string SevenDigits(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", x);
    return text;
}

} // namespace

// Catches a share of Mн taken on the wrong base or at the wrong speed: a fan load of 0,85 Mн at
// rated speed with 0,1 Mн breakaway, and a constant load of 0,6 Mн, run as the per-unit torques
// worked out by hand (Mн/M_б = η·cos φ/(1 − s_н); the fan's Mc at synchronous speed) typed to
// seven digits, to 1e-5; a share without the catalogue is refused naming its key.
TEST(LoadShares, SharesOfRatedTorqueRunAsTheirPerUnitTorques) {
    const double s = (3000.0 - 2985) / 3000, Mn = 0.975 * 0.9 / (1 - s);
    const double M0 = 0.1 * Mn, McFan = M0 + (0.85 * Mn - M0) / ((1 - s) * (1 - s));
    GroupFile shares = TwoGroups();
    shares.bus.run.Text1[7] = "0,2 с";
    shares.bus.run.Text1[8] = "0,5 с";
    shares.bus.run.Text1[13] = "1,2 с";
    for (GroupFileMotor &m : shares.motors)
        FeedPumpCatalogue(m.motor.input);
    GroupFile perUnit = shares;
    shares.motors[0].motor.input.load = LoadKind::Fan;
    shares.motors[0].motor.input.McMn = "0,85";
    shares.motors[0].motor.input.M0Mn = "0,1";
    shares.motors[1].motor.input.McMn = "0,6";
    perUnit.motors[0].motor.input.load = LoadKind::Fan;
    perUnit.motors[0].motor.input.Text1[9] = SevenDigits(McFan);
    perUnit.motors[0].motor.input.M0 = SevenDigits(M0);
    perUnit.motors[1].motor.input.Text1[9] = SevenDigits(0.6 * Mn);
    const Trace a = RunOf(shares), b = RunOf(perUnit);
    ASSERT_EQ(a.t.size(), b.t.size());
    for (std::size_t i = 0; i < a.t.size(); ++i) {
        ASSERT_NEAR(a.U[i], b.U[i], 1e-5) << a.t[i];
        for (std::size_t k = 0; k < a.speed[i].size(); ++k)
            ASSERT_NEAR(a.speed[i][k], b.speed[i][k], 1e-5) << a.t[i];
    }

    GroupFile unknown = TwoGroups();
    unknown.motors[1].motor.input.McMn = "0,6";
    try {
        BuildGroupStudy(unknown, InputState{}, {});
        FAIL() << "a share of Mн without the catalogue ran";
    } catch (const RunFailure &failure) {
        EXPECT_EQ(failure.keys(), std::vector<std::string>{"Mc_Mn"});
        EXPECT_NE(std::string(failure.what()).find("Mн"), std::string::npos) << failure.what();
        EXPECT_NE(std::string(failure.what()).find("Мельница"), std::string::npos);
    }
}

// Catches a catalogue row saved as a fitted motor (it would stop following its catalogue) or a
// motor with its circuit taken for a catalogue row: the row reads as a catalogue row and writes
// back its own keys, times in seconds as typed; a table that names a circuit key or a parameter
// file is no catalogue row.
TEST(CatalogueRows, AGroupFileKeepsItsCatalogueRowsAsTyped) {
    const std::string text = "[bus]\nUn = \"6000\"\nT2 = \"1,2 с\"\n\n[[motor]]\nname = \"М\"\n"
                             "Pn = \"630\"\nn = \"740\"\neta = \"0,945\"\ncosphi = \"0,83\"\n"
                             "ki = \"5,5\"\nkp = \"1,6\"\nkmax = \"2,2\"\nMc_Mn = \"0,8\"\n"
                             "trip_after = \"0,5 с\"\n";
    const auto read = ParseGroupFile(text, "g.toml");
    ASSERT_TRUE(std::holds_alternative<GroupFile>(read)) << std::get<std::string>(read);
    const GroupFile &file = std::get<GroupFile>(read);
    ASSERT_TRUE(file.motors[0].catalogue);
    const std::string written = GroupFileText(file);
    for (const char *line : {"T2 = \"1,2 с\"", "ki = \"5,5\"", "Mc_Mn = \"0,8\"",
                             "trip_after = \"0,5 с\""})
        EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
    EXPECT_EQ(written.find("\nr = "), std::string::npos) << written;
    EXPECT_EQ(written.find("Mc = "), std::string::npos) << written;
    const auto again = ParseGroupFile(written, "g.toml");
    ASSERT_TRUE(std::holds_alternative<GroupFile>(again));
    EXPECT_EQ(GroupFileText(std::get<GroupFile>(again)), written);

    EXPECT_FALSE(IsCatalogueRow("", {"Pn", "kmax", "Xm"}));
    EXPECT_FALSE(IsCatalogueRow("m.toml", {"kmax"}));
    EXPECT_FALSE(IsCatalogueRow("", {"Pn", "Mc"}));
    EXPECT_TRUE(IsCatalogueRow("", {"Pn", "kp", "Mc"}));
}

// Catches a window that shows one load and runs another: a motor's inputs with its load in
// shares of Mн, made the per-unit fields a window shows, hold the hand-worked torques and no
// share; without the catalogue they are left for the run to refuse.
TEST(LoadShares, AWindowShowsTheSharesAsThePerUnitTorquesThatRun) {
    const double s = (3000.0 - 2985) / 3000, Mn = 0.975 * 0.9 / (1 - s);
    InputState in;
    FeedPumpCatalogue(in);
    in.Text1[16] = "6000";
    in.McMn = "0,6";
    in.M0Mn = "0,1";
    LoadSharesAsPerUnit(in, ',');
    EXPECT_TRUE(in.McMn.empty() && in.M0Mn.empty());
    EXPECT_NEAR(std::stod(in.Text1[9].replace(in.Text1[9].find(','), 1, ".")), 0.6 * Mn, 1e-6);
    EXPECT_NEAR(std::stod(in.M0.replace(in.M0.find(','), 1, ".")), 0.1 * Mn, 1e-6);

    InputState unknown;
    unknown.McMn = "0,6";
    LoadSharesAsPerUnit(unknown, ',');
    EXPECT_EQ(unknown.McMn, "0,6");
    EXPECT_EQ(unknown.Text1[9], InputState{}.Text1[9]);
}
