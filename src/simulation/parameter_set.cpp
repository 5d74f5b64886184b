#include "parameter_set.h"

#include "captions.h"
#include "conversions.h"
#include "messages.h"
#include "run_failure.h"

#include <cmath>
#include <string>

namespace {

std::string FieldValue(std::string_view name, std::string_view text) {
    return std::string(name) + " = «" + messages::Echo(text) + "»";
}

// An operation's result, or a failure in the user's terms: what was computed, and from which
// fields. Operands here are always finite, so a non-finite result is the operation's own fault.
double Checked(double result, std::string_view what, const std::string &inputs) {
    if (std::isnan(result))
        throw RunFailure(FailureKind::Input, messages::InvalidOperation(what, inputs));
    if (std::isinf(result))
        throw RunFailure(FailureKind::Input, messages::ArithmeticOverflow(what, inputs));
    return result;
}

double CheckedDivide(double numerator, double denominator, std::string_view what,
                     const std::string &inputs) {
    if (denominator == 0) {
        if (numerator == 0) // 0/0 is an invalid operation, not a division by zero
            throw RunFailure(FailureKind::Input, messages::InvalidOperation(what, inputs));
        throw RunFailure(FailureKind::Input, messages::DivisionByZero(what, inputs));
    }
    return Checked(numerator / denominator, what, inputs);
}

double Number(const InputState &in, int index) {
    return ToNumber(in.Text1[index], captions::Text1Caption(index));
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
    const double N = ToInteger(stepText, captions::Label3);
    const std::string stepInputs =
        FieldValue(captions::Label3, stepText) + ", " + FieldValue("Pi", in.Text1[11]);
    p.h = CheckedDivide(twoPi, N, "h = 2 * Pi / N", stepInputs);

    p.Tmax = Number(in, 13);
    NextIndex = 1;
    p.Xmax = p.Tmax;
    p.Ymax = Number(in, 18);

    const std::string reactances = FieldValue("Xs", in.Text1[1]) + ", " +
                                   FieldValue("Xsf", in.Text1[3]) + ", " +
                                   FieldValue("Xm", in.Text1[4]);
    p.X1 = Checked(p.Xm + p.Xs, "X1 = Xm + Xs", reactances);
    p.X2 = Checked(p.Xm + p.Xsf, "X2 = Xm + Xsf", reactances);
    const double P = Checked(p.X2 * p.X1, "X2 * X1", reactances);
    const double Q = Checked(p.Xm * p.Xm, "Xm ^ 2", reactances); // exact: Xm is single
    p.Delta = Checked(P - Q, "Delta = X2 * X1 - Xm ^ 2", reactances);
    p.A11 = CheckedDivide(p.X2, p.Delta, "A11 = X2 / Delta", reactances);
    p.A12 = CheckedDivide(p.Xm, p.Delta, "A12 = Xm / Delta", reactances);
    p.A22 = CheckedDivide(p.X1, p.Delta, "A22 = X1 / Delta", reactances);
    const std::string withR = reactances + ", " + FieldValue("r", in.Text1[0]);
    const std::string withRf = reactances + ", " + FieldValue("Rf", in.Text1[2]);
    p.rA11 = Checked(p.A11 * p.r, "rA11 = A11 * r", withR);
    p.rA12 = Checked(p.A12 * p.r, "rA12 = A12 * r", withR);
    p.RfA22 = Checked(p.A22 * p.Rf, "RfA22 = A22 * Rf", withRf);
    p.RfA12 = Checked(p.A12 * p.Rf, "RfA12 = A12 * Rf", withRf);

    // The speed's equation divides by Hj at every evaluation: an Hj of 0 is the user's division
    // by zero, not a step too large. Checked last, so every other field keeps its place in the
    // order above.
    if (p.Hj == 0)
        throw RunFailure(FailureKind::Input,
                         messages::DivisionByZero(messages::AccelerationOperation,
                                                  FieldValue("Hj", in.Text1[5])));
}

double ReadSpeedRatio(const InputState &input) {
    const std::string_view speedCaption =
        input.Option2 ? captions::Label6Speed : captions::Label6Slip;
    const double initialSpeed = ToNumber(input.Text5, speedCaption);
    const double ratedSpeed =
        ToNumber(input.Text1[Text1RatedSpeed], captions::Text1Caption(Text1RatedSpeed));
    if (ratedSpeed == 0) {
        const std::string inputs = messages::FieldInput(captions::Text1Caption(Text1RatedSpeed),
                                                        input.Text1[Text1RatedSpeed]);
        const std::string what = "Y5 = " + std::string(speedCaption) + " / n";
        throw RunFailure(FailureKind::Input, initialSpeed == 0
                                                 ? messages::InvalidOperation(what, inputs)
                                                 : messages::DivisionByZero(what, inputs));
    }
    return initialSpeed / ratedSpeed;
}

void ReadModelOptions(const InputState &in, ParameterSet &p) {
    ModelOptions options;
    options.interruption = in.interruption;
    options.Ud = ToNumber(in.Ud, captions::UdCaption);
    if (options.Ud < 0)
        throw RunFailure(FailureKind::Input,
                         messages::DipLevelNegative(captions::UdCaption, in.Ud));
    if (options.interruption == InterruptionKind::Open && options.Ud != 0)
        throw RunFailure(FailureKind::Input,
                         messages::DipLevelWithOpenCircuit(captions::UdCaption, in.Ud));
    options.load = in.load;
    options.M0 = ToNumber(in.M0, captions::M0Caption);
    p.options = options;
}
