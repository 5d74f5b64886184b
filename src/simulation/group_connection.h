// How the bus and each group's motors are connected at one time. The bus equations read these
// states; they change only between steps, where a switching controller decides them from the
// time and the state the last step left (group_switching.h) and the group's system carries the
// change out, flux impulses included (motor_group.cpp).
#pragma once

#include "state_vector.h"

#include <cmath>
#include <vector>

// A member's path from the bus to its stator: an ideal ratio, then a series R + jX on the
// motor's side (system per unit, for the whole current of the member's motors), or the stator
// open. Its terminal voltage is u = ratio·v − R·i − X·(di/dτ + G), i = c·is its current on the
// system base; the bus sees currentRatio·i. An ideal transformer's currentRatio is its ratio (its
// power passes through); a voltage controller's (a soft starter's thyristors) is 1, its line
// current being the motor's.
// The stage of a member's starting device the connection belongs to (None: no device acting).
enum class DeviceStage { None, Reactor, Tap, Transition, Star, OpenTransition, Ramp, Bypassed };

struct MemberConnection {
    bool closed = true;
    double ratio = 1, currentRatio = 1;
    double R = 0, X = 0;
    DeviceStage stage = DeviceStage::None;

    // Straight on the bus: the equations take today's shortest path for it.
    bool Direct() const { return closed && ratio == 1 && currentRatio == 1 && R == 0 && X == 0; }
    bool operator==(const MemberConnection &) const = default;
};

// The source behind the bus: its breaker, its EMF's amplitude and angle (added to the run's
// phase), and its R + jX (system per unit).
struct SourceConnection {
    bool closed = true;
    double E = 1, angle = 0;
    double R = 0, X = 0;
    bool operator==(const SourceConnection &) const = default;
};

// What a transfer of the bus onto its reserve did (bus_transfer.h), for the reports: the rule
// that closed the reserve's breaker, when it was commanded and closed, and the bus at the closing
// (|v|, its angle to the reserve's EMF in radians, its frequency, the resultant volts per hertz).
enum class TransferClosing { None, Fixed, Fast, InPhase, Residual, Backup };
struct TransferRecord {
    TransferClosing by = TransferClosing::None;
    double lossTime = NAN, commandTime = NAN, closeTime = NAN;
    double U = NAN, angle = NAN, f = NAN, vHz = NAN;
    // The fast transfer's judgement at its command (NaN: not tried): the angle and V/Hz seen.
    double fastAngle = NAN, fastVHz = NAN;
    // The in-phase transfer gave up as the residual voltage fell below its minimum.
    bool inPhaseGaveUp = false;
    bool operator==(const TransferRecord &) const = default;
};

struct GroupConnections {
    SourceConnection source;
    std::vector<MemberConnection> members;
    // When undervoltage protection first opened each member (NaN: never), for the reports.
    std::vector<double> tripTime;
    TransferRecord transfer;
};

struct MotorGroup;

// What a controller decides from: the time the next step starts at, the state the last step
// left, the bus voltage and each member's terminal voltage of its last evaluation (zero before
// the first step), and the connections the last step ran with.
struct SwitchingMoment {
    double t;
    bool first; // before the first step
    const MotorGroup &group;
    const std::vector<StateVector> &memberY;
    double vA, vB;
    const std::vector<double> &uA, &uB; // each member's terminal voltage
    const GroupConnections &now;

    double U(std::size_t k) const { return std::hypot(uA[k], uB[k]); }
};

// One rule that switches: the supply's interruption, undervoltage protection, a group's start,
// stop and restart, a starting device's stages, a transfer of the bus. Each edits `next`, which
// starts as the connections now and holds the earlier controllers' decisions, so later rules
// see them (a restart sees a trip).
class SwitchingController {
public:
    virtual ~SwitchingController() = default;
    virtual void Decide(const SwitchingMoment &moment, GroupConnections &next) = 0;
};
