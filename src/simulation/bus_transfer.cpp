/*
 * Drives the bus transfer one step at a time. Decide first lets Track update |v| and the bus's
 * unwrapped angle to the reserve. It then moves the stage from Watching to Dead at T1, to
 * Commanded when the active mode's test holds, and to Closed once the breaker time has passed.
 * After Close, every call reconnects the reserve. The angle ring and the slip estimates are the
 * state that VHz and CoincidenceWithinClosing read.
 */
#include "bus_transfer.h"

#include "motor_equations.h"
#include "motor_group.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

} // namespace

SourceConnection ReserveConnection(const ReserveSource &reserve) {
    return {true, reserve.E, reserve.angle, reserve.R, reserve.X};
}

double ResultantVHz(double E, double U, double phi, double f) {
    const double fv = f > 0 ? f : 1;
    return std::abs(std::complex<double>(E, 0) - std::polar(U / fv, phi));
}

BusTransfer::BusTransfer(const BusTransferSettings &settings, const ParameterSet &run)
    : s_(settings), run_(run), active_(settings.mode) {
    // One supply cycle in steps: h = 2π/100 gives 100, and the ring of 201 holds the angle now
    // plus the angles one and two cycles back.
    cycle_ = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(TwoPi / run.h)));
    phi_.assign(2 * cycle_ + 1, 0.0);
}

// The bus's angle to the reserve's EMF after the last step, and its slip and the slip's rate
// over the last two cycles.
void BusTransfer::Track(const SwitchingMoment &moment) {
    U_ = std::hypot(moment.vA, moment.vB);
    if (moment.first)
        return;
    const double supply = moment.group.cs == Coordinates::UV ? run_.G0 : moment.t + run_.G0;
    const double wrapped =
        std::remainder(std::atan2(moment.vB, moment.vA) - supply - s_.reserve.angle, TwoPi);
    const std::size_t n = phi_.size();
    const double previous = samples_ > 0 ? phi_[(samples_ - 1) % n] : wrapped;
    // The step's change is taken in (−π, π] and added to the previous angle, so the angle keeps
    // growing over turns. For example, 3.1 followed by a wrapped −3.1 gives 3.1 + 0.083 ≈ 3.18.
    phiNow_ = previous + std::remainder(wrapped - previous, TwoPi);
    phi_[samples_ % n] = phiNow_;
    ++samples_;
    if (samples_ < n)
        return;
    const double span = cycle_ * run_.h;
    const double older = phi_[(samples_ - 1 - cycle_) % n], oldest = phi_[(samples_ - n) % n];
    // s1 and s0 are the mean slips over the latest and the previous cycle. Adding half a cycle of
    // their rate moves s1 from the middle of the latest cycle to now.
    const double s1 = (phiNow_ - older) / span, s0 = (older - oldest) / span;
    slipRate_ = (s1 - s0) / span;
    slip_ = s1 + slipRate_ * span / 2;
}

double BusTransfer::VHz() const {
    return ResultantVHz(s_.reserve.E, U_, std::remainder(phiNow_, TwoPi), 1 + slip_);
}

// Whether the angle travelled over the closing time, as predicted, reaches the next
// coincidence (the angle at a whole number of turns) in the direction the bus slips.
bool BusTransfer::CoincidenceWithinClosing() const {
    const double Tb = s_.breakerTime;
    const double travel = slip_ * Tb + slipRate_ * Tb * Tb / 2;
    const double phi = std::remainder(phiNow_, TwoPi); // in (−π, π]
    // Slipping back, the angle must fall to 0 from φ ≥ 0, or to −2π otherwise. Slipping forward
    // with φ = 0.5, it still has 2π − 0.5 ≈ 5.78 rad to go.
    if (travel < 0)
        return -travel >= (phi >= 0 ? phi : phi + TwoPi);
    return travel >= (phi <= 0 ? -phi : TwoPi - phi);
}

void BusTransfer::Command(double t, TransferClosing by, GroupConnections &next) {
    stage_ = Stage::Commanded;
    commanded_ = by;
    next.transfer.commandTime = t;
}

void BusTransfer::Close(const SwitchingMoment &moment, TransferClosing by, GroupConnections &next) {
    stage_ = Stage::Closed;
    TransferRecord &r = next.transfer;
    r.by = by;
    // Backup and fixed closings have no command of their own, so their command time is the closing
    // step's time.
    if (std::isnan(r.commandTime) || by == TransferClosing::Backup || by == TransferClosing::Fixed)
        r.commandTime = moment.t;
    r.closeTime = moment.t;
    r.U = U_;
    r.angle = std::remainder(phiNow_, TwoPi);
    r.f = 1 + slip_;
    r.vHz = VHz();
    next.source = ReserveConnection(s_.reserve);
}

void BusTransfer::Decide(const SwitchingMoment &moment, GroupConnections &next) {
    Track(moment);
    const double t = moment.t, half = run_.h / 2;
    if (stage_ == Stage::Closed) { // the reserve holds through the interruption's later edges
        next.source = ReserveConnection(s_.reserve);
        return;
    }
    if (stage_ == Stage::Watching) {
        if (!(t >= run_.T1))
            return;
        stage_ = Stage::Dead;
        next.transfer.lossTime = t;
        if (active_ == TransferMode::Fast) {
            next.transfer.fastAngle = std::remainder(phiNow_, TwoPi);
            next.transfer.fastVHz = VHz();
            if (std::abs(next.transfer.fastAngle) <= s_.fastAngle &&
                next.transfer.fastVHz <= s_.vHzLimit)
                Command(t, TransferClosing::Fast, next);
            else
                active_ = TransferMode::InPhase;
        }
    }
    // The main source's breaker stays open until the reserve's closes, whatever its own
    // interruption says at T2.
    next.source.closed = false;
    // In-phase prediction waits until this exceeds the ring's size, so that every angle it uses
    // comes from after the loss.
    ++sinceLoss_;
    if (stage_ == Stage::Dead) {
        if (active_ == TransferMode::Fixed && !Interrupted(t, run_)) {
            Close(moment, TransferClosing::Fixed, next);
            return;
        }
        if (active_ == TransferMode::InPhase && U_ < s_.residualLevel) {
            next.transfer.inPhaseGaveUp = true;
            active_ = TransferMode::Residual;
        }
        if (active_ == TransferMode::InPhase && sinceLoss_ > phi_.size() &&
            CoincidenceWithinClosing())
            Command(t, TransferClosing::InPhase, next);
        else if (active_ == TransferMode::Residual && U_ <= s_.residualLevel)
            Command(t, TransferClosing::Residual, next);
    }
    // The half-step allowance picks the nearest step: with h = 0.1 and the closing due at 5.0, a
    // step at 4.96 closes but one at 4.9 does not.
    if (stage_ == Stage::Commanded && t >= next.transfer.commandTime + s_.breakerTime - half) {
        Close(moment, commanded_, next);
        return;
    }
    const bool backup = std::isnan(s_.backupAt) ? !Interrupted(t, run_) : t >= s_.backupAt - half;
    if (s_.mode != TransferMode::Fixed && backup)
        Close(moment, TransferClosing::Backup, next);
}
