#include "load_torque.h"

double LoadTorqueMagnitude(const ParameterSet &p, double speed) {
    if (p.options.load == LoadKind::Constant)
        return p.Mc;
    // Evaluated as written, the square first: the simulation target fuses no multiply-add.
    const double square = speed * speed;
    return p.options.M0 + (p.Mc - p.options.M0) * square;
}
