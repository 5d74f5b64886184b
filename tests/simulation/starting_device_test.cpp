#include "group_fixture.h"
#include "group_switching.h"
#include "step_quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

// A motor started from standstill in the designed run's time (no interruption within it).
InputState Standstill(bool uv) {
    InputState in;
    in.SelectCoordinates(uv);
    in.Text2 = "60";
    in.Text1[7] = "1000";
    in.Text1[8] = "1001";
    return in;
}

MotorGroup WithDevice(const InputState &in, const StartingDevice &device,
                      BusSource source = {1, 0.01, 0.1}) {
    MotorGroup g = GroupOf({{in, 0.6}}, in, source);
    g.members[0].device = device;
    return g;
}

// Catches a device that is not what it degenerates to: a reactor of no reactance, a soft
// starter from full voltage and a star-delta switched to delta at once start as direct-on-line,
// to 1e-12, in both axes.
TEST(StartingDevice, DegenerateDevicesAreDirectOnLine) {
    for (bool uv : {false, true}) {
        const InputState in = Standstill(uv);
        const Trace direct = GroupTrace(GroupOf({{in, 0.6}}, in, {1, 0.01, 0.1}), 0);
        StartingDevice reactor{StartingDeviceKind::Reactor};
        reactor.bypassSpeed = 0.9;
        StartingDevice soft{StartingDeviceKind::Soft};
        soft.ramp = 20;
        soft.bypassSpeed = 0.95;
        StartingDevice starDelta{StartingDeviceKind::StarDelta};
        starDelta.bypassAt = 0;
        for (const StartingDevice &d : {reactor, soft, starDelta}) {
            SCOPED_TRACE(std::string(uv ? "U,V " : "А, В ") + std::to_string(int(d.kind)));
            ExpectSame(GroupTrace(WithDevice(in, d), 0), direct, 1e-12);
        }
    }
}

// Catches a tap that is not an ideal ratio: on its tap a (never bypassed within the run) on a
// stiff bus, the motor runs as on a source of EMF a·E, to 1e-10.
TEST(StartingDevice, AnAutotransformersTapIsTheSourceAtItsRatio) {
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "U,V" : "А, В");
        const InputState in = Standstill(uv);
        StartingDevice tap{StartingDeviceKind::Autotransformer};
        tap.tap = 0.65;
        tap.bypassAt = 1e6;
        ExpectSame(GroupTrace(WithDevice(in, tap, {}), 0),
                   GroupTrace(GroupOf({{in, 0.6}}, in, {0.65, 0, 0}), 0), 1e-10);
    }
}

// The line current's amplitude of member 0 at the end of the run (its stator current through
// the connection's current ratio), with the rotor held still.
double LockedLineCurrent(const StartingDevice &device) {
    InputState in = Standstill(true);
    in.Text1[5] = "1e20"; // Hj: the rotor never turns
    in.Text1[13] = "60";
    const MotorGroup g = WithDevice(in, device, {});
    double line = 0;
    SimulateGroup(g, [&](const GroupStepView &step) {
        line = step.connections.members[0].currentRatio *
               StatorCurrentAmplitude(g.members[0].p, step.memberY[0]);
        return true;
    });
    return line;
}

// Catches a star connection that is not 1/√3 of the line voltage with the line current through
// the same ratio: locked, star draws a third of direct-on-line's line current, to 1e-6.
TEST(StartingDevice, StarDrawsAThirdOfTheDirectLineCurrent) {
    StartingDevice star{StartingDeviceKind::StarDelta};
    star.bypassAt = 1e6;
    const double direct = LockedLineCurrent({});
    EXPECT_NEAR(LockedLineCurrent(star), direct / 3, 1e-6 * direct);
}

// Catches a current limit that does not hold the current: after the first cycle the soft
// starter's stator current stays within its limit (to the one step's change the control rule
// lets through, 1 %), while the motor runs up and is bypassed; and it does hold it there (the
// current reaches the limit).
TEST(StartingDevice, TheSoftStartersCurrentStaysWithinItsLimit) {
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "U,V" : "А, В");
        InputState in = Standstill(uv);
        in.Text1[13] = "400";
        in.Text1[5] = "20"; // Hj: a start within the run
        StartingDevice soft{StartingDeviceKind::Soft};
        soft.U0 = 0.3;
        soft.ramp = 100;
        soft.Ilim = 3.8;
        soft.bypassSpeed = 0.95;
        const MotorGroup g = WithDevice(in, soft);

        double highest = 0, speed = 0;
        bool bypassed = false;
        SimulateGroup(g, [&](const GroupStepView &step) {
            const double Is = StatorCurrentAmplitude(g.members[0].p, step.memberY[0]);
            const DeviceStage stage = step.connections.members[0].stage;
            if (step.start >= 2 * std::numbers::pi && stage == DeviceStage::Ramp)
                highest = std::max(highest, Is);
            bypassed = bypassed || stage == DeviceStage::Bypassed;
            speed = StepSpeed(g.cs, step.memberY[0]);
            return true;
        });
        EXPECT_LE(highest, 3.8 * 1.01);
        EXPECT_GE(highest, 3.8 * 0.99);
        EXPECT_TRUE(bypassed);
        EXPECT_GT(speed, 0.95);
    }
}

} // namespace
