#include "motor_group.h"

#include "load_torque.h"
#include "machine.h"
#include "step_quantities.h"

#include <cmath>

namespace {

std::size_t Offset(std::size_t k) {
    return GroupMotorComponents * k;
}

template <Coordinates CS> class GroupSystem {
public:
    explicit GroupSystem(const MotorGroup &g)
        : g_(g), Me_(g.members.size()), a_(g.members.size()), inverseA_(g.members.size()),
          below_(g.members.size()), tripTime_(g.members.size(), NAN), memberY_(g.members.size()),
          phase_(PhaseAt(CS, 0, g.run)) {
        machines_.reserve(g.members.size());
        for (std::size_t k = 0; k < a_.size(); ++k) {
            machines_.push_back(MachineOf(g.members[k].p));
            a_[k] =
                VisitMachine(machines_[k], [](const auto &m) { return m.StatorFluxCoefficient(); });
            inverseA_[k] = 1 / a_[k];
        }
        SumConnected();
    }

    // The breaker and the EMF's level hold for the whole step, as a motor's supply does. When
    // the breaker opens, the current it cuts is balanced by one flux impulse on every stator.
    void BeginStep(double t, GroupState &Y) {
        TripBelowVoltage(t, Y);
        level_ = SupplyVoltage(t, g_.run);
        const bool open =
            g_.run.options.interruption == InterruptionKind::Open && Interrupted(t, g_.run);
        if (open && !open_)
            BalanceCutCurrent(Y, open);
        open_ = open;
    }

    // Every member's rows at no terminal voltage first, each by its own machine; the network's
    // voltage is then only added to the two stator rows.
    void operator()(double t, const GroupState &Y, GroupState &dY) {
        double dA = 0, dB = 0, iA = 0, iB = 0; // Σ c_k·dis_k/dτ at v = 0, and i
        for (std::size_t k = 0; k < Me_.size(); ++k)
            VisitMachine(machines_[k], [&](const auto &machine) {
                StateVector y, dy;
                UnsuppliedRows(machine, k, Y, y, dy, dY);
                if (!Connected(k))
                    return;
                // The stator current is linear in the fluxes, so its rate is the same row
                // applied to the fluxes' rates.
                const double c = g_.members[k].share;
                dA += c * machine.StatorCurrent(dy, 1);
                dB += c * machine.StatorCurrent(dy, 2);
                iA += c * machine.StatorCurrent(y, 1);
                iB += c * machine.StatorCurrent(y, 2);
            });
        if (A_ == 0) { // every motor tripped: no current anywhere
            const VoltagePhase phase = PhaseAt(CS, t, g_.run);
            const double e = open_ ? 0 : g_.source.E * level_;
            vA_ = e * phase.cosine;
            vB_ = e * phase.sine;
        } else if (open_) { // no source current: Σ c_k·dis_k/dτ = 0
            vA_ = -dA * inverseSum_;
            vB_ = -dB * inverseSum_;
        } else {
            // U,V turns with the supply: its phase never changes; in А, В a step evaluates at
            // only two new times, so the phase is reused while t is the time it was made for.
            if (CS == Coordinates::AB && t != phaseTime_) {
                phase_ = PhaseAt(CS, t, g_.run);
                phaseTime_ = t;
            }
            const VoltagePhase &phase = phase_;
            const BusSource &s = g_.source;
            const double e = s.E * level_;
            const double GA = CS == Coordinates::UV ? -iB : 0;
            const double GB = CS == Coordinates::UV ? iA : 0;
            vA_ = (e * phase.cosine - s.R * iA - s.X * GA - s.X * dA) * inverseDenominator_;
            vB_ = (e * phase.sine - s.R * iB - s.X * GB - s.X * dB) * inverseDenominator_;
        }
        for (std::size_t k = 0; k < Me_.size(); ++k) {
            const std::size_t at = Offset(k);
            if (Connected(k)) {
                dY[at + 1] += vA_;
                dY[at + 2] += vB_;
            } else { // its own open circuit: the voltage that keeps its current at zero
                const StateVector dy = MemberState(dY, k);
                const double ownA = -MachineStatorCurrent(k, dy, 1) * inverseA_[k];
                const double ownB = -MachineStatorCurrent(k, dy, 2) * inverseA_[k];
                dY[at + 1] += ownA;
                dY[at + 2] += ownB;
            }
        }
    }

    // Each member's state as a motor's, for the step's view and its check.
    void EndStep(const GroupState &Y) {
        for (std::size_t k = 0; k < memberY_.size(); ++k)
            for (int j = 1; j <= GroupMotorComponents; ++j)
                memberY_[k][j] = Y[Offset(k) + j];
    }

    // The bus voltage and every member's state and torque.
    bool StepIsFinite(const GroupState &) const {
        if (!std::isfinite(vA_) || !std::isfinite(vB_))
            return false;
        for (std::size_t k = 0; k < machines_.size(); ++k)
            if (!VisitMachine(machines_[k], [&](const auto &m) {
                    return StateIsFiniteOf(m, memberY_[k], Me_[k]);
                }))
                return false;
        return true;
    }

    const std::vector<StateVector> &MemberStates() const { return memberY_; }
    double VA() const { return vA_; }
    double VB() const { return vB_; }
    const std::vector<double> &Me() const { return Me_; }
    bool Open() const { return open_; }
    const std::vector<double> &TripTime() const { return tripTime_; }

private:
    bool Connected(std::size_t k) const { return std::isnan(tripTime_[k]); }

    // Member k's rows at no terminal voltage, worked on in locals (y, dy) and written to dY
    // once: the bus voltage is added to the stator rows afterwards, once the network has given
    // it, and nothing goes to and fro through memory the compiler must assume the state shares.
    template <class M>
    void UnsuppliedRows(const M &machine, std::size_t k, const GroupState &Y, StateVector &y,
                        StateVector &dy, GroupState &dY) {
        const ParameterSet &p = machine.Parameters();
        const std::size_t at = Offset(k);
        for (int j = 1; j <= GroupMotorComponents; ++j) {
            y[j] = Y[at + j];
            // A machine writes only its own rows (not the angle in U,V, not a second cage it
            // lacks), and every row reaches the state: the others stay still.
            dy[j] = 0;
        }
        constexpr VoltagePhase none{0, 0};
        machine.template Derivatives<CS>(none, y, dy, 1, Me_[k],
                                         LoadTorqueMagnitude(p, SpeedOf<CS>(y)));
        for (int j = 1; j <= GroupMotorComponents; ++j)
            dY[at + j] = dy[j];
    }

    double MachineStatorCurrent(std::size_t k, const StateVector &y, int axis) const {
        return VisitMachine(machines_[k], [&](const auto &m) { return m.StatorCurrent(y, axis); });
    }

    // The network's sums change only when a member leaves; the equations multiply by their
    // reciprocals, a division at every evaluation being a good part of a small group's step.
    void SumConnected() {
        A_ = 0;
        for (std::size_t k = 0; k < a_.size(); ++k)
            if (Connected(k))
                A_ += g_.members[k].share * a_[k];
        inverseSum_ = A_ == 0 ? 0 : 1 / A_;
        inverseDenominator_ = 1 / (1 + g_.source.X * A_);
    }

    // A current cut (the breaker opening, or a motor tripped off a live bus) moves every
    // connected stator flux by one impulse Δ so that the currents balance again: with the
    // breaker open, Σ c_k·(is_k + a_k·Δ) = 0; closed, the source current i jumps by −Δ/X and
    // i − Δ/X = Σ c_k·(is_k + a_k·Δ) (no jump behind no reactance). `before` is the current the
    // network carried before the cut.
    void BalanceCutCurrent(GroupState &Y, bool open, double beforeA = 0, double beforeB = 0) {
        if (A_ == 0)
            return;
        double iA = 0, iB = 0;
        for (std::size_t k = 0; k < Me_.size(); ++k)
            if (Connected(k)) {
                iA += g_.members[k].share * MemberStatorCurrent(g_, Y, k, 1);
                iB += g_.members[k].share * MemberStatorCurrent(g_, Y, k, 2);
            }
        double deltaA = 0, deltaB = 0;
        if (open) {
            deltaA = -iA / A_;
            deltaB = -iB / A_;
        } else if (g_.source.X > 0) {
            deltaA = (beforeA - iA) / (A_ + 1 / g_.source.X);
            deltaB = (beforeB - iB) / (A_ + 1 / g_.source.X);
        }
        for (std::size_t k = 0; k < Me_.size(); ++k)
            if (Connected(k)) {
                Y[Offset(k) + 1] += deltaA;
                Y[Offset(k) + 2] += deltaB;
            }
    }

    // The protection looks at the bus voltage of the step before; a member whose voltage has
    // stayed low long enough leaves the bus, its own current cut to zero.
    void TripBelowVoltage(double t, GroupState &Y) {
        double U = -1; // computed when a protection first asks
        for (std::size_t k = 0; k < Me_.size(); ++k) {
            const GroupMember &m = g_.members[k];
            if (!Connected(k) || !(m.tripBelow > 0) || t == 0)
                continue;
            if (U < 0)
                U = std::hypot(vA_, vB_);
            below_[k] = U < m.tripBelow ? below_[k] + g_.run.h : 0;
            if (below_[k] < m.tripAfter)
                continue;
            double beforeA = 0, beforeB = 0; // the source current before the cut
            for (std::size_t j = 0; j < Me_.size(); ++j)
                if (Connected(j)) {
                    beforeA += g_.members[j].share * MemberStatorCurrent(g_, Y, j, 1);
                    beforeB += g_.members[j].share * MemberStatorCurrent(g_, Y, j, 2);
                }
            Y[Offset(k) + 1] -= MemberStatorCurrent(g_, Y, k, 1) / a_[k];
            Y[Offset(k) + 2] -= MemberStatorCurrent(g_, Y, k, 2) / a_[k];
            tripTime_[k] = t;
            SumConnected();
            BalanceCutCurrent(Y, open_, beforeA, beforeB);
        }
    }

    const MotorGroup &g_;
    std::vector<Machine> machines_; // each member's, chosen once
    std::vector<double> Me_, a_, inverseA_;
    std::vector<double> below_, tripTime_; // time spent below the trip level; when tripped
    std::vector<StateVector> memberY_;     // each member's state after the step
    double A_ = 0;                         // Σ c_k·a_k of the members still connected
    double inverseSum_ = 0, inverseDenominator_ = 1; // 1 / A_ and 1 / (1 + X·A_)
    double level_ = 1, vA_ = 0, vB_ = 0;
    bool open_ = false;
    VoltagePhase phase_;
    double phaseTime_ = 0; // the time phase_ belongs to
};

template <Coordinates CS>
IntegrationOutcome StepGroup(const MotorGroup &g,
                             const std::function<bool(const GroupStepView &)> &observe,
                             const ProgressCallback &progress) {
    GroupState Y(Offset(g.members.size()) + 1, 0.0);
    for (std::size_t k = 0; k < g.members.size(); ++k)
        for (int j = 1; j <= GroupMotorComponents; ++j)
            Y[Offset(k) + j] = g.members[k].start[j];
    GroupSystem<CS> system(g);
    const int components = static_cast<int>(Offset(g.members.size()));
    return StepUntilTmax(
        system, Y, components, g.run.h, g.run.Tmax,
        [&](double start, double t) {
            return observe({t, Y, system.VA(), system.VB(), system.Me(), system.Open(),
                            system.TripTime(), start, g, system.MemberStates()});
        },
        progress);
}

} // namespace

StateVector MemberState(const GroupState &Y, std::size_t k) {
    StateVector y{};
    for (int j = 1; j <= GroupMotorComponents; ++j)
        y[j] = Y[Offset(k) + j];
    return y;
}

double MemberStatorCurrent(const MotorGroup &g, const GroupState &Y, std::size_t k, int axis) {
    return StatorCurrent(g.members[k].p, MemberState(Y, k), axis);
}

MotorStepView GroupStepView::Member(std::size_t k) const {
    const ParameterSet &p = group.members[k].p;
    const StateVector &y = memberY[k];
    const double U =
        std::isnan(tripTime[k]) ? std::hypot(vA, vB) : WithMachine(p, [&](const auto &m) {
            return m.OpenCircuitVoltage(y, StepSpeed(group.cs, y));
        });
    return {start, t, p, group.cs, y, Me[k], U, Connected(k)};
}

IntegrationOutcome SimulateGroup(const MotorGroup &group,
                                 const std::function<bool(const GroupStepView &)> &observe,
                                 const ProgressCallback &progress) {
    if (group.cs == Coordinates::UV)
        return StepGroup<Coordinates::UV>(group, observe, progress);
    return StepGroup<Coordinates::AB>(group, observe, progress);
}
