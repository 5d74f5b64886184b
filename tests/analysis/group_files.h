// The pieces the group study's tests build their sections from: a 6 kV bus running from the
// steady state, and a group of motors of the default fields with their own rating and load.
#pragma once

#include "group_file.h"

#include <string>

inline GroupFile SixKvSection(const char *path, const char *coords = "ab") {
    GroupFile f;
    f.path = path;
    f.bus.run.Text1[16] = "6000";
    f.bus.run.start = StartKind::Steady;
    f.bus.run.SelectCoordinates(std::string(coords) == "uv");
    return f;
}

inline GroupFileMotor SixKvMotors(const char *name, const char *count, const char *S,
                                  const char *Mc = "0,6") {
    GroupFileMotor m;
    m.name = name;
    m.count = count;
    m.S = S;
    m.motor.input.Text1[16] = "6000";
    m.motor.input.Text1[9] = Mc;
    return m;
}
