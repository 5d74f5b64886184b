// The transfer onto the reserve source, read from the group file's [bus] transfer keys and its
// [reserve] table into the switching controller's settings. Each refusal names the file and
// the key.
#pragma once

#include "bus_transfer.h"
#include "group_file.h"
#include "motor_group.h"

#include <optional>
#include <string>

// The settings when the file gives a reserve or any transfer key; none otherwise (the run as
// it has always been). `source` is the main one (the reserve's default), f_Hz the bus's
// frequency (the closing time's default of 0,1 s in radians), `run` the run's fields read.
// The reserve's impedance on the system base S_sys_kVA, like the main source's.
std::optional<BusTransferSettings> ReadBusTransfer(const GroupFileBus &bus, const std::string &path,
                                                   double f_Hz, double S_sys_kVA,
                                                   const BusSource &source,
                                                   const ParameterSet &run);

// The transfer's controller added to the group's switching rules.
void AddBusTransfer(MotorGroup &group, const BusTransferSettings &settings);

// Defaults: the breaker's closing time (s), the fast transfer's window (degrees).
inline constexpr double DefaultBreakerTime_s = 0.1;
inline constexpr double DefaultFastAngle_deg = 20;
