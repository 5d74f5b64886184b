// A motor-group file: the bus and its source under [bus], one [[motor]] table per group of
// identical motors (a parameter file named by `params`, relative to the group file, and/or the
// parameter-file keys inline as overrides). Values are texts kept as typed, like fields; the
// same reader, limits and rules as parameter files.
#pragma once

#include "parameter_file.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

struct GroupFileMotor {
    std::string name;
    // The parameter file as the group file names it (relative to the group file), and what it
    // gave; empty and the defaults when the motor's keys are inline.
    std::string params;
    ParameterFile base;
    ParameterFile motor; // the parameter file with the table's overrides applied
    // The parameter-file keys the table sets itself, in file order; their texts are the motor's.
    std::vector<std::string> overrides;
    std::string count = "1"; // identical motors
    std::string S;           // кВА: the motor's base when it has no catalogue
    std::string tripBelow, tripAfter;
    // Its times in the run: switched on from standstill, its stator opened, switched back on
    // after T2. Empty: not given.
    std::string startAt, stopAt, restartAfter;
    // What stands between the bus and its motors: a cable (Ом) or a unit transformer.
    std::string feederR, feederX, trS, trUk, trXR;
    // Its starting device and the device's settings (group_build.cpp reads them).
    std::string device, deviceX, deviceTap, deviceTransition, deviceU0, deviceRamp, deviceIlim,
        deviceBypassSpeed, deviceBypassAt;
    // A catalogue row: its keys are a catalogue line (Pн, n, η, cos φ, Iп/Iн, Mп/Mн, Mmax/Mн,
    // J, Jмех) and the load, with no parameter file and no key of the circuit; the circuit is
    // fitted to the catalogue when the group runs, Uн and f are the bus's unless it names them.
    bool catalogue = false;
};

// Whether the keys a [[motor]] table sets make it a catalogue row: some of the catalogue's
// ratios (ki, kp, kmax) and none of the circuit's keys (r, Xs, Rf, Xsf, Xm, Hj, rotor, Rf2,
// Xsf2), with no parameter file named.
bool IsCatalogueRow(const std::string &params, const std::vector<std::string> &keys);

struct GroupFileBus {
    InputState run;              // Un, f and the run's fields (coords, Pi, N, Tmax, T1, …)
    std::string S, R, X, Sk, XR; // empty: not given
    std::string E = "1";
    // The transfer onto the reserve once the main supply is lost: its mode and settings.
    std::string transfer, breakerTime, fastAngle, residualLevel, backupAt;
    // The reserve source ([reserve]): its own R, X or Sk, XR, its EMF and its angle to the main
    // one (degrees). Without the table the reserve is the main source.
    bool reserve = false;
    std::string reserveR, reserveX, reserveSk, reserveXR, reserveE, reserveAngle;
};

struct GroupFile {
    std::string path;
    GroupFileBus bus;
    std::vector<GroupFileMotor> motors;
};

// The bus keys that are a run's fields, as the command line's options name them.
bool IsGroupRunKey(std::string_view key);

// The text of the field a sweep's key names in the file: a bus key (Un, f, S, R, X, Sk,
// XR, E, the transfer's settings and the run's fields Pi, N, Tmax, T1, T2, G0, Ud),
// reserve.FIELD (a key of [reserve]) or motor.NAME.FIELD, FIELD
// count, S, trip_below, trip_after, the group's times, feeder and device keys or a parameter
// file's field. Null when there is none.
std::string *GroupFieldText(GroupFile &file, std::string_view key);

std::variant<GroupFile, std::string> ParseGroupFile(std::string_view text, const std::string &path);
std::variant<GroupFile, std::string> LoadGroupFile(const std::string &path);

// Where a motor's `params` leads: relative to the group file at groupPath, or as it is when
// absolute. And the other way: how a group file at groupPath names the parameter file at
// paramsPath (relative to its folder where there is a relative way, else as it is).
std::string ParamsPathFrom(const std::string &groupPath, const std::string &params);
std::string ParamsPathIn(const std::string &groupPath, const std::string &paramsPath);

// The file's text: a heading comment, [bus] with every run field and the source keys given,
// and one [[motor]] per group with its own keys, its `params` and its overrides, or every
// parameter-file key inline when it names no file. Read back (from the same folder), it gives
// the same group.
std::string GroupFileText(const GroupFile &file);

// Writes the text through a temporary and a rename, once it has read back as the same group
// from path (so a motor's `params` must lead to its file from there); the message naming the
// file when it does not, or when it cannot be written.
std::optional<std::string> SaveGroupFile(const std::string &path, const GroupFile &file);
