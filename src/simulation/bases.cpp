/*
 * Reads the catalogue fields from the input texts and derives the per-unit bases. Optional and
 * Required parse one field each, and Checked and Refuse throw RunFailure (Input) naming it.
 * ReadCatalogue checks the fields in a fixed order, so the first bad one is reported. KnownBases
 * turns any such failure into nothing.
 */
#include "bases.h"

#include "conversions.h"
#include "input_fields.h"
#include "inputs/captions.h"
#include "run/messages.h"
#include "run_failure.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

[[noreturn]] void Refuse(std::string_view key, std::string_view text, std::string_view rule) {
    const InputField *field = FindInputField(key);
    throw RunFailure(FailureKind::Input, messages::FieldRule(field->caption, text, rule),
                     {std::string(key)});
}

// The field as a double, or nothing when it is empty; a text that is no number fails.
std::optional<double> Optional(const InputState &in, std::string_view key) {
    const std::string &text = FindInputField(key)->Text(in);
    const ParsedNumber parsed = ParseDecimal(text);
    if (parsed.error == ParseError::Empty)
        return std::nullopt;
    if (parsed.error)
        throw RunFailure(FailureKind::Input,
                         messages::FieldNotNumber(FindInputField(key)->caption, text),
                         {std::string(key)});
    return parsed.value;
}

double Required(const InputState &in, std::string_view key) {
    const std::optional<double> value = Optional(in, key);
    if (!value)
        throw RunFailure(FailureKind::Input, messages::FieldEmpty(FindInputField(key)->caption),
                         {std::string(key)});
    return *value;
}

// The value, when it keeps the field's rule; otherwise a failure naming the field and its text.
double Checked(const InputState &in, std::string_view key, double value, bool ok,
               std::string_view rule) {
    if (!ok)
        Refuse(key, FindInputField(key)->Text(in), rule);
    return value;
}

} // namespace

Catalogue ReadCatalogue(const InputState &in, bool ratios) {
    using namespace messages::catalogue;
    Catalogue c;
    double v = Required(in, "Pn");
    c.Pn_kW = Checked(in, "Pn", v, v > 0, Positive);
    v = Required(in, "Un");
    c.Un_V = Checked(in, "Un", v, v > 0, Positive);
    v = Required(in, "f");
    c.f_Hz = Checked(in, "f", v, v > 0, Positive);
    v = Required(in, "n");
    // A rated speed that is a synchronous speed 60f/p leaves no rated slip.
    // No motor has more than a thousand pole pairs; a speed that would need more is a typo.
    const bool slips = v > 0 && v < 60 * c.f_Hz && 60 * c.f_Hz / v <= 1000 &&
                       std::floor(60 * c.f_Hz / v) * v != 60 * c.f_Hz;
    // With f = 50 and n = 1450, 60f/n ≈ 2.07 and ⌊2.07⌋·1450 = 2900 ≠ 3000, so it passes. n = 1500
    // gives 2·1500 = 3000 and is refused, as is any n of 3000 or more.
    c.n_rpm = Checked(in, "n", v, slips, BelowSynchronous);
    v = Required(in, "eta");
    // Values strictly between 1 and 100 are read as percent, so 92 becomes 0.92; exactly 1 or 100
    // is not divided and fails the (0, 1) check.
    if (v > 1 && v < 100)
        v /= 100; // written as percent
    c.eta = Checked(in, "eta", v, v > 0 && v < 1, Efficiency);
    v = Required(in, "cosphi");
    c.cosphi = Checked(in, "cosphi", v, v > 0 && v < 1, PowerFactor);
    if ((c.In_A = Optional(in, "In")))
        Checked(in, "In", *c.In_A, *c.In_A > 0, Positive);
    if ((c.J = Optional(in, "J")))
        Checked(in, "J", *c.J, *c.J >= 0, NotNegative);
    if ((c.Jload = Optional(in, "J-load")))
        Checked(in, "J-load", *c.Jload, *c.Jload >= 0, NotNegative);
    // All three ratios are read before any is checked, so a missing one is reported ahead of an
    // out-of-range one.
    if (ratios) {
        const double ki = Required(in, "ki"), kp = Required(in, "kp"), kmax = Required(in, "kmax");
        c.ki = Checked(in, "ki", ki, ki > 1, AboveOne);
        c.kp = Checked(in, "kp", kp, kp > 0, Positive);
        c.kmax = Checked(in, "kmax", kmax, kmax > 1, AboveOne);
    } else {
        c.ki = Optional(in, "ki");
        c.kp = Optional(in, "kp");
        c.kmax = Optional(in, "kmax");
    }
    return c;
}

Bases BasesOf(const Catalogue &c) {
    Bases b;
    b.Un_V = c.Un_V;
    b.S_b_VA = c.Pn_kW * 1000 / (c.eta * c.cosphi);
    b.U_b_V = std::sqrt(2.0 / 3.0) * c.Un_V;
    b.I_b_A = b.S_b_VA / (std::sqrt(3.0) * c.Un_V);
    b.Z_b_ohm = c.Un_V * c.Un_V / b.S_b_VA;
    b.omega_b = 2 * std::numbers::pi * c.f_Hz;
    // For 50 Hz and 1450 rpm, ⌊2.07⌋ = 2 pole pairs, n_sync = 1500 rpm and s_n ≈ 0.033.
    // ReadCatalogue's n < 60f keeps the pole count at 1 or more.
    b.poles = static_cast<int>(std::floor(60 * c.f_Hz / c.n_rpm));
    b.omega_sm = b.omega_b / b.poles;
    b.M_b_Nm = b.S_b_VA / b.omega_sm;
    b.n_sync_rpm = 60 * c.f_Hz / b.poles;
    b.s_n = 1 - c.n_rpm / b.n_sync_rpm;
    b.M_n = c.eta * c.cosphi / (1 - b.s_n);
    if (c.J) {
        const double J = *c.J + c.Jload.value_or(0);
        b.H_s = J * b.omega_sm * b.omega_sm / (2 * b.S_b_VA);
        b.Hj = 2 * *b.H_s * b.omega_b;
    }
    return b;
}

std::optional<Bases> KnownBases(const InputState &in) {
    // Reading without ratios still parses ki, kp and kmax, so a non-numeric ratio text also yields
    // nothing.
    try {
        return BasesOf(ReadCatalogue(in, false));
    } catch (const RunFailure &) {
        return std::nullopt;
    }
}
