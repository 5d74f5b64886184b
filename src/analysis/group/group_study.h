// The self-start study of a motor group: the group file turned into the bus equations' inputs,
// one run of it, and what an engineer reads from it (each group's recovery, the bus's residual
// voltage at reclosing and the transfer criteria).
#pragma once

#include "bus_transfer.h"
#include "group_file.h"
#include "motor_group.h"
#include "studies/self_start.h"
#include "thermal_rating.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct GroupStudy {
    MotorGroup group;
    std::vector<std::string> names;
    std::vector<int> counts;
    double Un_V = 0, S_sys_kVA = 0;
    InputState runFields; // the run's fields as typed, for the messages that quote them
    std::string path;     // the group file, for the messages that name it
    // Each group's speed in the section's steady state on the bus: its start and its recovery
    // are judged against it. None for a group with no operating point there.
    std::vector<std::optional<double>> operatingSpeeds;
    // One motor's base current of each group, А: its currents in per unit times this.
    std::vector<double> baseCurrentA;
    // Each group's rotor rating from its data sheet, and its bases when its catalogue gives
    // them (the heat in joules).
    std::vector<ThermalRating> ratings;
    std::vector<std::optional<Bases>> bases;
    // The heat counts the steps that start at this time or later: a search's probe counts its
    // re-acceleration's from T1; a run counts all.
    double heatFrom = -HUGE_VAL;
    // The transfer onto the reserve once the main supply is lost; none: the supply returns at T2.
    std::optional<BusTransferSettings> transfer;
};

// The group of the file, with the run's fields the command line typed (`typed`, keys as the
// options name them) over the bus's. Throws RunFailure (Input) naming the file, the group and
// the key at fault.
GroupStudy BuildGroupStudy(const GroupFile &file, const InputState &options,
                           const std::vector<std::string> &typed);

// A group as its motor's watch judged it (motor_watch.h): the rule that judges a lone motor.
struct GroupMemberOutcome {
    std::string name;
    int count = 1;
    double speedBefore = 0;
    // Over the steps that start at T1 or later; the speed before when none does.
    double minSpeed = 0;
    // Whether it had reached 95 % of its operating speed before T1: one that had not is not
    // judged (it has nothing to recover).
    bool startedBeforeT1 = false;
    bool recovered = false;
    std::optional<double> recoveryTime; // from T2, no later than the time allowed
    std::optional<double> tripTime;     // from 0, when undervoltage protection tripped it
    std::optional<double> startTime;    // to 95 % of its operating speed, from 0
    double peakMeAfterReclosing = 0, peakIsAfterReclosing = 0; // in its own per unit
    ThermalVerdict thermal; // one motor's windings' heat over the run, against its capacity
    // With a transfer: the peaks of |Me| and of the stator current over the first two cycles
    // after the reserve's closing, and their references, the first peak of |Me| of a three-phase
    // short at its terminals from its state at t = 0 and its starting current (own per unit).
    double MePeakAfterClose = 0, IsPeakAfterClose = 0, MePeakShort = 0, IsStart = 0;

    // Judged: started before T1 and still on the bus.
    bool Judged() const { return startedBeforeT1 && !tripTime; }
};

// A device's stage while a group started: from the step it began with to the one it ended
// with (none while it lasts to the end of the run).
struct StartStage {
    DeviceStage kind;
    double from;
    std::optional<double> to;
};

// A group switched on during the run (start_at, a restart): from the step it was switched on
// with until it reached StartShare of its operating speed (its acceleration), or the end of the
// run where it stalled short of it.
struct GroupStartOutcome {
    std::string name;
    double startTime = 0;
    std::optional<double> accelerationTime; // from the switching on
    std::optional<double> stalledSpeed;     // its speed at the end of the run, when it stalled
    double UterminalMin = 0, UbusMin = 0;   // while it accelerated, with its stator closed
    // One motor's line current (the stator's seen through the device's ratio) after its first
    // cycle: the peak amplitude, and the rms over the acceleration, А.
    double IsPeakA = 0, IsRmsA = 0;
    std::vector<StartStage> stages;
};

// A group on the bus when the first start came, from then to the end of the run: its lowest
// speed and terminal voltage; it held when it stayed above its breakdown slip's speed and ended
// back at RecoveryShare of its speed before the start or above.
struct GroupRunningOutcome {
    std::string name;
    double minSpeed = 0, UterminalMin = 0;
    bool held = false;
};

struct GroupOutcome {
    std::vector<GroupMemberOutcome> members;
    // The bus at the end of the last interrupted step, and from T1 on.
    std::optional<double> UresidualAtReclosing, phaseAtReclosingDeg, residualDecayTime;
    // Judged only while the residual voltage is above the residual level: below it the bus has
    // no frequency worth the name and reclosing is safe at any phase.
    std::optional<double> vHzResultant;
    // Over the steps that start after T2 (the supply back), and over the whole run.
    std::optional<double> UminAfterReclosing, UminOverRun;
    bool supplyWentOff = false; // a step started within the interruption
    bool reclosed = false;      // a step started after it
    // Some judged group is on the bus, and every judged group recovered.
    bool allRecovered = false;
    bool allTripped = false; // undervoltage protection disconnected every group
    // With a group switched on during the run: each start, and the groups that ran through it.
    std::vector<GroupStartOutcome> starts;
    std::vector<GroupRunningOutcome> running;
    // What the transfer onto the reserve did, when the study has one.
    std::optional<TransferRecord> transfer;
};

// One sample per step for the CSV: t, |v|, the bus frequency, and each member's speed, torque
// and stator current amplitude.
struct GroupSample {
    double t, U, f;
    double angle; // the bus voltage's angle to the supply's EMF, degrees in (−180, 180]
    std::vector<double> speed, Me, Is;
    std::vector<double> Uk; // each group's terminal voltage
    std::vector<double> Er; // each member's rotor heat so far, per unit·rad of its own base
    double closeTime = NAN; // when a transfer closed the reserve; NaN: not (yet)
};

// Runs the study; `sample`, when given, sees every step. A group's recovery counts no later than
// `within` after T2. With `untilRecovered` the run ends at the first step after T2 where every
// judged group has recovered. The control is asked to stop (AnalysisStopped) and told the time
// reached of Tmax every few thousand steps. Throws RunFailure (Input) naming Tmax and N when
// its steps times its groups exceed the analyses' budget.
GroupOutcome RunGroupStudy(const GroupStudy &study,
                           const std::function<void(const GroupSample &)> &sample = {},
                           bool untilRecovered = false, const AnalysisControl &control = {},
                           double within = HUGE_VAL);

// A group's run costs about a motor's step per group and step: its steps times its groups.
double GroupWork(const GroupStudy &study, const ParameterSet &run);

// The group's self-start search from T1: each probe opens the supply (as the file's
// interruption says) for an outage and runs to T2 + within; it recovers when every group still
// on the bus has recovered by then (by the single motor's rule), and not when every group has
// tripped. The same bisection and answers as a single motor's search; a group that had not
// started before T1 refuses the search, as a lone motor does.
SelfStart SearchGroupSelfStart(const GroupStudy &study, const SelfStartSettings &settings,
                               const AnalysisControl &control = {});
