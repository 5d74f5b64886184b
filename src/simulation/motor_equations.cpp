#include "motor_equations.h"

#include "captions.h"
#include "conversions.h"
#include "messages.h"
#include "run_failure.h"

#include <cmath>
#include <string>

namespace {

double Sgn(double x) {
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

} // namespace

Coordinates CoordinateSystem(const InputState &input) {
    return input.Option1 ? Coordinates::UV : Coordinates::AB;
}

double SupplyVoltage(double t, const ParameterSet &p) {
    return (p.T1 <= t && t <= p.T2) ? 0 : 1;
}

VoltagePhase PhaseAt(Coordinates cs, double t, const ParameterSet &p) {
    const double angle = cs == Coordinates::UV ? p.G0 : t + p.G0;
    return {std::cos(angle), std::sin(angle)};
}

void Derivatives(const ParameterSet &p, Coordinates cs, double t, const double *Y, double *dY,
                 double Uc, double &Me) {
    Derivatives(p, cs, PhaseAt(cs, t, p), Y, dY, Uc, Me);
}

void Derivatives(const ParameterSet &p, Coordinates cs, const VoltagePhase &phase, const double *Y,
                 double *dY, double Uc, double &Me) {
    Me = p.A12 * (Y[3] * Y[2] - Y[1] * Y[4]);
    if (cs == Coordinates::UV) {
        dY[1] = Uc * phase.cosine - p.rA11 * Y[1] + p.rA12 * Y[3] + Y[2];
        dY[2] = Uc * phase.sine - p.rA11 * Y[2] + p.rA12 * Y[4] - Y[1];
        dY[3] = Y[5] * Y[4] - p.RfA22 * Y[3] + p.RfA12 * Y[1];
        dY[4] = -Y[5] * Y[3] - p.RfA22 * Y[4] + p.RfA12 * Y[2];
        dY[5] = (Sgn(1 - Y[5]) * p.Mc - Me) / p.Hj;
    } else {
        dY[1] = Uc * phase.cosine - p.rA11 * Y[1] + p.rA12 * Y[3];
        dY[2] = Uc * phase.sine - p.rA11 * Y[2] + p.rA12 * Y[4];
        dY[3] = -Y[5] * Y[4] - p.RfA22 * Y[3] + p.RfA12 * Y[1];
        dY[4] = Y[5] * Y[3] - p.RfA22 * Y[4] + p.RfA12 * Y[2];
        dY[5] = (Me - Sgn(Y[5]) * p.Mc) / p.Hj;
        dY[6] = Y[5];
    }
}

void SetInitialState(const InputState &input, double *Y) {
    const bool ab = input.Option2;
    const std::string_view speedCaption = ab ? captions::Label6Speed : captions::Label6Slip;
    const double initialSpeed = ToNumber(input.Text5, speedCaption);
    const double ratedSpeed = ToNumber(input.Text1[17], captions::Text1Caption(17));
    if (ratedSpeed == 0) {
        const std::string inputs =
            "поле «" + std::string(captions::Text1Caption(17)) + "» = «" + input.Text1[17] + "»";
        const std::string what = "Y5 = " + std::string(speedCaption) + " / n";
        throw RunFailure(FailureKind::Input, initialSpeed == 0
                                                 ? messages::InvalidOperation(what, inputs)
                                                 : messages::DivisionByZero(what, inputs));
    }
    const double ratio = initialSpeed / ratedSpeed;
    Y[1] = Y[2] = Y[3] = Y[4] = 0;
    Y[5] = ab ? ratio : 1 - ratio;
    Y[6] = 0;
}
