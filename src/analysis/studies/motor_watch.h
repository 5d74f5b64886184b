// What the analyses measure of one motor, step by step, on its MotorStepView: a lone motor's
// run and every member of a group are judged by this one watch.
//
// The speed before the supply goes off is the one at the end of the last step that starts
// before T1 (the initial speed when none does): an interrupted step starts at T1 or later, so
// that is the last step before the first interrupted one. The motor has started once its speed
// reaches StartShare of its operating speed; one that had not started before T1 has nothing to
// recover. It has recovered at the end of the first step that starts after T2 with its speed
// back to RecoveryShare of the speed before (and that speed forwards), and a recovery counts
// only no later than the time allowed after T2.
#pragma once

#include "motor_step_view.h"
#include "studies/transfer_criteria.h"

#include <optional>

inline constexpr double RecoveryShare = Transfer.speedShare;

class MotorWatch {
public:
    // T1 and T2 of the run's interruption; the motor's operating speed on its supply (none when
    // it has no operating point: it never counts as started) and its speed at t = 0.
    MotorWatch(double T1, double T2, std::optional<double> operatingSpeed, double initialSpeed);

    void OnStep(const MotorStepView &step);
    // The supply came back at T2 after all (a transfer closing the bus onto its reserve when it
    // judged it safe, not at a time known before the run): the steps after it are judged from
    // there. Called before the first step after it is seen.
    void Reclosed(double T2) { T2_ = T2; }

    double SpeedBefore() const { return speedBefore_; }
    bool StartedBeforeT1() const { return startedBeforeT1_; }
    // Whether a step of the run started within the interruption (the supply went off).
    bool SupplyWentOff() const { return wentOff_; }
    // The time from T2 to the recovering step's end, however late.
    std::optional<double> RecoveryTime() const;
    // The recovery rule: the recovery time when the motor had started before T1 and came back
    // no later than `within` after T2; none otherwise.
    std::optional<double> RecoveredWithin(double within) const;
    // The lowest speed of the steps that start at T1 or later; none when no step does.
    std::optional<double> MinSpeedAfterT1() const { return minSpeedAfterT1_; }
    // Over the steps that start after T2; 0 when none did.
    double PeakMeAfterReclosing() const { return peakMeAfter_; }
    double PeakIsAfterReclosing() const;
    // The first time the speed reaches StartShare of the operating speed (0 when it starts
    // there); none when it never does or there is no operating speed.
    std::optional<double> StartTime() const { return startTime_; }

private:
    double T1_, T2_;
    double startSpeed_;
    double speedBefore_;
    bool startedBeforeT1_;
    bool wentOff_ = false;
    std::optional<double> recoveredAt_, minSpeedAfterT1_, startTime_;
    double peakMeAfter_ = 0, peakIsSquaredAfter_ = 0;
};
