#include "characteristic.h"
#include "group/group_study.h"
#include "group_files.h"
#include "load_torque.h"
#include "run_failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace {

// One group of a motor's fields with its own rating on a 6 kV bus, running steady.
GroupFile OneGroup(const char *coords) {
    GroupFile f = SixKvSection("группа.toml", coords);
    f.bus.run.Text2 = "100";
    f.bus.run.Text1[13] = "150";
    f.bus.run.Text1[7] = "40";
    f.bus.run.Text1[8] = "60";
    f.bus.run.Ud = "0,6";
    f.motors = {SixKvMotors("Насос", "2", "1500")};
    return f;
}

std::vector<std::vector<double>> Speeds(const GroupFile &file) {
    std::vector<std::vector<double>> out;
    RunGroupStudy(BuildGroupStudy(file, InputState{}, {}),
                  [&](const GroupSample &s) { out.push_back(s.speed); });
    return out;
}

void ExpectSameSpeeds(const std::vector<std::vector<double>> &a,
                      const std::vector<std::vector<double>> &b, double tolerance) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t k = 0; k < a[i].size(); ++k)
            ASSERT_NEAR(a[i][k], b[i][k], tolerance) << "step " << i << ", group " << k;
}

// Catches a feeder converted or solved wrongly, in the run or in its steady start: a group
// behind a cable of R + jX Ом (each of its two motors behind its own) on a stiff bus runs as
// the group behind a source of the same impedance on the system base (Un² / S_sys, the two
// cables in parallel), to 1e-10, through a dip; and a unit transformer as the cable of its
// impedance.
TEST(GroupFeeder, ACableIsTheSourceImpedanceOnTheSystemBase) {
    for (const char *coords : {"ab", "uv"}) {
        SCOPED_TRACE(coords);
        GroupFile cable = OneGroup(coords);
        cable.motors[0].feederR = "0,3";
        cable.motors[0].feederX = "1,2";
        GroupFile source = OneGroup(coords);
        // 1 per unit is 6000² / 3000 кВА = 12 Ом; two cables in parallel: 0,15 + j0,6 Ом.
        source.bus.R = "0,0125";
        source.bus.X = "0,05";
        ExpectSameSpeeds(Speeds(cable), Speeds(source), 1e-10);

        GroupFile transformer = OneGroup(coords);
        transformer.motors[0].trS = "2000";
        transformer.motors[0].trUk = "6";
        transformer.motors[0].trXR = "10";
        const double Z = 0.06 * 6000.0 * 6000.0 / 2000e3; // Ом of one transformer
        GroupFile asCable = OneGroup(coords);
        asCable.motors[0].feederR = std::to_string(Z / std::sqrt(101.0));
        asCable.motors[0].feederX = std::to_string(Z * 10 / std::sqrt(101.0));
        ExpectSameSpeeds(Speeds(transformer), Speeds(asCable), 1e-5);
    }
}

// Catches a stall reported at the wrong speed or not at all: a motor held on an
// autotransformer's tap a (never bypassed) against a fan load its reduced torque meets short of
// StartShare of its operating speed does not run up, and stalls where a²·Me(s) first meets the
// load on the way up from standstill, to 1e-4; the motor running beside it holds.
TEST(GroupStart, AMotorTooWeakOnItsTapStallsWhereItsTorqueMeetsTheLoad) {
    GroupFile f = OneGroup("ab");
    f.bus.run.Text1[7] = "1e6";
    f.bus.run.Text1[8] = "1e6";
    f.bus.run.Text2 = "40";
    f.bus.run.Text1[13] = "2000";
    GroupFileMotor pump = f.motors[0];
    pump.name = "Питательный насос";
    pump.count = "1";
    pump.motor.input.Text1[5] = "30"; // Hj: a start within the run
    pump.motor.input.Text1[9] = "0,7";
    pump.motor.input.load = LoadKind::Fan;
    pump.startAt = "20";
    pump.device = "autotransformer";
    pump.deviceTap = "0,5";
    pump.deviceBypassAt = "1e6";
    f.motors.push_back(pump);
    const GroupStudy study = BuildGroupStudy(f, InputState{}, {});
    const GroupOutcome o = RunGroupStudy(study);
    ASSERT_EQ(o.starts.size(), 1u);
    const GroupStartOutcome &start = o.starts[0];
    EXPECT_EQ(start.name, "Питательный насос");
    EXPECT_NEAR(start.startTime, 20, study.group.run.h);
    EXPECT_FALSE(start.accelerationTime);
    ASSERT_TRUE(start.stalledSpeed);
    // The first speed up from standstill where a²·Me(s) no longer exceeds the load.
    const ParameterSet &p = study.group.members[1].p;
    const auto excess = [&](double s) {
        return 0.25 * SteadyTorque(p, s) - LoadTorqueMagnitude(p, 1 - s);
    };
    double high = 1;
    while (excess(high - 1e-3) > 0)
        high -= 1e-3;
    double low = high - 1e-3;
    for (int i = 0; i < 100; ++i) {
        const double mid = (low + high) / 2;
        (excess(mid) > 0 ? high : low) = mid;
    }
    EXPECT_NEAR(*start.stalledSpeed, 1 - low, 1e-4);
    ASSERT_LT(1 - low, 0.95 * *study.operatingSpeeds[1]);
    ASSERT_EQ(start.stages.size(), 1u);
    EXPECT_EQ(start.stages[0].kind, DeviceStage::Tap);
    EXPECT_FALSE(start.stages[0].to);
    ASSERT_EQ(o.running.size(), 1u);
    EXPECT_TRUE(o.running[0].held);
}

