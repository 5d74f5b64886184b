// The names of the command line's outputs. "-" is standard output wherever an output file is
// named; a name that leads to the process's own standard output (/dev/stdout, /dev/fd/1, …) is
// standard output too, written in place (atomic_file.h).
#pragma once

#include "atomic_file.h"

#include <string>
#include <unistd.h>

inline bool IsStandardOutput(const std::string &name) {
    return name == "-" || OwnStreamOf(name) == STDOUT_FILENO;
}

// The path the output layer is given for an output's name: standard output's own for "-".
inline std::string OutputTarget(const std::string &name) {
    return name == "-" ? "/dev/stdout" : name;
}
