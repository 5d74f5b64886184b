#include "parameter_set.h"

#include "captions.h"
#include "checked_arithmetic.h"
#include "conversions.h"
#include "input_fields.h"
#include "messages.h"
#include "run_failure.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

double Number(const InputState &in, int index) {
    return ToNumber(in.Text1[index], captions::Text1Caption(index), Text1Key(index));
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
    p.Mc = Number(in, 9);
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
    if (options.interruption == InterruptionKind::Open && options.Ud != 0)
        throw RunFailure(FailureKind::Input,
                         messages::DipLevelWithOpenCircuit(captions::UdCaption, in.Ud), {"Ud"});
    options.load = in.load;
    options.M0 = ToNumber(in.M0, captions::M0Caption, "M0");
    p.options = options;
}
