// The magnitude of the load torque at a per-unit speed: the one rule that the motor equations
// and the torque-speed characteristic share, so the two can never describe different loads.
// Inline: the equations ask for it at every evaluation.
#pragma once

#include "parameter_set.h"

// Constant: Mc at every speed. Fan: M0 + (Mc - M0) * speed^2, so Mc is the load at
// synchronous speed and M0 the breakaway torque at standstill. Table: the curve's points,
// linear between them. The sign (the load opposes the rotation) is the caller's.
inline double LoadTorqueMagnitude(const ParameterSet &p, double speed) {
    if (p.options.load == LoadKind::Constant)
        return p.Mc;
    if (p.options.load == LoadKind::Table)
        return LoadTableTorque(p.options.loadTable, speed);
    // Evaluated as written, the square first: the model's targets fuse no multiply-add.
    const double square = speed * speed;
    return p.options.M0 + (p.Mc - p.options.M0) * square;
}
