#include "parameter_set.h"

#include "bases.h"
#include "calculation_state.h"
#include "checked_arithmetic.h"
#include "conversions.h"
#include "input_fields.h"
#include "inputs/captions.h"
#include "numbers/number_format.h"
#include "run/messages.h"
#include "run_failure.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

double Number(const InputState &in, int index) {
    return ToNumber(in.Text1[index], captions::Text1Caption(index), Text1Key(index));
}

// The second cage's fields and the inverses of the double cage's reactance matrices, each
// operation checked like the single cage's coefficients.
DoubleCage ReadDoubleCage(const InputState &in, const ParameterSet &p) {
    DoubleCage c;
    c.Rf2 = ToNumber(in.Rf2, captions::Rf2Caption, "Rf2");
    c.Xsf2 = ToNumber(in.Xsf2, captions::Xsf2Caption, "Xsf2");
    const Operands reactances = FieldOperands(in, {"Xs", "Xsf", "Xm"}) + FieldOperand(in, "Xsf2");
    const double m = p.Xm, a = p.X1, b = p.X2;
    const double c3 = Checked(m + c.Xsf2, "X3 = Xm + Xsf2", reactances);
    const double mm = m * m;
    const double minorA = Checked(b * c3 - mm, "X2 * X3 - Xm ^ 2", reactances);
    const double det = Checked(a * minorA - mm * (b + c3) + 2 * mm * m,
                               "det (X1 Xm Xm; Xm X2 Xm; Xm Xm X3)", reactances);
    const auto entry = [&](double cofactor, std::string_view what) {
        return CheckedDivide(Checked(cofactor, what, reactances), det, what, reactances);
    };
    c.B[0][0] = entry(minorA, "B11");
    c.B[0][1] = c.B[1][0] = entry(m * (m - c3), "B12");
    c.B[0][2] = c.B[2][0] = entry(m * (m - b), "B13");
    c.B[1][1] = entry(a * c3 - mm, "B22");
    c.B[1][2] = c.B[2][1] = entry(m * (m - a), "B23");
    c.B[2][2] = entry(a * b - mm, "B33");
    c.Bopen[0][0] = CheckedDivide(c3, minorA, "Bopen11", reactances);
    c.Bopen[0][1] = c.Bopen[1][0] = CheckedDivide(-m, minorA, "Bopen12", reactances);
    c.Bopen[1][1] = CheckedDivide(b, minorA, "Bopen22", reactances);
    c.k1 = m * (c.Bopen[0][0] + c.Bopen[1][0]);
    c.k2 = m * (c.Bopen[0][1] + c.Bopen[1][1]);
    return c;
}

// A table load's curve, checked again here whatever way it reached the inputs: the equations
// take it as a load curve.
LoadTable ReadLoadTable(const LoadTable &table) {
    if (table.empty())
        throw RunFailure(FailureKind::Input, std::string(messages::LoadTableMissing),
                         {"load_table"});
    if (const auto fault = CheckLoadTable(table))
        throw RunFailure(FailureKind::Input,
                         messages::LoadTablePoint(static_cast<long>(fault->row) + 1,
                                                  LoadTableFaultTextOf(table, *fault)),
                         {"load_table"});
    return table;
}

// The catalogue's Mн over the torque base M_б = S_б/ω_sm, for a torque typed in shares of Mн.
Bases BasesForShare(const InputState &in, const std::string &text, std::string_view caption,
                    std::string_view key) {
    const std::optional<Bases> bases = KnownBases(in);
    if (!bases)
        throw RunFailure(FailureKind::Input, messages::LoadShareWithoutCatalogue(caption, text),
                         {std::string(key)});
    return *bases;
}

// As a per-unit field is read: single precision.
double AsField(double value) {
    return static_cast<double>(static_cast<float>(value));
}

