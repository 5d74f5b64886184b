#include "motor_group.h"

#include "load_torque.h"
#include "messages.h"
#include "rk4_stepper.h"
#include "run_failure.h"
#include "step_quantities.h"

#include <cmath>

namespace {

// The stator current's coefficient of the stator flux, a in is = a·ψs + (rotor terms): the
// same on both axes, so a flux impulse Δ moves the current by a·Δ.
double StatorFluxCoefficient(const ParameterSet &p) {
    return p.options.rotor == RotorKind::Double ? p.cage2.B[0][0] : p.A11;
}

// A member's equations at no terminal voltage: the bus voltage is added to the stator rows
// afterwards, once the network has given it.
template <Coordinates CS>
void UnsuppliedDerivatives(const ParameterSet &p, const StateVector &y, StateVector &dy,
                           double &Me) {
    constexpr VoltagePhase none{0, 0};
    const double load = LoadTorqueMagnitude(p, SpeedOf<CS>(y));
    if (p.options.rotor == RotorKind::Double)
        DoubleCageDerivativesIn<CS>(p, none, y, dy, 1, Me, load);
    else
        DerivativesIn<CS>(p, none, y, dy, 1, Me, load);
}

std::size_t Offset(std::size_t k) {
    return GroupMotorComponents * k;
}

template <Coordinates CS> class GroupSystem {
public:
    explicit GroupSystem(const MotorGroup &g)
        : g_(g), Me_(g.members.size()), a_(g.members.size()), inverseA_(g.members.size()),
          below_(g.members.size()), tripTime_(g.members.size(), NAN),
          phase_(PhaseAt(CS, 0, g.run)) {
        for (std::size_t k = 0; k < a_.size(); ++k) {
            a_[k] = StatorFluxCoefficient(g.members[k].p);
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

    // A member's rows are worked on in locals and written to dY once: the network's voltage is
    // then only added to the two stator rows, and nothing goes to and fro through memory the
    // compiler must assume the state shares.
    void operator()(double t, const GroupState &Y, GroupState &dY) {
        double dA = 0, dB = 0, iA = 0, iB = 0; // Σ c_k·dis_k/dτ at v = 0, and i
        for (std::size_t k = 0; k < Me_.size(); ++k) {
            const ParameterSet &p = g_.members[k].p;
            const std::size_t at = Offset(k);
            // Zeroed: a machine writes only its own rows (none for the angle in U,V, none for a
            // second cage it lacks), and every row reaches the state.
            StateVector y{}, dy{};
            for (int j = 1; j <= GroupMotorComponents; ++j)
                y[j] = Y[at + j];
            UnsuppliedDerivatives<CS>(p, y, dy, Me_[k]);
            for (int j = 1; j <= GroupMotorComponents; ++j)
                dY[at + j] = dy[j];
            if (!Connected(k))
                continue;
            // The stator current is linear in the fluxes, so its rate is the same row applied
            // to the fluxes' rates.
            const double c = g_.members[k].share;
            dA += c * StatorCurrent(p, dy, 1);
            dB += c * StatorCurrent(p, dy, 2);
            iA += c * StatorCurrent(p, y, 1);
            iB += c * StatorCurrent(p, y, 2);
        }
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
                const ParameterSet &p = g_.members[k].p;
                const double ownA = -StatorCurrent(p, dy, 1) * inverseA_[k];
                const double ownB = -StatorCurrent(p, dy, 2) * inverseA_[k];
                dY[at + 1] += ownA;
                dY[at + 2] += ownB;
            }
        }
    }

    double VA() const { return vA_; }
    double VB() const { return vB_; }
    const std::vector<double> &Me() const { return Me_; }
    bool Open() const { return open_; }
    const std::vector<double> &TripTime() const { return tripTime_; }

private:
    bool Connected(std::size_t k) const { return std::isnan(tripTime_[k]); }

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
    std::vector<double> Me_, a_, inverseA_;
    std::vector<double> below_, tripTime_; // time spent below the trip level; when tripped
    double A_ = 0;                         // Σ c_k·a_k of the members still connected
    double inverseSum_ = 0, inverseDenominator_ = 1; // 1 / A_ and 1 / (1 + X·A_)
    double level_ = 1, vA_ = 0, vB_ = 0;
    bool open_ = false;
    VoltagePhase phase_;
    double phaseTime_ = 0; // the time phase_ belongs to
};

bool StepIsFinite(const MotorGroup &g, const GroupStepView &step) {
    if (!std::isfinite(step.vA) || !std::isfinite(step.vB))
        return false;
    for (std::size_t k = 0; k < g.members.size(); ++k)
        if (!MotorStateIsFinite(g.members[k].p, MemberState(step.Y, k), step.Me[k]))
            return false;
    return true;
}

template <Coordinates CS>
void StepGroup(const MotorGroup &g, const std::function<bool(const GroupStepView &)> &observe) {
    GroupState Y(Offset(g.members.size()) + 1, 0.0);
    for (std::size_t k = 0; k < g.members.size(); ++k)
        for (int j = 1; j <= GroupMotorComponents; ++j)
            Y[Offset(k) + j] = g.members[k].start[j];
    GroupSystem<CS> system(g);
    BasicRk4Stepper<GroupState> stepper(static_cast<int>(Offset(g.members.size())));
    double t = 0;
    while (!(t > g.run.Tmax)) {
        stepper.DoStep(system, Y, t, g.run.h);
        const GroupStepView step{
            t, Y, system.VA(), system.VB(), system.Me(), system.Open(), system.TripTime()};
        if (!StepIsFinite(g, step))
            throw RunFailure(FailureKind::MotorEquations, std::string(messages::StepTooLarge));
        if (!observe(step))
            return;
    }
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

void SimulateGroup(const MotorGroup &group,
                   const std::function<bool(const GroupStepView &)> &observe) {
    if (group.cs == Coordinates::UV)
        StepGroup<Coordinates::UV>(group, observe);
    else
        StepGroup<Coordinates::AB>(group, observe);
}
