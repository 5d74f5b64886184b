// The torque-speed characteristic: the motor's steady state at constant speed under full
// supply, in closed form from the model's equations in synchronous axes. With
// D = X1*X2 - Xm^2 and the slip s = 1 - speed,
//   Me(s)   = s*Rf*Xm^2 / [(r*Rf - s*D)^2 + (Rf*X1 + s*r*X2)^2]
//   |Is|(s) = sqrt(Rf^2 + s^2*X2^2) / sqrt[(r*Rf - s*D)^2 + (Rf*X1 + s*r*X2)^2]
// and the torque is largest at s_k = Rf*sqrt((r^2 + X1^2) / (D^2 + r^2*X2^2)).
#pragma once

#include "input_state.h"
#include "parameter_set.h"

#include <optional>
#include <string>
#include <vector>

// The closed forms at one slip, as they stand (a zero denominator gives what IEEE gives).
double SteadyTorque(const ParameterSet &p, double slip);
double SteadyCurrent(const ParameterSet &p, double slip);
double BreakdownSlip(const ParameterSet &p);

// The load torque opposing the rotation at a per-unit speed: the load's magnitude
// (LoadTorqueMagnitude) at speed 0 and above, its negative below. At standstill it is the
// torque the motor has to overcome to break away.
double LoadLine(const ParameterSet &p, double speed);

struct OperatingPoint {
    double slip = 0, Me = 0, Is = 0;
};

struct Characteristic {
    double s_k = 0, Me_max = 0, Me_start = 0, Is_start = 0;
    // Where the torque meets the load nearest synchronous speed: the smallest slip s > 0 with
    // Me(s) = M(1 - s) (s = 0 without load; above synchronous speed for a load that drives).
    // Absent when the load exceeds the curve.
    std::optional<OperatingPoint> operating_point;
    // Whether the torque exceeds the load at every speed from standstill up to the operating
    // point; if not, the speed where the start stalls.
    bool starts = false;
    std::optional<double> stall_speed;
};

// The characteristic of the parameter set read from these inputs (ReadParameterSet, then
// ReadModelOptions). The roots are found to 1e-12 in slip. Throws RunFailure (Input) naming
// the quantity and the fields' texts when the arithmetic fails (for example Rf = 0).
Characteristic AnalyseCharacteristic(const ParameterSet &p, const InputState &in);

// The operating point's speed alone, found as AnalyseCharacteristic finds it but without the
// scan of the whole curve; none when the motor cannot carry its load. Throws like it.
std::optional<double> OperatingSpeed(const ParameterSet &p, const InputState &in);
// The same point's slip.
std::optional<double> OperatingSlipOf(const ParameterSet &p, const InputState &in);

struct CurvePoint {
    double speed = 0, slip = 0, Me = 0, Is = 0, M_load = 0;
};

// The curve over speed -0.2 ... 1.2 in steps of 0.001: 1401 points. Throws like
// AnalyseCharacteristic.
inline constexpr int CharacteristicCurvePoints = 1401;
std::vector<CurvePoint> CharacteristicCurve(const ParameterSet &p, const InputState &in);
