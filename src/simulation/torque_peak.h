// The search for the largest torque of a motor's characteristic over the slips 1e-4 … 1: a
// logarithmic scan (a double cage's torque can have two humps), then a golden section between
// the best scanned point's neighbours. The closed-form steady state and the catalogue fit's
// inner loop both search so, to different widths.
#pragma once

#include <algorithm>
#include <cmath>

struct TorquePeakSearch {
    double best = 1, bestTorque = 0; // the scan's best slip and its torque
    double a = 0, b = 0;             // the golden section's last bracket
    double f1 = 0, f2 = 0;           // the torques at its two inner points
};

// `torque` of the slip; `points` of the scan; the section ends once b − a ≤ width · b.
template <class Torque>
TorquePeakSearch SearchTorquePeak(const Torque &torque, int points, double width) {
    TorquePeakSearch r;
    r.bestTorque = torque(1);
    for (int i = 0; i < points; ++i) {
        const double s = std::pow(10.0, -4.0 + 4.0 * i / points);
        const double m = torque(s);
        if (m > r.bestTorque) {
            r.best = s;
            r.bestTorque = m;
        }
    }
    const double step = std::pow(10.0, 4.0 / points);
    double a = r.best / step, b = std::min(r.best * step, 1.0);
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = b - g * (b - a), x2 = a + g * (b - a);
    double f1 = torque(x1), f2 = torque(x2);
    while (b - a > width * b) {
        if (f1 < f2) {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + g * (b - a);
            f2 = torque(x2);
        } else {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - g * (b - a);
            f1 = torque(x1);
        }
    }
    r.a = a;
    r.b = b;
    r.f1 = f1;
    r.f2 = f2;
    return r;
}
