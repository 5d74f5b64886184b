/*
 * Reads the data sheet's stall times, τ and pause from the input fields, and fills in a missing
 * stall time by ColdOverHotStallTime. RateMotor then takes the locked-rotor loss from the motor's
 * circuit and, unless the user gave τ, derives τ from the cold stall time and a locked-rotor
 * current ratio. RateMotor does nothing until ReadThermalTimes has found a stall time. JudgeHeat
 * turns a run's rotor heat into shares of that capacity and, when τ is known, counts starts in a
 * row with CountStarts.
 */
#include "thermal_rating.h"

#include "conversions.h"
#include "input_fields.h"
#include "physical_units.h"
#include "run/messages.h"
#include "run_failure.h"
#include "steady_state.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

namespace {

// The key must name a known field, since FindInputField's result is dereferenced unchecked.
[[noreturn]] void Refuse(const InputState &in, std::string_view key, std::string_view rule) {
    const InputField &field = *FindInputField(key);
    throw RunFailure(FailureKind::Input, messages::FieldRule(field.caption, field.Text(in), rule),
                     {std::string(key)});
}

// The field as a number, or nothing when it is empty; a text that is no number fails.
std::optional<double> Optional(const InputState &in, std::string_view key) {
    const InputField &field = *FindInputField(key);
    const ParsedNumber parsed = ParseDecimal(field.Text(in));
    // An empty field means "not given", unlike an unparseable text, which fails.
    if (parsed.error == ParseError::Empty)
        return std::nullopt;
    // A parse error, infinity or NaN all count as "not a number".
    if (parsed.error || !std::isfinite(parsed.value))
        throw RunFailure(FailureKind::Input,
                         messages::FieldNotNumber(field.caption, field.Text(in)),
                         {std::string(key)});
    return parsed.value;
}

std::optional<double> Positive(const InputState &in, std::string_view key) {
    const std::optional<double> v = Optional(in, key);
    if (v && !(*v > 0))
        Refuse(in, key, messages::catalogue::Positive);
    return v;
}

// The locked-rotor current over the rated: the catalogue's ki when given, otherwise the model's
// own at standstill over its own at the rated slip (from n and f); none when neither is known.
std::optional<double> LockedRotorCurrentRatio(const InputState &in, const MotorCircuit &c,
                                              double f_Hz) {
    const ParsedNumber ki = ParseDecimal(in.ki);
    // A ki of 1 or below, or one that does not parse, falls back to the model's own ratio.
    if (!ki.error && ki.value > 1)
        return ki.value;
    const ParsedNumber n = ParseDecimal(in.Text1[Text1RatedSpeed]);
    if (n.error || !(n.value > 0) || !(n.value < 60 * f_Hz))
        return std::nullopt;
    // The pole count comes from the rated speed: f = 50, n = 1450 gives floor(3000/1450) = 2 and
    // s_n = 1 − 2900/3000 ≈ 0.033.
    const double poles = std::floor(60 * f_Hz / n.value);
    const double s_n = 1 - n.value * poles / (60 * f_Hz);
    if (!(s_n > 0))
        return std::nullopt;
    return std::abs(SteadyStateAt(c, 1).Is) / std::abs(SteadyStateAt(c, s_n).Is);
}

} // namespace

ThermalRating ReadThermalTimes(const InputState &in) {
    ThermalRating r;
    r.tLR_cold = Positive(in, "tLR_cold");
    r.tLR_hot = Positive(in, "tLR_hot");
    const std::optional<double> tau = Positive(in, "tau_th");
    const std::optional<double> pause = Optional(in, "pause");
    if (pause && !(*pause >= 0))
        Refuse(in, "pause", messages::catalogue::NotNegative);
    r.pause = pause.value_or(0);
    // The order check applies only when both times are given; a derived time always keeps the
    // ratio 1.2.
    if (r.tLR_cold && r.tLR_hot && *r.tLR_hot > *r.tLR_cold)
        Refuse(in, "tLR_hot", messages::catalogue::HotNotLongerThanCold);
    r.tau = tau;
    if (!r.tLR_cold && !r.tLR_hot)
        return r;
    // For example, only tLR_hot = 10 s gives tLR_cold = 12 s.
    if (!r.tLR_cold)
        r.tLR_cold = *r.tLR_hot * ColdOverHotStallTime;
    if (!r.tLR_hot)
        r.tLR_hot = *r.tLR_cold / ColdOverHotStallTime;
    // f is required only once some stall time exists, to convert per unit·rad to seconds.
    const std::optional<double> f = Optional(in, "f");
    if (!f || !(*f > 0))
        Refuse(in, "f", messages::catalogue::Positive);
    r.omega_b = 2 * std::numbers::pi * *f;
    return r;
}

