#include "integration.h"
#include "load_table.h"
#include "parameter_set.h"
#include "run_failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Catches a list of points taken as a load curve although it cannot describe one, or a good
// curve refused; the fault names the point where it is seen.
TEST(LoadTable, WhatIsNoLoadCurve) {
    using enum LoadTableFault;
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    struct Case {
        const char *what;
        LoadTable table;
        std::optional<LoadTableFaultAt> fault;
    };
    const std::vector<Case> cases = {
        {"two points", {{0, 0.3}, {1, 0.8}}, std::nullopt},
        {"beyond synchronous speed", {{0, 0.3}, {0.5, 0.2}, {1.3, 1}}, std::nullopt},
        {"negative torque kept", {{0, -0.1}, {1, 0.8}}, std::nullopt},
        {"empty", {}, LoadTableFaultAt{TooFew, 0}},
        {"one point", {{0, 0.3}}, LoadTableFaultAt{TooFew, 0}},
        {"from 0.1", {{0.1, 0.3}, {1, 0.8}}, LoadTableFaultAt{NotFromZero, 0}},
        {"to 0.99", {{0, 0.3}, {0.99, 0.8}}, LoadTableFaultAt{NotToOne, 1}},
        {"speed repeated",
         {{0, 0.3}, {0.5, 0.4}, {0.5, 0.5}, {1, 1}},
         LoadTableFaultAt{NotIncreasing, 2}},
        {"speed falling",
         {{0, 0.3}, {0.6, 0.4}, {0.5, 0.5}, {1, 1}},
         LoadTableFaultAt{NotIncreasing, 2}},
        {"torque infinite", {{0, 0.3}, {1, inf}}, LoadTableFaultAt{NotFinite, 1}},
        {"speed not a number", {{0, 0.3}, {nan, 0.4}, {1, 1}}, LoadTableFaultAt{NotFinite, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckLoadTable(c.table), c.fault) << c.what;

    LoadTable longest;
    for (std::size_t i = 0; i < LoadTableMaxRows; ++i)
        longest.push_back({static_cast<double>(i) / (LoadTableMaxRows - 1), 0.5});
    EXPECT_EQ(CheckLoadTable(longest), std::nullopt);
    longest.push_back({2, 0.5});
    EXPECT_EQ(CheckLoadTable(longest), (LoadTableFaultAt{TooMany, LoadTableMaxRows}));
}

// Catches equations that take the load from Mc, not from the table: a flat table of 0,6 with
// Mc = 0,15 runs step for step, bit for bit, as the constant load Mc = 0,6, in both axes. (The
// fields are read in single precision, the table's numbers are not: the table holds 0,6 as
// the field gives it.)
TEST(LoadTable, AFlatTableRunsAsTheConstantLoad) {
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "U,V" : "А, В");
        InputState constant;
        constant.SelectCoordinates(uv);
        constant.Text1[9] = "0,6";
        InputState table = constant;
        table.Text1[9] = "0,15";
        table.load = LoadKind::Table;
        constexpr double Mc = 0.6f;
        table.loadTable = {{0, Mc}, {0.4, Mc}, {1, Mc}};
        std::vector<std::pair<double, double>> a, b;
        for (auto [in, out] : {std::pair{&constant, &a}, std::pair{&table, &b}}) {
            const ParameterSet p = ReadParameters(*in);
            ObserverFunction keep([out = out](const StepView &step) {
                out->emplace_back(step.Y[5], step.Me);
                return true;
            });
            MotorState motor;
            Simulate(p, CoordinateSystem(*in), PrepareRun(*in, p), motor.Variables(), keep);
        }
        EXPECT_EQ(a, b);
    }
}

// Catches a table load that reaches the equations unchecked: a missing or broken table fails
// the reading, naming load_table and the point; another load keeps a broken table unread.
TEST(LoadTable, ARunChecksTheTable) {
    struct Case {
        LoadKind load;
        LoadTable table;
        const char *says; // empty: reads
    };
    const std::vector<Case> cases = {
        {LoadKind::Table, {}, "таблица нагрузки не задана"},
        {LoadKind::Table, {{0, 0.2}, {0.5, 0.3}, {0.4, 0.4}, {1, 1}}, "точка 3: скорость 0.4"},
        {LoadKind::Table, {{0, 0.2}, {1, 0.5}}, ""},
        {LoadKind::Fan, {{0, 0.2}, {0.5, 0.3}, {0.4, 0.4}}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        InputState in;
        in.load = c.load;
        in.loadTable = c.table;
        if (*c.says == '\0') {
            EXPECT_NO_THROW(ReadParameters(in));
            continue;
        }
        try {
            ReadParameters(in);
            ADD_FAILURE() << "read";
        } catch (const RunFailure &failure) {
            EXPECT_EQ(failure.keys(), std::vector<std::string>{"load_table"});
            EXPECT_NE(std::string(failure.what()).find(c.says), std::string::npos)
                << failure.what();
        }
    }
}

} // namespace
