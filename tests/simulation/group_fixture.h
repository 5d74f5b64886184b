// Groups built from the single motor's inputs, and the traces their runs are compared by.
#pragma once

#include "integration.h"
#include "motor_group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

// Speed (state component 5) and torque of one motor, one entry per step in step order, so two runs
// can be compared index by index.
struct Trace {
    std::vector<double> speed, Me;
};

// The bus takes its coordinates and run parameters from `run`, while each member reads its own
// inputs and starts from its own prepared state vector.
inline MotorGroup GroupOf(const std::vector<std::pair<InputState, double>> &members,
                          const InputState &run, BusSource source = {}) {
    MotorGroup g;
    g.cs = CoordinateSystem(run);
    g.run = ReadParameters(run);
    g.source = source;
    for (const auto &[in, share] : members) {
        GroupMember m;
        m.p = ReadParameters(in);
        m.share = share;
        m.start = PrepareRun(in, m.p).Y;
        g.members.push_back(m);
    }
    return g;
}

inline Trace GroupTrace(const MotorGroup &g, std::size_t member) {
    Trace trace;
    // The observer always returns true, so the whole run is recorded.
    SimulateGroup(g, [&](const GroupStepView &step) {
        trace.speed.push_back(MemberState(step.Y, member)[5]);
        trace.Me.push_back(step.Me[member]);
        return true;
    });
    return trace;
}

// Runs the lone motor on its own inputs, giving a trace that lines up step for step with a group
// trace.
inline Trace MotorTrace(const InputState &in) {
    const ParameterSet p = ReadParameters(in);
    Trace trace;
    ObserverFunction keep([&](const StepView &step) {
        trace.speed.push_back(step.Y[5]);
        trace.Me.push_back(step.Me);
        return true;
    });
    MotorState motor;
    Simulate(p, CoordinateSystem(in), PrepareRun(in, p), motor.Variables(), keep);
    return trace;
}

inline void ExpectSame(const Trace &a, const Trace &b, double tolerance) {
    // ASSERT stops at a size mismatch, so the loop never reads past the shorter trace.
    ASSERT_EQ(a.speed.size(), b.speed.size());
    for (std::size_t i = 0; i < a.speed.size(); ++i) {
        // The bound is relative above 1 and absolute below it: with tolerance 1e-10, b = 0 allows
        // 1e-10 and b = 3 allows 4e-10.
        ASSERT_NEAR(a.speed[i], b.speed[i], tolerance * (1 + std::abs(b.speed[i]))) << "step " << i;
        ASSERT_NEAR(a.Me[i], b.Me[i], tolerance * (1 + std::abs(b.Me[i]))) << "step " << i;
    }
}
