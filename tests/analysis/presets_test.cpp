#include "characteristic.h"
#include "input_fields.h"
#include "motor_equations.h"
#include "parameter_file.h"
#include "step_quantities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string Examples = MOTORSTART_EXAMPLES;

struct Preset {
    ParameterFile file;
    ParameterSet p;
};

Preset Load(const std::string &name) {
    const auto loaded = LoadParameterFile(Examples + "/" + name);
    if (const auto *error = std::get_if<std::string>(&loaded)) {
        ADD_FAILURE() << *error;
        return {};
    }
    Preset preset{std::get<ParameterFile>(loaded), {}};
    preset.p = ReadParameters(preset.file.input);
    return preset;
}

// Catches a shipped preset that does not open, lacks its menu name, cannot start a run, or
// stores only part of its run (at most 30000 samples are kept).
TEST(Presets, EveryPresetOpensAndReadsAsARun) {
    int presets = 0;
    for (const auto &entry : std::filesystem::directory_iterator(Examples)) {
        if (entry.is_directory())
            continue; // the motor groups' folder: its files are no single motor's presets
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ASSERT_EQ(entry.path().extension(), ".toml");
        for (char c : name)
            EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << "file names stay ASCII";
        const Preset preset = Load(name);
        EXPECT_FALSE(preset.file.name.empty());
        StateVector Y{};
        EXPECT_NO_THROW(SetInitialState(preset.file.input, Y));
        for (int nameplate : {15, 16, 17})
            EXPECT_FALSE(preset.file.input.Text1[nameplate].empty());
        EXPECT_LE(preset.p.Tmax / preset.p.h, 30000);
        ++presets;
    }
    EXPECT_EQ(presets, 8);
}

// Catches a defaults preset that drifted from the program's shipped defaults.
TEST(Presets, DefaultsPresetIsTheShippedDefaults) {
    const Preset preset = Load("defaults.toml");
    const InputState defaults;
    for (const InputField &field : InputFields())
        EXPECT_EQ(field.Text(preset.file.input), field.Text(defaults)) << field.key;
    EXPECT_EQ(CoordinatesWord(preset.file.input), CoordinatesWord(defaults));
    EXPECT_EQ(CurveList(preset.file.input), CurveList(defaults));
    EXPECT_EQ(preset.file.input.interruption, defaults.interruption);
    EXPECT_EQ(preset.file.input.load, defaults.load);
}

// Catches a textbook machine whose per-unit values were mistyped or converted wrongly: its
// closed-form breakdown and starting torques are the published ones. The table gives the
// machines to four significant digits, which moves the torques by up to about 3e-4 of their
// value (the 500 hp machine's table values give 2,5604 and 0,4310), so that is the tolerance.
// Each starts without load from standstill, on full supply for the whole run.
TEST(Presets, TextbookMachinesHaveTheirPublishedTorques) {
    struct Case {
        const char *file;
        double Me_max, Me_start;
    };
    constexpr std::array cases = {
        Case{"textbook-3hp.toml", 5.277, 4.518},
        Case{"textbook-50hp.toml", 3.948, 2.722},
        Case{"textbook-500hp.toml", 2.561, 0.4311},
        Case{"textbook-2250hp.toml", 3.192, 0.3295},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const Preset preset = Load(c.file);
        const Characteristic characteristic = AnalyseCharacteristic(preset.p, preset.file.input);
        EXPECT_NEAR(characteristic.Me_max, c.Me_max, 3e-4 * c.Me_max);
        EXPECT_NEAR(characteristic.Me_start, c.Me_start, 3e-4 * c.Me_start);
        EXPECT_EQ(preset.p.Mc, 0);
        EXPECT_EQ(preset.file.input.Text5, "0");
        EXPECT_EQ(preset.file.input.Text1[17], "1800");
        EXPECT_GT(preset.p.T1, preset.p.Tmax);
        ASSERT_TRUE(characteristic.operating_point);
        EXPECT_EQ(characteristic.operating_point->slip, 0);
        EXPECT_TRUE(characteristic.starts);
    }
}