// Catches a key of a start lost on the way: the times, feeder and device keys are written to
// the file and read back as typed, and a sweep names the numeric ones (not the texts).
TEST(GroupStart, TheStartsKeysAreSavedAndSwept) {
    GroupFile f = OneGroup("ab");
    GroupFileMotor &m = f.motors[0];
    m.params = "";
    m.startAt = "30";
    m.restartAfter = "150";
    m.feederX = "0,8";
    m.device = "autotransformer";
    m.deviceTap = "0,65";
    m.deviceX = "12%";
    m.deviceTransition = "6";
    m.deviceBypassSpeed = "0,9";
    const auto read = ParseGroupFile(GroupFileText(f), f.path);
    ASSERT_TRUE(std::holds_alternative<GroupFile>(read)) << std::get<std::string>(read);
    const GroupFileMotor &back = std::get<GroupFile>(read).motors[0];
    EXPECT_EQ(back.startAt, "30");
    EXPECT_EQ(back.restartAfter, "150");
    EXPECT_EQ(back.feederX, "0,8");
    EXPECT_EQ(back.device, "autotransformer");
    EXPECT_EQ(back.deviceTap, "0,65");
    EXPECT_EQ(back.deviceX, "12%");
    EXPECT_EQ(back.deviceTransition, "6");
    EXPECT_EQ(back.deviceBypassSpeed, "0,9");
    EXPECT_EQ(GroupFieldText(f, "motor.Насос.start_at"), &m.startAt);
    EXPECT_EQ(GroupFieldText(f, "motor.Насос.device_tap"), &m.deviceTap);
    EXPECT_EQ(GroupFieldText(f, "motor.Насос.device"), nullptr);
}

// Catches a bad time, feeder or device taken silently (a negative time, an unknown kind, a tap
// outside (0, 1], a bypass never reached): each is refused naming the group and the key.
TEST(GroupFeeder, ABadTimeOrFeederIsRefusedNamingTheGroupAndTheKey) {
    struct Case {
        const char *key;
        void (*set)(GroupFileMotor &);
    };
    const Case cases[] = {
        {"start_at", [](GroupFileMotor &m) { m.startAt = "-1"; }},
        {"stop_at", [](GroupFileMotor &m) { m.stopAt = "сейчас"; }},
        {"restart_after", [](GroupFileMotor &m) { m.restartAfter = "-0,5"; }},
        {"feeder_X", [](GroupFileMotor &m) { m.feederX = "-2"; }},
        {"feeder_R",
         [](GroupFileMotor &m) {
             m.feederR = "1";
             m.trS = "1000";
         }},
        {"tr_uk",
         [](GroupFileMotor &m) {
             m.trS = "1000";
             m.trXR = "10";
         }},
        {"tr_XR",
         [](GroupFileMotor &m) {
             m.trS = "1000";
             m.trUk = "6";
             m.trXR = "0";
         }},
        {"device", [](GroupFileMotor &m) { m.device = "резистор"; }},
        {"device_X",
         [](GroupFileMotor &m) {
             m.device = "reactor";
             m.deviceBypassAt = "50";
         }},
        {"device_X",
         [](GroupFileMotor &m) {
             m.device = "reactor";
             m.deviceX = "-3%";
             m.deviceBypassAt = "50";
         }},
        {"device_tap",
         [](GroupFileMotor &m) {
             m.device = "autotransformer";
             m.deviceTap = "1,2";
             m.deviceBypassAt = "50";
         }},
        {"device_U0",
         [](GroupFileMotor &m) {
             m.device = "soft";
             m.deviceU0 = "0";
             m.deviceRamp = "30";
             m.deviceBypassAt = "50";
         }},
        {"device_bypass_speed",
         [](GroupFileMotor &m) {
             m.device = "star_delta";
             m.deviceBypassSpeed = "1,1";
         }},
        {"device_bypass_speed", [](GroupFileMotor &m) { m.device = "star_delta"; }},
        // A setting the chosen start has no use for, or one without a device.
        {"device_tap",
         [](GroupFileMotor &m) {
             m.device = "reactor";
             m.deviceX = "8%";
             m.deviceTap = "0,65";
             m.deviceBypassAt = "50";
         }},
        {"device_ramp", [](GroupFileMotor &m) { m.deviceRamp = "30"; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        GroupFile f = OneGroup("ab");
        c.set(f.motors[0]);
        try {
            BuildGroupStudy(f, InputState{}, {});
            ADD_FAILURE() << "taken";
        } catch (const RunFailure &failure) {
            const std::string said = failure.what();
            EXPECT_NE(said.find("Группа «Насос»"), std::string::npos) << said;
            EXPECT_NE(said.find(c.key), std::string::npos) << said;
            ASSERT_EQ(failure.keys().size(), 1u);
            EXPECT_EQ(failure.keys()[0], c.key);
        }
    }
}

} // namespace
