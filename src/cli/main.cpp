// motorstart-cli: one calculation for scripts and batch studies, without a display.
#include "cli_run.h"
#include "standard_output.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv) {
    GuardStandardDescriptors();
    const std::vector<std::string> args(argv + 1, argv + argc);
    StandardOutput out;
    return RunCommandLine(args, out, std::cerr, isatty(STDERR_FILENO) == 1);
}