// Catches a fan-load preset that is not the machine of the fan-load checks.
TEST(Presets, FanLoadPresetSettlesAtItsOperatingSpeed) {
    const Preset preset = Load("fan-load.toml");
    EXPECT_EQ(preset.p.options.load, LoadKind::Fan);
    EXPECT_EQ(preset.p.options.M0, 0);
    EXPECT_GT(preset.p.T1, preset.p.Tmax);
    const Characteristic c = AnalyseCharacteristic(preset.p, preset.file.input);
    ASSERT_TRUE(c.operating_point);
    EXPECT_NEAR(1 - c.operating_point->slip, 0.9603, 0.0002);

    // The run of the preset settles exactly there: the closed form with the fan load line and
    // the integrated equations agree to 1e-5.
    double speed = 0;
    ObserverFunction watch([&](const StepView &step) {
        speed = StepSpeed(CoordinateSystem(preset.file.input), step.Y);
        return true;
    });
    MotorState motor;
    Simulate(preset.p, CoordinateSystem(preset.file.input), PrepareRun(preset.file.input, preset.p),
             motor.Variables(), watch);
    EXPECT_NEAR(speed, 1 - c.operating_point->slip, 1e-5);
}

// The speed of every step of the preset's run.
std::vector<double> Speeds(const Preset &preset) {
    std::vector<double> speeds;
    ObserverFunction watch([&](const StepView &step) {
        speeds.push_back(StepSpeed(CoordinateSystem(preset.file.input), step.Y));
        return true;
    });
    MotorState motor;
    Simulate(preset.p, CoordinateSystem(preset.file.input), PrepareRun(preset.file.input, preset.p),
             motor.Variables(), watch);
    return speeds;
}

// Catches a large double-cage preset that is not the catalogue motor it stands for (starting
// torque 1,0 and breakdown torque 2,4 of the rated 0,846, starting current 5,8, all per unit
// of the rated apparent power) or does not start its pump within the run.
TEST(Presets, LargeDoubleCageMotorHasItsCatalogueTorquesAndStarts) {
    const Preset preset = Load("large-double-cage.toml");
    EXPECT_EQ(preset.p.options.rotor, RotorKind::Double);
    EXPECT_GT(preset.p.cage2.Rf2, preset.p.Rf) << "the outer cage is the starting cage";
    EXPECT_LT(preset.p.cage2.Xsf2, preset.p.Xsf);
    const Characteristic c = AnalyseCharacteristic(preset.p, preset.file.input);
    EXPECT_NEAR(c.Me_start, 0.846, 0.005);
    EXPECT_NEAR(c.Me_max, 2.4 * 0.846, 0.005);
    EXPECT_NEAR(c.Is_start, 5.8, 0.01);
    ASSERT_TRUE(c.operating_point);
    EXPECT_TRUE(c.starts);
    EXPECT_NEAR(Speeds(preset).back(), 1 - c.operating_point->slip, 1e-4);
}

// Catches a pump preset whose curve is not a pump's with a static head, or whose study does
// not show what it is for: from the steady state the motor is off the supply for 0,5 s
// (157 rad), slows down, and self-starts back to its operating speed.
TEST(Presets, PumpWithStaticHeadSelfStartsAfterTheTransfer) {
    const Preset preset = Load("pump-static-head.toml");
    EXPECT_EQ(preset.p.options.load, LoadKind::Table);
    EXPECT_EQ(preset.file.input.start, StartKind::Steady);
    EXPECT_EQ(preset.p.options.interruption, InterruptionKind::Open);
    EXPECT_EQ(preset.p.T2 - preset.p.T1, 157);
    const LoadTable &curve = preset.p.options.loadTable;
    EXPECT_GT(curve.front().torque, curve[1].torque) << "breakaway friction";
    const std::optional<double> operating = OperatingSpeed(preset.p, preset.file.input);
    ASSERT_TRUE(operating);
    const std::vector<double> speeds = Speeds(preset);
    EXPECT_NEAR(speeds.front(), *operating, 1e-4);
    EXPECT_LT(*std::min_element(speeds.begin(), speeds.end()), 0.8);
    EXPECT_NEAR(speeds.back(), *operating, 1e-4);
}

} // namespace
