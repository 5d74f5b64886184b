#include "load_torque.h"
#include "parameter_set.h"
#include "run_failure.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

bool Contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// Catches an option word that does not read back as its kind, or a stray word taken as one.
TEST(ModelOptions, WordsReadBackAndNothingElseIsAWord) {
    for (InterruptionKind kind : {InterruptionKind::Short, InterruptionKind::Open})
        EXPECT_EQ(InterruptionFromWord(InterruptionWord(kind)), kind);
    for (LoadKind kind : {LoadKind::Constant, LoadKind::Fan})
        EXPECT_EQ(LoadFromWord(LoadWord(kind)), kind);
    EXPECT_EQ(InterruptionWord(InputState{}.interruption), "short");
    EXPECT_EQ(LoadWord(InputState{}.load), "constant");
    for (const char *stray : {"", "Short", "OPEN", "fan", " short", "constant"})
        EXPECT_FALSE(InterruptionFromWord(stray)) << stray;
    for (const char *stray : {"", "Fan", "const", "short", "fan "})
        EXPECT_FALSE(LoadFromWord(stray)) << stray;
}

// Catches an option read without the field conversion (single precision, either separator)
// or a default that is not the designed model.
TEST(ModelOptions, ReadLikeFieldsAfterTheParameterSet) {
    ParameterSet p = ReadParameters(InputState{});
    EXPECT_EQ(p.options.interruption, InterruptionKind::Short);
    EXPECT_EQ(p.options.Ud, 0);
    EXPECT_EQ(p.options.load, LoadKind::Constant);
    EXPECT_EQ(p.options.M0, 0);

    InputState in;
    in.Ud = "0,7";
    in.load = LoadKind::Fan;
    in.M0 = " 0.1 ";
    ReadModelOptions(in, p);
    EXPECT_EQ(p.options.Ud, static_cast<double>(0.7f));
    EXPECT_EQ(p.options.load, LoadKind::Fan);
    EXPECT_EQ(p.options.M0, static_cast<double>(0.1f));

    in = InputState{};
    in.interruption = InterruptionKind::Open;
    in.Ud = "0,0"; // zero in any spelling is no dip level
    ReadModelOptions(in, p);
    EXPECT_EQ(p.options.interruption, InterruptionKind::Open);
}

// Catches a bad option value that passes, or a message that does not say which option and
// what was typed; a failed read keeps the options it had.
TEST(ModelOptions, BadValuesNameTheOptionAndItsText) {
    struct Case {
        InterruptionKind interruption;
        const char *Ud;
        const char *M0;
        const char *caption, *text, *says;
    };
    const std::array cases = {
        Case{InterruptionKind::Short, "-0,5", "0", "(Ud)", "«-0,5»", "отрицательным"},
        Case{InterruptionKind::Short, "abc", "0", "(Ud)", "«abc»", "не является числом"},
        Case{InterruptionKind::Short, "", "0", "(Ud)", "«напряжение", "не заполнено"},
        Case{InterruptionKind::Short, "1e40", "0", "(Ud)", "«1e40»", "вне допустимого"},
        Case{InterruptionKind::Open, "0,5", "0", "(Ud)", "«0,5»", "«open»"},
        Case{InterruptionKind::Short, "0", "x", "(M0)", "«x»", "не является числом"},
        Case{InterruptionKind::Short, "0", "", "(M0)", "«момент", "не заполнено"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Ud) + " / " + c.M0);
        InputState in;
        in.interruption = c.interruption;
        in.Ud = c.Ud;
        in.M0 = c.M0;
        ParameterSet p;
        p.options.M0 = 42;
        try {
            ReadModelOptions(in, p);
            ADD_FAILURE() << "read without a failure";
        } catch (const RunFailure &f) {
            EXPECT_EQ(f.kind(), FailureKind::Input);
            const std::string text = f.what();
            EXPECT_TRUE(Contains(text, c.caption)) << text;
            EXPECT_TRUE(Contains(text, c.text)) << text;
            EXPECT_TRUE(Contains(text, c.says)) << text;
        }
        EXPECT_EQ(p.options.M0, 42);
        EXPECT_EQ(p.options.interruption, InterruptionKind::Short);
    }
}

// Catches a fan load that is not M0 at standstill and Mc at synchronous speed, or one that
// depends on the direction of rotation; the constant load ignores M0 and the speed; a table
// load is linear between its points and constant beyond its ends, and ignores Mc.
TEST(LoadTorque, ConstantFanAndTableMagnitudes) {
    ParameterSet p;
    p.Mc = 0.75;
    p.options.M0 = 0.25;
    p.options.loadTable = {{0, 0.5}, {0.5, 0.25}, {1, 1}, {1.5, 2}};
    struct Case {
        LoadKind load;
        double speed, magnitude;
    };
    constexpr std::array cases = {
        Case{LoadKind::Constant, 0, 0.75},   Case{LoadKind::Constant, 0.5, 0.75},
        Case{LoadKind::Constant, -2, 0.75},  Case{LoadKind::Fan, 0, 0.25},
        Case{LoadKind::Fan, 1, 0.75},        Case{LoadKind::Fan, 0.5, 0.375},
        Case{LoadKind::Fan, -0.5, 0.375},    Case{LoadKind::Fan, 2, 2.25},
        Case{LoadKind::Table, 0, 0.5},       Case{LoadKind::Table, 0.25, 0.375},
        Case{LoadKind::Table, 0.5, 0.25},    Case{LoadKind::Table, 0.75, 0.625},
        Case{LoadKind::Table, 1, 1},         Case{LoadKind::Table, 1.25, 1.5},
        Case{LoadKind::Table, 1.5, 2},       Case{LoadKind::Table, 7, 2},
        Case{LoadKind::Table, -0.75, 0.625},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << LoadWord(c.load) << " at " << c.speed);
        p.options.load = c.load;
        EXPECT_EQ(LoadTorqueMagnitude(p, c.speed), c.magnitude);
    }
}

} // namespace
