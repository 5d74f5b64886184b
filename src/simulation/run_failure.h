// The one way the calculation reports that it cannot go on. The core never shows anything:
// the windows turn a failure into a message box, the command line into an exit status.
#pragma once

#include <stdexcept>
#include <string>

enum class FailureKind {
    NameplateEmpty, // a nameplate field is the empty text
    Input,          // a field does not convert, or its value makes the arithmetic fail
    MotorEquations, // overflow while integrating: the step is too large
    ResultsFile,    // the results file cannot be created or written
};

class RunFailure : public std::runtime_error {
public:
    RunFailure(FailureKind kind, const std::string &message)
        : std::runtime_error(message), kind_(kind) {}
    FailureKind kind() const { return kind_; }

private:
    FailureKind kind_;
};
