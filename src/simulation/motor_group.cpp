#include "motor_group.h"

#include "load_torque.h"
#include "machine.h"
#include "group_switching.h"
#include "step_quantities.h"

#include <algorithm>
#include <cmath>

namespace {

std::size_t Offset(std::size_t k) {
    return GroupMotorComponents * k;
}

template <Coordinates CS> class GroupSystem {
public:
    explicit GroupSystem(const MotorGroup &g)
        : g_(g), Me_(g.members.size()), a_(g.members.size()), inverseA_(g.members.size()),
          beta_(g.members.size(), 1.0), direct_(g.members.size(), 1), wA_(g.members.size()),
          wB_(g.members.size()), uA_(g.members.size()), uB_(g.members.size()),
          memberY_(g.members.size()), phase_(PhaseAt(CS, 0, g.run)) {
        machines_.reserve(g.members.size());
        for (std::size_t k = 0; k < a_.size(); ++k) {
            machines_.push_back(MachineOf(g.members[k].p));
            a_[k] =
                VisitMachine(machines_[k], [](const auto &m) { return m.StatorFluxCoefficient(); });
            inverseA_[k] = 1 / a_[k];
            memberY_[k] = InitialMemberState(g, k);
        }
        now_.source = {true, g.source.E, 0, g.source.R, g.source.X};
        now_.members = g.initial;
        if (g.initial.empty())
            for (const GroupMember &m : g.members)
                now_.members.push_back({true, 1, 1, m.feederR, m.feederX});
        now_.tripTime.assign(a_.size(), NAN);
        for (std::size_t k = 0; k < a_.size(); ++k)
            if (g.members[k].startAt > 0)
                now_.members[k].closed = false; // it draws nothing before it is switched on
        next_ = now_;
        for (std::size_t k = 0; k < a_.size(); ++k)
            Recompute(k);
        SumConnected();
        if (std::any_of(g.members.begin(), g.members.end(),
                        [](const GroupMember &m) { return m.tripBelow > 0; }))
            controllers_.push_back(std::make_unique<UndervoltageProtection>(a_.size()));
        controllers_.push_back(std::make_unique<SupplyInterruption>());
        if (std::any_of(g.members.begin(), g.members.end(), [](const GroupMember &m) {
                return m.startAt > 0 || !std::isnan(m.stopAt) || !std::isnan(m.restartAfter);
            }))
            controllers_.push_back(std::make_unique<MemberSchedule>(a_.size()));
        if (std::any_of(g.members.begin(), g.members.end(), [](const GroupMember &m) {
                return m.device.kind != StartingDeviceKind::Direct;
            }))
            controllers_.push_back(std::make_unique<StartingDevices>(g));
        for (const SwitchingFactory &make : g.switching)
            controllers_.push_back(make(g));
    }

    // Between steps (and once before the first): every controller decides the connections of
    // the next step from the state the last one left, in order; what changed is carried out.
    void Switch(double t, GroupState &Y, bool first) {
        next_.source = now_.source;
        next_.members = now_.members;
        next_.tripTime = now_.tripTime;
        next_.transfer = now_.transfer;
        const SwitchingMoment moment{t, first, g_, memberY_, vA_, vB_, uA_, uB_, now_};
        for (const std::unique_ptr<SwitchingController> &c : controllers_)
            c->Decide(moment, next_);
        now_.tripTime = next_.tripTime;
        now_.transfer = next_.transfer;
        for (std::size_t k = 0; k < a_.size(); ++k)
            if (!(next_.members[k] == now_.members[k]))
                SwitchMember(k, Y);
        if (!(next_.source == now_.source))
            SwitchSource(Y);
    }

    // Every member's rows at no terminal voltage first, each by its own machine; the network's
    // voltage is then only added to the two stator rows.
    //
    // Member k behind ratio a, series R + jX (system base) and share c, its stator current's
    // rate at no terminal voltage D and its sensitivity α (dis/dτ = D + α·u): from
    //   u = a·v − c·(R·is + X·(dis/dτ + G)),  dis/dτ = D + α·u
    // follows u = β·(a·v − w), β = 1 / (1 + c·X·α), w = c·(R·is + X·(D + G)). The bus sees
    // b·c·is (b the current's ratio), whose rate is b·c·(D − α·β·w) + b·c·a·α·β·v: linear in v,
    // so the source's e − v = R·i + X·(di/dτ + G) gives v in closed form, with the sums over the
    // members of b·c·(D − α·β·w) (dA, dB) and b·c·a·α·β (A_). A member straight on the bus
    // (a = b = β = 1, w = 0) adds c·D and c·α, as written below without the multiplications.
    void operator()(double t, const GroupState &Y, GroupState &dY) {
        double dA = 0, dB = 0, iA = 0, iB = 0; // Σ b·c·(D − α·β·w), and i = Σ b·c·is
        for (std::size_t k = 0; k < Me_.size(); ++k)
            VisitMachine(machines_[k], [&](const auto &machine) {
                StateVector y, dy;
                UnsuppliedRows(machine, k, Y, y, dy, dY);
                if (!now_.members[k].closed)
                    return;
                // The stator current is linear in the fluxes, so its rate is the same row
                // applied to the fluxes' rates.
                const double c = g_.members[k].share;
                const double DA = machine.StatorCurrent(dy, 1), DB = machine.StatorCurrent(dy, 2);
                const double isA = machine.StatorCurrent(y, 1), isB = machine.StatorCurrent(y, 2);
                if (direct_[k]) {
                    dA += c * DA;
                    dB += c * DB;
                    iA += c * isA;
                    iB += c * isB;
                    return;
                }
                const MemberConnection &m = now_.members[k];
                const double GA = CS == Coordinates::UV ? -isB : 0;
                const double GB = CS == Coordinates::UV ? isA : 0;
                wA_[k] = c * (m.R * isA + m.X * (DA + GA));
                wB_[k] = c * (m.R * isB + m.X * (DB + GB));
                const double bc = m.currentRatio * c, alphaBeta = a_[k] * beta_[k];
                dA += bc * (DA - alphaBeta * wA_[k]);
                dB += bc * (DB - alphaBeta * wB_[k]);
                iA += bc * isA;
                iB += bc * isB;
            });
        const SourceConnection &s = now_.source;
        if (A_ == 0) { // every motor off the bus: no current anywhere
            const VoltagePhase phase = SourcePhase(PhaseAt(CS, t, g_.run));
            const double e = s.closed ? s.E : 0;
            vA_ = e * phase.cosine;
            vB_ = e * phase.sine;
        } else if (!s.closed) { // no source current: Σ b·c·dis/dτ = 0
            vA_ = -dA * inverseSum_;
            vB_ = -dB * inverseSum_;
        } else {
            // U,V turns with the supply: its phase never changes; in А, В a step evaluates at
            // only two new times, so the phase is reused while t is the time it was made for.
            if (CS == Coordinates::AB && t != phaseTime_) {
                phase_ = SourcePhase(PhaseAt(CS, t, g_.run));
                phaseTime_ = t;
            }
            const VoltagePhase &phase = phase_;
            const double e = s.E;
            const double GA = CS == Coordinates::UV ? -iB : 0;
            const double GB = CS == Coordinates::UV ? iA : 0;
            vA_ = (e * phase.cosine - s.R * iA - s.X * GA - s.X * dA) * inverseDenominator_;
            vB_ = (e * phase.sine - s.R * iB - s.X * GB - s.X * dB) * inverseDenominator_;
        }
        for (std::size_t k = 0; k < Me_.size(); ++k) {
            const std::size_t at = Offset(k);
            if (direct_[k]) {
                uA_[k] = vA_;
                uB_[k] = vB_;
            } else if (now_.members[k].closed) {
                const double ratio = now_.members[k].ratio;
                uA_[k] = beta_[k] * (ratio * vA_ - wA_[k]);
                uB_[k] = beta_[k] * (ratio * vB_ - wB_[k]);
            } else { // its own open circuit: the voltage that keeps its current at zero
                const StateVector dy = MemberState(dY, k);
                uA_[k] = -MachineStatorCurrent(k, dy, 1) * inverseA_[k];
                uB_[k] = -MachineStatorCurrent(k, dy, 2) * inverseA_[k];
            }
            dY[at + 1] += uA_[k];
            dY[at + 2] += uB_[k];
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
    bool Open() const { return !now_.source.closed; }
    const std::vector<double> &TripTime() const { return now_.tripTime; }
    const GroupConnections &Connections() const { return now_; }
    const std::vector<double> &UA() const { return uA_; }
    const std::vector<double> &UB() const { return uB_; }

private:
    // The supply's phase turned by the source's own angle (none: the run's phase as it is).
    VoltagePhase SourcePhase(const VoltagePhase &run) const {
        if (now_.source.angle == 0)
            return run;
        return {run.cosine * angleCos_ - run.sine * angleSin_,
                run.sine * angleCos_ + run.cosine * angleSin_};
    }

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

    // Member k's constants while its connection holds: β = 1 / (1 + c·X·α).
    void Recompute(std::size_t k) {
        const MemberConnection &m = now_.members[k];
        direct_[k] = m.Direct();
        beta_[k] = 1 / (1 + g_.members[k].share * m.X * a_[k]);
    }

    // The network's sums change only when a connection does; the equations multiply by their
    // reciprocals, a division at every evaluation being a good part of a small group's step.
    void SumConnected() {
        A_ = 0;
        for (std::size_t k = 0; k < a_.size(); ++k) {
            const MemberConnection &m = now_.members[k];
            if (direct_[k])
                A_ += g_.members[k].share * a_[k];
            else if (m.closed)
                A_ += g_.members[k].share * (m.currentRatio * m.ratio * a_[k] * beta_[k]);
        }
        inverseSum_ = A_ == 0 ? 0 : 1 / A_;
        inverseDenominator_ = 1 / (1 + now_.source.X * A_);
        angleCos_ = std::cos(now_.source.angle);
        angleSin_ = std::sin(now_.source.angle);
        phaseTime_ = NAN; // the source's angle may have turned
        phase_ = SourcePhase(PhaseAt(CS, 0, g_.run));
    }

    // The current the bus takes from its members: Σ b·c·is over the closed ones.
    void SourceCurrent(const GroupState &Y, double &iA, double &iB) const {
        iA = 0;
        iB = 0;
        for (std::size_t k = 0; k < Me_.size(); ++k)
            if (now_.members[k].closed) {
                const double bc = now_.members[k].currentRatio * g_.members[k].share;
                iA += bc * MemberStatorCurrent(g_, Y, k, 1);
                iB += bc * MemberStatorCurrent(g_, Y, k, 2);
            }
    }

    // Member k's connection changes. Opening its stator cuts its current: its stator flux moves
    // by −is/α, the current to zero, as a lone motor's open circuit. Closing it (a start, a
    // restart) finds its current at zero and keeps its fluxes: no current is cut. A change of
    // ratio or series impedance with the stator closed keeps the motor's fluxes, and so its
    // current (a bypass contactor closing across a reactor or an autotransformer's winding
    // leaves the reactor's own current circulating behind it, outside the network). What the
    // bus then takes changes, and the source's reactance balances it (BalanceCutCurrent).
    void SwitchMember(std::size_t k, GroupState &Y) {
        double beforeA = 0, beforeB = 0; // the source current before the change
        SourceCurrent(Y, beforeA, beforeB);
        if (now_.members[k].closed && !next_.members[k].closed) {
            Y[Offset(k) + 1] -= MemberStatorCurrent(g_, Y, k, 1) / a_[k];
            Y[Offset(k) + 2] -= MemberStatorCurrent(g_, Y, k, 2) / a_[k];
        }
        now_.members[k] = next_.members[k];
        Recompute(k);
        SumConnected();
        BalanceCutCurrent(Y, beforeA, beforeB);
    }

    // The source changes. Its breaker opening cuts the source current (BalanceCutCurrent with
    // the breaker open); closing finds it at zero (the breaker open kept Σ b·c·is at zero). A new
    // EMF, angle or impedance behind a closed breaker keeps every flux, so the currents go on.
    void SwitchSource(GroupState &Y) {
        const bool opens = now_.source.closed && !next_.source.closed;
        now_.source = next_.source;
        SumConnected();
        if (opens)
            BalanceCutCurrent(Y);
    }

    // A current cut (the breaker opening, a motor's stator opened or its path changed on a
    // live bus) moves the bus's flux by one impulse Δ so that the currents balance again; each
    // closed member's stator flux moves by β·a·Δ (its series reactance takes the rest), its
    // current by α·β·a·Δ. With the breaker open, Σ b·c·(is + α·β·a·Δ) = 0; closed, the source
    // current i jumps by −Δ/X and i − Δ/X = Σ b·c·(is + α·β·a·Δ) (no jump behind no
    // reactance). `before` is the current the source carried before the cut.
    void BalanceCutCurrent(GroupState &Y, double beforeA = 0, double beforeB = 0) {
        if (A_ == 0)
            return;
        double iA = 0, iB = 0;
        SourceCurrent(Y, iA, iB);
        const SourceConnection &s = now_.source;
        double deltaA = 0, deltaB = 0;
        if (!s.closed) {
            deltaA = -iA / A_;
            deltaB = -iB / A_;
        } else if (s.X > 0) {
            deltaA = (beforeA - iA) / (A_ + 1 / s.X);
            deltaB = (beforeB - iB) / (A_ + 1 / s.X);
        }
        for (std::size_t k = 0; k < Me_.size(); ++k) {
            if (direct_[k]) {
                Y[Offset(k) + 1] += deltaA;
                Y[Offset(k) + 2] += deltaB;
            } else if (now_.members[k].closed) {
                const double share = beta_[k] * now_.members[k].ratio;
                Y[Offset(k) + 1] += share * deltaA;
                Y[Offset(k) + 2] += share * deltaB;
            }
        }
    }

    const MotorGroup &g_;
    std::vector<Machine> machines_; // each member's, chosen once
    std::vector<double> Me_, a_, inverseA_;
    std::vector<double> beta_;       // 1 / (1 + c·X·α) of each member's connection
    std::vector<char> direct_;       // each member straight on the bus
    std::vector<double> wA_, wB_;    // each member's c·(R·is + X·(D + G)) of the evaluation
    std::vector<double> uA_, uB_;    // each member's terminal voltage of the evaluation
    std::vector<StateVector> memberY_; // each member's state after the step
    GroupConnections now_, next_;
    std::vector<std::unique_ptr<SwitchingController>> controllers_;
    double A_ = 0;                   // Σ b·c·a·α·β of the closed members
    double inverseSum_ = 0, inverseDenominator_ = 1; // 1 / A_ and 1 / (1 + X·A_)
    double vA_ = 0, vB_ = 0;
    double angleCos_ = 1, angleSin_ = 0; // of the source's own angle
    VoltagePhase phase_;
    double phaseTime_ = 0; // the time phase_ belongs to
};

template <Coordinates CS>
IntegrationOutcome StepGroup(const MotorGroup &g,
                             const std::function<bool(const GroupStepView &)> &observe,
                             const ProgressCallback &progress) {
    GroupState Y(Offset(g.members.size()) + 1, 0.0);
    for (std::size_t k = 0; k < g.members.size(); ++k) {
        const StateVector start = InitialMemberState(g, k);
        for (int j = 1; j <= GroupMotorComponents; ++j)
            Y[Offset(k) + j] = start[j];
    }
    GroupSystem<CS> system(g);
    const int components = static_cast<int>(Offset(g.members.size()));
    return StepUntilTmax(
        system, Y, components, g.run.h, g.run.Tmax,
        [&](double start, double t) {
            return observe({t, Y, system.VA(), system.VB(), system.Me(), system.Open(),
                            system.TripTime(), start, g, system.MemberStates(),
                            system.Connections(), system.UA(), system.UB()});
        },
        progress);
}

} // namespace

StateVector InitialMemberState(const MotorGroup &g, std::size_t k) {
    if (!(g.members[k].startAt > 0))
        return g.members[k].start;
    StateVector y{};
    y[5] = g.cs == Coordinates::UV ? 1 : 0; // the slip of standstill, or its speed
    return y;
}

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
        connections.members[k].closed ? std::hypot(uA[k], uB[k]) : WithMachine(p, [&](const auto &m) {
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
