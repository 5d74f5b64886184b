// What the group study measures of the bus, step by step: its voltage, angle and frequency, the
// residual voltage at reclosing with its angle to the supply and the resultant volts per hertz,
// how fast the residual voltage decays, and its lowest voltage after reclosing and over the run.
// The motors on it are each judged by their own MotorWatch.
#pragma once

#include "group/group_study.h"

class BusWatch {
public:
    explicit BusWatch(const MotorGroup &group) : group_(group), T2_(group.run.T2) {}

    // The bus was closed onto its supply at T2 after all (a transfer's closing), as the motors'
    // watches are told (MotorWatch::Reclosed).
    void Reclosed(double T2) { T2_ = T2; }

    // The step that started at `start`; the bus's findings go into `out`.
    void OnStep(double start, const GroupStepView &step, GroupOutcome &out);

    // The latest step's bus voltage amplitude, frequency (per unit) and angle to the supply's EMF
    // (degrees in (−180, 180]).
    double U() const { return U_; }
    double Frequency() const { return f_; }
    double AngleDeg() const { return angleDeg_; }

private:
    const MotorGroup &group_;
    double T2_;
    double previousAngle_ = NAN, previousT_ = 0;
    double U_ = 0, f_ = 1, angleDeg_ = 0;
};