// M0 typed as a share of Mн, per unit: the share read as its field is, times Mн/M_б.
double StandstillShare(const InputState &in) {
    const double share = ToNumber(in.M0Mn, captions::M0ShareCaption, "M0_Mn");
    return AsField(share * BasesForShare(in, in.M0Mn, captions::M0ShareCaption, "M0_Mn").M_n);
}

// Mc typed as the load's torque at the motor's rated speed in shares of Mн, per unit. A constant
// load is that torque at every speed; a fan load's Mc is its torque at synchronous speed, so
// its share at rated speed 1 − s_н is carried there along M0 + (Mc − M0)·speed².
double RatedSpeedShare(const InputState &in) {
    const double share = ToNumber(in.McMn, captions::McShareCaption, "Mc_Mn");
    const Bases b = BasesForShare(in, in.McMn, captions::McShareCaption, "Mc_Mn");
    const double atRated = share * b.M_n;
    if (in.load != LoadKind::Fan)
        return AsField(atRated);
    const double M0 = in.M0Mn.empty() ? ToNumber(in.M0, captions::M0Caption, "M0")
                                      : StandstillShare(in);
    const double speed = 1 - b.s_n;
    return AsField(M0 + (atRated - M0) / (speed * speed));
}

} // namespace

void ReadParameterSet(const InputState &in, ParameterSet &p, double &NextIndex) {
    p.r = Number(in, 0);
    p.Xs = Number(in, 1);
    p.Rf = Number(in, 2);
    p.Xsf = Number(in, 3);
    p.Xm = Number(in, 4);
    p.Hj = Number(in, 5);
    p.G0 = Number(in, 6);
    p.T1 = Number(in, 7);
    p.T2 = Number(in, 8);
    p.Mc = in.McMn.empty() ? Number(in, 9) : RatedSpeedShare(in);
    p.NUr = Number(in, 10);
    p.Pi = Number(in, 11);

    // h = (2 * Pi) / N: the text of N is fetched first, then the exact doubling, then N.
    const std::string stepText = in.Text2;
    const double twoPi = 2 * p.Pi;
    const double N = ToInteger(stepText, captions::Label3, "N");
    const Operands stepInputs = Operand(captions::Label3, stepText, "N") + FieldOperand(in, "Pi");
    p.h = CheckedDivide(twoPi, N, "h = 2 * Pi / N", stepInputs);
    p.N = int(N);

    p.Tmax = Number(in, 13);
    NextIndex = 1;
    p.Xmax = p.Tmax;
    p.Ymax = Number(in, 18);

    const Operands reactances =
        FieldOperand(in, "Xs") + FieldOperand(in, "Xsf") + FieldOperand(in, "Xm");
    p.X1 = Checked(p.Xm + p.Xs, "X1 = Xm + Xs", reactances);
    p.X2 = Checked(p.Xm + p.Xsf, "X2 = Xm + Xsf", reactances);
    const double P = Checked(p.X2 * p.X1, "X2 * X1", reactances);
    const double Q = Checked(p.Xm * p.Xm, "Xm ^ 2", reactances); // exact: Xm is single
    p.Delta = Checked(P - Q, "Delta = X2 * X1 - Xm ^ 2", reactances);
    p.A11 = CheckedDivide(p.X2, p.Delta, "A11 = X2 / Delta", reactances);
    p.A12 = CheckedDivide(p.Xm, p.Delta, "A12 = Xm / Delta", reactances);
    p.A22 = CheckedDivide(p.X1, p.Delta, "A22 = X1 / Delta", reactances);
    const Operands withR = reactances + FieldOperand(in, "r");
    const Operands withRf = reactances + FieldOperand(in, "Rf");
    p.rA11 = Checked(p.A11 * p.r, "rA11 = A11 * r", withR);
    p.rA12 = Checked(p.A12 * p.r, "rA12 = A12 * r", withR);
    p.RfA22 = Checked(p.A22 * p.Rf, "RfA22 = A22 * Rf", withRf);
    p.RfA12 = Checked(p.A12 * p.Rf, "RfA12 = A12 * Rf", withRf);

    // The speed's equation divides by Hj at every evaluation: an Hj of 0 is the user's division
    // by zero, not a step too large. Checked last, so every other field keeps its place in the
    // order above.
    if (p.Hj == 0)
        throw RunFailure(
            FailureKind::Input,
            messages::DivisionByZero(messages::AccelerationOperation, FieldOperand(in, "Hj").text),
            {"Hj"});
}

