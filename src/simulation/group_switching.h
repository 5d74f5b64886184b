// The switching rules every group run has: the supply's interruption between T1 and T2 (the
// source's breaker open, or its EMF at the dip level) and each member's undervoltage
// protection. Further rules (a group's start and stop, its starting device, a transfer of the
// bus) are controllers of the same kind, consulted after them.
#pragma once

#include "group_connection.h"

#include <vector>

struct MotorGroup;
struct GroupMember;

// The source through the run's interruption: an open-circuit interruption opens its breaker for
// the steps that start in T1..T2; otherwise its EMF is E at the supply's level (Ud within the
// interruption, 1 outside), the breaker closed. It acts only where its own decision changes
// (before the first step, at T1, after T2), so that a later controller's switching of the
// source (a transfer onto a reserve) holds until the interruption's next edge.
class SupplyInterruption : public SwitchingController {
public:
    void Decide(const SwitchingMoment &moment, GroupConnections &next) override;

private:
    bool decided_ = false, closed_ = true;
    double level_ = 1;
};

// Each member's own times (GroupMember): switched on at startAt (from standstill, its state at
// t = 0), its stator opened at stopAt, switched back on restartAfter after T2 if its stator is
// open by then (tripped or stopped) from the speed and rotor fluxes it has. Each acts once, at
// the first step that starts no earlier than half a step before its time: the step nearest it.
class MemberSchedule : public SwitchingController {
public:
    explicit MemberSchedule(std::size_t members) : done_(members) {}
    void Decide(const SwitchingMoment &moment, GroupConnections &next) override;

private:
    struct Done {
        bool started = false, stopped = false, restarted = false;
    };
    std::vector<Done> done_;
};

// A member whose bus voltage has stayed below its trip level for its trip delay has its stator
// opened, its first trip time recorded. The voltage is the bus's of the last step's last
// evaluation; each step below the level counts h, one above starts the count again.
class UndervoltageProtection : public SwitchingController {
public:
    explicit UndervoltageProtection(std::size_t members) : below_(members, 0.0) {}
    void Decide(const SwitchingMoment &moment, GroupConnections &next) override;

private:
    std::vector<double> below_; // time spent below the trip level
};

// Each member's starting device through its stages. It engages when the member's stator is
// switched on with the motor at a standstill at t = 0, at its start_at or at a restart: the
// connection of its first stage (a reactor in series, the autotransformer's tap, star, the
// soft starter's ramp). The bypass comes at the bypass speed or the bypass time after switching
// on, whichever first; the autotransformer passes through its closed transition (the upper
// winding in series as a reactance), star-delta through its open one (the stator open), for the
// transition time, before the motor is straight on its feeder. Opened by anything else (a trip,
// a stop), the device drops out and engages again at the next switching on.
//
// The soft starter's voltage control: the ratio rises from U0 at the ramp's pace, (1 − U0)/ramp
// per radian, to 1. Once the first cycle (2π) is over, a step whose stator current has reached
// the limit holds the ratio instead, at a·Ilim/|is|: the ratio that puts the current at the
// limit at the motor's present impedance (the current being linear in the voltage at a given
// speed); the ramp then resumes from there at its pace. Within the first cycle the starting
// transient's offset is let through.
class StartingDevices : public SwitchingController {
public:
    explicit StartingDevices(const MotorGroup &g);
    void Decide(const SwitchingMoment &moment, GroupConnections &next) override;

private:
    struct Progress {
        bool engaged = false;
        double on = 0;         // when it was switched on
        double stageStart = 0; // when the stage began
    };
    void Engage(const SwitchingMoment &moment, std::size_t k, MemberConnection &next);
    void Advance(const SwitchingMoment &moment, std::size_t k, MemberConnection &next);
    std::vector<Progress> progress_;
};

// Member k's connection in a stage of its device, behind its feeder (referred through the
// stage's ratio); `ratio` is the soft starter's of the step.
MemberConnection StageConnection(const GroupMember &m, DeviceStage stage, double ratio = 1);
