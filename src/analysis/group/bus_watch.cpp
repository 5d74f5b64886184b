#include "group/bus_watch.h"

#include "studies/transfer_criteria.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

double Lowest(const std::optional<double> &so_far, double U) {
    return so_far ? std::min(*so_far, U) : U;
}

} // namespace

void BusWatch::OnStep(double start, const GroupStepView &step, GroupOutcome &out) {
    const MotorGroup &g = group_;
    const double T1 = g.run.T1, T2 = T2_;
    U_ = std::hypot(step.vA, step.vB);
    const double angle = std::atan2(step.vB, step.vA);
    // Before the first step the bus stands on the supply, at its frequency.
    if (!std::isnan(previousAngle_)) {
        const double rate =
            std::remainder(angle - previousAngle_, 2 * std::numbers::pi) / (step.t - previousT_);
        f_ = g.cs == Coordinates::UV ? 1 + rate : rate;
    }
    previousAngle_ = angle;
    previousT_ = step.t;
    // The supply's angle at this time: G0 in U,V, t + G0 in А, В.
    const double supply = g.cs == Coordinates::UV ? g.run.G0 : step.t + g.run.G0;
    const double phase = std::remainder(angle - supply, 2 * std::numbers::pi);
    angleDeg_ = phase * 180 / std::numbers::pi;

    out.UminOverRun = Lowest(out.UminOverRun, U_);
    if (T1 <= start && start <= T2) { // an interrupted step: the last one is at reclosing
        out.supplyWentOff = true;
        out.UresidualAtReclosing = U_;
        out.phaseAtReclosingDeg = angleDeg_;
        out.vHzResultant.reset();
        if (U_ > Transfer.residualLevel) {
            // |e/f_e − v/f_v|, e at the source's amplitude and frequency 1.
            const double fv = f_ > 0 ? f_ : 1;
            out.vHzResultant =
                std::abs(std::complex<double>(g.source.E, 0) - std::polar(U_ / fv, phase));
        }
    } else if (start > T2) {
        out.reclosed = true;
        out.UminAfterReclosing = Lowest(out.UminAfterReclosing, U_);
    }
    if (step.t > T1 && !out.residualDecayTime && U_ < Transfer.residualLevel)
        out.residualDecayTime = step.t - T1;
}
