// The self-start study of a motor group: the group file turned into the bus equations' inputs,
// one run of it, and what an engineer reads from it (each group's recovery, the bus's residual
// voltage at reclosing and the transfer criteria).
#pragma once

#include "group_file.h"
#include "motor_group.h"
#include "self_start.h"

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
};

// The group of the file, with the run's fields the command line typed (`typed`, keys as the
// options name them) over the bus's. Throws RunFailure (Input) naming the file, the group and
// the key at fault.
GroupStudy BuildGroupStudy(const GroupFile &file, const InputState &options,
                           const std::vector<std::string> &typed);

struct GroupMemberOutcome {
    std::string name;
    int count = 1;
    double speedBefore = 0, minSpeed = 0;
    bool recovered = false;
    std::optional<double> recoveryTime; // from T2
    std::optional<double> tripTime;     // from 0, when undervoltage protection tripped it
};

struct GroupOutcome {
    std::vector<GroupMemberOutcome> members;
    std::optional<double> UminAfterReclosing, UresidualAtReclosing, phaseAtReclosingDeg,
        vHzResultant, residualDecayTime;
    bool allRecovered = false; // every group not tripped recovered
};

// One sample per step for the CSV: t, |v|, the bus frequency, and each member's speed, torque
// and stator current amplitude.
struct GroupSample {
    double t, U, f;
    double angle; // the bus voltage's angle to the supply's EMF, degrees in (−180, 180]
    std::vector<double> speed, Me, Is;
};

// Runs the study; `sample`, when given, sees every step. With `untilRecovered` the run ends at
// the first step after T2 where every group still on the bus has recovered. The control is
// asked to stop (AnalysisStopped) and told the time reached of Tmax every few thousand steps.
GroupOutcome RunGroupStudy(const GroupStudy &study,
                           const std::function<void(const GroupSample &)> &sample = {},
                           bool untilRecovered = false, const AnalysisControl &control = {});

// The group's self-start search from T1: each probe opens the supply (as the file's
// interruption says) for an outage and runs to T2 + within; it recovers when every group not
// tripped has recovered by then. The same bisection and answers as a single motor's search.
SelfStart SearchGroupSelfStart(const GroupStudy &study, const SelfStartSettings &settings,
                               const AnalysisControl &control = {});
