#include "characteristic.h"

#include "checked_arithmetic.h"
#include "machine.h"
#include "steady_state.h"

#include "input_fields.h"
#include "load_torque.h"
#include "run/messages.h"
#include "run_failure.h"

#include <cmath>
#include <functional>
#include <initializer_list>

namespace {

// The grid that the searches scan before they bisect: fine enough that the torque and the
// load cannot cross twice between two of its points unless they all but touch.
constexpr int GridPerUnitSlip = 100000;
constexpr double RootTolerance = 1e-12;

// The closed forms with every result checked: a failure names the quantity and the inputs it
// comes from, as the parameter set's own arithmetic does.
class CheckedSteadyState {
public:
    CheckedSteadyState(const ParameterSet &p, const InputState &in)
        : p_(p), motor_(FieldOperands(in, {"r", "Xs", "Rf", "Xsf", "Xm"})),
          load_(FieldOperands(in, {"Mc", "M0"})) {}

    double Torque(double s) const { return ::Checked(SteadyTorque(p_, s), "Me(s)", motor_); }
    double Current(double s) const { return ::Checked(SteadyCurrent(p_, s), "|Is|(s)", motor_); }
    double Load(double speed) const { return ::Checked(LoadLine(p_, speed), "M(ω)", load_); }
    double BreakdownSlip() const { return ::Checked(::BreakdownSlip(p_), "s_k", motor_); }
    // How far the torque exceeds the load at slip s.
    double Excess(double s) const { return Torque(s) - Load(1 - s); }

private:
    const ParameterSet &p_;
    Operands motor_, load_;
};

// The point where `holds` turns true between a (false) and b (true), to RootTolerance.
double Bisect(double a, double b, const std::function<bool(double)> &holds) {
    while (std::abs(b - a) > RootTolerance) {
        const double middle = a + (b - a) / 2;
        (holds(middle) ? b : a) = middle;
    }
    return a + (b - a) / 2;
}

// The excess at the slips -1 ... 1 of the grid (speeds 2 ... 0) and at both breakdown slips,
// in ascending slip.
struct ScannedExcess {
    std::vector<double> slip, excess;
    std::size_t zero = 0; // the index of slip 0
};

ScannedExcess Scan(const CheckedSteadyState &steady, double s_k) {
    ScannedExcess scan;
    const double extremes[] = {-std::abs(s_k), std::abs(s_k)};
    std::size_t extreme = 0;
    for (int j = -GridPerUnitSlip; j <= GridPerUnitSlip; ++j) {
        const double s = static_cast<double>(j) / GridPerUnitSlip;
        while (extreme < 2 && extremes[extreme] <= s) {
            if (extremes[extreme] > -1 && extremes[extreme] < s) {
                scan.slip.push_back(extremes[extreme]);
                scan.excess.push_back(steady.Excess(extremes[extreme]));
            }
            ++extreme;
        }
        if (j == 0)
            scan.zero = scan.slip.size();
        scan.slip.push_back(s);
        scan.excess.push_back(steady.Excess(s));
    }
    return scan;
}

// The operating point's slip: from synchronous speed, the first slip where the torque meets
// the load, upwards when the load brakes there, downwards when it drives. The scan's slips are
// walked outwards from 0 (the breakdown slip among them where it falls) only as far as needed.
std::optional<double> OperatingSlip(const CheckedSteadyState &steady, double s_k) {
    const double atSynchronous = steady.Excess(0);
    if (atSynchronous == 0)
        return 0.0;
    const bool braking = atSynchronous < 0;
    const auto met = [&](double s) {
        return braking ? steady.Excess(s) >= 0 : steady.Excess(s) <= 0;
    };
    const double extreme = braking ? std::abs(s_k) : -std::abs(s_k);
    bool extremeAhead = extreme > -1 && extreme < 1 && extreme != 0;
    double previous = 0;
    std::optional<double> found;
    const auto visit = [&](double s) {
        if (met(s))
            found = Bisect(previous, s, met);
        previous = s;
        return found.has_value();
    };
    for (int j = 1; j <= GridPerUnitSlip; ++j) {
        const double s = static_cast<double>(braking ? j : -j) / GridPerUnitSlip;
        if (extremeAhead && (braking ? extreme <= s : extreme >= s)) {
            extremeAhead = false;
            if (extreme != s && visit(extreme))
                return found;
        }
        if (visit(s))
            return found;
    }
    return std::nullopt;
}

// The slip where a start from standstill stops accelerating: the first, going down from
// slip 1, where the torque no longer exceeds the load, before the operating slip (or before
// the end of the grid when there is none). Nothing when the start gets through.
std::optional<double> StallSlip(const CheckedSteadyState &steady, const ScannedExcess &scan,
                                std::optional<double> operatingSlip) {
    const auto stalled = [&](double s) { return steady.Excess(s) <= 0; };
    for (std::size_t i = scan.slip.size(); i-- > 0;) {
        if (operatingSlip && scan.slip[i] <= *operatingSlip)
            return std::nullopt;
        if (scan.excess[i] <= 0)
            return i + 1 == scan.slip.size() ? scan.slip[i]
                                             : Bisect(scan.slip[i + 1], scan.slip[i], stalled);
    }
    return std::nullopt;
}

} // namespace

