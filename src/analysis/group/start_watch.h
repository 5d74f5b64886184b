// What a group's run says of the starts within it: each group switched on during the run
// (start_at, a restart), measured from its switching on, and the groups already running,
// measured through the first start: from its switching on until it has run up (the end of the
// run when it stalls), or until the supply goes off at T1 if that comes first. The starting group's
// acceleration and the running groups' speeds are read by MotorWatch, the rule that judges every
// motor.
#pragma once

#include "group/group_study.h"
#include "studies/motor_watch.h"

#include <optional>
#include <vector>

class StartWatch {
public:
    explicit StartWatch(const GroupStudy &study);
    void OnStep(const GroupStepView &step);
    // The starts and the running groups into the outcome (nothing when no group was switched
    // on during the run).
    void Take(GroupOutcome &out) const;

private:
    struct Start {
        std::size_t k;
        GroupStartOutcome outcome;
        MotorWatch watch;
        double squares = 0, span = 0; // Σ Is²·h and Σ h after the first cycle
        bool accelerating = true;
        bool staging = true; // its device's stages still coming
    };
    struct Running {
        std::size_t k;
        MotorWatch watch;
        double UterminalMin, lastSpeed;
    };
    // Whether the first start is still being run through (the running groups measured).
    bool FirstStartLasts(const GroupStepView &step) const;
    void Begin(const GroupStepView &step, std::size_t k);
    void Follow(const GroupStepView &step, Start &s);

    const GroupStudy &study_;
    std::vector<bool> wasClosed_;
    std::vector<DeviceStage> lastStage_;
    std::vector<Start> starts_;
    std::vector<Running> running_;
    std::vector<double> breakdownSpeed_;
};