void SetStepDivisor(ParameterSet &p, int N) {
    const double twoPi = 2 * p.Pi;
    p.h = twoPi / double(N);
    p.N = N;
}

void ReadPrintStep(const InputState &in, ParameterSet &p) {
    p.printStep = TryToInteger(in.Text3).value_or(0);
}

void ReadParameterSet(CalculationState &s) {
    ReadParameterSet(s.input, s.params, s.NextIndex);
}

ParameterSet ReadParameters(const InputState &in) {
    ParameterSet p;
    double NextIndex = 0;
    ReadParameterSet(in, p, NextIndex);
    ReadModelOptions(in, p);
    return p;
}

double ReadSpeedRatio(const InputState &input) {
    const std::string_view speedCaption =
        input.Option2 ? captions::Label6Speed : captions::Label6Slip;
    const double initialSpeed = ToNumber(input.Text5, speedCaption, "speed0");
    const double ratedSpeed =
        ToNumber(input.Text1[Text1RatedSpeed], captions::Text1Caption(Text1RatedSpeed), "n");
    if (ratedSpeed == 0) {
        const std::string inputs = messages::FieldInput(captions::Text1Caption(Text1RatedSpeed),
                                                        input.Text1[Text1RatedSpeed]);
        const std::string what = "Y5 = " + std::string(speedCaption) + " / n";
        throw RunFailure(FailureKind::Input,
                         initialSpeed == 0 ? messages::InvalidOperation(what, inputs)
                                           : messages::DivisionByZero(what, inputs),
                         {"n"});
    }
    return initialSpeed / ratedSpeed;
}

void ReadModelOptions(const InputState &in, ParameterSet &p) {
    ModelOptions options;
    options.interruption = in.interruption;
    options.Ud = ToNumber(in.Ud, captions::UdCaption, "Ud");
    if (options.Ud < 0)
        throw RunFailure(FailureKind::Input, messages::DipLevelNegative(captions::UdCaption, in.Ud),
                         {"Ud"});
    if (!DipLevelApplies(in) && options.Ud != 0)
        throw RunFailure(FailureKind::Input,
                         messages::DipLevelWithOpenCircuit(captions::UdCaption, in.Ud), {"Ud"});
    options.load = in.load;
    options.M0 = in.M0Mn.empty() ? ToNumber(in.M0, captions::M0Caption, "M0") : StandstillShare(in);
    if (options.load == LoadKind::Table)
        options.loadTable = ReadLoadTable(in.loadTable);
    options.rotor = in.rotor;
    if (options.rotor == RotorKind::Double)
        p.cage2 = ReadDoubleCage(in, p);
    p.options = options;
}

void LoadSharesAsPerUnit(InputState &in, char separator) {
    if (in.McMn.empty() && in.M0Mn.empty())
        return;
    try {
        const std::optional<double> Mc =
            in.McMn.empty() ? std::nullopt : std::optional(RatedSpeedShare(in));
        const std::optional<double> M0 =
            in.M0Mn.empty() ? std::nullopt : std::optional(StandstillShare(in));
        if (Mc)
            in.Text1[9] = FormatSingle(static_cast<float>(*Mc), separator);
        if (M0)
            in.M0 = FormatSingle(static_cast<float>(*M0), separator);
        in.McMn.clear();
        in.M0Mn.clear();
    } catch (const RunFailure &) {
    }
}