// Each machine has its own: the single cage its closed forms, the double cage its circuit's.
double SteadyTorque(const ParameterSet &p, double slip) {
    return WithMachine(p, [&](const auto &machine) { return machine.SteadyTorque(slip); });
}

double SteadyCurrent(const ParameterSet &p, double slip) {
    return WithMachine(p, [&](const auto &machine) { return machine.SteadyCurrent(slip); });
}

double BreakdownSlip(const ParameterSet &p) {
    return WithMachine(p, [](const auto &machine) { return machine.BreakdownSlip(); });
}

double LoadLine(const ParameterSet &p, double speed) {
    const double magnitude = LoadTorqueMagnitude(p, speed);
    return speed < 0 ? -magnitude : magnitude;
}

Characteristic AnalyseCharacteristic(const ParameterSet &p, const InputState &in) {
    const CheckedSteadyState steady(p, in);
    Characteristic c;
    c.s_k = steady.BreakdownSlip();
    c.Me_max = steady.Torque(c.s_k);
    c.Me_start = steady.Torque(1);
    c.Is_start = steady.Current(1);

    const std::optional<double> slip = OperatingSlip(steady, c.s_k);
    const ScannedExcess scan = Scan(steady, c.s_k);
    if (slip)
        c.operating_point = OperatingPoint{*slip, steady.Torque(*slip), steady.Current(*slip)};
    const std::optional<double> stall = StallSlip(steady, scan, slip);
    c.starts = !stall;
    if (stall)
        c.stall_speed = 1 - *stall;
    return c;
}

std::optional<double> OperatingSlipOf(const ParameterSet &p, const InputState &in) {
    const CheckedSteadyState steady(p, in);
    return OperatingSlip(steady, steady.BreakdownSlip());
}

std::optional<double> OperatingSpeed(const ParameterSet &p, const InputState &in) {
    const std::optional<double> slip = OperatingSlipOf(p, in);
    return slip ? std::optional<double>(1 - *slip) : std::nullopt;
}

std::vector<CurvePoint> CharacteristicCurve(const ParameterSet &p, const InputState &in) {
    const CheckedSteadyState steady(p, in);
    std::vector<CurvePoint> curve;
    curve.reserve(CharacteristicCurvePoints);
    for (int i = 0; i < CharacteristicCurvePoints; ++i) {
        CurvePoint point;
        point.speed = (i - 200) / 1000.0; // exact 0 and 1 among the speeds
        point.slip = 1 - point.speed;
        point.Me = steady.Torque(point.slip);
        point.Is = steady.Current(point.slip);
        point.M_load = steady.Load(point.speed);
        curve.push_back(point);
    }
    return curve;
}
