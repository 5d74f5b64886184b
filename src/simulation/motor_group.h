// Motors on one bus behind a source impedance: each group's motors are the single motor's
// equations with the supply replaced by the bus voltage v, and v follows from the network.
// Per unit on the system base S_sys: group k's currents count c_k = n_k·S_k / S_sys times its
// own per-unit current, the source current is i = Σ c_k·is_k. With the breaker closed,
// e − v = R·i + X·(di/dτ + G) (G = 0 in А, В, J·i in U,V, J the quarter turn); with it open,
// i = 0 and v is the group's residual voltage. One motor with R = X = 0 is the single-motor run.
// Each member reaches the bus through its own connection (group_connection.h): an ideal ratio
// and a series impedance, or its stator open; the connections change only between steps, as
// the switching controllers decide (group_switching.h).
#pragma once

#include "group_connection.h"
#include "motor_equations.h"
#include "motor_step_view.h"
#include "parameter_set.h"
#include "state_vector.h"
#include "step_loop.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The components of one motor in the group's state: Y(8k + 1) … Y(8k + 8) for motor k = 0, 1, …
inline constexpr int GroupMotorComponents = DoubleCageComponents;
using GroupState = std::vector<double>; // numbered from 1, like a motor's

// A starting device: the connection's stages from each switching on of the group's motors
// until the bypass (group_switching.h). Reactances on the system base for the group's whole
// current; times in radians.
enum class StartingDeviceKind { Direct, Reactor, Autotransformer, StarDelta, Soft };
struct StartingDevice {
    StartingDeviceKind kind = StartingDeviceKind::Direct;
    double X = 0;          // the reactor's, or the autotransformer's upper winding's
    double tap = 1;        // the autotransformer's ratio
    double transition = 0; // the autotransformer's closed, the star-delta's open transition
    double U0 = 1, ramp = 0; // the soft starter's voltage ramp from U0 to 1
    double Ilim = HUGE_VAL;  // its current limit, in the motor's own per unit
    // The bypass: at this share of synchronous speed or this time after switching on,
    // whichever comes first (NaN: not by it).
    double bypassSpeed = NAN, bypassAt = NAN;
};

struct GroupMember {
    std::string name;
    ParameterSet p;      // per unit on the member's own base
    int count = 1;       // identical motors
    double share = 1;    // c_k = count·S_k / S_sys
    StateVector start{}; // its state at t = 0
    // Undervoltage protection: disconnected for the rest of the run once the bus voltage has
    // stayed below tripBelow (per unit) for tripAfter (rad). tripBelow 0: no protection.
    double tripBelow = 0, tripAfter = 0;
    // Switched on from standstill at startAt (0: running from the run's start as `start` says);
    // its stator opened at stopAt; switched back on restartAfter after T2 when tripped or
    // stopped by then. NaN: never. Times in radians, each at the step nearest it.
    double startAt = 0, stopAt = NAN, restartAfter = NAN;
    // The series impedance between the bus and its motors (a cable, a unit transformer), on
    // the system base for the group's whole current.
    double feederR = 0, feederX = 0;
    StartingDevice device;
};

// The supply behind the bus: EMF amplitude E at the run's phase, behind R + jX (system base).
struct BusSource {
    double E = 1, R = 0, X = 0;
};

struct MotorGroup;
// Makes one run's controller: a controller keeps its own state (a protection's count, a
// device's stage) for the run it was made for.
using SwitchingFactory = std::function<std::unique_ptr<SwitchingController>(const MotorGroup &)>;

struct MotorGroup {
    std::vector<GroupMember> members;
    BusSource source;
    Coordinates cs = Coordinates::AB;
    // The run's fields as one motor's parameter set reads them: h, Tmax, T1, T2, G0 and the
    // interruption (open: the breaker opens; short: e drops to Ud·e with the breaker closed).
    ParameterSet run;
    // Each member's connection at t = 0, before any controller has switched; empty: each
    // member behind its feeder (straight on the bus without one).
    std::vector<MemberConnection> initial;
    // Controllers consulted after the supply's interruption and the undervoltage protection,
    // in this order, each seeing the decisions of those before it.
    std::vector<SwitchingFactory> switching;
};

// The bus and the motors after a step: v of the step's last evaluation, each member's torque
// and terminal voltage (uA, uB) of its last evaluation, the connections the step ran with, and
// whether the breaker was open during the step.
struct GroupStepView {
    double t;
    const GroupState &Y;
    double vA, vB;
    const std::vector<double> &Me;
    bool open;
    const std::vector<double> &tripTime; // when each member was tripped; NaN: connected
    double start;                        // the time the step started at
    const MotorGroup &group;
    const std::vector<StateVector> &memberY; // each member's state, as a motor's
    const GroupConnections &connections;
    const std::vector<double> &uA, &uB;

    // Whether member k's stator was on the supply during the step: its own switch and the
    // breaker closed.
    bool Connected(std::size_t k) const { return !open && connections.members[k].closed; }

    // Member k's step as a lone motor's is seen (MotorStepView), so that the watches that judge
    // a motor judge it: its own parameter set and state, and at its terminals its terminal
    // voltage while its stator is closed (the bus's residual voltage, through its connection,
    // while the breaker is open), once opened the voltage its own decaying rotor flux induces,
    // as a lone motor's open stator.
    MotorStepView Member(std::size_t k) const;
};

// Member k's state at t = 0: its `start`, or standstill with no flux when it is switched on
// later.
StateVector InitialMemberState(const MotorGroup &g, std::size_t k);

// The state of member k at the end of a step, as a motor's state vector.
StateVector MemberState(const GroupState &Y, std::size_t k);

// The stator current of member k on one axis (1, 2), in its own per unit.
double MemberStatorCurrent(const MotorGroup &g, const GroupState &Y, std::size_t k, int axis);

// Runs the group through the one step loop (step_loop.h) from t = 0 while t has not passed
// Tmax, calling `observe` after every step (false stops the run) and polling `progress` as a
// lone motor's run does. Throws RunFailure (MotorEquations) when a quantity stops being finite.
IntegrationOutcome SimulateGroup(const MotorGroup &group,
                                 const std::function<bool(const GroupStepView &)> &observe,
                                 const ProgressCallback &progress = {});
