// A motor-group file: the bus and its source under [bus], one [[motor]] table per group of
// identical motors (a parameter file named by `params`, relative to the group file, and/or the
// parameter-file keys inline as overrides). Values are texts kept as typed, like fields; the
// same reader, limits and rules as parameter files.
#pragma once

#include "parameter_file.h"

#include <string>
#include <variant>
#include <vector>

struct GroupFileMotor {
    std::string name;
    ParameterFile motor;     // the parameter file with the table's overrides applied
    std::string count = "1"; // identical motors
    std::string S;           // кВА: the motor's base when it has no catalogue
    std::string tripBelow, tripAfter;
};

struct GroupFileBus {
    InputState run;              // Un, f and the run's fields (coords, Pi, N, Tmax, T1, …)
    std::string S, R, X, Sk, XR; // empty: not given
    std::string E = "1";
};

struct GroupFile {
    std::string path;
    GroupFileBus bus;
    std::vector<GroupFileMotor> motors;
};

// The bus keys that are a run's fields, as the command line's options name them.
bool IsGroupRunKey(std::string_view key);

// The text of the field a sweep's key names in the file: a bus key (Un, f, S, R, X, Sk,
// XR, E and the run's fields Pi, N, Tmax, T1, T2, G0, Ud) or motor.NAME.FIELD, FIELD
// count, S, trip_below, trip_after or a parameter file's field. Null when there is none.
std::string *GroupFieldText(GroupFile &file, std::string_view key);

std::variant<GroupFile, std::string> ParseGroupFile(std::string_view text, const std::string &path);
std::variant<GroupFile, std::string> LoadGroupFile(const std::string &path);