void RateMotor(ThermalRating &r, const InputState &in, const ParameterSet &p) {
    if (!r.Known())
        return;
    const MotorCircuit circuit = CircuitOf(p);
    // At standstill the rotor takes the whole air-gap power: Me at slip 1 and speed 0.
    r.P_LR = SteadyStateAt(circuit, 1).Me;
    // A τ the user gave is kept, while one derived by an earlier call is recomputed for this
    // parameter set.
    if (r.tau && !r.tauDerived)
        return;
    r.tau.reset();
    r.tauDerived = false;
    const double f = r.omega_b / (2 * std::numbers::pi);
    if (const std::optional<double> ratio = LockedRotorCurrentRatio(in, circuit, f)) {
        r.tau = TauFromColdStall(*r.tLR_cold, *ratio);
        r.tauDerived = r.tau.has_value();
    }
}

ThermalRating ReadThermalRating(const InputState &in, const ParameterSet &p) {
    ThermalRating r = ReadThermalTimes(in);
    RateMotor(r, in, p);
    return r;
}

double RelayTripTime(double currentOverBase, double k, double tau, double preload) {
    const double x = (currentOverBase / k) * (currentOverBase / k);
    if (!(x > 1))
        return HUGE_VAL;
    // For example, a current of 2k gives x = 4, and with preload 0 the trip time is τ·ln(4/3) ≈
    // 0.29τ.
    return tau * std::log((x - preload) / (x - 1));
}

std::optional<double> TauFromColdStall(double tLR_cold, double lockedRotorCurrentRatio) {
    const double x = (lockedRotorCurrentRatio / ReplicaOverloadFactor) *
                     (lockedRotorCurrentRatio / ReplicaOverloadFactor);
    if (!(x > 1))
        return std::nullopt;
    // For example, a ratio of 6.3 gives x = 36 and τ = tLR_cold / ln(36/35) ≈ 35.5·tLR_cold.
    return tLR_cold / std::log(x / (x - 1));
}

StartsInARow CountStarts(double share, double theta0, double tau, double pause) {
    StartsInARow starts;
    const double room = 1 - share; // the state a start may begin from
    if (!(room > 0))
        return starts; // no start fits, however long the rotor rests
    const double cooling = std::exp(-pause / tau);
    double theta = theta0;
    // Example: share 0.4 and cooling 0.9 give room 0.6. Start 1 takes θ to 0.4, which cools to
    // 0.36. Start 2 takes θ to 0.76, and 0.684 is above 0.6, so the count stops at 2 with rest
    // τ·ln(0.76/0.6).
    while (starts.allowed < MostStartsCounted && theta <= room) {
        theta += share;
        ++starts.allowed;
        if (!(theta * cooling <= room))
            break; // the pause is too short for the next: θ stays as this start left it
        theta *= cooling;
    }
    // θ·exp(−t / τ) ≤ 1 − share.
    starts.rest = theta <= room ? 0.0 : tau * std::log(theta / room);
    return starts;
}

std::optional<bool> ThermalVerdict::RuleHolds() const {
    if (!startsCold || !startsHot)
        return std::nullopt;
    return startsCold->allowed >= 2 && startsHot->allowed >= 1;
}

ThermalVerdict JudgeHeat(const MotorHeat &heat, const ThermalRating &rating,
                         const std::optional<Bases> &bases) {
    ThermalVerdict v;
    v.heat = heat;
    if (bases) {
        v.rotorJ = Joules(*bases, heat.rotor);
        v.statorJ = Joules(*bases, heat.stator);
    }
    if (!rating.Known() || !(rating.P_LR > 0))
        return v;
    // Dividing by P_LR·ω_b·t gives the share of a stall of t seconds, since per unit·rad over ω_b
    // is per unit·s.
    const double perSecond = rating.P_LR * rating.omega_b; // per unit·rad a second of stall
    v.usedCold = heat.rotor / (perSecond * *rating.tLR_cold);
    v.usedHot = heat.rotor / (perSecond * *rating.tLR_hot);
    if (rating.tau) {
        // θ_hot: tLR_hot = 10 and tLR_cold = 12 give 1/6.
        const double hot = 1 - *rating.tLR_hot / *rating.tLR_cold;
        v.startsCold = CountStarts(*v.usedCold, 0, *rating.tau, rating.pause);
        // The hot count also uses the cold share, because θ is measured against the cold capacity
        // and only its start differs.
        v.startsHot = CountStarts(*v.usedCold, hot, *rating.tau, rating.pause);
    }
    return v;
}
